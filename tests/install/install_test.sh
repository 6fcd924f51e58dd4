#!/usr/bin/env bash
# Installs the build into a temporary prefix the way a user does (cmake --install), and
# runs the installed programs: the listing of a fixture is the hand-checked one, its PDF
# (through the installed PDF module) is the one the build tree writes, its preview is
# made, and man finds both pages in the conventional place. The installed documentation
# holds every file its links name.
# Usage: install_test.sh CMAKE BUILD_DIR SOURCE_DIR
set -euo pipefail
cmake="$1"
build="$2"
source="$3"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT

"$cmake" --install "$build" --prefix "$prefix/usr" >/dev/null
for file in bin/listovane share/man/man1/listovane.1.gz share/doc/listovane/README.md \
  share/doc/listovane/copyright share/doc/listovane/changelog.gz; do
  [ -f "$prefix/usr/$file" ] || { echo "not installed: $file"; exit 1; }
done

# Every document the README links to is installed, in its place.
"$(dirname "$0")/doc_links_test.sh" "$prefix/usr/share/doc/listovane"

work="$prefix/work"
mkdir "$work"
cp "$source/examples/CALC.PAS" "$work/CALC.PAS"
touch -d @598987800 "$work/CALC.PAS"  # 1988-12-24 17:30 UTC, as in the expected listing
(cd "$work" && SOURCE_DATE_EPOCH=605264700 TZ=UTC LISTOVANE_PRINTER=LPT1 \
  "$prefix/usr/bin/listovane" /CALC /1 /0 /1 </dev/null >console)
cmp "$work/LPT1" "$source/tests/e2e/expected/calc-printer-1/LPT1"
cmp "$work/console" "$source/tests/e2e/expected/calc-printer-1/console"

# The PDF module, where the installed program looks for it, not executable; --pdf of the
# installed program writes the PDF the build tree's writes.
if [ -e "$build/listovane-pdf.so" ]; then
  module=$(cd "$prefix/usr" && find . -name listovane-pdf.so)
  [ -n "$module" ] || { echo "not installed: listovane-pdf.so"; exit 1; }
  mode=$(stat -c %a "$prefix/usr/$module")
  [ "$mode" = 644 ] || { echo "$module has mode $mode, not 644"; exit 1; }
  (cd "$work" && SOURCE_DATE_EPOCH=605264700 "$prefix/usr/bin/listovane" --pdf=- -q CALC.PAS \
    >installed.pdf && SOURCE_DATE_EPOCH=605264700 "$build/listovane" --pdf=- -q CALC.PAS >built.pdf)
  head -c 5 "$work/installed.pdf" | grep -qx '%PDF-' || { echo "--pdf wrote no PDF"; exit 1; }
  cmp "$work/installed.pdf" "$work/built.pdf"
fi

if [ -x "$prefix/usr/bin/listovane-preview" ]; then
  "$prefix/usr/bin/listovane-preview" --html "$work/CALC.html" "$work/LPT1"
  grep -q "CALC.PAS" "$work/CALC.html"
  [ -f "$prefix/usr/share/man/man1/listovane-preview.1.gz" ] || { echo "no preview man page"; exit 1; }
fi

if command -v man >/dev/null; then
  for page in listovane listovane-preview; do
    [ -f "$prefix/usr/share/man/man1/$page.1.gz" ] || continue
    found=$(MANPATH="$prefix/usr/share/man" man -w "$page")
    [ "$found" = "$prefix/usr/share/man/man1/$page.1.gz" ] || { echo "man finds $page at $found"; exit 1; }
  done
fi
echo "installed and ran from $prefix/usr"
