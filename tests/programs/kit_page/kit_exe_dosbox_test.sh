#!/usr/bin/env bash
# The MS-DOS program the kit's page downloaded, in DOSBox, against the
# emulated PC playing the downloaded folder as `vorlanmere-record --board`
# plays it: the board the program's block holds is written into the test
# build (which takes the DOSBox comparison's snapshots), and
# dosbox_comparison runs it with the folder, unzipped, as its board.
# web_kit_page downloads both (its work folder is KIT_PAGE_WORK) and has
# held the program equal to what `vorlanmere-kit build` writes from the
# folder.
#
#   kit_exe_dosbox_test.sh DOSBOX WRITE_EXE TEST_TEMPLATE COMPARISON KIT_PAGE_WORK WORK
# Exit status 77 (skipped) when DOSBox is not installed or the page's test
# downloaded nothing (it was skipped).
set -euo pipefail
dosbox=$1 write_exe=$2 test_template=$3 comparison=$4 kit_page=$5 work=$6
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -n "$dosbox" ] && [ -x "$dosbox" ] || { echo "dosbox is not installed" >&2; exit 77; }
program=$kit_page/downloads/KITPAGE.EXE folder=$kit_page/kit-page
[ -f "$program" ] && [ -f "$folder/board.txt" ] || { echo "the kit's page downloaded no program and folder" >&2; exit 77; }

rm -rf "$work"
mkdir -p "$work"
"$write_exe" "$program" "$test_template" "$work/VORLANT.EXE" || fail "the downloaded program's board was not taken"
# The block the page wrote holds the folder's board, as the checker reads it.
"$write_exe" "$folder" "$test_template" "$work/FOLDER.EXE" || fail "the downloaded folder was not written"
cmp "$work/VORLANT.EXE" "$work/FOLDER.EXE" || fail "the downloaded program's board is not the downloaded folder's"
"$comparison" "$work/VORLANT.EXE" "$work/comparison" "$dosbox" "$folder" > "$work/comparison.log" 2>&1 \
  || { cat "$work/comparison.log"; fail "DOSBox and the emulated PC differ for the downloaded board"; }
cat "$work/comparison.log"
echo "the downloaded program's board in DOSBox agrees with the emulated PC playing the downloaded folder"
