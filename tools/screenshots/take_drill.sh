#!/usr/bin/env bash
# Takes the screenshots of the arithmetic drill (MiniApps_004_PrimarySchoolMath) on Xvfb with a
# window manager: the finish box of an exercise and the records window after three exercises.
# A probe preloaded into the program plays the pupil (tests/apps/drill/DrillScreenshotProbe.cpp).
# Needs a build and Xvfb, openbox, xdotool and ImageMagick (installed by take.sh).
# Writes docs/screenshots/drill_finish.png and drill_records.png.
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/screenshots/session.sh
screenshot_session MiniApps_004_PrimarySchoolMath :96 1400x860
run_program '' LD_PRELOAD="$PWD/build/bin/libdrill_screenshot_probe.so"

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
