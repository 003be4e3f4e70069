#!/usr/bin/env bash
# Host CPU time of the advert for the same stretch of real time, on the
# emulated PC in its window and as the MS-DOS program in DOSBox, one after
# the other on one virtual X display.
#   bench/dos/cpu_side_by_side.sh BUILD_DIR [SECONDS]
set -euo pipefail
build=$(cd "$1" && pwd)
seconds=${2:-20}
work=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
display=:$((90 + RANDOM % 100))
# -noreset: the server must not restart between the two programs.
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display SDL_AUDIODRIVER=dummy HOME=$work
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

cpu() {   # user+system seconds of a command run for $seconds of real time
  /usr/bin/time -f "%U %S" -o "$work/time" timeout -s TERM "$seconds" "$@" >/dev/null 2>&1 || true
  tail -n 1 "$work/time" | awk '{ printf "%.2f s (user %.2f, system %.2f)", $1 + $2, $1, $2 }'
}

echo "vorlanmere, ${seconds} s: $(cpu "$build/src/hosts/window/vorlanmere")"
cp "$build/src/dos/VORLAN.EXE" "$work/"
echo "DOSBox with VORLAN.EXE, ${seconds} s: $(cd "$work" && cpu dosbox VORLAN.EXE)"
