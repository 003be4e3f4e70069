#!/usr/bin/env bash
# Host CPU time of the advert over the same stretch of banner, on the
# emulated PC in its window and as the MS-DOS program in DOSBox, each under
# a fresh virtual X display of its own (Xvfb -displayfd: the server picks a
# free display number, checked against other servers' sockets as
# tests/programs/window/virtual_display.sh says).
# Counted for each: the program's own CPU and the X server's, user +
# system, from /proc, over SECONDS of real time once WARMUP seconds have
# passed (the banner is up by then in both). RUNS rounds, the two programs
# in turn within each, so both see the machine's load alike.
#   bench/dos/cpu_side_by_side.sh BUILD_DIR [SECONDS] [RUNS] [WARMUP] [-- VORLANMERE_ARGS...]
# VORLANMERE_ARGS default to --present=cpu.
# Beside them, the least an SDL2 program can do the window's CPU way at
# 960 x 720 (bench/window/window_surface: the banner's band alone, and with
# the eye colours' rows every 8th frame), for the floor under any ratio.
set -euo pipefail
build=$(cd "$1" && pwd)
seconds=${2:-20} runs=${3:-3} warmup=${4:-6}
shift $(($# < 4 ? $# : 4))
[ "${1:-}" = -- ] && shift
args=("$@")
[ ${#args[@]} -gt 0 ] || args=(--present=cpu)
work=$(mktemp -d)
xvfb= program=
cleanup() {
  [ -n "$program" ] && kill "$program" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
cp "$build/src/dos/VORLAN.EXE" "$work/"
tick=$(getconf CLK_TCK)
# shellcheck source=../../tests/programs/window/virtual_display.sh
source "$(dirname "$0")/../../tests/programs/window/virtual_display.sh"

cpu_ticks() { awk '{ sub(/.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }   # utime + stime

# measure COMMAND...: prints "own server" CPU seconds over the window.
measure() {
  start_virtual_display "$work" || { echo "Xvfb did not start" >&2; exit 1; }
  xvfb=$xvfb_pid
  (cd "$work" && SDL_AUDIODRIVER=dummy HOME=$work exec "$@" >/dev/null 2>&1) &
  program=$!
  sleep "$warmup"
  local own0 x0 own1 x1
  own0=$(cpu_ticks "$program") x0=$(cpu_ticks "$xvfb")
  sleep "$seconds"
  own1=$(cpu_ticks "$program") x1=$(cpu_ticks "$xvfb")
  kill "$program" 2>/dev/null; wait "$program" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null || true
  program= xvfb=
  awk -v a="$own0" -v b="$own1" -v c="$x0" -v d="$x1" -v t="$tick" 'BEGIN { printf "%.2f %.2f\n", (b - a) / t, (d - c) / t }'
}

# measured COMMAND...: measure, made again (up to twice, and said on
# standard error) when the X server did no work: the client reached another
# server on the shared machine, or ours was gone.
measured() {
  local result
  for _ in 1 2 3; do
    result=$(measure "$@")
    [ "${result#* }" != 0.00 ] && { echo "$result"; return; }
    echo "(run again: the X server did no work)" >&2
  done
  echo "no valid run of $1" >&2
  exit 1
}

echo "${seconds} s of banner after ${warmup} s, CPU seconds: own + X server, a fresh Xvfb each"
for run in $(seq "$runs"); do
  read -r vm_own vm_x < <(measured "$build/src/programs/window/vorlanmere" "${args[@]}")
  read -r db_own db_x < <(measured dosbox VORLAN.EXE)
  surface=("$build/bench/window/window_surface" $((warmup + seconds + 2)) 70.086)
  read -r ws_own ws_x < <(measured "${surface[@]}")
  read -r we_own we_x < <(measured "${surface[@]}" --eyes)
  awk -v run="$run" -v args="${args[*]}" -v a="$vm_own" -v b="$vm_x" -v c="$db_own" -v d="$db_x" \
      -v e="$ws_own" -v f="$ws_x" -v g="$we_own" -v h="$we_x" 'BEGIN {
    printf "run %d: vorlanmere %s %.2f s (%.2f + %.2f); dosbox VORLAN.EXE %.2f s (%.2f + %.2f); ratio %.3f\n",
           run, args, a + b, a, b, c + d, c, d, (a + b) / (c + d)
    printf "       window_surface %.2f s (%.2f + %.2f), ratio %.3f; window_surface --eyes %.2f s (%.2f + %.2f), ratio %.3f\n",
           e + f, e, f, (e + f) / (c + d), g + h, g, h, (g + h) / (c + d) }'
done
