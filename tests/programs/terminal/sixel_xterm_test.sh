#!/usr/bin/env bash
# vorlanmere-term's sixels in xterm's VT340 mode on a fresh Xvfb: a
# screenshot mid-banner compared with the advert's frames (sixel_compare).
#   sixel_xterm_test.sh PROGRAM SIXEL_COMPARE
set -euo pipefail
program=$1 compare=$2
here=$(dirname "$0")
command -v xterm >/dev/null && command -v import >/dev/null || { echo "xterm or ImageMagick missing"; exit 77; }
. "$here/../window/virtual_display.sh"
work=$(mktemp -d)
trap 'kill ${term:-} ${xvfb_pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT
start_virtual_display "$work" || { echo "no virtual display"; exit 77; }
# 256 colour registers (a VT340 had 16), the DejaVu font at a known cell
# size, and a background no column or row of the picture is wholly made of
# (on black, a frame whose edge columns are dark lost them to the trim and
# was compared squeezed).
xterm -ti vt340 -xrm 'XTerm*decTerminalID: vt340' -xrm 'XTerm*numColorRegisters: 256' -geometry 100x38+0+0 \
  -fa 'DejaVu Sans Mono' -fs 10 -bg '#183048' -e env COLORTERM= "$program" &
term=$!
started=$SECONDS
# The picture alone into shot.ppm: the root's black, then the window's
# background, trimmed in turn; the picture is 4:3, so what the terminal
# draws below it for a moment (the last sixel band's padding, the cursor)
# is cut off. Fails while no whole picture is drawn.
shoot() {
  import -window root "$work/root.png"
  convert "$work/root.png" -trim +repage -trim +repage "$work/picture.png"
  read -r width height < <(convert "$work/picture.png" -format '%w %h\n' info:)
  [ "$width" -ge 320 ] && [ "$height" -ge $((width * 3 / 4)) ] || return 1
  convert "$work/picture.png" -crop "${width}x$((width * 3 / 4))+0+0" +repage "$work/shot.ppm"
}
# Shots from 6 s on, mid-banner, each compared with the frames from the end
# of the reveal to a second after the shot; on a loaded machine xterm may
# draw late, so up to five are taken, a second apart.
sleep 6
for _ in 1 2 3 4 5; do
  if shoot && "$compare" "$work/shot.ppm" 3.3 $((SECONDS - started + 1)); then kill $term; exit 0; fi
  sleep 1
done
kill $term
exit 1
