"""Prints the table of an HTML page as JSON rows (head, body, foot in document order)."""
import json
import sys
from html.parser import HTMLParser


class TableReader(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.rows, self.row, self.cell, self.charset = [], None, None, None
        self.sections = []

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "meta" and "charset" in attrs:
            self.charset = attrs["charset"].lower()
        elif tag in ("thead", "tbody", "tfoot"):
            self.sections.append(tag)
        elif tag == "tr":
            self.row = []
        elif tag in ("td", "th"):
            self.cell = []
        elif tag == "br" and self.cell is not None:
            self.cell.append("\n")

    def handle_endtag(self, tag):
        if tag in ("td", "th"):
            self.row.append("".join(self.cell))
            self.cell = None
        elif tag == "tr":
            self.rows.append(self.row)
            self.row = None

    def handle_data(self, data):
        if self.cell is not None:
            self.cell.append(data)


reader = TableReader()
reader.feed(open(sys.argv[1], encoding="utf-8").read())
reader.close()
if reader.charset != "utf-8":
    raise SystemExit("no utf-8 charset declaration")
json.dump({"rows": reader.rows, "sections": reader.sections}, sys.stdout, ensure_ascii=False)
