#!/usr/bin/env bash
# The MS-DOS program's board block in DOSBox:
#   - the template, which has no board, refuses to run and says why, as
#     does a program whose block header is not the layout it was built for;
#   - the longest board the checker passes (a banner of 65 535 bytes, its
#     separators counted, notice lines of 80 columns) runs to its notice:
#     the test build written with it shows the picture at the first key
#     test and leaves the notice on the text screen, and its snapshots agree
#     with the emulated PC playing the same folder (dosbox_comparison, with
#     --board's loading).
#
#   board_block_test.sh DOSBOX WRITE_EXE PROGRAM_TEMPLATE TEST_TEMPLATE SOURCE WORK COMPARISON
# Exit status 77 (skipped) when DOSBox is not installed.
set -euo pipefail
dosbox=$1 write_exe=$2 program_template=$3 test_template=$4 source_dir=$5 work=$6 comparison=$7
fail() { echo "FAIL: $*" >&2; exit 1; }
source "$(dirname "$0")/dosbox_config.sh"
[ -n "$dosbox" ] && [ -x "$dosbox" ] || { echo "dosbox is not installed" >&2; exit 77; }

rm -rf "$work"
mkdir -p "$work/c" "$work/board"
c=$work/c

# The longest board: 655 items of 95 bytes and one of 30, each with its
# five-byte separator, make 65 535 bytes.
board=$work/board
cp "$source_dir/assets/boards/vorlanmere/picture.png" "$board/"
printf 'title = Longest\nprogram = LONGEST\n' > "$board/board.txt"
item=$(printf 'Longest board %081d' 0)
{
  for _ in $(seq 655); do echo "$item"; done
  echo "The banner ends here, at 65535"
} > "$board/banner.txt"
line=$(printf '%080d' 0)
printf '%s\n%s\n%s\n' "N${line:1}" "T${line:1}" "C${line:1}" > "$board/notice.txt"
"$write_exe" "$board" "$test_template" "$c/VORLANT.EXE" || fail "the longest board was not written"

cp "$program_template" "$c/TEMPLATE.EXE"
# A program with another version in its block header.
"$write_exe" "$board" "$program_template" "$c/LONGEST.EXE" || fail "the longest program was not written"
# The block is the file's end: 65 120 bytes of header and slots, then the
# banner and its terminator.
block=$(( $(stat -c %s "$c/LONGEST.EXE") - 65120 - 65536 ))
cp "$c/LONGEST.EXE" "$c/DAMAGED.EXE"
printf '\002' | dd of="$c/DAMAGED.EXE" bs=1 seek=$((block + 8)) conv=notrunc status=none

dosbox_config "$c" > "$work/dosbox.conf" <<EOF
TEMPLATE.EXE > TEMPLATE.TXT
DAMAGED.EXE > DAMAGED.TXT
VORLANT.EXE
exit
EOF
HOME=$work SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 120 "$dosbox" -conf "$work/dosbox.conf" \
  > "$work/dosbox.log" 2>&1 || true

printf "This is the template of a board's MS-DOS program, with no board in it:\r\nmake a board's program with vorlanmere-kit build.\r\n" \
  | cmp - "$c/TEMPLATE.TXT" || fail "the template's message: $(cat "$c/TEMPLATE.TXT" 2>/dev/null)"
printf "This program's board block is damaged or of another version:\r\nmake the program again with vorlanmere-kit build.\r\n" \
  | cmp - "$c/DAMAGED.TXT" || fail "the damaged program's message: $(cat "$c/DAMAGED.TXT" 2>/dev/null)"

[ -f "$c/TEXT.BIN" ] || fail "the longest board's program did not reach its end"
# The notice's lines on the text screen (its characters, not attributes).
screen=$(od -An -v -c -w2 "$c/TEXT.BIN" | awk '{ printf "%s", $1 }')
for first in N T C; do
  [[ $screen =~ ${first}0{79} ]] || fail "the longest board's notice line $first... is not on the text screen"
done
# The picture above and below the banner's band at the first key test,
# as the block holds it (the writer's test checks the block's bytes).
block=$(( $(stat -c %s "$c/VORLANT.EXE") - 65120 - 65536 ))
dd if="$c/VORLANT.EXE" of="$work/picture.bin" bs=1 skip=$((block + 1120)) count=64000 status=none
cmp -n 6080 "$c/FRAME.BIN" "$work/picture.bin" > /dev/null && cmp -i 8640 "$c/FRAME.BIN" "$work/picture.bin" > /dev/null \
  || fail "the longest board's frame at the first key test is not its picture"
"$comparison" "$c/VORLANT.EXE" "$work/comparison" "$dosbox" "$board" > "$work/comparison.log" 2>&1 \
  || { cat "$work/comparison.log"; fail "DOSBox and the emulated PC differ for the longest board"; }
echo "board block: the template and a damaged block refused; the longest board ran to its notice, as on the emulated PC"
