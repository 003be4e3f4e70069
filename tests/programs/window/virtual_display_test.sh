#!/usr/bin/env bash
# A virtual display never outlives the shell that started it, however that
# shell ends: a test killed by its runner's timeout (SIGKILL, no EXIT trap
# runs), one that exits on a failure without a trap of its own, one that
# ends on SIGTERM. Each case starts a display in a shell of its own, ends
# that shell its way, and waits for the server to be gone.
set -uo pipefail
here=$(dirname "$0")
command -v Xvfb > /dev/null || { echo "SKIP: no Xvfb"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# CASE: how the starting shell ends.
cases=(
  "killed   kill -KILL \$\$; sleep 60"
  "exits    exit 1"
  "termed   kill -TERM \$\$; sleep 60"
)
# The shells end one after another; their servers are then waited for together.
pids=()
for case in "${cases[@]}"; do
  name=${case%% *}
  ending=${case#* }
  mkdir -p "$work/$name"
  # The shell reports its server's pid, then ends as the case says.
  { bash -c '. "$1"; start_virtual_display "$2" 320x200 || exit 3; echo "$xvfb_pid" > "$2/pid"; '"$ending" \
      _ "$here/virtual_display.sh" "$work/$name" > /dev/null 2>&1; } 2> /dev/null
  [ -s "$work/$name/pid" ] || fail "$name: no display started"
  pids+=("$(cat "$work/$name/pid")")
done
for _ in $(seq 200); do
  alive=()
  for pid in "${pids[@]}"; do kill -0 "$pid" 2> /dev/null && alive+=("$pid"); done
  [ ${#alive[@]} -eq 0 ] && break
  sleep 0.05
done
if [ ${#alive[@]} -gt 0 ]; then
  kill "${alive[@]}"
  fail "an Xvfb outlived the shell that started it: pids ${alive[*]} of ${pids[*]} (${cases[*]%% *})"
fi
echo "no Xvfb outlived its shell: ${#cases[@]} endings"
