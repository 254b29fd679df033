#!/usr/bin/env python3
"""Prints a workbook as text for the tests: for each sheet a line "== name",
then one line per row with the cells separated by tabs (line breaks inside a
cell shown as |, a number cell with a leading #, a cell with a coloured
fill as *RRGGBB:text), a line "formulas N" counting formula cells and, when
the sheet has one, a line "autofilter A1:G9"."""
import re
import sys
import zipfile
import xml.etree.ElementTree as ET

NS = {"m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main",
      "r": "http://schemas.openxmlformats.org/officeDocument/2006/relationships"}


def column_number(reference):
    letters = re.match(r"[A-Z]+", reference).group(0)
    number = 0
    for letter in letters:
        number = number * 26 + ord(letter) - ord("A") + 1
    return number - 1


def cell_text(cell, shared):
    kind = cell.get("t")
    if kind == "inlineStr":
        return "".join(t.text or "" for t in cell.iter("{%s}t" % NS["m"]))
    value = cell.find("m:v", NS)
    if value is None:
        return ""
    if kind == "s":
        return shared[int(value.text)]
    return value.text or ""


def fill_colours(book):
    """The fill colour of each cell style, None for no fill."""
    if "xl/styles.xml" not in book.namelist():
        return []
    root = ET.fromstring(book.read("xl/styles.xml"))
    fills = []
    for fill in root.find("m:fills", NS):
        colour = fill.find("m:patternFill/m:fgColor", NS)
        fills.append(colour.get("rgb")[-6:] if colour is not None and colour.get("rgb") else None)
    return [fills[int(xf.get("fillId", 0))] for xf in root.find("m:cellXfs", NS)]


def main(path):
    book = zipfile.ZipFile(path)
    colours = fill_colours(book)
    shared = []
    if "xl/sharedStrings.xml" in book.namelist():
        root = ET.fromstring(book.read("xl/sharedStrings.xml"))
        for item in root.findall("m:si", NS):
            shared.append("".join(t.text or "" for t in item.iter("{%s}t" % NS["m"])))
    workbook = ET.fromstring(book.read("xl/workbook.xml"))
    rels = ET.fromstring(book.read("xl/_rels/workbook.xml.rels"))
    targets = {rel.get("Id"): rel.get("Target") for rel in rels}
    for sheet in workbook.find("m:sheets", NS):
        print("== " + sheet.get("name"))
        target = targets[sheet.get("{%s}id" % NS["r"])]
        root = ET.fromstring(book.read("xl/" + target.lstrip("/").replace("xl/", "", 1)))
        formulas = 0
        for row in root.iter("{%s}row" % NS["m"]):
            cells = {}
            for cell in row.findall("m:c", NS):
                if cell.find("m:f", NS) is not None:
                    formulas += 1
                text = cell_text(cell, shared).replace("\n", "|")
                if cell.get("t") is None and cell.find("m:v", NS) is not None:
                    text = "#" + text
                style = int(cell.get("s", 0))
                if style < len(colours) and colours[style]:
                    text = "*%s:%s" % (colours[style], text)
                cells[column_number(cell.get("r"))] = text
            width = max(cells) + 1 if cells else 0
            print("\t".join(cells.get(c, "") for c in range(width)))
        print("formulas %d" % formulas)
        autofilter = root.find("m:autoFilter", NS)
        if autofilter is not None:
            print("autofilter " + autofilter.get("ref"))


if __name__ == "__main__":
    main(sys.argv[1])
