#!/usr/bin/env bash
# Runs two listovane-preview binaries over printer streams and compares what they write
# byte for byte: the terminal text, the HTML and the PDF in both looks, with
# SOURCE_DATE_EPOCH set so that the PDF is reproducible. The streams are the goldens'
# printer and listing files, the preview's test streams, and the listings that LISTOVANE
# (default: build/listovane) makes of the given Pascal files (.pas, .pp, .PAS), each on
# every profile; any other file given is taken as a printer stream itself.
# Prints every difference and a count; fails when there is one.
# Usage: bench/compare_previews.sh OLD NEW [PASCAL FILE ...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
old="$(realpath "$1")"
new="$(realpath "$2")"
shift 2
listovane="$(realpath "${LISTOVANE:-$root/build/listovane}")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SOURCE_DATE_EPOCH=605264700 TZ=UTC

streams=()
for f in "$root"/tests/e2e/expected/*/LPT1 "$root"/tests/e2e/expected/*/*.txt \
  "$root"/src/preview/testdata/*.lpt; do
  [ -f "$f" ] && streams+=("$f")
done
n=0
for source in "$@"; do
  case "$source" in
    *.pas | *.pp | *.PAS) ;;
    *) streams+=("$(realpath "$source")") && continue ;;
  esac
  for profile in 1 2 3 4 5; do
    n=$((n + 1))
    mkdir -p "$work/src$n"
    cp "$source" "$work/src$n/S.PAS"
    (cd "$work/src$n" && "$listovane" /S.PAS /-$profile /0 /1 </dev/null >/dev/null 2>&1) || true
    [ -f "$work/src$n/S.txt" ] && streams+=("$work/src$n/S.txt")
  done
done

# The option sets each stream is rendered with, each into out.html, out.pdf and the
# terminal text.
option_sets=("--ansi" "--html out.html" "--look dots --html out.html" "--pdf out.pdf"
  "--look dots --pdf out.pdf" "--top-of-form 0 --ansi --html out.html --pdf out.pdf"
  "--top-of-form 7.5 --ansi --look dots --html out.html")
differences=0
for stream in "${streams[@]}"; do
  for options in "${option_sets[@]}"; do
    for bin in old new; do
      rm -rf "$work/$bin" && mkdir -p "$work/$bin"
      # shellcheck disable=SC2086
      (cd "$work/$bin" && "${!bin}" $options "$stream" >stdout 2>stderr; echo $? >code) || true
    done
    if ! diff -r -q "$work/old" "$work/new" >/dev/null; then
      echo "differs: $options $stream"
      differences=$((differences + 1))
    fi
  done
done
echo "${#streams[@]} streams, ${#option_sets[@]} option sets each: $differences differences"
[ "$differences" -eq 0 ]
