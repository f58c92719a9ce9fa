#!/usr/bin/env bash
# Takes the README's screenshots of the whole main window (menu, tab strip, banner area, status
# bar) on Xvfb with a window manager, over a small sample book. Needs a build (./scripts/setup);
# installs Xvfb, openbox, xdotool and ImageMagick when missing. Writes docs/screenshots/*.png.
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/screenshots/session.sh
screenshot_tools
screenshot_session MiniApps_006_RedPacket :93 1400x860
title='红包礼金管理'

# The first start makes the book; the sample gifts go in while it is closed.
run_program "$title"
close_program
FIREBIRD_LOCK="$work/fblock" isql-fb -q -user SYSDBA "$work/mini006.fdb" -i tools/screenshots/sample_book.sql

run_program "$title"
window=$(xdotool search --name "$title" | head -1)
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
sleep 1
# "收发红包" on "今年", then "亲朋好友" (its tab is the second of the strip).
import -frame -window "$window" docs/screenshots/records.png
xdotool mousemove --window "$window" 122 104 click 1
sleep 2
import -frame -window "$window" docs/screenshots/friends.png
# "人情往来" (the third tab) with all friends' sums.
xdotool mousemove --window "$window" 194 104 click 1
sleep 2
import -frame -window "$window" docs/screenshots/ledger.png
# Back to "收发红包": "收红包" (Ctrl+1) proposes the friend of the current record, and the record
# dialog shows that friend's history under the friend.
xdotool mousemove --window "$window" 50 104 click 1
sleep 1
xdotool key --window "$window" ctrl+1
sleep 2
dialog=$(xdotool search --name '^收红包$' | head -1)
import -frame -window "$dialog" docs/screenshots/record_history.png
xdotool key Escape
sleep 1
close_program
echo "screenshots written to docs/screenshots/"
