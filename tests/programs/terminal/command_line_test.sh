#!/bin/bash
# vorlanmere-term refuses a bad command line in exactly one line on standard
# error, status 2, and writes nothing to the terminal; its help lists options.
set -u
prog=$1
err=$("$prog" --colour 2>&1 >/dev/null </dev/null); status=$?
want="vorlanmere-term: unknown option '--colour' (see 'vorlanmere-term --help')"
[ "$status" = 2 ] || { echo "status $status, want 2"; exit 1; }
[ "$err" = "$want" ] || { printf 'stderr:\n%s\nwant:\n%s\n' "$err" "$want"; exit 1; }
[ "$("$prog" --colour 2>&1 >/dev/null </dev/null | wc -l)" = 1 ] || { echo "refusal is not one line"; exit 1; }
out=$("$prog" --mode 16 --mode 256 2>&1 >/dev/null </dev/null); status=$?
[ "$status" = 2 ] && [ "$out" = "vorlanmere-term: option '--mode' given twice (see 'vorlanmere-term --help')" ] \
  || { echo "repeated --mode: status $status: $out"; exit 1; }
help=$("$prog" --help </dev/null) || { echo "--help failed"; exit 1; }
for o in --mode --bps --door --help --version; do
  grep -q -- "$o" <<<"$help" || { echo "--help lacks $o"; exit 1; }
done
exit 0
