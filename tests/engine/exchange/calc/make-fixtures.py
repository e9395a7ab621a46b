#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the import tests' CSV files as LibreOffice Calc saves them.

Each sheet is written as a flat spreadsheet (.fods) with the cell formats an
adviser uses (thousands grouping, yen, percent, a German number format) and
converted by Calc itself:
    soffice --headless --convert-to "csv:Text - txt - csv (StarCalc):<sep>,34,<charset>,1"
Run it from this folder with libreoffice-calc-nogui installed.
"""
import pathlib
import subprocess
import tempfile
from xml.sax.saxutils import escape

HERE = pathlib.Path(__file__).resolve().parent
COMMA, SEMICOLON, TAB = 44, 59, 9
UTF8, SHIFT_JIS = 76, 64

STYLES = """
<number:number-style style:name="Ngroup" number:language="ja" number:country="JP">
 <number:number number:decimal-places="0" number:min-integer-digits="1" number:grouping="true"/>
</number:number-style>
<number:number-style style:name="Nde1" number:language="de" number:country="DE">
 <number:number number:decimal-places="1" number:min-integer-digits="1"/>
</number:number-style>
<number:number-style style:name="Ndegroup" number:language="de" number:country="DE">
 <number:number number:decimal-places="0" number:min-integer-digits="1" number:grouping="true"/>
</number:number-style>
<number:currency-style style:name="Nyen" number:language="ja" number:country="JP">
 <number:currency-symbol number:language="ja" number:country="JP">￥</number:currency-symbol>
 <number:number number:decimal-places="0" number:min-integer-digits="1" number:grouping="true"/>
</number:currency-style>
<number:percentage-style style:name="Npct">
 <number:number number:decimal-places="0" number:min-integer-digits="1"/><number:text>%</number:text>
</number:percentage-style>
""" + "".join(
    f'<style:style style:name="{s}" style:family="table-cell" style:data-style-name="N{s}"/>'
    for s in ("group", "de1", "degroup", "yen", "pct"))


def cell(value):
    if value is None:
        return "<table:table-cell/>"
    if isinstance(value, str):
        return f'<table:table-cell office:value-type="string"><text:p>{escape(value)}</text:p></table:table-cell>'
    if isinstance(value, tuple):
        number, style = value
        kind = {"yen": 'office:value-type="currency" office:currency="JPY"',
                "pct": 'office:value-type="percentage"'}.get(style, 'office:value-type="float"')
        return f'<table:table-cell table:style-name="{style}" {kind} office:value="{number}"/>'
    return f'<table:table-cell office:value-type="float" office:value="{value}"/>'


def fods(rows):
    body = "".join("<table:table-row>" + "".join(cell(v) for v in row) + "</table:table-row>"
                   for row in rows)
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:automatic-styles>{STYLES}</office:automatic-styles>
<office:body><office:spreadsheet><table:table table:name="飼料">{body}</table:table>
</office:spreadsheet></office:body></office:document>"""


SHEETS = {
    # Calc's thousands grouping in a semicolon file; "88.5" tells the decimal point.
    "semicolon-grouped": (SEMICOLON, UTF8, [
        ["飼料名", "DM", "CP", "TDN", "価格"],
        ["乾草", 88.5, 10, 55, (1200, "group")],
        ["配合", 87, 18, 75, (12500, "group")]]),
    # A German sheet: decimal comma, thousands grouped by points.
    "semicolon-european": (SEMICOLON, UTF8, [
        ["飼料名", "DM", "CP", "TDN", "価格"],
        ["乾草", (88.5, "de1"), (10.2, "de1"), 55, (1200, "degroup")]]),
    # A supplier's price list: names and prices only, integers throughout.
    "price-list": (TAB, SHIFT_JIS, [
        ["飼料名", "価格(円/kg)"],
        ["乾草", (1200, "group")],
        ["配合", 98],
        ["新しい飼料", 50]]),
    # Values per kg of dry matter, the price in yen as fed.
    "dry-matter": (COMMA, UTF8, [
        ["飼料名", "DM", "CP", "DE", "Ca(%DM)", "P(%DM)", "価格"],
        ["サイレージ", 30, 10, 2.5, 0.6, 0.3, (1200, "yen")]]),
    # Ca and P as fed.
    "as-fed": (COMMA, SHIFT_JIS, [
        ["飼料名", "DM", "CP", "Ca", "P"],
        ["サイレージ", 30, 3, 0.2, 0.09]]),
    # A title above the header; header forms, typed and formatted values,
    # a negative price, blanks, a name twice.
    "checks": (COMMA, UTF8, [
        ["飼料一覧"],
        [],
        ["飼料名", "乾物率", "CP(%)", "NDF%", "価格"],
        ["乾草", "８８．０", 10, (0.6, "pct"), 40],
        ["値引き", 88, 10, 50, -50],
        ["空欄あり", 88, None, 50, None],
        ["乾草", 85, 9, 55, 45]]),
}


def main():
    with tempfile.TemporaryDirectory() as work:
        work = pathlib.Path(work)
        for name, (separator, charset, rows) in SHEETS.items():
            source = work / f"{name}.fods"
            source.write_text(fods(rows), encoding="utf-8")
            subprocess.run(["soffice", f"-env:UserInstallation=file://{work}/profile", "--headless",
                            "--convert-to",
                            f"csv:Text - txt - csv (StarCalc):{separator},34,{charset},1",
                            "--outdir", str(HERE), str(source)], check=True)
    # A program that writes Shift_JIS may still put the UTF-8 mark in front.
    (HERE / "as-fed-bom.csv").write_bytes(b"\xEF\xBB\xBF" + (HERE / "as-fed.csv").read_bytes())


if __name__ == "__main__":
    main()
