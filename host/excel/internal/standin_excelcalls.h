// What the stand-in Excel received: each Invoke with its object class, member, kind and
// positional arguments, so that tests can check argument positions and types that Excel's
// answers alone would not show.
#pragma once
#include "oleauto.h"
#include "windows.h"
#include <string>
#include <vector>

HOST_API_BEGIN
namespace standin {

struct ExcelCall {
  std::string object;  // the object-model class: "Application", "Workbooks", "Worksheet", "Range", ...
  DISPID member;
  WORD flags;
  // Positional arguments in call order, then the value put, each as "I4:1", "BSTR:text",
  // "BOOL:-1" or "missing".
  std::vector<std::string> args;
  std::string put;  // empty for a get or a method
};

// Recording is off until a test asks for it; starting it clears the list.
void recordExcelCalls(bool on);
const std::vector<ExcelCall>& excelCalls();

}  // namespace standin
HOST_API_END
