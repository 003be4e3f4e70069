#!/usr/bin/env bash
# The window program end to end, on a virtual X display of its own.
#
#   window_program_test.sh PROGRAM REFERENCE SEND_CLOSE SCENARIO [ARG]
#
#   play            the advert to the end: screenshot after the reveal
#                   against the headless picture, a key ends the banner,
#                   the window stays on the DOS prompt until another key,
#                   exit 0, the notice on standard output, no frame dropped
#   close PHASE     the close button in PHASE (reveal, banner, fade): exit 0
#   signal SIG PHASE  SIGTERM or SIGINT in PHASE: exit 128 + the signal
#   no-display      no X display: one line on standard error, exit non-zero
set -uo pipefail
program=$1 reference=$2 send_close=$3 scenario=$4
shift 4

work=$(mktemp -d)
xvfb_pid= program_pid=
cleanup() {
  [ -n "$program_pid" ] && kill -KILL "$program_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; for f in out err; do [ -s "$work/$f" ] && { echo "-- $f:"; cat "$work/$f"; }; done; exit 1; }

start_display() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || fail "Xvfb did not start"
  export DISPLAY=:$(cat "$work/display")
}

start_program() {
  VORLANMERE_PRESENTATION_RECORD="$work/record" "$program" >"$work/out" 2>"$work/err" &
  program_pid=$!
  window=$(timeout 20 xdotool search --sync --name '^Vorlanmere$' | head -1)
  [ -n "$window" ] || fail "no window appeared"
}

# The emulated frame presented last (the presentation record's last line).
last_frame() { awk '$1 !~ /^#/ {f = $1} END {print f + 0}' "$work/record" 2>/dev/null; }

wait_for_frame() {
  for _ in $(seq 600); do
    [ "$(last_frame)" -ge "$1" ] && return 0
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended before frame $1"
    sleep 0.1
  done
  fail "frame $1 was never presented"
}

# Waits up to $1 seconds for the program to end; sets status.
wait_for_exit() {
  for _ in $(seq $(($1 * 10))); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$program_pid" 2>/dev/null && fail "the program did not end within $1 s"
  wait "$program_pid"
  status=$?
  program_pid=
}

key() { xdotool key --window "$window" "$1"; }

# The reveal is over 3.2 s into the advert (frame 225 at 70 Hz); the
# closing fade starts within eight frames of the key.
reach_phase() {
  case $1 in
    reveal) wait_for_frame 130 ;;
    banner) wait_for_frame 300 ;;
    fade) wait_for_frame 300; key space; local at; at=$(last_frame); wait_for_frame $((at + 25)) ;;
    *) fail "unknown phase $1" ;;
  esac
}

# With a steady refresh rate, every emulated frame from the first to the
# last presented exactly k times. Without one (k = 0, a display too busy to
# time), the window shows the latest frame at each present: frames then
# only ever move forward.
check_record() {
  awk '
    /^# host_hz/ { k = $5; next }
    /^#/ { next }
    k == 0 { if (n > 0 && $1 < last) { printf "frame %d after frame %d\n", $1, last; bad = 1; exit }
             if (n == 0) first = $1
             last = $1; n++; next }
    { if (n == 0) first = $1
      if ($1 != first + int(n / k)) { printf "frame %d at present %d, expected %d\n", $1, n, first + int(n / k); bad = 1; exit }
      n++ }
    END { if (!bad && k == 0) printf "record: %d presents, frames %d to %d, latest frame shown\n", n, first, last
          else if (!bad) printf "record: %d presents, frames %d to %d, %d each\n", n, first, first + int((n - 1) / k), k
          exit bad }
  ' "$work/record" || { grep "^# host_hz" "$work/record"; fail "frames were dropped or repeated unevenly"; }
}

case $scenario in
  play)
    start_display
    start_program
    wait_for_frame 300
    import -depth 8 -window "$window" "ppm:$work/shot.ppm" || fail "no screenshot"
    "$reference" "$work/shot.ppm" || fail "the window does not show the headless picture"
    key space
    for _ in $(seq 300); do grep -q "Vorlanmere" "$work/out" && break; sleep 0.1; done
    grep -q "Vorlanmere" "$work/out" || fail "the notice never reached standard output"
    at=$(last_frame)
    wait_for_frame $((at + 150))   # the notice has faded in, DOS's prompt is below it
    kill -0 "$program_pid" 2>/dev/null || fail "the window closed before a key"
    key Return
    wait_for_exit 5
    [ "$status" -eq 0 ] || fail "exit status $status"
    grep -q "Advert coded for" "$work/out" || fail "the credit line is not on standard output"
    grep -q 'C:\\>' "$work/out" && fail "DOS's prompt went to the terminal"
    check_record
    ;;
  close)
    start_display
    start_program
    reach_phase "$1"
    "$send_close" "$window" || fail "could not send the close request"
    wait_for_exit 3
    [ "$status" -eq 0 ] || fail "exit status $status after the close button"
    ;;
  signal)
    start_display
    start_program
    reach_phase "$2"
    kill -"$1" "$program_pid"
    wait_for_exit 3
    expected=$((128 + $(kill -l "$1")))
    [ "$status" -eq "$expected" ] || fail "exit status $status after SIG$1, expected $expected"
    ;;
  no-display)
    for display in "" ":9999"; do
      DISPLAY=$display WAYLAND_DISPLAY= timeout -s KILL 20 "$program" >"$work/out" 2>"$work/err"
      status=$?
      [ "$status" -ne 0 ] || fail "exit status 0 without a display ($display)"
      [ "$(wc -l <"$work/err")" -eq 1 ] || fail "expected one line on standard error"
      grep -q "^vorlanmere: cannot open a window: ." "$work/err" || fail "the message does not say why"
      cat "$work/err"
    done
    ;;
  *) fail "unknown scenario $scenario" ;;
esac
echo "ok: $scenario $*"
