#!/usr/bin/env bash
# Prints the HTML preview of a small listing stream, in the type look and in the dot
# look, with headless Chromium, then checks each printed PDF (one page per sheet, at
# 8.5 x 11 in, with the printed text once and ink on the page) and keeps a
# screenshot of each page; then measures the ink of plain, emphasized and
# double-strike text in the browser's print.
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
command -v pdftotext >/dev/null && command -v pdfinfo >/dev/null && command -v pdftoppm >/dev/null ||
  skip "no pdftotext, pdfinfo or pdftoppm (install poppler-utils)"

rm -rf "$artifacts"
mkdir -p "$artifacts"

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

# The pixels darker than mid-grey in rows $2 to $2 + $3 of the first page of PDF
# $1 at 50 per inch (425 pixels a row).
dark_pixels() {
  pdftoppm -r 50 -gray -f 1 -l 1 -x 0 -y "$2" -W 425 -H "$3" -singlefile "$1" |
    tail -c $((425 * $3)) | od -An -tu1 -v | tr -s ' ' '\n' | awk '$1 != "" && $1 < 128' | wc -l
}

# Prints the preview in look $1 and checks what came out of the printer.
check_look() {
  local look=$1
  local html="$artifacts/sample-$look.html"
  local printed="$artifacts/sample-$look-printed.pdf"
  local screenshot="$artifacts/sample-$look-screenshot.png"
  "$preview" --look "$look" --html "$html" "$testdata/sample.lpt"

  run_chromium --print-to-pdf="$printed" "file://$html" ||
    fail "Chromium could not print the $look look (see $artifacts/chromium.log)"
  run_chromium --hide-scrollbars --window-size=816,1100 --screenshot="$screenshot" "file://$html" ||
    fail "Chromium could not take the screenshot of the $look look (see $artifacts/chromium.log)"

  local info pages text second_page inked
  info=$(pdfinfo "$printed")
  pages=$(awk '/^Pages:/ {print $2}' <<<"$info")
  [ "$pages" = 2 ] || fail "$look look: printed $pages pages, not 2"
  grep -q '^Page size: *612 x 792 pts' <<<"$info" || fail "$look look: pages are not 8.5 x 11 in: $info"

  text=$(pdftotext -layout "$printed" -)
  for line in 'PROCEDURE Add(x: integer);' 'VAR i: integer;' '{ adds & compares }' \
    '  if Total<x then Total := x; (* max *)' '{begin= 1}' '{end = 1}'; do
    grep -qF -- "$line" <<<"$text" || fail "$look look: '$line' is not in the printed text:"$'\n'"$text"
  done
  [ "$(grep -o 'Total' <<<"$text" | wc -l)" = 2 ] || fail "$look look: the double-strike text was printed twice"
  second_page=$(pdftotext -f 2 -l 2 "$printed" -)
  grep -q '^Index: Add' <<<"$second_page" || fail "$look look: the second sheet does not begin with the index"

  # At 50 dots per inch: ink on the first page, and none in the 2/3 in above its
  # first line (two lines above the top of form, and the set-up strings' two).
  inked=$(dark_pixels "$printed" 0 550)
  [ "$inked" -gt 500 ] || fail "$look look: the printed page is blank ($inked dark pixels)"
  inked=$(dark_pixels "$printed" 0 33)
  [ "$inked" = 0 ] || fail "$look look: $inked dark pixels above the first line"

  [ "$(head -c 8 "$screenshot" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
    fail "$look look: no PNG screenshot"
}

# The mean ink (255 less the grey) of the box of $3 x $4 pixels at ($1, $2) on the
# first page of PDF $5 at 100 dots per inch.
mean_ink() {
  pdftoppm -r 100 -gray -f 1 -l 1 -x "$1" -y "$2" -W "$3" -H "$4" -singlefile "$5" |
    tail -c $(($3 * $4)) | od -An -tu1 -v | tr -s ' ' '\n' |
    awk '$1 != "" { ink += 255 - $1; n++ } END { if (n) printf "%.2f\n", ink / n; else print 0 }'
}

# Plain, emphasized and double-strike text as the browser prints them in look $1:
# the same text on lines 0, 2 and 4 of the form, each measured with the blank line
# below it; the three must differ pairwise by 15 % in mean ink.
check_ink() {
  local look=$1
  local text='ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789'
  local stream="$artifacts/ink.prn" html="$artifacts/ink-$look.html" printed="$artifacts/ink-$look-printed.pdf"
  printf '%s\r\n\r\n\033E%s\033F\r\n\r\n\033G%s\033H\r\n' "$text" "$text" "$text" >"$stream"
  "$preview" --look "$look" --html "$html" "$stream"
  run_chromium --print-to-pdf="$printed" "file://$html" ||
    fail "Chromium could not print the ink test in the $look look (see $artifacts/chromium.log)"
  # At 100 per inch: the print area begins 25 pixels in, 62 pica cells are 620
  # pixels, the top of form is 33 pixels down and two lines are 33 pixels.
  local plain emphasized double
  plain=$(mean_ink 25 33 620 33 "$printed")
  emphasized=$(mean_ink 25 67 620 33 "$printed")
  double=$(mean_ink 25 100 620 33 "$printed")
  echo "mean ink in the browser's print, $look look: plain $plain, emphasized $emphasized," \
    "double-strike $double"
  awk -v p="$plain" -v e="$emphasized" -v d="$double" 'BEGIN {
    lo = e < d ? e : d; hi = e < d ? d : e
    exit !(p > 0 && e >= 1.15 * p && d >= 1.15 * p && hi >= 1.15 * lo) }' ||
    fail "$look look: plain, emphasized and double-strike do not differ by 15 % in ink"
}

check_look type
check_look dots
check_ink type
check_ink dots
echo "browser print: 2 pages of 8.5 x 11 in with the listing's text, type and dot look;" \
  "plain, emphasized and double-strike apart in ink; screenshots in $artifacts"
