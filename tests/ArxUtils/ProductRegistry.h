// A fresh registry file with the product's registry root set, as start-up sets it; the root
// is cleared again afterwards.
#pragma once
#include "registry_fixture.h"
#include "Registry.h"
#include "RegistrySettings.h"

class ProductRegistry : public TempRegistry {
 protected:
  void SetUp() override {
    TempRegistry::SetUp();
    CRegistry::SetRoot(HKEY_CURRENT_USER, TvReg::kCompany);
  }
  void TearDown() override {
    CRegistry::SetRoot(nullptr, _T(""));
    TempRegistry::TearDown();
  }
};
