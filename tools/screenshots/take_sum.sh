#!/usr/bin/env bash
# Takes the screenshots of the sum calculator (its three tabs with data and the history
# window) on Xvfb with a window manager, over a small sample. Needs a build; installs Xvfb,
# openbox, xdotool and ImageMagick when missing. Writes docs/screenshots/sum_*.png.
set -euo pipefail
cd "$(dirname "$0")/../.."
need=()
for pkg in xvfb openbox xdotool imagemagick x11-utils firebird3.0-utils; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || need+=("$pkg")
done
if [ ${#need[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${need[@]}"
fi

work=$(mktemp -d)
xvfb_pid=""; wm_pid=""; app_pid=""
trap 'kill $app_pid $wm_pid $xvfb_pid 2>/dev/null || true; rm -rf "$work"' EXIT
cp build/bin/MiniApps_001_Sum "$work/"
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"

display=:94
Xvfb "$display" -screen 0 1100x760x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 50); do [ -e /tmp/.X11-unix/X94 ] && break; sleep 0.1; done
export DISPLAY=$display
openbox >/dev/null 2>&1 &
wm_pid=$!
sleep 1

title='求和计算器'
run_program() {
  env HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" LANG=C.UTF-8 QT_QPA_PLATFORM=xcb \
    "$work/MiniApps_001_Sum" >"$work/out.log" 2>&1 &
  app_pid=$!
  for _ in $(seq 1 100); do
    xdotool search --name "$title" >/dev/null 2>&1 && break
    sleep 0.1
  done
  sleep 2
}
close_program() {
  kill -TERM "$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
}

# The first start makes the database; the sample goes in while the program is closed.
run_program
close_program
FIREBIRD_LOCK="$work/fblock" isql-fb -q -user SYSDBA "$work/mini001.fdb" -i tools/screenshots/sample_sums.sql

run_program
window=$(xdotool search --name "$title" | head -1)
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
sleep 1
# The tabs: 首页, 数字求和, 单列求和, 金额求和 (80 pixels each); the program opens 数字求和.
tab_y=${SUM_TAB_Y:-104}
import -frame -window "$window" docs/screenshots/sum_numbers.png
xdotool mousemove --window "$window" 202 "$tab_y" click 1
sleep 1.5
import -frame -window "$window" docs/screenshots/sum_names.png
xdotool mousemove --window "$window" 282 "$tab_y" click 1
sleep 1.5
import -frame -window "$window" docs/screenshots/sum_goods.png
# "历史记录" in the tree of the left panel.
xdotool mousemove --window "$window" ${SUM_HISTORY_X:-50} ${SUM_HISTORY_Y:-150} click 1
sleep 2
history=$(xdotool search --name '求和历史记录' | head -1)
import -frame -window "$history" docs/screenshots/sum_history.png
xdotool key --window "$history" Escape
sleep 0.5
close_program
echo "screenshots written to docs/screenshots/sum_*.png"
