// Host identity: which host program and release the plug-in runs in.
#include "HostIdentity.h"
#include "TallyverGlobals.h"

namespace {
struct VersionCode {
  int year;
  const TCHAR* acad;
  const TCHAR* acadlt;
};
// AutoCAD LT goes from "R18" (2013) straight to "R20" (2014); 2001 to 2003 have no code.
const VersionCode kVersionCodes[] = {
    {2014, _T("191"), _T("R20")}, {2013, _T("190"), _T("R18")}, {2012, _T("182"), _T("R17")},
    {2011, _T("181"), _T("R16")}, {2010, _T("180"), _T("R15")}, {2009, _T("172"), _T("R14")},
    {2008, _T("171"), _T("R13")}, {2007, _T("170"), _T("R12")}, {2006, _T("162"), _T("R11")},
    {2005, _T("161"), _T("R10")}, {2004, _T("160"), _T("R9")},  {2000, _T("150"), _T("R8")},
};
}  // namespace

CString hostKindFromProgram(const CString& program) {
  return program.CompareNoCase(_T("acadlt")) == 0 ? _T("ACADLT") : _T("ACAD");
}

int hostReleaseYear(int major, int minor) {
  return 3 * major + minor + 1956;
}

CString hostVersionCodeFor(const CString& hostKind, int year) {
  for (const VersionCode& v : kVersionCodes)
    if (v.year == year) return hostKind == _T("ACADLT") ? v.acadlt : v.acad;
  return _T("Test");
}

void setHostIdentity() {
  AcDbHostApplicationServices* services = acdbHostApplicationServices();
  g_hostKind = hostKindFromProgram(services->program());
  CString code = hostVersionCodeFor(
      g_hostKind, hostReleaseYear(services->releaseMajorVersion(), services->releaseMinorVersion()));
  // A year the table lacks keeps whatever code was there ("Test" by default).
  if (code != _T("Test")) g_hostVersionCode = code;
}
