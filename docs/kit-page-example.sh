#!/usr/bin/env bash
# Remakes docs/kit-page.png: the kit's page in use, with the face that
# docs/pinehollow-example.sh draws (stored sideways, EXIF orientation 6),
# chosen in the page, the board's texts typed, two big eyes clicked.
#   docs/kit-page-example.sh BUILD WORK
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
mkdir -p "$2" && work=$(cd "$2" && pwd)
cd "$work"
convert -seed 21 -size 1600x1200 plasma:skyblue-steelblue -blur 0x6 \
  \( -size 1600x1200 xc:none -fill '#d9a066' -draw "ellipse 800 700 430 470 0 360" -blur 0x3 \) -composite \
  -fill '#f4ecd8' -stroke '#3a2a1a' -strokewidth 8 -draw "ellipse 640 600 80 60 0 360" \
  -draw "ellipse 960 600 80 60 0 360" \
  -fill none -stroke '#6a2a1a' -strokewidth 14 -draw "arc 600 750 1000 950 20 160" \
  -fill '#8a5a3a' -stroke none -draw "ellipse 800 760 30 40 0 360" \
  -fill '#4a3020' -draw "ellipse 800 260 380 110 0 360" \
  -attenuate 0.4 +noise Gaussian -rotate -90 -quality 92 sideways.jpg
python3 - <<'PY'
data = open('sideways.jpg', 'rb').read()
exif = b'Exif\0\0MM\0\x2a\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0\x06\0\0\0\0\0\0'
open('face.jpg', 'wb').write(data[:2] + b'\xff\xe1' + (len(exif) + 2).to_bytes(2, 'big') + exif + data[2:])
PY
node "$here/tests/web/kit_screenshot.mjs" "$build/web/kit.html" face.jpg "$here/docs/kit-page.png" 8 128,100 192,100
