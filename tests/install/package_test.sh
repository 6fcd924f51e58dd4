#!/usr/bin/env bash
# Builds the Debian package of the build with cpack and checks it: the programs and the
# compressed man pages in the places Debian uses, and the libraries of the preview
# (cairo, fontconfig) among its dependencies.
# Usage: package_test.sh CPACK BUILD_DIR. Exit 77 (skipped) without dpkg-deb.
set -euo pipefail
cpack="$1"
build="$2"
command -v dpkg-deb >/dev/null || { echo "SKIPPED: dpkg-deb is not installed"; exit 77; }
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 ||
  { cat "$out/cpack.log"; exit 1; }
deb=$(ls "$out"/listovane_*.deb)
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
status=0
expected="./usr/bin/listovane ./usr/share/man/man1/listovane.1.gz"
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
exit $status
