#!/usr/bin/env bash
# Host CPU time of the advert over the same stretch of banner, on the
# emulated PC in its window and as the MS-DOS program in DOSBox, each under
# a fresh virtual X display of its own (Xvfb -displayfd: the server picks a
# free display number, checked against other servers' sockets as
# tests/programs/window/virtual_display.sh says).
# Counted for each: the program's own CPU and the X server's, nanoseconds
# on a CPU of all their threads (bench/common/runs.py: not /proc's 10 ms
# ticks, too coarse for a program that uses a fraction of a second), over
# SECONDS of real time once WARMUP seconds have passed (the banner is up by
# then in both). RUNS rounds, the programs in turn within each, so all see
# the machine's load alike; at the end the medians with their min and max,
# and the ratios run by run.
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
runs_py=$(cd "$(dirname "$0")/../common" && pwd)/runs.py
work=$(mktemp -d)
xvfb= program=
cleanup() {
  [ -n "$program" ] && kill "$program" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
cp "$build/src/dos/VORLAN.EXE" "$work/"
# shellcheck source=../../tests/programs/window/virtual_display.sh
source "$(dirname "$0")/../../tests/programs/window/virtual_display.sh"

# measure COMMAND...: prints "own server" CPU seconds over the window; a
# program that ends before the window is over measured nothing ("0 0.0000").
measure() {
  start_virtual_display "$work" || { echo "Xvfb did not start" >&2; exit 1; }
  xvfb=$xvfb_pid
  (cd "$work" && SDL_AUDIODRIVER=dummy HOME=$work exec "$@" >/dev/null 2>&1) &
  program=$!
  sleep "$warmup"
  local cpu
  if kill -0 "$program" 2>/dev/null; then
    cpu=$(python3 "$runs_py" cpu "$seconds" "$program" "$xvfb")
    kill -0 "$program" 2>/dev/null || { echo "($1 ended while it was measured)" >&2; cpu="0 0.0000"; }
  else
    echo "($1 ended before it was measured)" >&2
    cpu="0 0.0000"
  fi
  kill "$program" 2>/dev/null; wait "$program" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null || true
  program= xvfb=
  echo "$cpu"
}

# measured COMMAND...: measure, into $work/result, made again (up to twice,
# and said on standard error) when the X server did no work or the program
# ended early: the client reached another server on the shared machine, or
# ours was gone.
measured() {
  local result
  for _ in 1 2 3; do
    result=$(measure "$@") || exit 1
    [ "${result#* }" != 0.0000 ] && { echo "$result" > "$work/result"; return; }
    echo "(run again: nothing measured)" >&2
  done
  echo "no valid run of $1" >&2
  exit 1
}

echo "${seconds} s of banner after ${warmup} s, CPU seconds: own + X server, a fresh Xvfb each"
totals=$work/totals
surface=("$build/bench/window/window_surface" $((warmup + seconds + 2)) 70.086)
for run in $(seq "$runs"); do
  # The order reversed every other round: none always goes first.
  order=(vm db ws we)
  [ $((run % 2)) -eq 0 ] && order=(we ws db vm)
  for which in "${order[@]}"; do
    case $which in
      vm) measured "$build/src/programs/window/vorlanmere" "${args[@]}"; read -r vm_own vm_x < "$work/result" ;;
      db) measured dosbox VORLAN.EXE; read -r db_own db_x < "$work/result" ;;
      ws) measured "${surface[@]}"; read -r ws_own ws_x < "$work/result" ;;
      we) measured "${surface[@]}" --eyes; read -r we_own we_x < "$work/result" ;;
    esac
  done
  awk -v run="$run" -v args="${args[*]}" -v a="$vm_own" -v b="$vm_x" -v c="$db_own" -v d="$db_x" \
      -v e="$ws_own" -v f="$ws_x" -v g="$we_own" -v h="$we_x" -v totals="$totals" 'BEGIN {
    printf "run %d: vorlanmere %s %.3f s (%.3f + %.3f); dosbox VORLAN.EXE %.3f s (%.3f + %.3f); ratio %.3f\n",
           run, args, a + b, a, b, c + d, c, d, (a + b) / (c + d)
    printf "       window_surface %.3f s (%.3f + %.3f), ratio %.3f; window_surface --eyes %.3f s (%.3f + %.3f), ratio %.3f\n",
           e + f, e, f, (e + f) / (c + d), g + h, g, h, (g + h) / (c + d)
    printf "%f %f %f %f\n", a + b, c + d, e + f, g + h >> totals }'
done

# spread_of AWK_EXPRESSION LABEL: the expression's min, median and max over the rounds.
spread_of() {
  local lo mid hi
  read -r lo mid hi < <(awk "{ print $1 }" "$totals" | python3 "$runs_py" spread '{:.3f}')
  printf '  %-40s %s (min %s, max %s; %s runs)\n' "$2" "$mid" "$lo" "$hi" "$runs"
}
echo "over the rounds, median (min, max):"
spread_of '$1' "vorlanmere ${args[*]}, CPU s"
spread_of '$2' "dosbox VORLAN.EXE, CPU s"
spread_of '$3' "window_surface, CPU s"
spread_of '$4' "window_surface --eyes, CPU s"
spread_of '$1 / $2' "vorlanmere / dosbox, run by run"
spread_of '$1 / $4' "vorlanmere / window_surface --eyes"
