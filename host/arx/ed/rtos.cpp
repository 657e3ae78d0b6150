// Real and angle to text in the drawing's units, as the host's C interface converts them.
#include "acedads.h"
#include "aced.h"
#include "dbapserv.h"
#include "valueformat.h"

namespace {
int shortVar(const ACHAR* name, int fallback) {
  resbuf rb{};
  if (acedGetVar(name, &rb) != RTNORM) return fallback;
  if (rb.restype == RTSTR) {
    free(rb.resval.rstring);
    return fallback;
  }
  return rb.restype == RTSHORT ? rb.resval.rint : fallback;
}

// The text goes to the buffer only whole; a buffer too small gets an empty string.
int copyOut(const CString& text, ACHAR* str, size_t bufLen) {
  if (!str || bufLen == 0) return RTERROR;
  if (static_cast<size_t>(text.GetLength()) + 1 > bufLen) {
    str[0] = 0;
    return RTERROR;
  }
  _tcscpy(str, text);
  return RTNORM;
}
}  // namespace

int acdbRToS(ads_real val, int unit, int prec, ACHAR* str, size_t bufLen) {
  if (unit == -1) unit = shortVar(_T("LUNITS"), 2);
  if (prec == -1) prec = shortVar(_T("LUPREC"), 4);
  if (unit < 1 || unit > 5 || prec < 0 || prec > 8) {
    if (str && bufLen) str[0] = 0;
    return RTERROR;
  }
  standin::ZeroSuppression zs = standin::ZeroSuppression::fromDimzin(shortVar(_T("DIMZIN"), 0));
  return copyOut(standin::formatLinear(val, unit, prec, zs), str, bufLen);
}

int acdbAngToS(ads_real val, int unit, int prec, ACHAR* str, size_t bufLen) {
  if (unit == -1) unit = shortVar(_T("AUNITS"), 0);
  if (prec == -1) prec = shortVar(_T("AUPREC"), 0);
  if (unit < 0 || unit > 4 || prec < 0 || prec > 8) {
    if (str && bufLen) str[0] = 0;
    return RTERROR;
  }
  return copyOut(standin::formatAngle(val, unit, prec), str, bufLen);
}

#ifdef CADHOST_RELEASE_16
// The host's string limit, for the release's calls without a buffer size.
static const size_t kHostStringLimit = 133;
int acdbRToS(ads_real val, int unit, int prec, ACHAR* str) {
  return acdbRToS(val, unit, prec, str, kHostStringLimit);
}
int acdbAngToS(ads_real val, int unit, int prec, ACHAR* str) {
  return acdbAngToS(val, unit, prec, str, kHostStringLimit);
}
#endif
