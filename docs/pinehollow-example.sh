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
kit=$build/tools/kit/vorlanmere-kit
cd "$work"
convert -seed 21 -size 1600x1200 plasma:skyblue-steelblue -blur 0x6 \
  \( -size 1600x1200 xc:none -fill '#d9a066' -draw "ellipse 800 700 430 470 0 360" -blur 0x3 \) -composite \
  -fill '#f4ecd8' -stroke '#3a2a1a' -strokewidth 8 -draw "ellipse 640 600 80 60 0 360" \
  -draw "ellipse 960 600 80 60 0 360" \
  -fill none -stroke '#6a2a1a' -strokewidth 14 -draw "arc 600 750 1000 950 20 160" \
  -fill '#8a5a3a' -stroke none -draw "ellipse 800 760 30 40 0 360" \
  -fill '#4a3020' -draw "ellipse 800 260 380 110 0 360" \
  -attenuate 0.4 +noise Gaussian -rotate -90 -quality 92 sideways.jpg
# The EXIF block a phone writes for a picture taken sideways: orientation 6.
python3 - <<'PY'
data = open('sideways.jpg', 'rb').read()
exif = b'Exif\0\0MM\0\x2a\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0\x06\0\0\0\0\0\0'
open('face.jpg', 'wb').write(data[:2] + b'\xff\xe1' + (len(exif) + 2).to_bytes(2, 'big') + exif + data[2:])
PY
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
record-build/src/hosts/recorder/vorlanmere-record --from 3.6 --to 7.6 --no-key --scale 1 \
  --gif "$here/docs/pinehollow-eyes.gif"
