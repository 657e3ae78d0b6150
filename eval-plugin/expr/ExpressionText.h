// The forms of values as texts (numeric, boolean), how numbers are read and written, the
// tolerance tests, the rounding rules and the cell-reference syntax of the expression engine.
#pragma once
#include "afx.h"

// Tolerance of every number comparison.
const double kExprTolerance = 0.00001;

// The empty text, or an optional sign then ASCII digits with at most one "."; no exponent.
bool isNumericText(LPCTSTR text);
// "TRUE" or "FALSE", without regard to case.
bool isBooleanText(LPCTSTR text);
// 1 for "TRUE", 0 for "FALSE", any other text as an integer.
int parseBooleanText(LPCTSTR text);
// A numeric text as a number, the empty text as 0; independent of the C locale.
double parseNumericText(LPCTSTR text);
// A numeric text of a few digits, read in one pass: true with its number (as parseNumericText
// reads it), or false for any other text, numeric or not.
bool readShortNumericText(LPCTSTR text, double* pValue);
// Leading integer of a text as the C runtime reads it, held at the int range on overflow.
int parseIntegerText(LPCTSTR text);
// A number cut toward zero into the int range (no undefined conversion).
int truncateToInt(double value);

// Numbers are written with 15 significant digits and never in exponent form, so that a
// written number is numeric text again; non-finite values follow the C runtime ("INF").
CString formatNumberText(double value);
CString formatIntegerText(int value);
CString formatBooleanText(bool value);

bool numbersEqual(double a, double b);
bool numberGreater(double a, double b);
bool numberLess(double a, double b);
bool numberLessOrEqual(double a, double b);
bool numberGreaterOrEqual(double a, double b);

// ROUND, ROUNDDOWN and ROUNDUP to a number of decimal digits (negative: tens, hundreds...).
double roundToDigits(double value, int digits);
double roundDownToDigits(double value, int digits);
double roundUpToDigits(double value, int digits);

// A cell reference (A1, $A$1, AB12) as row and column numbers counted from 1.
bool parseCellName(LPCTSTR text, int* pRow, int* pColumn);
