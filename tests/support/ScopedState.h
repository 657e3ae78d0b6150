// Global state a test changes for a while, put back when the scope ends, however it ends: a
// failed assertion returns from the test body, and the next test must not find the change.
#pragma once
#include "tchar_test.h"
#include "acedads.h"
#include "dbapserv.h"
#include <utility>

// A variable (a module's global, a flag) holding a value of the test's, its own value back at
// the end.
template <typename T>
class ScopedValue {
 public:
  ScopedValue(T& variable, T value) : m_variable(variable), m_saved(variable) { variable = std::move(value); }
  ~ScopedValue() { m_variable = m_saved; }
  ScopedValue(const ScopedValue&) = delete;
  ScopedValue& operator=(const ScopedValue&) = delete;

 private:
  T& m_variable;
  T m_saved;
};

// Runs the call at the end of the scope: for state with a setter and a known default but no
// getter (drivers, handlers, the system language).
template <typename F>
class ScopeExit {
 public:
  explicit ScopeExit(F f) : m_f(std::move(f)) {}
  ~ScopeExit() { m_f(); }
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;

 private:
  F m_f;
};

// Another working database for the scope; the one before comes back.
class ScopedWorkingDatabase {
 public:
  explicit ScopedWorkingDatabase(AcDbDatabase* db)
      : m_previous(acdbHostApplicationServices()->workingDatabase()) {
    acdbHostApplicationServices()->setWorkingDatabase(db);
  }
  ~ScopedWorkingDatabase() { acdbHostApplicationServices()->setWorkingDatabase(m_previous); }
  ScopedWorkingDatabase(const ScopedWorkingDatabase&) = delete;
  ScopedWorkingDatabase& operator=(const ScopedWorkingDatabase&) = delete;

 private:
  AcDbDatabase* m_previous;
};

// A numeric or point system variable's value as the scope found it, set again at its end (host
// settings outlive the drawing). restore() sets it at once and tells how the host took it.
class ScopedSysVar {
 public:
  explicit ScopedSysVar(const CString& name) : m_name(name) {
    EXPECT_EQ(acedGetVar(m_name, &m_saved), RTNORM);
  }
  ~ScopedSysVar() {
    if (!m_restored) restore();
  }
  int restore() {
    m_restored = true;
    return acedSetVar(m_name, &m_saved);
  }
  ScopedSysVar(const ScopedSysVar&) = delete;
  ScopedSysVar& operator=(const ScopedSysVar&) = delete;

 private:
  CString m_name;
  resbuf m_saved{};
  bool m_restored = false;
};
