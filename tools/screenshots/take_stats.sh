#!/usr/bin/env bash
# Takes the README's screenshots of the statistics module "统计" (each of its four charts) on
# Xvfb with a window manager, over the sample book with gifts of several years. Needs a build
# (./scripts/setup); installs Xvfb, openbox, xdotool and ImageMagick when missing. Writes
# docs/screenshots/stats_*.png.
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/screenshots/session.sh
screenshot_tools
screenshot_session MiniApps_006_RedPacket :97 1400x860
title='红包礼金管理'

# The first start makes the book; the sample gifts go in while it is closed.
run_program "$title"
close_program
for sql in sample_book.sql sample_stats.sql; do
  FIREBIRD_LOCK="$work/fblock" isql-fb -q -user SYSDBA "$work/mini006.fdb" -i "tools/screenshots/$sql"
done

run_program "$title"
window=$(xdotool search --name "$title" | head -1)
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
sleep 1
# "统计" is the fourth tab of the strip; its chart list is on the left.
xdotool mousemove --window "$window" "${STATS_TAB_X:-258}" 104 click 1
sleep 2
import -frame -window "$window" docs/screenshots/stats_years.png
# The other charts follow in the list: the first one clicked, then the arrow key.
xdotool mousemove --window "$window" 60 "${STATS_LIST_Y:-164}" click 1
for chart in months reasons groups; do
  xdotool key --window "$window" Down
  sleep 1
  import -frame -window "$window" "docs/screenshots/stats_$chart.png"
done
close_program
echo "screenshots written to docs/screenshots/stats_*.png"
