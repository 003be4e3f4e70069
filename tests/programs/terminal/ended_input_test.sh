#!/bin/bash
# vorlanmere-term with a standard input that ends (a file, /dev/null): no
# key can come, so the banner ends by itself as in the plain run and the
# whole advert plays to its notice, instead of running for ever.
set -u
prog=$1
out=$(mktemp)
trap 'rm -f "$out"' EXIT
start=$(date +%s)
timeout 60 "$prog" --mode cp437 </dev/null >"$out" 2>&1; status=$?
took=$(( $(date +%s) - start ))
[ "$status" = 0 ] || { echo "an ended input: status $status after $took s"; exit 1; }
[ "$took" -le 30 ] || { echo "an ended input: the run took $took s"; exit 1; }
grep -q '212.555.0147' "$out" && grep -q 'Advert' "$out" || { echo "an ended input: no notice in what was written"; exit 1; }
exit 0
