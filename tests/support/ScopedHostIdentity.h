// The host program and release for one test: the suite's own (release 16 or 19 by build) comes
// back when it ends, so that later tests see the release they were built for.
#pragma once
#include "dbapserv.h"
#include "standin_editor.h"

class ScopedHostIdentity {
 public:
  ScopedHostIdentity()
      : m_program(acdbHostApplicationServices()->program()),
        m_major(acdbHostApplicationServices()->releaseMajorVersion()),
        m_minor(acdbHostApplicationServices()->releaseMinorVersion()) {}
  ScopedHostIdentity(const CString& program, int major, int minor) : ScopedHostIdentity() {
    standin::setHostIdentity(program, major, minor);
  }
  ~ScopedHostIdentity() { standin::setHostIdentity(m_program, m_major, m_minor); }
  ScopedHostIdentity(const ScopedHostIdentity&) = delete;
  ScopedHostIdentity& operator=(const ScopedHostIdentity&) = delete;

 private:
  CString m_program;
  int m_major, m_minor;
};
