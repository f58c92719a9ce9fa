#!/usr/bin/env bash
# Takes the screenshots of the express waybill helper (MiniApps_005_WxExpress) on Xvfb with a
# window manager: the module with a few sample shipments, and the fill-in dialog with a number
# typed. Needs a build and Xvfb, openbox, xdotool and ImageMagick (installed by take.sh).
# Writes docs/screenshots/express_records.png and express_fillin.png.
set -euo pipefail
cd "$(dirname "$0")/../.."
work=$(mktemp -d)
xvfb_pid=""; wm_pid=""; app_pid=""
trap 'kill $app_pid $wm_pid $xvfb_pid 2>/dev/null || true; rm -rf "$work"' EXIT
cp build/bin/MiniApps_005_WxExpress "$work/"
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
printf '[Vendor]\nFilesRootUrl=http://127.0.0.1:9\nClientRootUrl=http://127.0.0.1:9\n' >"$work/Vendor.ini"
# The amount of the last run comes back and is converted at once.
printf '[SayMoney]\nLastNumber=123456789.5\n' >"$work/Options.ini"

display=:95
Xvfb "$display" -screen 0 1400x860x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 50); do [ -e /tmp/.X11-unix/X95 ] && break; sleep 0.1; done
export DISPLAY=$display
openbox >/dev/null 2>&1 &
wm_pid=$!
sleep 1

run_program() {
  env HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" LANG=C.UTF-8 QT_QPA_PLATFORM=xcb \
    "$work/MiniApps_005_WxExpress" >"$work/out.log" 2>&1 &
  app_pid=$!
  for _ in $(seq 1 100); do
    xdotool search --name '微信扫码寄件' >/dev/null 2>&1 && break
    sleep 0.1
  done
  sleep 3
}
close_program() {
  kill -TERM "$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
}
# The first start makes the database; the sample shipments go in while it is closed.
run_program
close_program
FIREBIRD_LOCK="$work/fblock" isql-fb -q -user SYSDBA "$work/mini005.fdb" -i tools/screenshots/sample_express.sql
run_program
window=$(xdotool search --name '微信扫码寄件' | head -1)
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
sleep 1
mkdir -p docs/screenshots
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
