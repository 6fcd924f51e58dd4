#!/usr/bin/env bash
# Prints checksums of everything a listovane binary writes for the benchmark inputs
# under several settings, so that two builds can be compared byte for byte while
# optimising: bench/checksums.sh BINARY > a; (change, rebuild) ...; diff a b
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="$(realpath "$1")"
data="$root/bench/data"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for lines in 100000 1000000; do
  mkdir -p "$data/$lines" "$data/real-$lines"
  [ -f "$data/$lines/LEDGER.PAS" ] || python3 "$root/bench/make_input.py" "$lines" \
    "$data/$lines/LEDGER.PAS"
  # Real code, from the Free Pascal sources (see bench/make_real_input.py).
  [ -f "$data/real-$lines/LEDGER.PAS" ] || python3 "$root/bench/make_real_input.py" "$lines" \
    "$data/real-$lines/LEDGER.PAS"
  # Real code in Turbo Pascal's habits (see bench/make_tp_input.py).
  mkdir -p "$data/tp-$lines"
  [ -f "$data/tp-$lines/LEDGER.PAS" ] || python3 "$root/bench/make_tp_input.py" "$lines" \
    "$data/tp-$lines/LEDGER.PAS"
done
cp "$root/tests/e2e/fixtures/CMDprnt7.lst" "$work/"
cp "$root/tests/e2e/fixtures/CMDprnt7.lst" "$work/CMDprnt8.lst"
# settings: name, source, parameters
while read -r name lines params; do
  rm -f "$work"/LEDGER.* "$work/LPT1"
  cp -p "$data/$lines/LEDGER.PAS" "$work/"  # keeps the date the heading shows
  # shellcheck disable=SC2086
  (cd "$work" && LISTOVANE_PRINTER="$work/LPT1" SOURCE_DATE_EPOCH=605264700 TZ=UTC \
    "$bin" /LEDGER.PAS $params </dev/null >"$work/console")
  for f in console LPT1 LEDGER.txt LEDGER.pxs; do
    [ -f "$work/$f" ] && echo "$name $f $(md5sum <"$work/$f" | cut -c1-32)"
  done
done <<'SETTINGS'
listing-1M 1000000 /-1 /3 /1
real-listing-1M real-1000000 /-1 /3 /1
real-printer2-copy1 real-100000 /2 /1 /0
real-commands7 real-100000 /7 /2 /1
real-listing4 real-100000 /-4 /0 /1
tp-listing-1M tp-1000000 /-1 /3 /1
tp-printer1-copy2 tp-100000 /1 /2 /0
printer1-copy1 100000 /1 /1 /0
printer3-copy2 100000 /3 /2 /1
listing5 100000 /-5 /0 /0
commands7 100000 /7 /3 /1
listing8 100000 /-8 /2 /1
SETTINGS
