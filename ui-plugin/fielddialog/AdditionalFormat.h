// The additional part of a field's format string, which the additional format dialog edits for
// the area, length and block count pages: prefix and suffix, conversion factor and zero
// suppression. Written by buildAdditionalFormat, read back by parsePrefixSuffix and
// readAdditionalFormat.
#pragma once
#include "afx.h"

// Bits of the "%zs" code.
enum {
  kZeroFeet = 1,
  kZeroInches = 2,
  kZeroLeading = 4,
  kZeroTrailing = 8,
};

// The choices of the additional format dialog, as the pages keep them.
struct CAdditionalFormat {
  double factor = 1.0;
  CString prefix;
  CString suffix;
  int zeroFeet = 0;
  int zeroInches = 0;
  int leading = 0;
  int trailing = 0;
};

// Which controls of the dialog are enabled for the value's units (the host's linear units code;
// 0 or less means the drawing's LUNITS) and kind (0 no value, 1 real, 2 integer).
struct CAdditionalFormatEnables {
  bool factor;
  bool zeroFeet;
  bool zeroInches;
  bool leading;
  bool trailing;
};
int additionalFormatUnits(int units);
CAdditionalFormatEnables additionalFormatEnables(int units, int valueKind);

// Hosts after release 16 read backslash escapes inside "%ps[...]"; release 16 reads the text
// as it stands.
bool hostReadsFormatEscapes();

// The factor as the shortest text that reads back as the same number ("0.09290304", "0.5").
CString formatFactorText(double factor);

// Puts a backslash before every backslash, comma, "[" and "]".
void escapeFormatText(CString& text);

// "%ps[prefix,suffix]" when either is not empty, "%ct8[factor]" when the factor is not 1,
// "%zs<bits>" when a flag is set, in that order. The form without escapes is the host's.
CString buildAdditionalFormat(double factor, CString prefix, CString suffix, int zeroFeet, int zeroInches,
                              int leading, int trailing);
CString buildAdditionalFormat(double factor, CString prefix, CString suffix, int zeroFeet, int zeroInches,
                              int leading, int trailing, bool escapes);
CString buildAdditionalFormat(const CAdditionalFormat& choices);

// Prefix and suffix of the first "%ps[" element; both empty when there is none. Returns 1.
int parsePrefixSuffix(const CString& format, CString& prefix, CString& suffix);
int parsePrefixSuffix(const CString& format, CString& prefix, CString& suffix, bool escapes);

// Reads prefix and suffix, factor ("%ct8[...]") and flags ("%zs<bits>") back into choices;
// what the format does not hold is left as it was, except prefix and suffix.
void readAdditionalFormat(const CString& format, CAdditionalFormat* choices);
void readAdditionalFormat(const CString& format, CAdditionalFormat* choices, bool escapes);
