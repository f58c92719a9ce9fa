"""Opens a workbook in LibreOffice Calc (headless) and prints the first sheet's cells as the
program shows them (the csv of the cells' shown texts) as JSON rows of texts.

Arguments: the file and a folder for LibreOffice's own profile and output.
"""
import csv
import io
import json
import os
import shutil
import subprocess
import sys

path, work = sys.argv[1], sys.argv[2]
soffice = shutil.which("soffice")
if not soffice:
    raise SystemExit("LibreOffice (soffice) is not installed: run ./scripts/setup")
out_dir = os.path.join(work, "converted")
done = subprocess.run([soffice, "--headless", "-env:UserInstallation=file://" + os.path.join(work, "profile"),
                       "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76", "--outdir", out_dir, path],
                      capture_output=True, timeout=300)
converted = os.path.join(out_dir, os.path.splitext(os.path.basename(path))[0] + ".csv")
if done.returncode != 0 or not os.path.exists(converted):
    raise SystemExit("LibreOffice did not open the file: " + done.stderr.decode("utf-8", "replace"))
text = open(converted, encoding="utf-8-sig").read()
os.remove(converted)
json.dump({"rows": list(csv.reader(io.StringIO(text, newline="")))}, sys.stdout, ensure_ascii=False)
