"""Opens an export in LibreOffice (headless) and prints the cells it shows as JSON rows.

xls goes through Calc to a UTF-8 csv (the first sheet; cells that Calc holds as numbers come
back as numbers), rtf through Writer to a flat OpenDocument text, whose table cells are read
with their tabs, blanks and line breaks. Arguments: the file and a folder for LibreOffice's
profile and output.
"""
import csv
import io
import json
import os
import re
import shutil
import subprocess
import sys
from xml.etree import ElementTree

path, work = sys.argv[1], sys.argv[2]
soffice = shutil.which("soffice")
if not soffice:
    raise SystemExit("LibreOffice (soffice) is not installed: run ./scripts/setup")
out_dir = os.path.join(work, "converted")
kind = os.path.splitext(path)[1].lower()
target = {".xls": ("csv:Text - txt - csv (StarCalc):44,34,76", ".csv"),
          ".rtf": ("fodt", ".fodt")}[kind]
done = subprocess.run([soffice, "--headless", "-env:UserInstallation=file://" + os.path.join(work, "profile"),
                       "--convert-to", target[0], "--outdir", out_dir, path], capture_output=True, timeout=300)
converted = os.path.join(out_dir, os.path.splitext(os.path.basename(path))[0] + target[1])
if done.returncode != 0 or not os.path.exists(converted):
    raise SystemExit("LibreOffice did not open the file: " + done.stderr.decode("utf-8", "replace"))
text = open(converted, encoding="utf-8-sig").read()
os.remove(converted)


TEXT = "urn:oasis:names:tc:opendocument:xmlns:text:1.0"
TABLE = "urn:oasis:names:tc:opendocument:xmlns:table:1.0"


def paragraph_text(node):
    """The text of an ODF paragraph: spans, runs of blanks, tabs and line breaks decoded."""
    parts = [node.text or ""]
    for child in node:
        if child.tag == "{%s}s" % TEXT:
            parts.append(" " * int(child.get("{%s}c" % TEXT, "1")))
        elif child.tag == "{%s}tab" % TEXT:
            parts.append("\t")
        elif child.tag == "{%s}line-break" % TEXT:
            parts.append("\n")
        else:
            parts.append(paragraph_text(child))
        parts.append(child.tail or "")
    return "".join(parts)


def table_rows(document):
    rows = []
    for row in document.iter("{%s}table-row" % TABLE):
        cells = []
        for cell in row.findall("{%s}table-cell" % TABLE):
            paragraphs = cell.findall("{%s}p" % TEXT)
            cells.append("\n".join(paragraph_text(p) for p in paragraphs))
        rows.append(cells)
    return rows


number = re.compile(r"^-?\d+(\.\d+)?$")
if kind == ".xls":
    rows = [[float(c) if number.match(c) else c for c in r] for r in csv.reader(io.StringIO(text, newline=""))]
else:
    rows = table_rows(ElementTree.fromstring(text))
json.dump({"rows": rows}, sys.stdout, ensure_ascii=False)
