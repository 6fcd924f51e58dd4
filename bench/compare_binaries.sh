#!/usr/bin/env bash
# Runs two listovane binaries over every Pascal file (.pas, .pp, .inc, .dpr, .lpr) under
# a directory (default the Free Pascal sources, /usr/share/fpcsrc), each as it is and in
# the form of
# bench/make_real_input.py --file (routine headers and lone var lines in capitals, a
# {main program} line before the last begin), with a set of option sets that covers
# every printer choice kind (profiles 1 to 5 on the printer and into the listing file,
# command files 7 to 9, one of them with codes made to collide with names, comments and
# delimiters, one with empty codes), every copy mode and both global flags. Compares
# the printer stream, the listing, the copy, the console and the exit code of each run
# byte for byte; prints every difference and a count, and fails when there is one.
# With LISTOVANE_KEYWORDS=any-case in the environment every run has the setting, and each
# file is compared in a third form too, its keywords in small letters
# (bench/any_case_forms.py).
# Usage: [LISTOVANE_KEYWORDS=any-case] bench/compare_binaries.sh OLD NEW [DIRECTORY] [JOBS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
old="$(realpath "$1")"
new="$(realpath "$2")"
dir="${3:-/usr/share/fpcsrc}"
jobs="${4:-$(nproc)}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# printer, copy mode, global flag
option_sets=(
  "/1 /0 /1" "/2 /1 /0" "/3 /2 /1" "/4 /3 /0" "/5 /0 /0"
  "/-1 /3 /1" "/-2 /2 /0" "/-3 /1 /1" "/-4 /0 /1" "/-5 /3 /0"
  "/7 /3 /1" "/-7 /1 /0" "/8 /1 /0" "/-8 /2 /1" "/-9 /0 /1" "/9 /3 /0"
)

# compare_file FILE: runs every option set on both variants of FILE; prints a line per
# difference. Each binary runs in a directory of its own holding the command files.
compare_file() {
  local file=$1 w variant opts bin out
  w=$(mktemp -d "$work/f.XXXXXX")
  for bin in old new; do
    mkdir -p "$w/$bin"
    cp "$root/tests/e2e/fixtures/CMDprnt7.lst" "$root/bench/compare/CMDprnt8.lst" \
      "$root/bench/compare/CMDprnt9.lst" "$w/$bin/"
  done
  cp "$file" "$w/plain.src"
  python3 "$root/bench/make_real_input.py" --file "$file" "$w/caps.src"
  touch -r "$file" "$w/plain.src" "$w/caps.src"
  local variants=(plain caps)
  if [ "${LISTOVANE_KEYWORDS:-}" = any-case ]; then
    python3 "$root/bench/any_case_forms.py" "$file" "$w/any-caps.src" "$w/small.src"
    touch -r "$file" "$w/small.src"
    variants+=(small)
  fi
  for variant in "${variants[@]}"; do
    cp -p "$w/$variant.src" "$w/old/SRC.PAS"
    cp -p "$w/$variant.src" "$w/new/SRC.PAS"
    for opts in "${option_sets[@]}"; do
      for bin in old new; do
        out="$w/$bin"
        rm -f "$out/SRC.txt" "$out/SRC.pxs" "$out/LPT1"
        local program=$old code=0
        [ "$bin" = new ] && program=$new
        cd "$out"
        # shellcheck disable=SC2086
        LISTOVANE_PRINTER="$out/LPT1" SOURCE_DATE_EPOCH=605264700 TZ=UTC \
          timeout 60 "$program" /SRC.PAS $opts </dev/null >"$out/console" 2>"$out/errors" ||
          code=$?
        echo "$code" >"$out/exit"
      done
      cd "$w"
      # Both directories hold the same source and command files; what differs is output.
      diff -rq old new | sed "s|^|DIFF $file [$variant $opts]: |" || true
    done
  done
  cd "$work"
  rm -rf "$w"
  echo "DONE"
}
export -f compare_file
export root old new work

find "$dir" -type f \( -iname '*.pas' -o -iname '*.pp' -o -iname '*.inc' -o -iname '*.dpr' -o -iname '*.lpr' \) -print0 | sort -z \
  >"$work/files"
total=$(tr -cd '\0' <"$work/files" | wc -c)
variants=2
[ "${LISTOVANE_KEYWORDS:-}" = any-case ] && variants=3
echo "comparing $old and $new on $total files x $variants variants x ${#option_sets[@]} option sets" \
  "(LISTOVANE_KEYWORDS=${LISTOVANE_KEYWORDS:-})"
# The option sets travel to the workers as a declaration they re-read.
declare -p option_sets >"$work/options"
xargs -0 -P "$jobs" -n 1 bash -c 'source "$work/options"; compare_file "$1"' _ \
  <"$work/files" >"$work/report"
grep '^DIFF' "$work/report" || true
done_files=$(grep -c '^DONE' "$work/report" || true)
diffs=$(grep -c '^DIFF' "$work/report" || true)
runs=$((done_files * variants * ${#option_sets[@]}))
echo "$done_files of $total files compared, $runs runs per binary, $diffs differences"
[ "$diffs" = 0 ] && [ "$done_files" = "$total" ]
