#!/usr/bin/env bash
# Takes the screenshots of the sum calculator (its three tabs with data and the history
# window) on Xvfb with a window manager, over a small sample. Needs a build; installs Xvfb,
# openbox, xdotool and ImageMagick when missing. Writes docs/screenshots/sum_*.png.
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/screenshots/session.sh
screenshot_tools
screenshot_session MiniApps_001_Sum :94 1100x760
title='求和计算器'

# The first start makes the database; the sample goes in while the program is closed.
run_program "$title"
close_program
FIREBIRD_LOCK="$work/fblock" isql-fb -q -user SYSDBA "$work/mini001.fdb" -i tools/screenshots/sample_sums.sql

run_program "$title"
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
