#!/usr/bin/env bash
# Takes the screenshot of the amount-in-words converter (MiniApps_002_SayMoney) on Xvfb with a
# window manager: the tab "金额大写" with an amount converted. Needs a build and Xvfb, openbox,
# xdotool and ImageMagick (installed by take.sh). Writes docs/screenshots/saymoney.png.
set -euo pipefail
cd "$(dirname "$0")/../.."
work=$(mktemp -d)
xvfb_pid=""; wm_pid=""; app_pid=""
trap 'kill $app_pid $wm_pid $xvfb_pid 2>/dev/null || true; rm -rf "$work"' EXIT
cp build/bin/MiniApps_002_SayMoney "$work/"
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
printf '[Vendor]\nFilesRootUrl=http://127.0.0.1:9\nClientRootUrl=http://127.0.0.1:9\n' >"$work/Vendor.ini"
# The amount of the last run comes back and is converted at once.
printf '[SayMoney]\nLastNumber=123456789.5\n' >"$work/Options.ini"

display=:94
Xvfb "$display" -screen 0 1200x760x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 50); do [ -e /tmp/.X11-unix/X94 ] && break; sleep 0.1; done
export DISPLAY=$display
openbox >/dev/null 2>&1 &
wm_pid=$!
sleep 1

env HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" LANG=C.UTF-8 QT_QPA_PLATFORM=xcb \
  "$work/MiniApps_002_SayMoney" >"$work/out.log" 2>&1 &
app_pid=$!
for _ in $(seq 1 100); do
  xdotool search --name '大写金额转换器' >/dev/null 2>&1 && break
  sleep 0.1
done
sleep 2
window=$(xdotool search --name '大写金额转换器' | head -1)
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
sleep 1
mkdir -p docs/screenshots
import -frame -window "$window" docs/screenshots/saymoney.png
kill -TERM "$app_pid" 2>/dev/null || true
wait "$app_pid" 2>/dev/null || true
echo "screenshot written to docs/screenshots/saymoney.png"
