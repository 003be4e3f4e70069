#!/usr/bin/env bash
# A screenshot of vorlanmere-term in xterm on a fresh Xvfb, mid-banner.
#   screenshot.sh BUILD_DIR OUT.png [MODE] [SECONDS] [XTERM OPTIONS...]
# e.g. screenshot.sh build docs/terminal-truecolor.png truecolor 5.5
set -euo pipefail
build=$1 out=$2 mode=${3:-truecolor} at=${4:-5.5}
shift $(( $# < 4 ? $# : 4 ))
program=$(realpath "$build/src/programs/terminal/vorlanmere-term")
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
setpriv --pdeathsig TERM Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=:$(cat "$work/display")
xterm -geometry 100x38+0+0 -fa 'DejaVu Sans Mono' -fs 10 -bg black -fg grey -xrm 'XTerm*directColor: true' \
  "$@" -e env COLORTERM=truecolor "$program" --mode "$mode" &
term=$!
sleep "$at"
import -window root "$work/root.png"
kill $term 2>/dev/null || true
# The picture alone: the black around it (and the rest of the screen) trimmed.
convert "$work/root.png" -trim +repage "$out"
echo "$out"
