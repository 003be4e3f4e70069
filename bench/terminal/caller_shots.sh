#!/usr/bin/env bash
# Screenshots of a board's caller: vorlanmere-term in xterm (80 x 25, its
# code page 437 read by cp437_relay.py) on a fresh Xvfb, behind a line of
# BPS, shot at each of the seconds given after the start.
#   caller_shots.sh BUILD_DIR OUT_PREFIX BPS SECONDS...
# e.g. caller_shots.sh build docs/caller-33600 33600 4 6 8
#   -> docs/caller-33600-4s.png docs/caller-33600-6s.png docs/caller-33600-8s.png
set -euo pipefail
build=$1 prefix=$2 bps=$3
shift 3
program=$(realpath "$build/src/programs/terminal/vorlanmere-term")
here=$(dirname "$0")
. "$here/../../tests/programs/window/virtual_display.sh"
work=$(mktemp -d)
trap 'kill ${term:-} ${xvfb_pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT
start_virtual_display "$work"
xterm -geometry 80x25+0+0 -fa 'DejaVu Sans Mono' -fs 12 -bg black -fg '#aaaaaa' -xrm 'XTerm*boldColors: true' \
  -e /usr/bin/python3 "$here/cp437_relay.py" "$program" --mode cp437 --bps "$bps" &
term=$!
started=$(date +%s.%N)
window=$(xdotool search --sync --class xterm | head -1)
for at in "$@"; do
  now=$(date +%s.%N)
  sleep "$(echo "$started + $at - $now" | bc)"
  import -window "$window" "${prefix}-${at}s.png"
  echo "${prefix}-${at}s.png"
done
