// A user's Excel with one workbook, attached through the plug-in's connection, and reads of
// what its cells hold, made through automation as another client would.
#pragma once
#include "tchar_test.h"
#include "ExcelUtils.h"
#include "standin_excel.h"
#include "standin_excelcalls.h"
#include "standin_wintables.h"
#include <string>
#include <vector>

namespace excelsheet {

inline void excel(std::vector<std::string> args) {
  std::string error;
  ASSERT_TRUE(standin::excelScriptCommand(args, error)) << args[0] << ": " << error;
}

inline LPDISPATCH objectOf(COleDispatchDriver& d, DISPID id) {
  LPDISPATCH p = nullptr;
  d.InvokeHelper(id, DISPATCH_PROPERTYGET, VT_DISPATCH, &p, VTS_NONE);
  return p;
}

// The range of a reference on the worksheet driver's sheet.
inline LPDISPATCH rangeOf(const char* reference) {
  static BYTE params[] = VTS_VARIANT;
  COleVariant cell(T(reference));
  LPDISPATCH p = nullptr;
  ExcelUtils::s_worksheet.InvokeHelper(ExcelDispId::kRange, DISPATCH_PROPERTYGET, VT_DISPATCH, &p, params,
                                       static_cast<const VARIANT*>(&cell));
  return p;
}

// A property of a range (or of an object below it: Font, Interior, a border) as a number.
inline double numberAt(const char* reference, std::vector<DISPID> path, DISPID id, LONG item = 0) {
  COleDispatchDriver d(rangeOf(reference));
  for (DISPID step : path) {
    COleDispatchDriver next(objectOf(d, step));
    d = next;
  }
  if (item) {
    COleDispatchDriver border(getItem(d, item));
    d = border;
  }
  double v = 0;
  d.InvokeHelper(id, DISPATCH_PROPERTYGET, VT_R8, &v, VTS_NONE);
  return v;
}

inline std::string textAt(const char* reference, std::vector<DISPID> path, DISPID id) {
  COleDispatchDriver d(rangeOf(reference));
  for (DISPID step : path) {
    COleDispatchDriver next(objectOf(d, step));
    d = next;
  }
  return U(getTextProperty(d, id));
}

// The calls of one member on one object class, in the order received.
inline std::vector<standin::ExcelCall> callsOf(const char* object, DISPID member) {
  std::vector<standin::ExcelCall> out;
  for (const standin::ExcelCall& c : standin::excelCalls())
    if (c.object == object && c.member == member) out.push_back(c);
  return out;
}

inline std::vector<std::string> boxes() {
  std::vector<std::string> out;
  for (auto& b : standin::messageBoxLog()) out.push_back(b.text);
  return out;
}

// The user's Excel with Book1 open, attached through the plug-in's drivers.
class AttachedSheet : public testing::Test {
 protected:
  void SetUp() override {
    standin::clearMessageBoxLog();
    excel({"START"});
    ASSERT_EQ(ExcelUtils::AttachToRunningExcel(1, nullptr, 1, 0), 1);
    // Formatting an earlier test left collected goes to this new workbook, not into this test.
    ExcelUtils::ApplyPendingColors();
    ExcelUtils::ApplyPendingFontStyles();
    ExcelUtils::ApplyPendingHorizontalAlignments();
    ExcelUtils::ApplyPendingVerticalAlignments();
    ExcelUtils::ApplyPendingWrapText();
    standin::recordExcelCalls(true);
  }
  void TearDown() override {
    standin::recordExcelCalls(false);
    ExcelUtils::Release();
    standin::endAllExcel();
    standin::clearMessageBoxLog();
  }
};

}  // namespace excelsheet
