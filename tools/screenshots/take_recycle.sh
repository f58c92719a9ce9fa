#!/usr/bin/env bash
# Takes the README's screenshot of "回收站" (数据库 > 回收站) over the sample book with a deleted
# record, friend and group. Needs a build (./scripts/setup). Writes docs/screenshots/recycle_bin.png.
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/screenshots/session.sh
screenshot_tools
screenshot_session MiniApps_006_RedPacket :94 1400x860
title='红包礼金管理'

# The first start makes the book and its bin; the sample rows go in while it is closed.
run_program "$title"
close_program
FIREBIRD_LOCK="$work/fblock" isql-fb -q -user SYSDBA "$work/mini006.fdb" -i tools/screenshots/sample_book.sql
FIREBIRD_LOCK="$work/fblock" isql-fb -q -user SYSDBA "$work/mini006.fdb" -i tools/screenshots/sample_recycle.sql

run_program "$title"
window=$(xdotool search --name "$title" | head -1)
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
sleep 1
# "数据库" of the menu bar; its last item is "回收站".
xdotool mousemove --window "$window" 116 11 click 1
sleep 1
xdotool key Up Return
sleep 2
dialog=$(xdotool search --name '^回收站$' | head -1)
import -frame -window "$dialog" docs/screenshots/recycle_bin.png
xdotool key Escape
sleep 1
close_program
echo "screenshot written to docs/screenshots/recycle_bin.png"
