// Reading the script's lines.
#include "script_reader.h"
#include "acedads.h"
#include "dbapserv.h"
#include <string>

namespace {
// The entity added last to the current drawing, as (entlast) gives it: a main entity, never an
// attribute of a block reference or an entity of a block definition.
CString lastEntityHandle() {
  ads_name last;
  if (acdbEntLast(last) != RTNORM) return CString();
  AcDbObjectId id;
  return acdbGetObjectId(id, last) == Acad::eOk ? id.handle().text() : CString();
}
}  // namespace

bool ScriptReader::read(CString& line) {
  std::string raw;
  while (std::getline(m_in, raw)) {
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    if (!raw.empty() && raw[0] == ';') continue;
    CString l(CStringA(raw.c_str()));
    if (l.Left(5).CompareNoCase(_T("SETQ ")) == 0) {
      CString name = l.Mid(5);
      name.Trim();
      m_vars[name] = lastEntityHandle();
      continue;
    }
    for (auto& [name, value] : m_vars) l.Replace(CString(_T("{")) + name + _T("}"), value);
    line = l;
    return true;
  }
  return false;
}

bool ScriptReader::next(CString& line) {
  if (m_held) {
    m_held = false;
    line = m_heldLine;
    return true;
  }
  return read(line);
}

bool ScriptReader::peek(CString& line) {
  if (!m_held) m_held = read(m_heldLine);
  if (m_held) line = m_heldLine;
  return m_held;
}
