#!/usr/bin/env bash
# A second board, Brackenfold, made as a sysop makes one: its texts from
# second_board/, its picture imported from an image made here. The project
# is configured and built again for it (only the hosts, the MS-DOS programs
# and the DOSBox comparison), and then:
#   - the MS-DOS program takes the board's name, the window its title, and
#     vorlanmere-kit build writes the same BRACKEN.EXE byte for byte;
#   - the programs are named after the board (brackenfold,
#     brackenfold-record), and so are their help and version;
#   - the recorder runs it to its closing notice, with the board's banner
#     and notice;
#   - the DOS test build in DOSBox agrees with the emulated PC;
#   - the board's Debian package, brackenfold-advert, has the board's names
#     and no file in common with Vorlanmere's (the install of VORLANMERE_BUILD),
#     and its recorder runs unpacked from it;
#   - a broken folder fails the build with the checker's message.
#
#   second_board_test.sh SOURCE WORK KIT HOST,HOST,... CC CXX VORLANMERE_BUILD CPACK [CMAKE_OPTION]...
# Exit status 77 (skipped) when ImageMagick, which makes the image, is missing.
set -euo pipefail
source_dir=$1 work=$2 kit=$3 targets=${4//,/ } cc=$5 cxx=$6 vorlanmere_build=$7 cpack=$8
shift 8
fixture=$source_dir/tests/programs/kit/second_board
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
  -DVORLANMERE_ADVERT="$board" -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON "$@" > "$work/configure.log" || { cat "$work/configure.log"; fail "configure"; }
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
  # The kit writes the same program from its own template, with no compiler.
  rm -rf "$work/kit-out"
  "$kit" build "$board" -o "$work/kit-out" > "$work/kit-build.log" 2>&1 || { cat "$work/kit-build.log"; fail "kit build"; }
  cmp "$work/kit-out/BRACKEN.EXE" "$exe" || fail "the kit's BRACKEN.EXE is not the build's"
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
  # shellcheck source=../window/virtual_display.sh
  source "$source_dir/tests/programs/window/virtual_display.sh"
  start_virtual_display "$work" 1024x768 || fail "Xvfb did not start"
  "$build/src/programs/window/brackenfold" > /dev/null 2>&1 &
  window_pid=$!
  timeout 20 xdotool search --sync --name '^Brackenfold BBS$' > /dev/null || fail "no window titled Brackenfold BBS"
  cleanup
  xvfb_pid= window_pid=
  unset DISPLAY
fi

# The recorder, headless, to the notice and the return to DOS.
recorder=$build/src/programs/recorder/brackenfold-record
[ -x "$recorder" ] || fail "the recorder is not brackenfold-record"
[ "$("$recorder" --version)" = "brackenfold-record $("$kit" --version | cut -d' ' -f2)" ] \
  || fail "the recorder's version: $("$recorder" --version)"
# Programs' outputs are taken whole before they are searched: under pipefail a
# reader that stops early (head, grep -q) would fail the pipe by SIGPIPE.
recorder_help=$("$recorder" --help)
grep -q '^Usage: brackenfold-record .*' <<<"$(sed -n 1,2p <<<"$recorder_help")" || fail "the recorder's help names another program"
grep -q 'Run the Brackenfold advert' <<<"$recorder_help" || fail "the recorder's help names another board"
if [[ " $targets " == *" vorlanmere "* ]]; then
  [ "$("$build/src/programs/window/brackenfold" --help | sed -n 1,2p | tr '\n' '|')" = \
    "Usage: brackenfold [OPTION]...|Plays the Brackenfold BBS advert on an emulated VGA PC in a window.|" ] \
    || fail "the window program's help: $("$build/src/programs/window/brackenfold" --help | sed -n 1,2p)"
fi
"$recorder" --no-progress --key-at 9 --timeline "$work/run/timeline.jsonl" \
  --png-at 5=$work/run/banner.png > /dev/null
timeline=$work/run/timeline.jsonl
grep -q '"event":"program_end"' "$timeline" || fail "the advert did not end"
banner=$(grep '"banner_character"' "$timeline" | sed -n 1,13p | sed 's/.*"char":"\(.*\)"}$/\1/' | tr -d '\n')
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

# The board's package beside Vorlanmere's: its own name and description,
# the board's programs and nothing of Vorlanmere's (the kit included).
if command -v dpkg-deb > /dev/null && [ -x "$cpack" ] && [[ " $targets " == *" vorlanmere "* ]]; then
  rm -rf "$work/deb" "$work/deb-root" "$work/vorlanmere-install"
  "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/deb" > "$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log"; fail "cpack failed for the board"; }
  deb=$(ls "$work"/deb/*.deb)
  [ "$(basename "$deb")" = "brackenfold-advert_$("$kit" --version | cut -d' ' -f2)-1_amd64.deb" ] || fail "the package $deb"
  [ "$(dpkg-deb -f "$deb" Package)" = brackenfold-advert ] || fail "the package's name: $(dpkg-deb -f "$deb" Package)"
  description=$(dpkg-deb -f "$deb" Description)
  [ "$(sed -n 1p <<<"$description")" = 'advert for the Brackenfold BBS on an emulated VGA PC' ] \
    || fail "the package's summary: $(sed -n 1p <<<"$description")"
  grep -q 'brackenfold-record, which renders' <<<"$description" || fail "the description's programs"
  if grep -qi 'vorlanmere' <<<"$description"; then fail "the description names Vorlanmere"; fi
  dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' | sort > "$work/board-files"
  for f in usr/games/brackenfold usr/games/brackenfold-record usr/share/man/man6/brackenfold.6.gz \
           usr/share/man/man6/brackenfold-record.6.gz usr/share/applications/brackenfold.desktop \
           usr/share/icons/hicolor/48x48/apps/brackenfold.png usr/share/doc/brackenfold-advert/copyright; do
    grep -qx "$f" "$work/board-files" || fail "the board's package lacks $f"
  done
  if grep -i 'vorlanmere' "$work/board-files"; then fail "the board's package holds Vorlanmere's files (above)"; fi
  DESTDIR="$work/vorlanmere-install" cmake --install "$vorlanmere_build" --prefix /usr > /dev/null \
    || fail "Vorlanmere's build did not install"
  (cd "$work/vorlanmere-install" && find . -type f | sed -e 's|^\./||' -e 's|^usr/bin/|usr/games/|' \
    -e 's|^\(usr/share/man/man[^/]*/.*\)$|\1.gz|') | sort > "$work/vorlanmere-files"
  common=$(comm -12 "$work/board-files" "$work/vorlanmere-files")
  [ -z "$common" ] || fail "files in both packages: $common"
  dpkg -x "$deb" "$work/deb-root"
  "$work/deb-root/usr/games/brackenfold-record" --no-progress --png-at 5="$work/run/packaged.png" --to 5.1 \
    || fail "the packaged recorder failed"
  cmp -s "$work/run/packaged.png" "$work/run/banner.png" || fail "the packaged recorder draws another picture"
fi

# A character the ROM font lacks: the build stops and names the place.
printf 'Caf\xc3\xa9 Bracken\n' >> "$board/banner.txt"
if cmake --build "$build" --target vorlanmere_assets > "$work/broken.log" 2>&1; then
  fail "the build went on with a broken folder"
fi
grep -q "$board/banner.txt:6:4: error: 'é' (U+00E9) is byte 130 of code page 437" "$work/broken.log" \
  || { cat "$work/broken.log"; fail "the failed build does not name the place"; }
echo "Brackenfold: checked, built, run to its notice and compared"
