#!/usr/bin/env python3
"""Opens a workbook that the release-16 Excel routines formatted and Excel saved, and checks
with openpyxl that another program reads the same formatting. Exit 0 when all is there; every
difference is printed."""
import sys

import openpyxl

book = openpyxl.load_workbook(sys.argv[1])
sheet = book.active
problems = []


def expect(what, got, wanted):
    if got != wanted:
        problems.append(f"{what}: {got!r}, expected {wanted!r}")


def indexed(color):
    return color.indexed if color is not None and color.type == "indexed" else None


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
expect("merged", [str(r) for r in sheet.merged_cells.ranges], ["A5:C6"])
expect("D4 comment", sheet["D4"].comment.text if sheet["D4"].comment else None, "Check this")
p = book.properties
for what, got, wanted in [("title", p.title, "Quarterly costs"), ("subject", p.subject, "Costs"),
                          ("creator", p.creator, "R. Vane"), ("keywords", p.keywords, "costs; plant"),
                          ("description", p.description, "Checked"), ("category", p.category, "Estimates")]:
    expect(what, got, wanted)

for line in problems:
    print(line)
sys.exit(1 if problems else 0)
