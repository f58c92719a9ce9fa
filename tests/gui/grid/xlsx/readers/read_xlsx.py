"""Reads an xlsx workbook with openpyxl and prints what it holds as JSON.

For every sheet: its name, the frozen pane's top-left cell, the column widths (in characters,
as stored) and the rows; every cell as [type, value, number format, bold], the type being
"n" (number), "d" (date, value in ISO form), "s" (text) or "" (empty).
Argument: the file.
"""
import datetime
import json
import sys

import openpyxl
from openpyxl.utils import get_column_letter

book = openpyxl.load_workbook(sys.argv[1])
sheets = []
for ws in book.worksheets:
    rows = []
    for row in ws.iter_rows():
        cells = []
        for c in row:
            v = c.value
            if v is None:
                kind, v = "", ""
            elif isinstance(v, bool):
                kind = "b"
            elif isinstance(v, (int, float)):
                kind, v = "n", float(v)
            elif isinstance(v, (datetime.datetime, datetime.date, datetime.time)):
                kind, v = "d", v.isoformat()
            else:
                kind, v = "s", str(v)
            cells.append([kind, v, c.number_format, bool(c.font and c.font.b)])
        rows.append(cells)
    widths = [ws.column_dimensions[get_column_letter(i + 1)].width for i in range(ws.max_column)]
    sheets.append({"name": ws.title, "freeze": ws.freeze_panes or "", "widths": widths, "rows": rows})
json.dump({"sheets": sheets}, sys.stdout, ensure_ascii=False)
