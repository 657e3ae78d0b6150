// ATL/MFC geometry value types over the Windows structures.
#pragma once
#include "standin_winapi.h"
HOST_API_BEGIN

class CSize : public tagSIZE {
 public:
  // A default-constructed size is zero in both directions.
  CSize() {
    cx = 0;
    cy = 0;
  }
  CSize(int x, int y) {
    cx = x;
    cy = y;
  }
  CSize(SIZE s) {
    cx = s.cx;
    cy = s.cy;
  }
  // Comparison accepts any SIZE, so a plain Windows structure can be compared directly.
  bool operator==(const SIZE& o) const { return cx == o.cx && cy == o.cy; }
  bool operator!=(const SIZE& o) const { return !(*this == o); }
};

class CPoint : public tagPOINT {
 public:
  CPoint() {
    x = 0;
    y = 0;
  }
  CPoint(int px, int py) {
    x = px;
    y = py;
  }
  CPoint(POINT p) {
    x = p.x;
    y = p.y;
  }
  bool operator==(const POINT& o) const { return x == o.x && y == o.y; }
  bool operator!=(const POINT& o) const { return !(*this == o); }
  // This conversion lets a CPoint be passed where a POINT pointer is taken, including as an
  // output.
  operator LPPOINT() { return this; }
};

class CRect : public tagRECT {
 public:
  CRect() { left = top = right = bottom = 0; }
  CRect(int l, int t, int r, int b) {
    left = l;
    top = t;
    right = r;
    bottom = b;
  }
  CRect(const RECT& r) {
    left = r.left;
    top = r.top;
    right = r.right;
    bottom = r.bottom;
  }
  // Width and Height do not normalize the rectangle, so right < left gives a negative width.
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  // The Windows test is applied to the rectangle itself.
  BOOL PtInRect(POINT p) const { return ::PtInRect(this, p); }
  operator LPRECT() { return this; }
  operator LPCRECT() const { return this; }
};

HOST_API_END
