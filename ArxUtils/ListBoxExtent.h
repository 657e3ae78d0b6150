// setListBoxHorizontalExtent: lets a list box scroll horizontally as far as its widest item.
#pragma once
#include "afxwin.h"

// Measures every item with the box's font and sets the horizontal extent to the widest width
// plus four border widths (four border widths for an empty box).
void setListBoxHorizontalExtent(CListBox* box);
