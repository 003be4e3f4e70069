#!/usr/bin/env bash
# Draws Vorlanmere's BBS screens, as vorlanmere-kit build writes them, the
# way ansilove shows them with their SAUCE records' hints (the notice in
# the VGA's 9-pixel letters stretched to 4:3, the picture in 8-pixel
# letters of square pixels): docs/bbs-notice.png and docs/bbs-picture.png.
#
#   docs/bbs-screens.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: docs/bbs-screens.sh BUILD_DIR}
docs=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$docs/../assets/boards/vorlanmere" "$work/board"
"$build/src/programs/kit/vorlanmere-kit" build -o "$work/out" "$work/board" > /dev/null
ansilove -q -S -o "$docs/bbs-notice.png" "$work/out/NOTICE.ANS"
ansilove -q -S -o "$docs/bbs-picture.png" "$work/out/PICTURE.ANS"
