"""Checks the structure of an RTF table and prints its cells as JSON rows.

Tokenises the whole document: groups must balance, the document must be one {\\rtf1 ...}
group, destinations (font table) are skipped, \\uN with the \\ucN fallback count, \\'hh,
\\line and \\tab are decoded; \\cell ends a cell, \\row ends a row, and every row must have
been started by \\trowd with one \\cellx per cell.
"""
import json
import re
import sys

data = open(sys.argv[1], "rb").read()
try:
    text = data.decode("ascii")
except UnicodeDecodeError:
    raise SystemExit("bytes beyond ASCII in the document")
if not text.startswith("{\\rtf1"):
    raise SystemExit("not an RTF document")

token = re.compile(r"\\([a-zA-Z]+)(-?\d+)? ?|\\'([0-9a-fA-F]{2})|\\([^a-zA-Z])|([{}])|([^\\{}\r\n]+)|[\r\n]+")
depth, skip_depth, uc, pending_skip = 0, None, 1, 0
rows, row, cell, cellx, closed = [], [], [], 0, False
pos = 0
while pos < len(text):
    m = token.match(text, pos)
    if not m:
        raise SystemExit("bad token at %d" % pos)
    pos = m.end()
    word, num, hexa, sym, brace, plain = m.groups()
    if closed and (word or hexa or sym or brace or plain):
        raise SystemExit("content after the document group")
    if brace == "{":
        depth += 1
        continue
    if brace == "}":
        depth -= 1
        if depth < 0:
            raise SystemExit("unbalanced }")
        if skip_depth is not None and depth < skip_depth:
            skip_depth = None
        if depth == 0:
            closed = True
        continue
    if skip_depth is not None:
        continue
    if word == "fonttbl" or sym == "*":
        skip_depth = depth
        continue
    out = None
    if word:
        if word == "uc":
            uc = int(num)
        elif word == "u":
            value = int(num)
            out = chr(value + 65536 if value < 0 else value)
            pending_skip = uc
        elif word == "trowd":
            cellx = 0
        elif word == "cellx":
            cellx += 1
        elif word == "line":
            out = "\n"
        elif word == "tab":
            out = "\t"
        elif word == "cell":
            row.append("".join(cell))
            cell = []
        elif word == "row":
            if len(row) != cellx:
                raise SystemExit("row %d has %d cells for %d cell borders" % (len(rows), len(row), cellx))
            rows.append(row)
            row = []
        if out is not None:
            cell.append(out)
        continue
    if hexa:
        if pending_skip:
            pending_skip -= 1
            continue
        cell.append(bytes([int(hexa, 16)]).decode("cp936", "replace"))
        continue
    if sym:
        if sym in "\\{}":
            if pending_skip:
                pending_skip -= 1
            else:
                cell.append(sym)
        continue
    if plain:
        while pending_skip and plain:
            plain = plain[1:]
            pending_skip -= 1
        cell.append(plain)
if depth != 0 or not closed:
    raise SystemExit("unbalanced groups")
# Rebuild surrogate pairs written as two \u escapes.
rows = [[c.encode("utf-16", "surrogatepass").decode("utf-16") for c in r] for r in rows]
json.dump({"rows": rows}, sys.stdout, ensure_ascii=False)
