// Excel's Application object, and the class registration of "Excel.Application".
#pragma once
#include "xlobject.h"

namespace xl {

extern const CLSID CLSID_ExcelApplication;

class XlApplication : public XlObject {
 public:
  explicit XlApplication(std::shared_ptr<Instance> instance);
  ~XlApplication() override;
  // Puts the application into the running-object table (a visible Excel is the user's).
  void registerRunning();

 protected:
  const std::vector<Member>& members() const override;
  void call(DISPID id, WORD flags, Args& args, Result& result) override;
  bool answers(REFIID riid) const override;
};

void registerExcelClass(bool installed);
extern std::string g_excelVersion;

}  // namespace xl
