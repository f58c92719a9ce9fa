#!/usr/bin/env bash
# Takes the screenshot of the amount-in-words converter (MiniApps_002_SayMoney) on Xvfb with a
# window manager: the tab "金额大写" with an amount converted. Needs a build and Xvfb, openbox,
# xdotool and ImageMagick (installed by take.sh). Writes docs/screenshots/saymoney.png.
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/screenshots/session.sh
screenshot_session MiniApps_002_SayMoney :94 1200x760
# The amount of the last run comes back and is converted at once.
printf '[SayMoney]\nLastNumber=123456789.5\n' >"$work/Options.ini"
run_program '大写金额转换器'
window=$(xdotool search --name '大写金额转换器' | head -1)
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
sleep 1
import -frame -window "$window" docs/screenshots/saymoney.png
close_program
echo "screenshot written to docs/screenshots/saymoney.png"
