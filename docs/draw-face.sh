#!/usr/bin/env bash
# Draws face.jpg in the current folder: a face drawn by ImageMagick, 1600 x
# 1200, its eyes at (640, 600) and (960, 600), stored sideways as a phone
# would, with the EXIF orientation (6) that turns it upright. The
# documentation's examples (docs/pinehollow-example.sh,
# docs/kit-page-example.sh) start from it.
set -euo pipefail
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
