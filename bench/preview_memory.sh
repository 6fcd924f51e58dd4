#!/usr/bin/env bash
# Measures the peak resident memory (GNU time's %M) and the time of listovane-preview in
# each back end against the number of sheets: short sheets made by awk (1,000 to
# 100,000, through a pipe) and real listings, the printer streams LISTOVANE (default
# build/listovane) makes of the largest Free Pascal sources, once and four times over.
# Usage: bench/preview_memory.sh [PREVIEW]   (default build/src/preview/listovane-preview)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
preview="$(realpath "${1:-$root/build/src/preview/listovane-preview}")"
listovane="$(realpath "${LISTOVANE:-$root/build/listovane}")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SOURCE_DATE_EPOCH=0 TZ=UTC
cd "$work"

short_sheets() {
  awk -v n="$1" 'BEGIN { for (s = 0; s < n; s++) printf "sheet %d: the first line\r\nPROCEDURE Second(line: integer);\r\n  third := line;\r\n\f", s }'
}
n=0
find /usr/share/fpcsrc -name '*.pp' -size +200k | sort | head -40 | while read -r f; do
  n=$((n + 1))
  mkdir -p "src$n" && cp "$f" "src$n/S.PAS"
  (cd "src$n" && "$listovane" /S.PAS /-1 /0 /1 </dev/null >/dev/null 2>&1) || true
done
cat src*/S.txt >listings1.prn
for i in 1 2 3 4; do cat listings1.prn; done >listings4.prn

outputs=("--ansi" "--html out.html" "--look dots --html out.html" "--pdf out.pdf"
  "--look dots --pdf out.pdf")
printf '%-28s %10s %8s' "stream" "sheets" "MB in"
for o in "${outputs[@]}"; do printf ' | %-26s' "$o"; done
printf '\n'
measure() {  # NAME MAKER: the stream made by MAKER (a command) into the preview's input
  local name=$1 maker=$2 sheets size o
  sheets=$(($($maker | "$preview" --ansi - | grep -c -- '---- page ') + 1))
  size=$($maker | wc -c)
  printf '%-28s %10s %8.1f' "$name" "$sheets" "$(awk "BEGIN { print $size / 1e6 }")"
  for o in "${outputs[@]}"; do
    # shellcheck disable=SC2086
    $maker | /usr/bin/time -f '%M %e' -o t "$preview" $o - >/dev/null
    printf ' | %9s KB %8s s     ' $(cat t)
  done
  printf '\n'
}
for s in 1000 10000 100000; do
  eval "short$s() { short_sheets $s; }"
  measure "short sheets" "short$s"
done
cat1() { cat listings1.prn; }
cat4() { cat listings4.prn; }
measure "40 Free Pascal listings" cat1
measure "the same, 4 times" cat4
