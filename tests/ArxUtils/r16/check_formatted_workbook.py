#!/usr/bin/env python3
"""Opens a workbook that the release-16 Excel routines formatted and Excel saved, and checks
with openpyxl that another program reads the same formatting and texts. Exit 0 when all is
there; every difference is printed."""
import re
import sys
import zipfile
from xml.etree import ElementTree

import openpyxl

book = openpyxl.load_workbook(sys.argv[1])
sheet = book.active
problems = []


def expect(what, got, wanted):
    if got != wanted:
        problems.append(f"{what}: {got!r}, expected {wanted!r}")


def indexed(color):
    return color.indexed if color is not None and color.type == "indexed" else None


def excel_text(got, wanted):
    """A text as read, or as Excel's _xHHHH_ escapes stand for it where this openpyxl keeps them
    as written."""
    if got is None or got == wanted:
        return got
    return re.sub("_x([0-9A-Fa-f]{4})_", lambda m: chr(int(m.group(1), 16)), got)


# Excel's colour index n is the package's indexed colour n + 7.
a1 = sheet["A1"]
expect("A1 bold", a1.font.b, True)
expect("A1 italic", a1.font.i, True)
expect("A1 font", a1.font.name, "Arial")
expect("A1 size", float(a1.font.sz), 14.0)
expect("A1 colour", a1.font.color.rgb if a1.font.color is not None else None, "FF0000FF")
b2 = sheet["B2"]
expect("B2 fill", b2.fill.patternType, "solid")
expect("B2 fill colour", indexed(b2.fill.fgColor), 6 + 7)
expect("B2 bottom", b2.border.bottom.style, "medium")
expect("B2 bottom colour", indexed(b2.border.bottom.color), 3 + 7)
expect("B2 left", b2.border.left.style, "dashed")
expect("B2 top", b2.border.top.style, None)
c3 = sheet["C3"]
expect("C3 horizontal", c3.alignment.horizontal, "center")
expect("C3 vertical", c3.alignment.vertical, "top")
expect("C3 wrap", bool(c3.alignment.wrap_text), True)
expect("A8 fill colour", indexed(sheet["A8"].fill.fgColor), 5 + 7)
expect("A8 bold", sheet["A8"].font.b, True)
expect("B8 bold", bool(sheet["B8"].font.b), False)
expect("merged", sorted(str(r) for r in sheet.merged_cells.ranges), ["A17:C19", "A5:C6"])
# Excel repairs a file whose merged areas repeat or overlap: each is written once.
with zipfile.ZipFile(sys.argv[1]) as package:
    tree = ElementTree.fromstring(package.read("xl/worksheets/sheet1.xml"))
main = "{http://schemas.openxmlformats.org/spreadsheetml/2006/main}"
expect("merged in the file", sorted(m.get("ref") for m in tree.iter(main + "mergeCell")), ["A17:C19", "A5:C6"])

bell = "ring\a and\vtab"
for ref, wanted in [("A10", bell), ("B10", "_x0041_ as typed"), ("A11", bell)]:
    expect(ref, excel_text(sheet[ref].value, wanted), wanted)
c10 = sheet["C10"].comment
expect("C10 comment", excel_text(c10.text if c10 else None, bell), bell)
for ref in ["D10", "B11"]:
    expect(ref + " empty", sheet[ref].value, None)

# An outline with a line between the columns: no line between the rows.
red, blue = 3 + 7, 5 + 7
for ref in ["B13", "C13", "D13"]:
    expect(ref + " top", sheet[ref].border.top.style, "medium")
    expect(ref + " top colour", indexed(sheet[ref].border.top.color), red)
for ref in ["D13", "D14", "D15"]:
    expect(ref + " right", sheet[ref].border.right.style, "thin")
    expect(ref + " right colour", indexed(sheet[ref].border.right.color), blue)
for ref in ["B14", "C14", "D14", "B15", "C15", "D15"]:
    expect(ref + " top", sheet[ref].border.top.style, None)
for ref in ["B13", "C13", "D13", "B14", "C14", "D14", "B15", "C15", "D15"]:
    expect(ref + " bottom", sheet[ref].border.bottom.style, None)
for ref in ["B13", "B14", "B15"]:
    expect(ref + " left", sheet[ref].border.left.style, None)
    expect(ref + " right", sheet[ref].border.right.style, "dashed")
for ref in ["C13", "C14", "C15"]:
    expect(ref + " left", sheet[ref].border.left.style, "dashed")
    expect(ref + " right", sheet[ref].border.right.style, "dashed")
for ref in ["D13", "D14", "D15"]:
    expect(ref + " left", sheet[ref].border.left.style, "dashed")

# Refused values left nothing but what came before the refusal.
f2 = sheet["F2"].border
expect("F2 borders", [f2.left.style, f2.right.style, f2.top.style, f2.bottom.style], [None] * 4)
expect("F3 fill", sheet["F3"].fill.patternType, None)
expect("F4 bottom", sheet["F4"].border.bottom.style, "thin")
expect("F4 bottom colour", sheet["F4"].border.bottom.color, None)
expect("D4 comment", sheet["D4"].comment.text if sheet["D4"].comment else None, "Check this")
p = book.properties
for what, got, wanted in [("title", p.title, "Quarterly costs"), ("subject", p.subject, "Costs"),
                          ("creator", p.creator, "R. Vane"), ("keywords", p.keywords, "costs; plant"),
                          ("description", p.description, "Checked"), ("category", p.category, "Estimates")]:
    expect(what, got, wanted)

for line in problems:
    print(line)
sys.exit(1 if problems else 0)
