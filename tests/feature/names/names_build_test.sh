#!/usr/bin/env bash
# A board's build named after a title that holds what CMake would expand
# or stumble on ($ENV{...}, ${...}, @...@, quotes, backslashes, an
# unclosed ${, a semicolon): the project is configured for it and its
# named texts are built, and then
#   - the programs' and the package's names are the title's letters and
#     digits, in small letters, words joined by '-';
#   - the desktop entry, the manual page and the package's summary name the
#     board as typed, escaped as their formats want.
#
#   names_build_test.sh SOURCE WORK CC CXX
set -euo pipefail
source_dir=$1 work=$2 cc=$3 cxx=$4
fail() { echo "FAIL: $*" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work"

# check TITLE PROGRAM BOARD DESKTOP_NAME ROFF_NAME
check() {
  local title=$1 program=$2 board=$3 desktop_name=$4 roff_name=$5
  local folder=$work/$program build=$work/build-$program
  cp -r "$source_dir/assets/boards/vorlanmere" "$folder"
  printf 'title = %s\nprogram = ODD\n' "$title" > "$folder/board.txt"
  cmake -S "$source_dir" -B "$build" -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" -DVORLANMERE_ADVERT="$folder" \
    -DVORLANMERE_TESTS=OFF -DVORLANMERE_DOS=OFF -DVORLANMERE_WEB=OFF > "$work/$program-configure.log" 2>&1 \
    || { cat "$work/$program-configure.log"; fail "the configure failed for the title: $title"; }
  grep -qx "VORLANMERE_PROGRAM_NAME:INTERNAL=$program" "$build/CMakeCache.txt" \
    || fail "the programs are not named $program: $(grep VORLANMERE_PROGRAM_NAME "$build/CMakeCache.txt")"
  grep -qx "VORLANMERE_PACKAGE_NAME:INTERNAL=$program-advert" "$build/CMakeCache.txt" || fail "the package's name"
  cmake --build "$build" --target vorlanmere_window_texts vorlanmere_recorder_texts vorlanmere_package_texts \
    > "$work/$program-build.log" 2>&1 || { cat "$work/$program-build.log"; fail "the named texts were not built"; }
  local desktop=$build/src/programs/window/named/$program.desktop page=$build/src/programs/recorder/named/$program-record.6
  grep -qxF "Name=$desktop_name" "$desktop" || fail "$desktop: $(grep '^Name=' "$desktop"), not Name=$desktop_name"
  grep -qxF "Exec=$program" "$desktop" && grep -qxF "Icon=$program" "$desktop" || fail "$desktop runs another program"
  grep -qF "$program-record \\- record the $roff_name advert" "$page" || fail "$page: $(sed -n 3p "$page")"
  grep -qxF "advert for the $board BBS on an emulated VGA PC" "$build/named/summary.txt" \
    || fail "the package's summary: $(cat "$build/named/summary.txt")"
}

check 'Home $ENV{HOME} ${CMAKE_SOURCE_DIR} @PROJECT_NAME@ "quoted"' home-env-home-cmake-source-dir-project-name-quoted \
  'Home $ENV{HOME} ${CMAKE_SOURCE_DIR} @PROJECT_NAME@ "quoted"' \
  'Home $ENV{HOME} ${CMAKE_SOURCE_DIR} @PROJECT_NAME@ "quoted"' \
  'Home $ENV{HOME} ${CMAKE_SOURCE_DIR} @PROJECT_NAME@ "quoted"'
check 'C:\new ${unclosed; back\slash BBS' c-new-unclosed-back-slash 'C:\new ${unclosed; back\slash' \
  'C:\\new ${unclosed; back\\slash' 'C:\enew ${unclosed; back\eslash'
echo "titles with CMake's own syntax in them reach the build's files as typed"
