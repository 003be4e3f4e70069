#!/usr/bin/env bash
# vorlanmere-kit build as a sysop runs it, with no compiler, linker or
# CMake within reach: the second board, Brackenfold, made from its texts
# and a photo-like image, built into its web page and GIF; then
#   - the GIF is the one vorlanmere-record --board FOLDER --gif writes;
#   - where the project built the MS-DOS program, BRACKEN.EXE is written
#     too, the MS-DOS template with the board in its block;
#   - the page plays in headless Chromium, titled and with a notice that
#     name the board;
#   - a second build replaces the outputs, a failed one leaves them;
#   - a title full of what a build system or a page could expand ($ENV{},
#     ${}, @X@, the page's own placeholder, quotes, backslashes) shows as
#     typed in the page's title and the window's.
#
#   kit_build_test.sh SOURCE WORK KIT RECORDER [WINDOW]
# Exit status 77 (skipped) when ImageMagick, which makes the image, is missing.
set -euo pipefail
source_dir=$1 work=$2 kit=$3 recorder=$4 window=${5:-}
fixture=$source_dir/tests/programs/kit/second_board
fail() { echo "FAIL: $*" >&2; exit 1; }

command -v convert > /dev/null || { echo "ImageMagick's convert is not installed" >&2; exit 77; }
rm -rf "$work"
mkdir -p "$work"

# The build's PATH: a shell's tools, and no compiler, linker or CMake.
tools=$work/tools
mkdir -p "$tools"
for tool in sh bash env cat ls; do ln -s "$(command -v "$tool")" "$tools/"; done
for tool in cc c++ gcc g++ clang clang++ ld ld.lld cmake make ninja; do
  if PATH=$tools command -v "$tool" > /dev/null; then fail "$tool is within reach of the build"; fi
done
without_compilers() { env PATH="$tools" "$@"; }

convert -size 800x520 gradient:'#f0a040-#203070' \
  -fill '#fff0a0' -draw 'circle 560,170 560,110' \
  -fill '#204020' -draw 'ellipse 200,560 420,200 0,360' \
  -fill '#305028' -draw 'ellipse 640,600 380,230 0,360' "$work/photo.jpg"
board=$work/brackenfold
"$kit" new "$board" > /dev/null
cp "$fixture"/banner.txt "$fixture"/notice.txt "$fixture"/board.txt "$board/"
"$kit" import "$work/photo.jpg" "$board/picture.png" > /dev/null 2>&1

out=$board/out
without_compilers "$kit" build "$board" > "$work/build.log" || { cat "$work/build.log"; fail "the build"; }
outputs="NOTICE.ANS PICTURE.ANS brackenfold.gif brackenfold.html "
told=("$out/brackenfold.html: the web page, " "$out/brackenfold.gif: the advert as an animated GIF, "
      "$out/NOTICE.ANS: the closing notice as a BBS screen (ANSI, 80 columns), "
      "$out/PICTURE.ANS: the picture as a BBS screen (ANSI half-blocks, 80 columns), ")
if [ -f "$(dirname "$kit")/templates/VORLAN.template.exe" ]; then
  outputs="BRACKEN.EXE NOTICE.ANS PICTURE.ANS brackenfold.gif brackenfold.html "
  told+=("$out/BRACKEN.EXE: the MS-DOS program, ")
fi
for line in "${told[@]}" "$board: built in "; do
  grep -qF "$line" "$work/build.log" || { cat "$work/build.log"; fail "the build does not tell: $line"; }
done
[ "$(ls -A "$out" | sort | tr '\n' ' ')" = "$outputs" ] || fail "out/ holds $(ls -A "$out")"
grep -q '<title>Brackenfold BBS</title>' "$out/brackenfold.html" || fail "the page is not titled Brackenfold BBS"

"$recorder" --no-progress --board "$board" --gif "$work/recorded.gif"
cmp "$out/brackenfold.gif" "$work/recorded.gif" || fail "the GIF is not the recorder's for the board"

if command -v node > /dev/null; then
  status=0
  node "$source_dir/tests/kit/board_page_test.mjs" "$out/brackenfold.html" "Brackenfold BBS" \
    "$(printf '\u2551\u258c\u2588 Brackenfold  \u2588\u2590\u2551')" || status=$?
  [ "$status" -eq 0 ] || [ "$status" -eq 77 ] || fail "the page in Chromium"
fi

# The screens: each ends with its SAUCE record, of the board's title.
for screen in NOTICE.ANS PICTURE.ANS; do
  tail -c 129 "$out/$screen" | head -c 8 | cmp -s - <(printf '\032SAUCE00') || fail "$screen has no SAUCE record"
  tail -c 121 "$out/$screen" | head -c 15 | grep -qx 'Brackenfold BBS' || fail "$screen's record is not titled"
done

# A smaller GIF, as the recorder's --scale makes it: 320 x 240.
without_compilers "$kit" build --gif-scale 1 -o "$work/small" "$board" > /dev/null || fail "the build at --gif-scale 1"
"$recorder" --no-progress --board "$board" --scale 1 --gif "$work/recorded-small.gif"
cmp "$work/small/brackenfold.gif" "$work/recorded-small.gif" || fail "the GIF at --gif-scale 1 is not the recorder's at --scale 1"
[ "$(head -c 10 "$work/small/brackenfold.gif" | tail -c 4 | od -An -tu2 | tr -s ' ')" = " 320 240" ] \
  || fail "the GIF at --gif-scale 1 is not 320 x 240"
status=0
"$kit" build --gif-scale 9 -o "$work/too-large" "$board" > /dev/null 2> "$work/scale.log" || status=$?
[ "$status" -eq 2 ] && grep -q 'gif-scale' "$work/scale.log" || { cat "$work/scale.log"; fail "--gif-scale 9 was not refused"; }

# Built again from a changed folder: the new outputs replace the old.
cp "$out/brackenfold.gif" "$work/first.gif"
printf 'Brackenfold \xe2\x98\xba\nOpen at dawn\n' > "$board/banner.txt"
without_compilers "$kit" build "$board" > /dev/null
"$recorder" --no-progress --board "$board" --gif "$work/recorded-again.gif"
cmp -s "$out/brackenfold.gif" "$work/first.gif" && fail "the second build left the first GIF"
cmp "$out/brackenfold.gif" "$work/recorded-again.gif" || fail "the second build's GIF"
[ "$(ls -A "$out" | sort | tr '\n' ' ')" = "$outputs" ] || fail "the second build left $(ls -A "$out")"

# A folder the advert cannot use: the checker's message, and out/ as it was.
cp -r "$out" "$work/out-before"
printf 'Caf\xc3\xa9\n' >> "$board/banner.txt"
status=0
without_compilers "$kit" build "$board" > /dev/null 2> "$work/broken.log" || status=$?
[ "$status" -eq 1 ] || fail "a broken folder's build ends with $status"
grep -q "$board/banner.txt:3:4: error: 'é' (U+00E9) is byte 130 of code page 437" "$work/broken.log" \
  || { cat "$work/broken.log"; fail "the failed build does not name the place"; }
diff -r "$work/out-before" "$out" > /dev/null || fail "a failed build changed out/"

# The title as typed, wherever it shows.
titled=$work/titled
"$kit" new "$titled" > /dev/null
title='Home $ENV{HOME} ${X} @X@ @TITLE@ "quoted" '"'"'single'"'"' C:\new ${unclosed & <b>'
printf 'title = %s\nprogram = TITLED\n' "$title" > "$titled/board.txt"
sed -i 's/<<\|>>//g' "$titled/banner.txt" "$titled/notice.txt"
without_compilers "$kit" build "$titled" -o "$work/titled-out" > /dev/null 2>&1 || fail "the titled board's build"
# Its files are named from the title: letters and digits, the rest one '-'.
page=$work/titled-out/home-env-home-x-x-title-quoted-single-c-new-unclosed-b.html
escaped='Home $ENV{HOME} ${X} @X@ @TITLE@ &quot;quoted&quot; &#39;single&#39; C:\new ${unclosed &amp; &lt;b&gt;'
grep -qF "<title>$escaped</title>" "$page" || fail "the page's title element: $(grep -o '<title>.*</title>' "$page")"
if command -v node > /dev/null; then
  status=0
  node "$source_dir/tests/kit/board_page_test.mjs" "$page" "$title" "Vorlanmere" || status=$?
  [ "$status" -eq 0 ] || [ "$status" -eq 77 ] || fail "the titled page in Chromium"
fi

# A kit with no templates beside it says where it looked, and writes nothing.
mkdir -p "$work/lone"
cp "$kit" "$work/lone/vorlanmere-kit"
status=0
"$work/lone/vorlanmere-kit" build "$titled" -o "$work/lone-out" > /dev/null 2> "$work/lone.log" || status=$?
[ "$status" -eq 1 ] || fail "a kit without its templates ends with $status"
grep -qF "cannot find board-page.html, which the kit builds from: it is in neither $work/lone/templates nor" \
  "$work/lone.log" || { cat "$work/lone.log"; fail "a kit without its templates does not say where it looked"; }
[ ! -e "$work/lone-out" ] || fail "a kit without its templates made its output folder"

xvfb_pid= window_pid=
cleanup() {
  [ -n "$window_pid" ] && kill -KILL "$window_pid" 2> /dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null
  return 0
}
trap cleanup EXIT
if [ -n "$window" ] && command -v Xvfb > /dev/null && command -v xdotool > /dev/null; then
  # shellcheck source=../window/virtual_display.sh
  source "$source_dir/tests/programs/window/virtual_display.sh"
  start_virtual_display "$work" 1024x768 || fail "Xvfb did not start"
  "$window" --board "$titled" > /dev/null 2>&1 &
  window_pid=$!
  id=$(timeout 20 xdotool search --sync --name '^Home ' | head -1) || fail "no window titled Home ..."
  shown=$(xdotool getwindowname "$id")
  [ "$shown" = "$title" ] || fail "the window's title is: $shown"
fi
echo "Brackenfold built with no compiler: page, GIF and screens; a smaller GIF; rebuilt; a broken folder refused; the title as typed"
