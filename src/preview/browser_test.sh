#!/usr/bin/env bash
# Prints the HTML preview of a small listing stream with headless Chromium, then
# checks the printed PDF (one page per sheet, at 8.5 x 11 in, with the printed
# text once) and keeps a screenshot of the page.
# Usage: browser_test.sh PREVIEW_BINARY TESTDATA_DIR ARTIFACT_DIR
# The browser is LISTOVANE_CHROMIUM, or chromium from PATH. Exit code 77: skipped.
set -euo pipefail
preview=$1
testdata=$2
artifacts=$3

skip() {
  echo "SKIPPED: $*"
  exit 77
}
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

browser=${LISTOVANE_CHROMIUM:-$(command -v chromium || command -v chromium-browser || true)}
[ -n "$browser" ] && [ -x "$browser" ] ||
  skip "no Chromium (install the chromium package or set LISTOVANE_CHROMIUM)"
command -v pdftotext >/dev/null && command -v pdfinfo >/dev/null ||
  skip "no pdftotext or pdfinfo (install poppler-utils)"

rm -rf "$artifacts"
mkdir -p "$artifacts"
html="$artifacts/sample.html"
printed="$artifacts/sample-printed.pdf"
screenshot="$artifacts/sample-screenshot.png"
"$preview" --html "$html" "$testdata/sample.lpt"

profiles=$(mktemp -d)
trap 'rm -rf "$profiles"' EXIT
# Each run gets a new, empty profile; nothing reaches the network.
run_chromium() {
  local profile
  profile=$(mktemp -d "$profiles/profile-XXXXXX")
  local flags=(--headless --disable-gpu --disable-quic --no-first-run
    --disable-background-networking --disable-component-update --disable-sync
    --user-data-dir="$profile" --no-pdf-header-footer)
  if [ "$(id -u)" = 0 ]; then flags+=(--no-sandbox); fi
  timeout 120 "$browser" "${flags[@]}" "$@" >>"$artifacts/chromium.log" 2>&1
}

run_chromium --print-to-pdf="$printed" "file://$html" || fail "Chromium could not print (see $artifacts/chromium.log)"
run_chromium --hide-scrollbars --window-size=816,1100 --screenshot="$screenshot" "file://$html" ||
  fail "Chromium could not take the screenshot (see $artifacts/chromium.log)"

info=$(pdfinfo "$printed")
pages=$(awk '/^Pages:/ {print $2}' <<<"$info")
[ "$pages" = 2 ] || fail "printed $pages pages, not 2"
grep -q '^Page size: *612 x 792 pts' <<<"$info" || fail "pages are not 8.5 x 11 in: $info"

text=$(pdftotext -layout "$printed" -)
for line in 'PROCEDURE Add(x: integer);' 'VAR i: integer;' '{ adds & compares }' \
  '  if Total<x then Total := x; (* max *)' '{begin= 1}' '{end = 1}'; do
  grep -qF -- "$line" <<<"$text" || fail "'$line' is not in the printed text:"$'\n'"$text"
done
[ "$(grep -o 'Total' <<<"$text" | wc -l)" = 2 ] || fail "the double-strike text was printed twice"
second_page=$(pdftotext -f 2 -l 2 "$printed" -)
grep -q '^Index: Add' <<<"$second_page" || fail "the second sheet does not begin with the index"

[ "$(head -c 8 "$screenshot" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
  fail "no PNG screenshot"
echo "browser print: 2 pages of 8.5 x 11 in with the listing's text; screenshot $screenshot"
