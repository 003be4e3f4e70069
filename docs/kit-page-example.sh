#!/usr/bin/env bash
# Remakes docs/kit-page.png: the kit's page in use, with the face
# docs/draw-face.sh draws (stored sideways, EXIF orientation 6),
# chosen in the page, the board's texts typed, two big eyes clicked; and
# docs/kit-exe-dosbox.png: the MS-DOS program the page downloads for that
# board, running in DOSBox.
#   docs/kit-page-example.sh BUILD WORK
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
mkdir -p "$2" && work=$(cd "$2" && pwd)
cd "$work"
"$here/docs/draw-face.sh"   # face.jpg
node "$here/tests/programs/kit_page/kit_screenshot.mjs" --exe "$work/exe" "$build/web/kit.html" face.jpg "$here/docs/kit-page.png" \
  8 128,100 192,100
"$here/docs/dosbox-screenshot.sh" "$work/exe/PINEHOLL.EXE" "$here/docs/kit-exe-dosbox.png" 8
