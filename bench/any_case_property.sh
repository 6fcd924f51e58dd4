#!/usr/bin/env bash
# Measures LISTOVANE_KEYWORDS=any-case over every Pascal file (.pas, .pp, .inc, .lpr, .dpr)
# under a directory (default the Free Pascal sources, /usr/share/fpcsrc) with one binary:
#  - how many files list with at least one routine without the setting and with it,
#    each as it is;
#  - the property of the keyword stage: on the file in the capitals convention (CAPS of
#    bench/any_case_forms.py) the run with the setting lists what the run without it
#    lists, and on the same file with those words in small letters again (SMALL) too.
# Runs are /-1 /0 /1 (the listing file with the Epson FX codes, no copy, globals
# highlighted), the unit question answered with Enter; the listing file and the console
# are compared. Writes the first differing lines of each file that differs into
# OUTDIR (default any-case-report) and prints the counts.
# Usage: bench/any_case_property.sh BINARY [DIRECTORY] [JOBS] [OUTDIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="$(realpath "$1")"
dir="${2:-/usr/share/fpcsrc}"
jobs="${3:-6}"
report="$(realpath -m "${4:-any-case-report}")"
rm -rf "$report"
mkdir -p "$report"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# run DIR SOURCE KEYWORDS: lists SOURCE as DIR/SRC.PAS into DIR/SRC.txt and DIR/console.
run() {
  local w=$1 source=$2 keywords=$3
  rm -f "$w/SRC.txt"
  cp -p "$source" "$w/SRC.PAS"
  (cd "$w" && LISTOVANE_KEYWORDS=$keywords LISTOVANE_PRINTER="$w/LPT1" SOURCE_DATE_EPOCH=605264700 \
    TZ=UTC timeout 60 "$bin" /SRC.PAS /-1 /0 /1 </dev/null >"$w/console" 2>&1 || true)
  touch "$w/SRC.txt"
}

routines() { sed -n 's/^\([0-9]*\) = # of procedures\/fns found$/\1/p' "$1/console"; }

# same A B: the listings and consoles of two runs are the same.
same() { cmp -s "$1/SRC.txt" "$2/SRC.txt" && cmp -s "$1/console" "$2/console"; }

# first_difference A B: the first differing lines of the two listings.
first_difference() {
  diff <(tr -d '\r' <"$1/SRC.txt" | cat -v) <(tr -d '\r' <"$2/SRC.txt" | cat -v) | head -8 || true
}

check_file() {
  local file=$1 w name
  w=$(mktemp -d "$work/f.XXXXXX")
  mkdir -p "$w/a" "$w/b" "$w/c"
  name=$(echo "${file#"$dir"/}" | tr '/' '_')
  cp "$file" "$w/plain.src"
  run "$w/a" "$w/plain.src" ""
  run "$w/b" "$w/plain.src" any-case
  echo "ROUTINES $(routines "$w/a") $(routines "$w/b") $file"
  python3 "$root/bench/any_case_forms.py" "$file" "$w/caps.src" "$w/small.src"
  touch -r "$file" "$w/caps.src" "$w/small.src"
  run "$w/a" "$w/caps.src" ""
  run "$w/b" "$w/caps.src" any-case
  run "$w/c" "$w/small.src" any-case
  if same "$w/a" "$w/b"; then
    echo "CAPS same $file"
  else
    echo "CAPS differs $file"
    { echo "== $file (caps: default < any-case)"; first_difference "$w/a" "$w/b"; } \
      >"$report/caps-$name"
  fi
  if same "$w/a" "$w/c"; then
    echo "SMALL same $file"
  else
    echo "SMALL differs $file"
    { echo "== $file (default caps < any-case small)"; first_difference "$w/a" "$w/c"; } \
      >"$report/small-$name"
  fi
  rm -rf "$w"
}
export -f run routines same first_difference check_file
export root bin dir work report

find "$dir" -type f \( -iname '*.pas' -o -iname '*.pp' -o -iname '*.inc' -o -iname '*.lpr' \
  -o -iname '*.dpr' \) -print0 | sort -z |
  xargs -0 -P "$jobs" -n 1 bash -c 'check_file "$1"' _ >"$report/results"
total=$(grep -c '^ROUTINES' "$report/results" || true)
by_default=$(awk '$1 == "ROUTINES" && $2 > 0' "$report/results" | wc -l)
by_any_case=$(awk '$1 == "ROUTINES" && $3 > 0' "$report/results" | wc -l)
caps_same=$(grep -c '^CAPS same' "$report/results" || true)
small_same=$(grep -c '^SMALL same' "$report/results" || true)
echo "$total files"
echo "at least one routine: $by_default by default, $by_any_case with any-case"
echo "capitals form, any-case lists as the default run: $caps_same of $total"
echo "small form, any-case lists as the default run on the capitals form: $small_same of $total"
