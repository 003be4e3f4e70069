#!/usr/bin/env bash
# vorlanmere-kit build of a board made from a photograph, with no compiler,
# linker or CMake on the PATH, against its baseline in the same run: the
# recorder's default GIF of the built-in board (vorlanmere-record --gif),
# the larger part of a build's work. RUNS rounds, the two in turn within
# each (the order reversed every other round), so both see the machine's
# load alike; the medians with their min and max, the ratio run by run
# (goal: at most 2) and the sizes of the outputs (goal: the page at most
# 250 KB). Any command that fails ends the benchmark with what it said.
#   bench/kit/build_time.sh BUILD_DIR PHOTO.jpg [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
photo=$2 runs=${3:-5}
kit=$build/src/programs/kit/vorlanmere-kit recorder=$build/src/programs/recorder/vorlanmere-record
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

tools=$work/tools
mkdir -p "$tools"
for tool in sh bash env; do ln -s "$(command -v "$tool")" "$tools/"; done
for tool in cc c++ gcc g++ clang ld cmake make; do
  if PATH=$tools command -v "$tool" > /dev/null; then echo "$tool is within reach" >&2; exit 1; fi
done

# run COMMAND...: runs it, its output kept aside; a failure ends the benchmark.
run() {
  local status=0
  "$@" > "$work/said" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    echo "build_time.sh: $* failed (status $status):" >&2
    tail -20 "$work/said" >&2
    exit 1
  fi
}
# timed COMMAND...: run, its wall-clock seconds in $took.
timed() {
  local start end
  start=$(date +%s.%N)
  run "$@"
  end=$(date +%s.%N)
  took=$(echo "$end - $start" | bc -l)
}
spread() { python3 "$here/../common/runs.py" spread '{:.3f}'; }   # min median max

board=$work/board
run "$kit" new "$board"
run "$kit" import "$photo" "$board/picture.png"
sed -i 's/<<\|>>//g' "$board/banner.txt" "$board/notice.txt"
printf 'title = Photograph BBS\nprogram = PHOTO\n' > "$board/board.txt"

builds=() gifs=() ratios=()
for round in $(seq "$runs"); do
  if [ $((round % 2)) -eq 1 ]; then
    timed env PATH="$tools" "$kit" build "$board" -o "$work/out"; b=$took
    timed "$recorder" --no-progress --gif "$work/baseline.gif"; g=$took
  else
    timed "$recorder" --no-progress --gif "$work/baseline.gif"; g=$took
    timed env PATH="$tools" "$kit" build "$board" -o "$work/out"; b=$took
  fi
  builds+=("$b") gifs+=("$g") ratios+=("$(echo "$b / $g" | bc -l)")
done
read -r b_min b_median b_max < <(printf '%s\n' "${builds[@]}" | spread)
read -r g_min g_median g_max < <(printf '%s\n' "${gifs[@]}" | spread)
read -r r_min r_median r_max < <(printf '%s\n' "${ratios[@]}" | spread)
printf 'photo: %s\n' "$photo"
printf 'vorlanmere-kit build, no compiler on the PATH: %.3f s (min %.3f, max %.3f; runs: %s)\n' \
  "$b_median" "$b_min" "$b_max" "$(printf '%.3f ' "${builds[@]}")"
printf 'vorlanmere-record --gif (the baseline):       %.3f s (min %.3f, max %.3f; runs: %s)\n' \
  "$g_median" "$g_min" "$g_max" "$(printf '%.3f ' "${gifs[@]}")"
printf 'ratio run by run: %.2f (min %.2f, max %.2f; goal: at most 2)\n' "$r_median" "$r_min" "$r_max"
for f in "$work"/out/*; do
  printf '%s: %d bytes (%d KB)\n' "$(basename "$f")" "$(stat -c %s "$f")" "$(( ($(stat -c %s "$f") + 1023) / 1024 ))"
done
page=$(ls "$work"/out/*.html)
[ "$(stat -c %s "$page")" -le $((250 * 1024)) ] && echo "page: within 250 KB" || echo "page: MORE than 250 KB"
