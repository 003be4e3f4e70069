#!/usr/bin/env bash
# The window program end to end, on a virtual X display of its own.
#
#   window_program_test.sh PROGRAM REFERENCE SEND_CLOSE SCENARIO [ARG]
#
#   play WAY        the advert to the end, presented the WAY way (cpu, gpu),
#                   in a window of --scale 2: screenshots during the banner
#                   against the headless picture, before and after a
#                   resize; a key ends the banner, the window stays on the
#                   DOS prompt until another key, exit 0, the notice on standard output, every frame
#                   presented as the record's header says (the CPU way:
#                   each once, or not at all when it changed nothing)
#   fullscreen WAY  under a window manager: the picture whole in full
#                   screen and again after going back (skipped, status 77,
#                   without openbox)
#   fullscreen-unmanaged WAY  --fullscreen on an X server with no window
#                   manager: the window covers the screen and shows the
#                   whole picture at 4:3; F11 gives the window back and
#                   covers the screen again
#   attract         --attract 5 and no key: the advert plays three times
#                   (the record marks each run; the third reaches its
#                   banner, picture whole); then a key ends that banner
#                   and another the notice's hold at once; the notice
#                   reaches standard output once, and the window stays
#                   until closed
#   screenshot      F12 twice in the banner: two new files in the
#                   pictures folder (XDG_PICTURES_DIR through xdg-user-dir,
#                   else ~/Pictures), each equal to the recorder's
#                   --png-at picture at the time standard error gives;
#                   with no pictures folder, in the current folder; a file
#                   of that name is never replaced
#   close PHASE     the close button in PHASE (reveal, banner, fade): exit 0
#   signal SIG PHASE  SIGTERM or SIGINT in PHASE: exit 128 + the signal
#   large-scale     --scale 16 on an 800 x 600 screen: one line on standard
#                   error says so, the window opens at scale 2 (640 x 480),
#                   wholly on the screen
#   wayland WAY     the play again under a Wayland compositor, weston's
#                   headless backend, with no X display: screenshots through
#                   weston's own capture (its screenshooter), a resize and
#                   the keys from the compositor (weston_driver.c), every
#                   frame presented as the record says (skipped, status 77,
#                   without weston or the driver module)
#   wayland-close   the compositor's close request in the banner: exit 0;
#                   presented the CPU way (auto, GL drawn in software)
#   closed-stdout   started with standard output closed: plays to the end
#                   and exits 0 after the last key
#   bad-record      a presentation record that cannot be written: one
#                   warning on standard error, the run goes on
#   no-display      no X display (also with SDL_VIDEODRIVER empty): one line
#                   on standard error naming the display, exit 1
#   command-line    --help, --version; bad options: one line, status 2,
#                   before any window (no display is needed to say so)
set -uo pipefail
program=$1 reference=$2 send_close=$3 scenario=$4
shift 4
recorder=${VORLANMERE_RECORDER:-}

work=$(mktemp -d)
xvfb_pid= program_pid= wm_pid= weston_pid=
cleanup() {
  [ -n "$program_pid" ] && kill -KILL "$program_pid" 2>/dev/null
  [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; for f in out err; do [ -s "$work/$f" ] && { echo "-- $f:"; cat "$work/$f"; }; done; exit 1; }

# shellcheck source=virtual_display.sh
source "$(dirname "$0")/virtual_display.sh"
start_display() { start_virtual_display "$work" "$@" || fail "Xvfb did not start"; }

# start_program [ARG...]: the program with its record, and its window.
start_program() {
  VORLANMERE_PRESENTATION_RECORD=${record:-$work/record} "$program" "$@" >"$work/out" 2>"$work/err" &
  program_pid=$!
  find_window
}

find_window() {
  window=$(timeout 20 xdotool search --sync --name '^Vorlanmere$' | head -1)
  [ -n "$window" ] || fail "no window appeared"
}

# shot NAME: the window's picture must be the headless one scaled.
shot() {
  # A capture that hangs on a loaded X server fails the test instead of holding it.
  timeout 60 import -depth 8 -window "$window" "ppm:$work/$1.ppm" || fail "no screenshot ($1)"
  "$reference" "$work/$1.ppm" || fail "the window does not show the headless picture ($1)"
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

# A headless weston of this run's own, its socket in a runtime folder of
# its own, no X display: sets WAYLAND_DISPLAY. The driver module
# (weston_driver.c) gives it a keyboard and takes commands on a FIFO.
start_weston() {
  command -v weston >/dev/null && command -v weston-screenshooter >/dev/null ||
    { echo "SKIP: no weston (scripts/install-deps test installs it)"; exit 77; }
  [ -n "${VORLANMERE_WESTON_DRIVER:-}" ] && [ -f "$VORLANMERE_WESTON_DRIVER" ] ||
    { echo "SKIP: the weston driver module was not built (libweston-10-dev is missing)"; exit 77; }
  unset DISPLAY SDL_VIDEODRIVER
  export XDG_RUNTIME_DIR=$work/runtime WAYLAND_DISPLAY=wayland-vorlanmere
  export VORLANMERE_WESTON_CONTROL=$work/control VORLANMERE_WESTON_REPLIES=$work/replies
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  mkfifo "$VORLANMERE_WESTON_CONTROL"
  : >"$VORLANMERE_WESTON_REPLIES"
  # Ends with this shell however the shell ends, as the virtual display does.
  setpriv --pdeathsig TERM weston --backend=headless-backend.so --use-pixman --width=1280 --height=1024 --socket="$WAYLAND_DISPLAY" \
    --no-config --debug --idle-time=0 --modules="$VORLANMERE_WESTON_DRIVER" --log="$work/weston.log" \
    >/dev/null 2>&1 &
  weston_pid=$!
  for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && return 0; sleep 0.05; done
  cat "$work/weston.log"
  fail "weston did not start"
}

# weston_do COMMAND: a command to the compositor's driver.
weston_do() { echo "$1" >"$VORLANMERE_WESTON_CONTROL"; }

# The focused window's place and size: sets wx wy ww wh.
where() {
  local n reply
  n=$(wc -l <"$VORLANMERE_WESTON_REPLIES")
  weston_do where
  for _ in $(seq 50); do
    reply=$(sed -n "$((n + 1))p" "$VORLANMERE_WESTON_REPLIES" 2>/dev/null)
    [ -n "$reply" ] && break
    sleep 0.05
  done
  read -r _ wx wy ww wh <<<"$reply"
  [ -n "$wh" ]
}

# Waits for the program's window to have the keyboard and, given, a size.
wait_for_wayland_window() {
  for _ in $(seq 200); do
    where && { [ -z "${1:-}" ] || [ "${ww}x$wh" = "$1" ]; } && return 0
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended"
    sleep 0.1
  done
  fail "no window${1:+ of $1} appeared under weston"
}

# wayland_shot NAME: the output through weston's screenshooter, cut to the
# window, must be the headless picture scaled.
wayland_shot() {
  local dir=$work/shots/$1 png
  mkdir -p "$dir"
  where || fail "no window to take ($1)"
  (cd "$dir" && timeout 10 weston-screenshooter) || fail "weston's screenshooter failed ($1)"
  png=$(ls "$dir"/*.png 2>/dev/null | head -1)
  [ -n "$png" ] || fail "weston's screenshooter wrote no picture ($1)"
  convert "$png" -crop "${ww}x$wh+$wx+$wy" +repage -depth 8 "ppm:$work/$1.ppm" || fail "cannot cut the screenshot ($1)"
  "$reference" "$work/$1.ppm" || fail "the window does not show the headless picture under weston ($1)"
}

# The play from the banner to the exit, under X or Wayland alike: the
# window system's press NAME (space, Return), take NAME (a screenshot
# checked) and resize W H.
play_to_the_end() {
  wait_for_frame 300
  take banner
  resize 520 390
  local at
  at=$(last_frame)
  wait_for_frame $((at + 20))
  take resized
  wait_for_frame 900
  press space
  for _ in $(seq 300); do grep -q "Vorlanmere" "$work/out" && break; sleep 0.1; done
  grep -q "Vorlanmere" "$work/out" || fail "the notice never reached standard output"
  at=$(last_frame)
  wait_for_frame $((at + 150))   # the notice has faded in, DOS's prompt is below it
  kill -0 "$program_pid" 2>/dev/null || fail "the window closed before a key"
  press Return
  wait_for_exit 5
  [ "$status" -eq 0 ] || fail "exit status $status"
  grep -q "Advert coded for" "$work/out" || fail "the credit line is not on standard output"
  grep -q 'C:\\>' "$work/out" && fail "DOS's prompt went to the terminal"
}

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

# Every emulated frame from the first to the last has the header's number
# of present lines (k when locked to the monitor, else one), in order: none
# dropped, none repeated. On the CPU way a frame's line may say it changed
# nothing, and then nothing was sent; the GPU way presents every time.
# A sanitizer build (VORLANMERE_INSTRUMENTED=1) is too slow to present the
# closing fade's whole pictures in time everywhere, and the GPU way here is
# drawn in software (Xvfb has no GL of its own), whose presents cost CPU by
# the pixel: on a loaded machine either may drop frames, and must still
# never repeat one. The CPU way in a plain build presents every frame.
check_record() {
  local lenient=0
  [ "${VORLANMERE_INSTRUMENTED:-0}" = 1 ] || [ "$1" = gpu ] || [ "${2:-}" = wayland ] && lenient=1
  awk -v way="$1" -v instrumented="$lenient" '
    /^# present / { chosen = $3; sub(":", "", chosen); next }
    /^# host_hz/ { per = $9; next }
    /^#/ { next }
    instrumented == 1 && per == 1 {
      if (n > 0 && $1 <= last) { printf "frame %d after frame %d\n", $1, last; bad = 1; exit }
      if (n > 0) dropped += $1 - last - 1
      if (n == 0) first = $1
      last = $1 }
    { if (n == 0) first = $1
      if (instrumented == 1 && per == 1) { if ($3 == "unchanged") unchanged++; n++; next }
      if ($1 != first + int(n / per)) { printf "frame %d at line %d, expected %d\n", $1, n, first + int(n / per); bad = 1; exit }
      if ($3 == "unchanged") { if (way != "cpu") { printf "frame %d not presented on the %s way\n", $1, way; bad = 1; exit }
                               unchanged++ }
      n++ }
    END { if (bad) exit 1
          if (chosen != way) { printf "presented the %s way, asked for %s\n", chosen, way; exit 1 }
          if (per < 1 || n < 500) { printf "only %d lines, %d a frame\n", n, per; exit 1 }
          if (instrumented == 1 && per == 1) { printf "record: %s way, %d frames presented once, %d unchanged, %d dropped\n", way, n, unchanged, dropped; exit }
          printf "record: %s way, frames %d to %d, %d present(s) each, %d unchanged and not sent\n",
                 way, first, first + int((n - 1) / per), per, unchanged }
  ' "$work/record" || { grep "^# [ph]" "$work/record"; fail "frames were dropped or repeated"; }
}

case $scenario in
  play)
    way=$1
    start_display
    # A 640 x 480 window: the GPU way drawn by a software rasteriser costs
    # CPU time by the pixel, and a busy machine must still keep its pace.
    start_program --present="$way" --scale 2
    press() { key "$1"; }
    take() { shot "$1"; }
    resize() { xdotool windowsize "$window" "$1" "$2"; }
    play_to_the_end
    check_record "$way"
    ;;
  fullscreen)
    command -v openbox >/dev/null || { echo "SKIP: no openbox to manage the window"; exit 77; }
    start_display
    HOME=$work openbox --sm-disable >/dev/null 2>&1 &
    wm_pid=$!
    sleep 0.5
    start_program --present="$1"
    wait_for_frame 300
    key F11
    for _ in $(seq 50); do
      [ "$(xdotool getwindowgeometry "$window" | awk '/Geometry/ {print $2}')" = 1280x1024 ] && break
      sleep 0.1
    done
    at=$(last_frame)
    wait_for_frame $((at + 20))
    shot fullscreen
    key F11
    at=$(last_frame)
    wait_for_frame $((at + 40))
    shot windowed
    "$send_close" "$window" || fail "could not send the close request"
    wait_for_exit 3
    kill "$wm_pid" 2>/dev/null
    [ "$status" -eq 0 ] || fail "exit status $status after the close button"
    ;;
  fullscreen-unmanaged)
    start_display
    start_program --present="$1" --fullscreen
    wait_for_frame 300
    geometry() { xdotool getwindowgeometry "$window" | awk '/Position/ {p = $2} /Geometry/ {print p, $2}'; }
    [ "$(geometry)" = "0,0 1280x1024" ] || fail "full screen without a window manager: the window is $(geometry)"
    shot fullscreen
    key F11
    for _ in $(seq 50); do [ "$(geometry)" = "160,152 960x720" ] && break; sleep 0.1; done
    [ "$(geometry)" = "160,152 960x720" ] || fail "F11 did not give the window back: $(geometry)"
    at=$(last_frame)
    wait_for_frame $((at + 20))
    shot windowed
    key F11
    for _ in $(seq 50); do [ "$(geometry)" = "0,0 1280x1024" ] && break; sleep 0.1; done
    [ "$(geometry)" = "0,0 1280x1024" ] || fail "F11 did not cover the screen again: $(geometry)"
    at=$(last_frame)
    wait_for_frame $((at + 20))
    shot fullscreen-again
    "$send_close" "$window" || fail "could not send the close request"
    wait_for_exit 3
    [ "$status" -eq 0 ] || fail "exit status $status after the close button"
    ;;
  attract)
    start_display
    start_program --attract 5 --scale 2
    # A run is about 12 s: the fade and reveal (3.2 s), the banner to 5 s,
    # the closing fade, 5 s of notice.
    for _ in $(seq 900); do grep -q "^# run 3 from frame " "$work/record" && break; sleep 0.1
      kill -0 "$program_pid" 2>/dev/null || fail "the program ended"; done
    grep "^# run" "$work/record"
    third=$(awk '/^# run 3 from frame / {print $6}' "$work/record")
    [ -n "$third" ] || fail "the advert did not start a third time"
    wait_for_frame $((third + 300))
    take() { shot "$1"; }
    take third-banner
    # Keys still count: one ends the banner at once, one in the notice
    # starts the next run at once (left alone, run 4 would come some 540
    # frames after the banner's shot).
    key space
    at=$(last_frame)
    wait_for_frame $((at + 200))
    key Return
    for _ in $(seq 100); do grep -q "^# run 4 from frame " "$work/record" && break; sleep 0.1; done
    fourth=$(awk '/^# run 4 from frame / {print $6}' "$work/record")
    [ -n "$fourth" ] || fail "a key in the notice did not start the advert again"
    [ "$fourth" -lt $((at + 300)) ] || fail "run 4 began at frame $fourth: the keys at $at and later were not taken at once"
    [ "$(grep -c "Advert coded for" "$work/out")" -eq 1 ] || fail "the notice reached standard output $(grep -c "Advert coded for" "$work/out") times"
    kill -0 "$program_pid" 2>/dev/null || fail "the window closed by itself"
    "$send_close" "$window" || fail "could not send the close request"
    wait_for_exit 3
    [ "$status" -eq 0 ] || fail "exit status $status after the close button"
    ;;
  screenshot)
    [ -x "$recorder" ] || fail "no recorder to compare with (VORLANMERE_RECORDER)"
    start_display
    # shots_into DIR: two F12 in the banner; each line on standard error
    # names a new file in DIR, the recorder's picture of that time.
    shots_into() {
      local dir=$1 n=0 line t path
      shift
      (cd "$work/cwd" && exec env "$@" "$program" --scale 2 >"$work/out" 2>"$work/err") &
      program_pid=$!
      find_window
      sleep 4.5
      key F12
      sleep 0.3
      key F12
      for _ in $(seq 50); do [ "$(grep -c ' is in ' "$work/err")" -ge 2 ] && break; sleep 0.1; done
      "$send_close" "$window" || fail "could not send the close request"
      wait_for_exit 3
      [ "$status" -eq 0 ] || fail "exit status $status"
      cat "$work/err"
      while read -r line; do
        t=$(sed -E 's/^vorlanmere: the screen at ([0-9.]+) s is in (.*)$/\1/' <<<"$line")
        path=$(sed -E 's/^vorlanmere: the screen at ([0-9.]+) s is in (.*)$/\2/' <<<"$line")
        [ "$(dirname "$path")" = "$dir" ] || fail "the screenshot went to $path, not into $dir"
        [ -f "$path" ] || fail "no file $path"
        "$recorder" --png-at "$t=$work/recorded.png" --to "$t" --no-progress >/dev/null 2>&1 || fail "the recorder at $t"
        cmp "$path" "$work/recorded.png" || fail "the screenshot at $t is not the recorder's picture of that time"
        n=$((n + 1))
      done < <(grep ' is in ' "$work/err")
      [ "$n" -eq 2 ] || fail "$n screenshots, not 2"
      [ "$(ls "$dir" | sort -u | wc -l)" -ge 2 ] || fail "the two screenshots share a name"
    }
    mkdir -p "$work/home/Pictures" "$work/home/shots" "$work/config" "$work/cwd"
    if command -v xdg-user-dir >/dev/null; then
      echo 'XDG_PICTURES_DIR="$HOME/shots"' >"$work/config/user-dirs.dirs"
      shots_into "$work/home/shots" HOME="$work/home" XDG_CONFIG_HOME="$work/config"
    else
      echo "xdg-user-dir is not installed: ~/Pictures only"
    fi
    shots_into "$work/home/Pictures" HOME="$work/home" XDG_CONFIG_HOME="$work/empty-config"
    # No pictures folder: the current one; a file there of the name the
    # next screenshot takes is kept.
    rm -rf "$work/home/Pictures"
    for s in $(seq 0 20); do
      : >"$work/cwd/vorlanmere-$(date -d "+$s seconds" +%Y-%m-%d-%H%M%S).png"
    done
    shots_into "$work/cwd" HOME="$work/home" XDG_CONFIG_HOME="$work/empty-config"
    [ "$(find "$work/cwd" -name '*.png' -empty | wc -l)" -eq 21 ] || fail "a file that was there was replaced"
    ;;
  wayland)
    way=$1
    start_weston
    VORLANMERE_PRESENTATION_RECORD=$work/record "$program" --present="$way" --scale 2 >"$work/out" 2>"$work/err" &
    program_pid=$!
    wait_for_wayland_window 640x480
    press() { weston_do "key $([ "$1" = space ] && echo 57 || echo 28)"; }   # evdev's codes for Space, Return
    take() { wayland_shot "$1"; }
    resize() { weston_do "resize $1 $2"; wait_for_wayland_window "$1x$2"; }
    play_to_the_end
    grep "^# present" "$work/record"
    check_record "$way" wayland
    ;;
  wayland-close)
    start_weston
    VORLANMERE_PRESENTATION_RECORD=$work/record "$program" >"$work/out" 2>"$work/err" &
    program_pid=$!
    wait_for_wayland_window
    reach_phase banner
    weston_do close
    wait_for_exit 3
    [ "$status" -eq 0 ] || fail "exit status $status after the compositor's close request"
    # weston's headless clients draw GL in software (it offers no GPU
    # buffers): auto takes the CPU way, through SDL's stand-in surface.
    grep "^# present" "$work/record"
    grep -q "^# present cpu: .*software.*; the window system has no window surfaces" "$work/record" ||
      fail "auto did not take the CPU way where GL is drawn in software under Wayland"
    ;;
  large-scale)
    start_display 800x600
    start_program --scale 16
    wait_for_frame 10
    geometry=$(xdotool getwindowgeometry "$window")
    echo "$geometry"
    grep -q "Geometry: 640x480" <<<"$geometry" || fail "the window is not 640 x 480"
    read -r x y < <(awk '/Position/ {split($2, p, ","); print p[1], p[2]}' <<<"$geometry")
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + 640)) -le 800 ] && [ $((y + 480)) -le 600 ] ||
      fail "the window is not wholly on the screen"
    "$send_close" "$window" || fail "could not send the close request"
    wait_for_exit 3
    [ "$status" -eq 0 ] || fail "exit status $status"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "expected one line on standard error"
    grep -qx "vorlanmere: --scale 16 (5120 x 3840) is larger than the usable desktop (800 x 600): the window opens at scale 2 (640 x 480)" "$work/err" ||
      fail "standard error does not say the window was made smaller"
    ;;
  closed-stdout)
    start_display
    VORLANMERE_PRESENTATION_RECORD="$work/record" "$program" >&- 2>"$work/err" &
    program_pid=$!
    find_window
    wait_for_frame 300
    key space
    at=$(last_frame)
    wait_for_frame $((at + 200))   # the notice is written and has faded in
    key Return
    wait_for_exit 5
    [ "$status" -eq 0 ] || fail "exit status $status with standard output closed"
    ;;
  bad-record)
    start_display
    record=/nonexistent/record.txt start_program
    sleep 1
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended"
    "$send_close" "$window" || fail "could not send the close request"
    wait_for_exit 3
    [ "$status" -eq 0 ] || fail "exit status $status"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "expected one line on standard error"
    grep -q "^vorlanmere: warning: cannot write the presentation record '/nonexistent/record.txt': " "$work/err" ||
      fail "no warning about the record"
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
      for driver in unset empty; do
        if [ $driver = empty ]; then export SDL_VIDEODRIVER=; else unset SDL_VIDEODRIVER; fi
        DISPLAY=$display WAYLAND_DISPLAY= timeout -s KILL 20 "$program" >"$work/out" 2>"$work/err"
        status=$?
        [ "$status" -eq 1 ] || fail "exit status $status without a display ($display, SDL_VIDEODRIVER $driver)"
        [ "$(wc -l <"$work/err")" -eq 1 ] || fail "expected one line on standard error"
        grep -q "^vorlanmere: cannot open a window: ." "$work/err" || fail "the message does not say why"
        [ -z "$display" ] || grep -qF "'$display'" "$work/err" || fail "the message does not name $display"
        cat "$work/err"
      done
    done
    ;;
  command-line)
    unset DISPLAY WAYLAND_DISPLAY
    "$program" --help >"$work/out" 2>"$work/err" || fail "--help: status $?"
    grep -q "^Usage: vorlanmere" "$work/out" && [ ! -s "$work/err" ] || fail "--help printed no usage"
    "$program" --version >"$work/out" 2>"$work/err" || fail "--version: status $?"
    grep -q "^vorlanmere [0-9]" "$work/out" || fail "--version printed no version"
    for args in --bogus "--scale 0" "--scale=x" "--present=fast" "--present" "--fullscreen=1" extra; do
      # shellcheck disable=SC2086
      "$program" $args >"$work/out" 2>"$work/err"
      status=$?
      [ "$status" -eq 2 ] || fail "$args: status $status, expected 2"
      [ "$(wc -l <"$work/err")" -eq 1 ] && [ ! -s "$work/out" ] || fail "$args: expected one line on standard error"
      grep -q "^vorlanmere: " "$work/err" || fail "$args: the line does not start with the program's name"
    done
    ;;
  *) fail "unknown scenario $scenario" ;;
esac
echo "ok: $scenario $*"
