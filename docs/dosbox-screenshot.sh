#!/usr/bin/env bash
# A screenshot of an MS-DOS program running in DOSBox: DOSBox on a virtual
# X display (Xvfb), as a plain VGA at the DOSBox comparison's settings, and
# its own screen capture (Ctrl+F5) after SECONDS.
#   docs/dosbox-screenshot.sh PROGRAM.EXE OUT.png [SECONDS]
set -euo pipefail
program=$(realpath "$1") out=$(realpath -m "$2") seconds=${3:-8}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/c"
cp "$program" "$work/c/"
cat > "$work/dosbox.conf" <<CONF
[sdl]
fullscreen=false
output=surface
[dosbox]
machine=vgaonly
memsize=16
captures=$work/capture
[cpu]
core=normal
cputype=386
cycles=fixed 20000
[mixer]
nosound=true
[speaker]
pcspeaker=false
[autoexec]
mount c "$work/c"
c:
$(basename "$program")
CONF
cat > "$work/capture.sh" <<SHOT
HOME="$work" SDL_AUDIODRIVER=dummy dosbox -conf "$work/dosbox.conf" > "$work/dosbox.log" 2>&1 &
sleep $seconds
xdotool key --window "\$(xdotool search --class dosbox | head -1)" ctrl+F5
sleep 1
kill \$!
SHOT
xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/capture.sh"
cp "$work"/capture/*.png "$out"
