#!/bin/sh
# Every program's --help and --version: written on standard output with
# status 0; into a full disk (/dev/full) or a closed standard output
# status 1 and the reason on standard error, never a success with nothing
# written.
#   sh answer_test.sh WORK_DIR PROGRAM...
work=$1
shift
[ -w /dev/full ] || { echo "skipped: no /dev/full"; exit 77; }
mkdir -p "$work" || exit 1
failed=0
for program; do
  name=$(basename "$program")
  for option in --help --version; do
    "$program" $option > "$work/out" 2> "$work/err" && [ -s "$work/out" ] ||
      { echo "FAIL: $name $option: no answer (status $?)"; failed=1; }
    # HOW the answer cannot be written, and the reason told.
    for case in "full:No space left on device" "closed:Bad file descriptor"; do
      how=${case%%:*} reason=${case#*:}
      case $how in
        full) "$program" $option > /dev/full 2> "$work/err" ;;
        closed) "$program" $option >&- 2> "$work/err" ;;
      esac
      status=$?
      if [ $status -ne 1 ] || ! grep -q ": standard output: $reason\$" "$work/err"; then
        echo "FAIL: $name $option, standard output $how: status $status, said: $(cat "$work/err")"
        failed=1
      fi
    done
  done
done
exit $failed
