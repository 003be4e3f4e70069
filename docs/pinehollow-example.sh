#!/usr/bin/env bash
# Remakes docs/pinehollow-eyes.gif and docs/pinehollow-preview.png: a face
# drawn by ImageMagick, stored sideways as a phone would (EXIF orientation
# 6), imported with vorlanmere-kit, given eyes by eyes.txt, and recorded.
#   docs/pinehollow-example.sh BUILD WORK
# BUILD: a build of this tree (its vorlanmere-kit); WORK: a scratch folder.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
mkdir -p "$2" && work=$(cd "$2" && pwd)
kit=$build/src/programs/kit/vorlanmere-kit
cd "$work"
"$here/docs/draw-face.sh"   # face.jpg
rm -rf pinehollow
"$kit" new pinehollow >/dev/null
printf 'Pinehollow\nSysOp: Maren Oskett\nOpen every night 22-06\nFiles, doors and echo mail\n[555]010.2215\n' \
  >pinehollow/banner.txt
printf '\u2502\u258c\u2588  Pinehollow  \u2588\u2590\u2502\n\u2502\u258c\u2588 555.010.2215 \u2588\u2590\u2502\nAdvert made with vorlanmere-kit\n' \
  >pinehollow/notice.txt
printf 'title = Pinehollow\nprogram = PINEHOL\n' >pinehollow/board.txt
printf '# the two eyes of the face\nbig 128 100\nbig 192 100\n' >pinehollow/eyes.txt
"$kit" import --preview "$here/docs/pinehollow-preview.png" face.jpg pinehollow/picture.png
"$kit" check pinehollow
cmake -S "$here" -B record-build -DCMAKE_BUILD_TYPE=Release -DVORLANMERE_TESTS=OFF \
  -DVORLANMERE_ADVERT="$work/pinehollow" >/dev/null
cmake --build record-build -j8 --target vorlanmere-record >/dev/null
record-build/src/programs/recorder/vorlanmere-record --from 3.6 --to 7.6 --no-key --scale 1 \
  --gif "$here/docs/pinehollow-eyes.gif"
