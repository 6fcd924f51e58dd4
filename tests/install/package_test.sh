#!/usr/bin/env bash
# Builds the Debian package of the build with cpack and checks it: the programs and the
# compressed man pages in the places Debian uses, the libraries of the preview (cairo,
# fontconfig) among its dependencies, the copyright file in Debian's machine-readable
# format with the project's licence in full and a stanza for each file that names a
# file of the source, every document the README links to, a changelog that dpkg-parsechangelog reads with the package's
# version (the version listovane --version prints), the PDF module with which the
# package's listovane writes --pdf, and, when lintian is installed, no lintian tag about
# the copyright file or the changelog.
# Usage: package_test.sh CPACK BUILD_DIR SOURCE_DIR. Exit 77 (skipped) without dpkg-deb.
set -euo pipefail
cpack="$1"
build="$2"
source="$3"
command -v dpkg-deb >/dev/null || { echo "SKIPPED: dpkg-deb is not installed"; exit 77; }
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 ||
  { cat "$out/cpack.log"; exit 1; }
deb=$(ls "$out"/listovane_*.deb)
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
status=0
doc=./usr/share/doc/listovane
expected="./usr/bin/listovane ./usr/share/man/man1/listovane.1.gz $doc/copyright $doc/changelog.gz"
if [ -e "$build/src/preview/listovane-preview" ]; then
  expected="$expected ./usr/bin/listovane-preview ./usr/share/man/man1/listovane-preview.1.gz"
fi
for file in $expected; do
  grep -qx -- "$file" <<<"$contents" || { echo "$(basename "$deb") lacks $file"; status=1; }
done
depends=$(dpkg-deb -f "$deb" Depends)
# The package names, without versions or alternatives' bars.
names=$(tr ',|' '\n\n' <<<"$depends" | sed -E 's/\(.*//; s/ //g')
libraries="libc6 libstdc++6"
[ -e "$build/src/preview/listovane-preview" ] && libraries="$libraries libcairo2 libfontconfig1"
for library in $libraries; do
  grep -qxF -- "$library" <<<"$names" || { echo "Depends lacks $library: $depends"; status=1; }
done
echo "$(basename "$deb"): Depends: $depends"
[ $status = 0 ] || exit 1

dpkg-deb -x "$deb" "$out/root"
# The package holds every document the README links to.
"$(dirname "$0")/doc_links_test.sh" "$out/root/usr/share/doc/listovane" || status=1
copyright="$out/root/usr/share/doc/listovane/copyright"
head -n 1 "$copyright" |
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  { echo "copyright is not in the machine-readable format: $(head -n 1 "$copyright")"; status=1; }
# The licence text of LICENSE (after its copyright line) as one paragraph of the file:
# each line indented by a blank, an empty line written as " .".
tail -n +5 "$source/LICENSE" | sed -e 's/^$/./' -e 's/^/ /' >"$out/licence-text"
# The paragraph that begins with "License: MIT" (the Files stanzas only name it).
awk 'inside && !/^ / { exit } inside; previous == "" && /^License: MIT$/ { inside = 1 }
     { previous = $0 }' "$copyright" >"$out/copyright-mit"
diff -u "$out/licence-text" "$out/copyright-mit" >"$out/licence.diff" ||
  { echo "copyright's MIT licence is not the text of LICENSE:"; cat "$out/licence.diff"; status=1; }
grep -qx 'Copyright: .*The LISTOVANE authors' "$copyright" ||
  { echo "copyright does not name The LISTOVANE authors"; status=1; }
# Each Files stanza names files that are there, so that a stanza follows a file it
# covers when the file moves; every license it names has its own paragraph.
while read -r -a patterns; do
  for pattern in "${patterns[@]}"; do
    [ "$pattern" = "*" ] || [ -e "$source/$pattern" ] ||
      { echo "copyright names $pattern, which the source does not hold"; status=1; }
  done
done < <(sed -n 's/^Files: *//p' "$copyright")
for license in $(sed -n 's/^License: *//p' "$copyright" | sed 's/ and /\n/g; s/ or /\n/g' | sort -u); do
  grep -q "^License: $license\$" "$copyright" && sed -n "/^License: $license\$/{n;p}" "$copyright" | grep -q '^ ' ||
    { echo "copyright names the license $license without its text"; status=1; }
done

version=$(dpkg-deb -f "$deb" Version)
zcat "$out/root/usr/share/doc/listovane/changelog.gz" >"$out/changelog"
changelog_version=$(dpkg-parsechangelog -l "$out/changelog" -S Version) ||
  { echo "dpkg-parsechangelog cannot read the changelog"; exit 1; }
program_version=$("$out/root/usr/bin/listovane" --version)
[ "$changelog_version" = "$version" ] ||
  { echo "the changelog's version $changelog_version is not the package's $version"; status=1; }
[ "$program_version" = "listovane $version" ] ||
  { echo "listovane --version says \"$program_version\", the package is $version"; status=1; }
[ $status = 0 ] && echo "version $version: the package, its changelog and listovane --version"

# The PDF module in the package, not executable, and --pdf of the package's program, run
# from the unpacked files, writes the PDF the build tree's writes.
if [ -e "$build/listovane-pdf.so" ]; then
  module=$(cd "$out/root" && find . -name listovane-pdf.so)
  if [ -z "$module" ]; then
    echo "$(basename "$deb") lacks listovane-pdf.so"; status=1
  else
    mode=$(dpkg-deb -c "$deb" | awk -v m="$module" '$6 == m {print $1}')
    [ "$mode" = "-rw-r--r--" ] || { echo "$module has mode $mode"; status=1; }
    # A private module is not for ldconfig: no maintainer script calls it.
    dpkg-deb -e "$deb" "$out/control"
    if grep -ls ldconfig "$out/control"/post* "$out/control"/pre*; then
      echo "the maintainer scripts above call ldconfig"; status=1
    fi
    cp "$source/examples/CALC.PAS" "$out/CALC.PAS"
    (cd "$out" && SOURCE_DATE_EPOCH=605264700 root/usr/bin/listovane --pdf=- -q CALC.PAS >packaged.pdf &&
      SOURCE_DATE_EPOCH=605264700 "$build/listovane" --pdf=- -q CALC.PAS >built.pdf) || status=1
    if [ -s "$out/packaged.pdf" ] && cmp -s "$out/packaged.pdf" "$out/built.pdf"; then
      echo "$module: --pdf from the package's files"
    else
      echo "--pdf from the package's files does not write the build tree's PDF"; status=1
    fi
  fi
fi

if command -v lintian >/dev/null; then
  lintian "$deb" >"$out/lintian.log" 2>&1 || true
  if grep -E '^[A-Z]: .*(copyright|changelog)' "$out/lintian.log"; then
    echo "lintian finds the above about the copyright file or the changelog"
    status=1
  fi
else
  echo "lintian is not installed: its check is left out"
fi
exit $status
