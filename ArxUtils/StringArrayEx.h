// CStringArrayEx: MFC's string array with a find that searches from both ends at once.
#pragma once
#include "afx.h"

class CStringArrayEx : public CStringArray {
 public:
  ~CStringArrayEx() override;

  // Index of an element equal to text (without case when noCase), -1 when none is. With
  // duplicates, the one nearest to either end wins; the front one at equal distance.
  int Find(CString text, BOOL noCase) const;
};
