#!/usr/bin/python3
# Writes examples/costs.xlsx with openpyxl (Debian's python3-openpyxl): the workbook beside the
# sample drawing comes from another program than the host's Excel, as a user's would. The file
# is committed; the main job needs neither this script nor openpyxl.
import os

import openpyxl
from openpyxl.workbook.defined_name import DefinedName

wb = openpyxl.Workbook()
prices = wb.active
prices.title = "Prices"
prices["A1"] = "Part"
prices["B1"] = "Unit price"
prices["A2"] = "Bolts"
prices["B2"] = 0.35
prices["A3"] = "Nuts"
prices["B3"] = 0.12
prices["A4"] = "Door"
prices["B4"] = 1249.5
for cell in ("B2", "B3", "B4"):
    prices[cell].number_format = "#,##0.00"
wb.defined_names.append(DefinedName("DoorPrice", attr_text="Prices!$B$4"))
wb.save(os.path.join(os.path.dirname(os.path.abspath(__file__)), "costs.xlsx"))
