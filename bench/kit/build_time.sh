#!/usr/bin/env bash
# vorlanmere-kit build of a board made from a photograph, with no compiler,
# linker or CMake on the PATH, against its baseline in the same run: the
# recorder's default GIF of the built-in board (vorlanmere-record --gif),
# the larger part of a build's work. RUNS rounds, the two in turn within
# each, so both see the machine's load alike; the medians, their ratio
# (goal: at most 2) and the sizes of the outputs (goal: the page at most
# 250 KB).
#   bench/kit/build_time.sh BUILD_DIR PHOTO.jpg [RUNS]
set -euo pipefail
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

board=$work/board
"$kit" new "$board" > /dev/null
"$kit" import "$photo" "$board/picture.png" > /dev/null 2>&1
sed -i 's/<<\|>>//g' "$board/banner.txt" "$board/notice.txt"
printf 'title = Photograph BBS\nprogram = PHOTO\n' > "$board/board.txt"

seconds() {   # the wall-clock seconds the command takes
  local start end
  start=$(date +%s.%N)
  "$@" > /dev/null 2>&1
  end=$(date +%s.%N)
  echo "$end - $start" | bc -l
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

builds=() gifs=()
for _ in $(seq "$runs"); do
  builds+=("$(seconds env PATH="$tools" "$kit" build "$board" -o "$work/out")")
  gifs+=("$(seconds "$recorder" --no-progress --gif "$work/baseline.gif")")
done
build_median=$(printf '%s\n' "${builds[@]}" | median)
gif_median=$(printf '%s\n' "${gifs[@]}" | median)
printf 'photo: %s\n' "$photo"
printf 'vorlanmere-kit build, no compiler on the PATH: %.3f s (runs: %s)\n' "$build_median" "${builds[*]}"
printf 'vorlanmere-record --gif (the baseline):       %.3f s (runs: %s)\n' "$gif_median" "${gifs[*]}"
printf 'ratio: %.2f (goal: at most 2)\n' "$(echo "$build_median / $gif_median" | bc -l)"
for f in "$work"/out/*; do
  printf '%s: %d bytes (%d KB)\n' "$(basename "$f")" "$(stat -c %s "$f")" "$(( ($(stat -c %s "$f") + 1023) / 1024 ))"
done
page=$(ls "$work"/out/*.html)
[ "$(stat -c %s "$page")" -le $((250 * 1024)) ] && echo "page: within 250 KB" || echo "page: MORE than 250 KB"
