// FILETIME: a script sets a file's last-write time, given as local time "2026-03-04 15:07:42",
// as a copy that keeps its source's time would; a transcript that prints file times repeats.
#include "aced.h"
#include "standin_editor.h"
#include "standin_host.h"
#include <cstdio>
#include <ctime>
#include <utime.h>
#include "standin_win.h"

namespace {

void fileTime() {
  CString name, when;
  if (standin::getInputLine(_T("File name: "), name) != RTNORM) return;
  if (standin::getInputLine(_T("Last-write time (YYYY-MM-DD hh:mm:ss): "), when) != RTNORM) return;
  std::tm t{};
  char extra = 0;
  if (std::sscanf(standin::utf8(when).c_str(), "%d-%d-%d %d:%d:%d %c", &t.tm_year, &t.tm_mon, &t.tm_mday,
                  &t.tm_hour, &t.tm_min, &t.tm_sec, &extra) != 6) {
    standin::hostPrint(_T("\nThe time is not of the form YYYY-MM-DD hh:mm:ss."));
    return;
  }
  t.tm_year -= 1900;
  t.tm_mon -= 1;
  t.tm_isdst = -1;
  const std::time_t seconds = std::mktime(&t);
  utimbuf times{seconds, seconds};
  if (seconds == static_cast<std::time_t>(-1) || utime(standin::utf8(name).c_str(), &times) != 0)
    standin::hostPrint(_T("\nCannot set the time of ") + name + _T("."));
}

const bool registered = (standin::registerHostCommand(_T("FILETIME"), fileTime), true);

}  // namespace
