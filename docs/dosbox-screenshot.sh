#!/usr/bin/env bash
# A screenshot of an MS-DOS program running in DOSBox: DOSBox on a virtual
# X display (Xvfb), as a plain VGA at the DOSBox comparison's settings, and
# its own screen capture (Ctrl+F5) after SECONDS.
#   docs/dosbox-screenshot.sh PROGRAM.EXE OUT.png [SECONDS]
set -euo pipefail
source "$(dirname "$0")/../tests/dos/dosbox_config.sh"
program=$(realpath "$1") out=$(realpath -m "$2") seconds=${3:-8}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/c"
cp "$program" "$work/c/"
dosbox_config "$work/c" "captures=$work/capture" <<< "$(basename "$program")" > "$work/dosbox.conf"
cat > "$work/capture.sh" <<SHOT
HOME="$work" SDL_AUDIODRIVER=dummy dosbox -conf "$work/dosbox.conf" > "$work/dosbox.log" 2>&1 &
sleep $seconds
xdotool key --window "\$(xdotool search --class dosbox | head -1)" ctrl+F5
sleep 1
kill \$!
SHOT
xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/capture.sh"
cp "$work"/capture/*.png "$out"
