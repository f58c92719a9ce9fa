#!/usr/bin/env bash
# Takes the screenshots of the arithmetic drill (MiniApps_004_PrimarySchoolMath) on Xvfb with a
# window manager: the finish box of an exercise and the records window after three exercises.
# A probe preloaded into the program plays the pupil (tests/apps/drill/DrillScreenshotProbe.cpp).
# Needs a build and Xvfb, openbox, xdotool and ImageMagick (installed by take.sh).
# Writes docs/screenshots/drill_finish.png and drill_records.png.
set -euo pipefail
cd "$(dirname "$0")/../.."
work=$(mktemp -d)
xvfb_pid=""; wm_pid=""; app_pid=""
trap 'kill $app_pid $wm_pid $xvfb_pid 2>/dev/null || true; rm -rf "$work"' EXIT
cp build/bin/MiniApps_004_PrimarySchoolMath "$work/"
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
printf '[Vendor]\nFilesRootUrl=http://127.0.0.1:9\nClientRootUrl=http://127.0.0.1:9\n' >"$work/Vendor.ini"

display=:96
Xvfb "$display" -screen 0 1400x860x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 50); do [ -e /tmp/.X11-unix/X96 ] && break; sleep 0.1; done
export DISPLAY=$display
openbox >/dev/null 2>&1 &
wm_pid=$!
sleep 1

env HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" LANG=C.UTF-8 QT_QPA_PLATFORM=xcb \
  LD_PRELOAD="$PWD/build/bin/libdrill_screenshot_probe.so" \
  "$work/MiniApps_004_PrimarySchoolMath" >"$work/out.log" 2>&1 &
app_pid=$!

# The probe closes the finish boxes of the first two exercises within a second; the one that
# stays is the last.
box=""
for _ in $(seq 1 180); do
  if found=$(xdotool search --name '^练习结束$' 2>/dev/null | head -1) && [ -n "$found" ]; then
    sleep 2.5
    if xdotool search --name '^练习结束$' >/dev/null 2>&1; then box=$found; break; fi
  fi
  sleep 0.5
done
[ -n "$box" ] || { echo "no finish box"; cat "$work/out.log"; exit 1; }
mkdir -p docs/screenshots
import -frame -window "$box" docs/screenshots/drill_finish.png
box=$(xdotool search --name '^练习结束$' | tail -1)
xdotool windowactivate --sync "$box" >/dev/null 2>&1 || true
xdotool key Return
grid=""
for _ in $(seq 1 60); do
  grid=$(xdotool search --name '查看练习记录 - ' 2>/dev/null | head -1) && [ -n "$grid" ] && break
  sleep 0.5
done
[ -n "$grid" ] || { echo "no records window"; exit 1; }
sleep 2
import -frame -window "$grid" docs/screenshots/drill_records.png
kill -TERM "$app_pid" 2>/dev/null || true
echo "screenshots written to docs/screenshots/drill_finish.png and drill_records.png"
