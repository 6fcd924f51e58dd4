#!/usr/bin/env bash
# Sorts the differences that bench/compare_binaries.sh reports between a build before and
# a build after the printed line lost its cut (and accented letters on the Epson
# profiles their accent) by cause, and fails when one has neither:
#   long line  the new build, given the same source and options, prints a line whose
#              inserted codes take it past 120 characters (a build of this tree that says
#              so on standard error tells it);
#   accents    the source is converted (well-formed UTF-8 above ASCII) and holds a
#              letter of code page 437's bytes 80 to 9F, and the profile is 1, 2 or 4.
# Prints the number of files changed for each cause.
# Usage: bench/classify_differences.sh REPORT [JOBS]   (REPORT: the output of compare_binaries.sh)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
report="$(realpath "$1")"
jobs="${2:-4}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The build that tells a long printed line: this tree with one report before each output.
git -C "$root" archive HEAD | tar -x -C "$work" --one-top-level=src-tree
listing="$work/src-tree/src/run/listing_pass.cpp"
python3 - "$listing" <<'PY'
import sys
path = sys.argv[1]
text = open(path).read()
mark = "    if (output.printing) {\n      OutputLine("
assert text.count(mark) == 1, "the output step moved: update the classifier"
text = text.replace(mark, "    if (static_cast<size_t>(current_line.length()) > SourceLine::kCapacity) "
                    "std::fputs(\"listovane: long line\\n\", stderr);\n" + mark)
open(path, "w").write("#include <cstdio>\n" + text)
PY
cmake -S "$work/src-tree" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DLISTOVANE_TESTS=OFF \
  -DLISTOVANE_PREVIEW=OFF >/dev/null
cmake --build "$work/build" -j "$jobs" --target listovane >/dev/null
export probe="$work/build/listovane" root work

# classify "FILE|VARIANT|OPTIONS": prints "FILE CAUSE..." for one differing run.
classify() {
  IFS='|' read -r file variant opts <<<"$1"
  local w causes=""
  w=$(mktemp -d "$work/r.XXXXXX")
  cp "$root/tests/e2e/fixtures/CMDprnt7.lst" "$root/bench/compare/CMDprnt8.lst" \
    "$root/bench/compare/CMDprnt9.lst" "$w/"
  if [ "$variant" = caps ]; then
    python3 "$root/bench/make_real_input.py" --file "$file" "$w/SRC.PAS"
  else
    cp "$file" "$w/SRC.PAS"
  fi
  # shellcheck disable=SC2086
  if (cd "$w" && LISTOVANE_PRINTER="$w/LPT1" SOURCE_DATE_EPOCH=605264700 TZ=UTC \
    timeout 60 "$probe" /SRC.PAS $opts </dev/null 2>&1 >/dev/null | grep -q "long line"); then
    causes+=" long-line"
  fi
  local profile=${opts%% *}
  profile=${profile#/}
  profile=${profile#-}
  if [[ "$profile" =~ ^[124]$ ]] && python3 - "$w/SRC.PAS" <<'PY'; then
import sys
data = open(sys.argv[1], "rb").read().split(b"\x1a")[0]
try:
    text = data.decode("utf-8")
except UnicodeDecodeError:
    sys.exit(1)
if all(ord(c) < 0x80 for c in text):
    sys.exit(1)
# The characters whose code page 437 bytes are 80 to 9F.
epson_controls = {bytes([b]).decode("cp437") for b in range(0x80, 0xA0)}
sys.exit(0 if any(c in epson_controls for c in text) else 1)
PY
    causes+=" accents"
  fi
  rm -rf "$w"
  echo "$file [$variant $opts]:${causes:- UNEXPLAINED}"
}
export -f classify

# One line per differing run (a run differs in one or more outputs).
sed -n 's/^DIFF \(.*\) \[\([a-z]*\) \([^]]*\)\]: .*/\1|\2|\3/p' "$report" | sort -u >"$work/runs"
echo "$(wc -l <"$work/runs") differing runs"
tr '\n' '\0' <"$work/runs" | xargs -0 -P "$jobs" -n 1 bash -c 'classify "$1"' _ >"$work/causes"
grep UNEXPLAINED "$work/causes" || true
for cause in long-line accents UNEXPLAINED; do
  echo "$cause: $(grep -- " $cause" "$work/causes" | sed 's/ \[.*//' | sort -u | wc -l) files," \
    "$(grep -c -- " $cause" "$work/causes" || true) runs"
done
echo "files changed: $(sed 's/ \[.*//' "$work/causes" | sort -u | wc -l)"
! grep -q UNEXPLAINED "$work/causes"
