#!/usr/bin/env bash
# Takes the README's screenshot of "从表格导入" (数据库 > 从表格导入) at its preview step, over the
# sample book and a small gift list written with openpyxl (two refused cells, two likely
# duplicates). Needs a build (./scripts/setup). Writes docs/screenshots/import_preview.png.
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/screenshots/session.sh
screenshot_tools
screenshot_session MiniApps_006_RedPacket :95 1400x860
title='红包礼金管理'

/usr/bin/python3 - "$work/gifts.xlsx" <<'PY'
import datetime, sys
import openpyxl
wb = openpyxl.Workbook()
ws = wb.active
ws.title = '礼金'
ws.append(['姓名', '礼金', '收/发', '事项', '日期', '备注'])
day = datetime.date(2026, 5, 1)
for row in [('张大伯', 1000, '收', '结婚', day, ''), ('周阿姨', 600, '收', '结婚', day, '同事'),
            ('刘老师', '八百', '收', '结婚', day, ''), ('孙晓红', 800, '收', '结婚', day, '大学同学'),
            ('吴建国', 500, '发', '满月', datetime.date(2026, 7, 12), ''), ('郑小雨', 200.5, '收', '结婚', day, ''),
            ('冯志强', 1200, '收', '结婚', day, '表哥'), ('陈阿姨', 1200, '收', '结婚', day, '')]:
    ws.append(list(row))
for cell in ws['E'][1:]:
    cell.number_format = 'yyyy-mm-dd'
wb.save(sys.argv[1])
PY

# The first start makes the book; the sample rows go in while it is closed.
run_program "$title"
close_program
FIREBIRD_LOCK="$work/fblock" isql-fb -q -user SYSDBA "$work/mini006.fdb" -i tools/screenshots/sample_book.sql

run_program "$title"
window=$(xdotool search --name "$title" | head -1)
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
sleep 1
# "数据库" of the menu bar; its first item is "从表格导入".
xdotool mousemove --window "$window" 116 11 click 1
sleep 1
xdotool key Down Return
sleep 2
wizard=$(xdotool search --name '^从表格导入$' | head -1)
# "选择文件…", then the file's path typed into the file dialog.
xdotool key Tab space
sleep 1.5
xdotool key ctrl+a
xdotool type --delay 20 "$work/gifts.xlsx"
xdotool key Return
sleep 1.5
# "下一步" twice: the columns as guessed, then the preview.
for _ in 1 2; do
  xdotool mousemove --window "$wizard" 762 606 click 1
  sleep 1.5
done
import -frame -window "$wizard" docs/screenshots/import_preview.png
xdotool key Escape
sleep 1
close_program
echo "screenshot written to docs/screenshots/import_preview.png"
