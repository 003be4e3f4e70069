#!/usr/bin/env bash
# A second board, Brackenfold, made as a sysop makes one: its texts from
# second_board/, its picture imported from an image made here. The project
# is configured and built again for it (only the hosts, the MS-DOS programs
# and the DOSBox comparison), and then:
#   - the MS-DOS program takes the board's name, the window its title;
#   - the recorder runs it to its closing notice, with the board's banner
#     and notice;
#   - the DOS test build in DOSBox agrees with the emulated PC;
#   - a broken folder fails the build with the checker's message.
#
#   second_board_test.sh SOURCE WORK KIT HOST,HOST,... CC CXX [CMAKE_OPTION]...
# Exit status 77 (skipped) when ImageMagick, which makes the image, is missing.
set -euo pipefail
source_dir=$1 work=$2 kit=$3 targets=${4//,/ } cc=$5 cxx=$6
shift 6
fixture=$source_dir/tests/kit/second_board
fail() { echo "FAIL: $*" >&2; exit 1; }

command -v convert > /dev/null || { echo "ImageMagick's convert is not installed" >&2; exit 77; }
mkdir -p "$work"
board=$work/brackenfold
rm -rf "$board" "$work/photo.jpg" "$work/run"
mkdir -p "$work/run"

# A photo-like image: a sky gradient, a sun, hills.
convert -size 800x520 gradient:'#f0a040-#203070' \
  -fill '#fff0a0' -draw 'circle 560,170 560,110' \
  -fill '#204020' -draw 'ellipse 200,560 420,200 0,360' \
  -fill '#305028' -draw 'ellipse 640,600 380,230 0,360' "$work/photo.jpg"

"$kit" new "$board" > /dev/null
cp "$fixture"/banner.txt "$fixture"/notice.txt "$fixture"/board.txt "$board/"
"$kit" import "$work/photo.jpg" "$board/picture.png"
"$kit" check "$board" || fail "the imported board does not pass the checker"

build=$work/build
cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
  -DVORLANMERE_ADVERT="$board" "$@" > "$work/configure.log" || { cat "$work/configure.log"; fail "configure"; }
# shellcheck disable=SC2086
cmake --build "$build" -j4 --target $targets > "$work/build.log" 2>&1 || { tail -40 "$work/build.log"; fail "build"; }

if [[ " $targets " == *" VORLAN_exe "* ]]; then
  [ -f "$build/src/dos/BRACKEN.EXE" ] || fail "no BRACKEN.EXE"
  [ ! -e "$build/src/dos/VORLAN.EXE" ] || fail "VORLAN.EXE built for Brackenfold"
  # Its messages name the program from the name slot of its board block.
  exe=$build/src/dos/BRACKEN.EXE
  block=$(grep -obUaP 'VMBOARD\x1a' "$exe" | tail -1 | cut -d: -f1)
  [ "$(dd if="$exe" bs=1 skip=$((block + 80)) count=9 status=none | tr '\0' '.')" = BRACKEN.. ] \
    && grep -aq " needs a 386 or better" "$exe" || fail "BRACKEN.EXE's messages name another program"
fi
if [[ " $targets " == *" vorlanmere_web "* ]]; then
  for page in "$build/web/vorlanmere.html" "$build/web/site/index.html"; do
    grep -q '<title>Brackenfold BBS</title>' "$page" || fail "$page is not titled Brackenfold BBS"
  done
fi
# The window's title, on a virtual X display of its own.
xvfb_pid= window_pid=
cleanup() {
  [ -n "$window_pid" ] && kill -KILL "$window_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  return 0
}
trap cleanup EXIT
if [[ " $targets " == *" vorlanmere "* ]] && command -v Xvfb > /dev/null && command -v xdotool > /dev/null; then
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3> "$work/display" > /dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || fail "Xvfb did not start"
  DISPLAY=:$(cat "$work/display") "$build/src/hosts/window/vorlanmere" > /dev/null 2>&1 &
  window_pid=$!
  DISPLAY=:$(cat "$work/display") timeout 20 xdotool search --sync --name '^Brackenfold BBS$' > /dev/null \
    || fail "no window titled Brackenfold BBS"
  cleanup
  xvfb_pid= window_pid=
fi

# The recorder, headless, to the notice and the return to DOS.
"$build/src/hosts/recorder/vorlanmere-record" --no-progress --key-at 9 --timeline "$work/run/timeline.jsonl" \
  --png-at 5=$work/run/banner.png > /dev/null
timeline=$work/run/timeline.jsonl
grep -q '"event":"program_end"' "$timeline" || fail "the advert did not end"
banner=$(grep '"banner_character"' "$timeline" | head -13 | sed 's/.*"char":"\(.*\)"}$/\1/' | tr -d '\n')
# The timeline gives the banner's bytes; ☺ is byte 1.
[ "$banner" = 'Brackenfold \u0001' ] || fail "the banner begins \"$banner\""
grep -q '"text":"║▌█ Brackenfold  █▐║\\n\\r"' "$timeline" || fail "the notice's first line"
grep -q '"text":"║▌█ 555.010.0199 █▐║\\n\\n\\r"' "$timeline" || fail "the notice's second line"
grep -q '"text":"Advert for Brackenfold, made with vorlanmere-kit\\n"' "$timeline" || fail "the credit line"

if [[ " $targets " == *" dosbox_comparison "* ]]; then
  status=0
  "$build/tests/dos/dosbox_comparison" "$build/src/dos/VORLANT.EXE" "$work/run/dosbox" "$(command -v dosbox || true)" \
    || status=$?
  [ "$status" -eq 0 ] || [ "$status" -eq 77 ] || fail "DOSBox and the emulated PC differ for Brackenfold"
  [ "$status" -eq 0 ] || echo "DOSBox is not installed: the comparison was skipped"
fi

# A character the ROM font lacks: the build stops and names the place.
printf 'Caf\xc3\xa9 Bracken\n' >> "$board/banner.txt"
if cmake --build "$build" --target vorlanmere_assets > "$work/broken.log" 2>&1; then
  fail "the build went on with a broken folder"
fi
grep -q "$board/banner.txt:6:4: error: 'é' (U+00E9) is byte 130 of code page 437" "$work/broken.log" \
  || { cat "$work/broken.log"; fail "the failed build does not name the place"; }
echo "Brackenfold: checked, built, run to its notice and compared"
