#!/bin/bash
# vorlanmere-term's output failing: a reader that has gone is a caller who
# hung up (status 0, not a word), any other failed write an error the
# program names (status 1), never a success.
set -u
prog=$1
err=$(timeout 20 "$prog" --mode 16 </dev/null 2>&1 >/dev/full); status=$?
want="vorlanmere-term: standard output: No space left on device"
[ "$status" = 1 ] && [ "$err" = "$want" ] || { printf 'a full device: status %s, stderr:\n%s\n' "$status" "$err"; exit 1; }
err=$( { timeout 20 "$prog" --mode 16 </dev/null 2>&3 | true; exit "${PIPESTATUS[0]}"; } 3>&1); status=$?
[ "$status" = 0 ] && [ -z "$err" ] || { printf 'a closed pipe: status %s, stderr:\n%s\n' "$status" "$err"; exit 1; }
exit 0
