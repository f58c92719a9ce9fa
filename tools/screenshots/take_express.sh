#!/usr/bin/env bash
# Takes the screenshots of the express waybill helper (MiniApps_005_WxExpress) on Xvfb with a
# window manager: the module with a few sample shipments, and the fill-in dialog with a number
# typed. Needs a build and Xvfb, openbox, xdotool and ImageMagick (installed by take.sh).
# Writes docs/screenshots/express_records.png and express_fillin.png.
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/screenshots/session.sh
screenshot_session MiniApps_005_WxExpress :95 1400x860
title='微信扫码寄件'
# The first start makes the database; the sample shipments go in while it is closed.
run_program "$title"
close_program
FIREBIRD_LOCK="$work/fblock" isql-fb -q -user SYSDBA "$work/mini005.fdb" -i tools/screenshots/sample_express.sql
run_program "$title"
sleep 1
window=$(xdotool search --name "$title" | head -1)
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
sleep 1
import -frame -window "$window" docs/screenshots/express_records.png
# "顺丰微信填单", the first button of the grid's toolbar, then a number and a receiver.
xdotool mousemove --window "$window" ${EXPRESS_ADD_X:-200} ${EXPRESS_ADD_Y:-108} click 1
sleep 2
dialog=$(xdotool search --name '顺丰微信填单' | head -1)
xdotool type --delay 30 'SF1402355678930'
sleep 1
import -frame -window "$dialog" docs/screenshots/express_fillin.png
close_program
echo "screenshots written to docs/screenshots/express_records.png and express_fillin.png"
