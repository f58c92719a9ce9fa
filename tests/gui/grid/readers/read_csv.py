"""Prints the rows of a UTF-8 csv (or tab-separated txt with "tab") file as JSON; fails without the BOM."""
import csv
import io
import json
import sys

data = open(sys.argv[1], "rb").read()
if not data.startswith(b"\xef\xbb\xbf"):
    raise SystemExit("no byte-order mark")
text = data[3:].decode("utf-8")
if len(sys.argv) > 2 and sys.argv[2] == "tab":
    rows = [line.split("\t") for line in text.split("\r\n")[:-1]]
else:
    rows = list(csv.reader(io.StringIO(text, newline="")))
json.dump({"rows": rows}, sys.stdout, ensure_ascii=False)
