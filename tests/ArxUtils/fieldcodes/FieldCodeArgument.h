// The argument text a kind's code carries, as the evaluator's compile keeps it (no envelope).
#pragma once
#include "tchar_test.h"
#include "fieldcodes/FieldCode.h"

// The text between "%<\id " and ">%"; the code itself when it is no such envelope.
inline CString argumentOf(const CString& code, const TCHAR* evaluatorId) {
  const CString start = CString(_T("%<\\")) + evaluatorId + _T(" ");
  if (code.Left(start.GetLength()) != start || code.Right(2) != _T(">%")) return code;
  return code.Mid(start.GetLength(), code.GetLength() - start.GetLength() - 2);
}
