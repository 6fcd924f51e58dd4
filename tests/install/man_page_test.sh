#!/usr/bin/env bash
# Checks a man page: it renders without a warning, holds the conventional sections, and
# names every option and setting that the program's --help names.
# Usage: man_page_test.sh PAGE PROGRAM. Exit 77 (skipped) when neither man nor groff is there.
set -euo pipefail
page="$1"
program="$2"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

if command -v man >/dev/null; then
  MANWIDTH=80 man --warnings -E UTF-8 -l "$page" >"$scratch/page.txt" 2>"$scratch/warnings"
elif command -v groff >/dev/null; then
  groff -man -ww -Tutf8 "$page" 2>"$scratch/warnings" | col -b >"$scratch/page.txt"
else
  echo "SKIPPED: neither man (Debian package man-db) nor groff is installed"
  exit 77
fi
if [ -s "$scratch/warnings" ]; then
  echo "$page renders with warnings:"
  cat "$scratch/warnings"
  exit 1
fi

status=0
for section in NAME SYNOPSIS DESCRIPTION ENVIRONMENT FILES "EXIT STATUS" EXAMPLES "SEE ALSO"; do
  grep -qx "$section" "$scratch/page.txt" || { echo "$page has no section $section"; status=1; }
done
grep -qxE "OPTIONS|PARAMETERS" "$scratch/page.txt" ||
  { echo "$page has neither OPTIONS nor PARAMETERS"; status=1; }

# The names --help gives: options (--html) and settings (LISTOVANE_PRINTER, TZ). A
# setting named for one drive letter (LISTOVANE_DRIVE_C) stands for all of them.
# The program runs in an empty directory with no input, so that nothing of the
# caller's is read or written.
(cd "$scratch" && timeout 10 "$program" --help </dev/null >"$scratch/help" 2>&1) || true
names=$({ grep -oE -- '--[a-z][a-z0-9-]*|\<[A-Z][A-Z0-9]*(_[A-Z0-9]+)+\>|\<TZ\>' "$scratch/help" || true; } |
  sed -E 's/^(LISTOVANE_DRIVE_)[A-Z]$/\1/' | sort -u)
for name in $names; do
  grep -qF -- "$name" "$scratch/page.txt" || { echo "$page does not name $name, which --help names"; status=1; }
done
echo "$program --help names:" $names
exit $status
