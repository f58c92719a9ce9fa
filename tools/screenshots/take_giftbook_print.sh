#!/usr/bin/env bash
# Pictures of the printed gift book for the README: the PDF of both layouts as "打印礼簿" writes
# it (a wedding of 40 guests, the test of the print dialog run with the books kept), the first two
# pages of each side by side. Needs a build, poppler-utils and ImageMagick.
# Writes docs/screenshots/giftbook_register.png and docs/screenshots/giftbook_table.png.
set -euo pipefail
cd "$(dirname "$0")/../.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && GIFTBOOK_PRINT_KEEP_DIR="$work" QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 TZ=Asia/Shanghai \
  "$OLDPWD/build/bin/test_giftbook_print" bothLayoutsReadBack >/dev/null)
side_by_side() { # <pdf> <png>
  pdftoppm -r 60 -png -f 1 -l 2 "$1" "$work/page"
  convert "$work"/page-1.png "$work"/page-2.png -bordercolor '#9a9a9a' -border 1 -bordercolor white -border 8 \
    -background white +append "$2"
  rm -f "$work"/page-*.png
}
side_by_side "$work/rbRegister.pdf" docs/screenshots/giftbook_register.png
side_by_side "$work/rbTable.pdf" docs/screenshots/giftbook_table.png
echo "screenshots written to docs/screenshots/giftbook_register.png and giftbook_table.png"
