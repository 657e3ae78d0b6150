// Functions of the host library by name: the names a Windows build exports them under (the
// decorated names of the Windows compiler), never the mangled names of this system's compiler.
#include "tchar_test.h"
#include "AcFdEval.h"
#include "standin_win.h"

TEST(ProcAddress, TheHostsDecoratedExportsAreFoundMangledNamesAreNot) {
#ifdef CADHOST_RELEASE_16
  HMODULE acdb = GetModuleHandle(_T("acdb16.dll"));
  const char* const add = "?acdbAddFieldReactor@@YA?AW4ErrorStatus@Acad@@PAVAcFdFieldReactor@@@Z";
#else
  HMODULE acdb = GetModuleHandle(_T("acdb19.dll"));
  const char* const add = "?acdbAddFieldReactor@@YA?AW4ErrorStatus@Acad@@PEAVAcFdFieldReactor@@@Z";
#endif
  ASSERT_NE(acdb, nullptr);
  EXPECT_EQ(GetProcAddress(acdb, add), reinterpret_cast<FARPROC>(&acdbAddFieldReactor));
  SetLastError(0);
  EXPECT_EQ(GetProcAddress(acdb, "_Z19acdbAddFieldReactorP16AcFdFieldReactor"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
  EXPECT_EQ(GetProcAddress(acdb, "?acdbNoSuchFunction@@YAXXZ"), nullptr);
}
