// A running stand-in Excel and its Workbooks collection, ended again after each test.
#pragma once
#include <gtest/gtest.h>
#include "ExcelTestDriver.h"

namespace exceltest {

class ExcelWorkbooks : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(app.CreateDispatch(_T("Excel.Application")));
    workbooks.AttachDispatch(object(app, 0x23C));
  }
  void TearDown() override {
    workbooks.ReleaseDispatch();
    app.ReleaseDispatch();
    standin::endAllExcel();
  }
  LPDISPATCH sheetOf(COleDispatchDriver& book, LONG index) {
    COleDispatchDriver sheets(object(book, 0x1EE));
    return item(sheets, index);
  }
  COleDispatchDriver app, workbooks;
};

}  // namespace exceltest
