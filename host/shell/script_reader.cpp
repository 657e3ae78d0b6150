// Reading the script's lines.
#include "script_reader.h"
#include "acedads.h"
#include "dbapserv.h"
#include <cstdlib>
#include <string>
#include "standin_cstring.h"
#include "standin_dbtext.h"

namespace {
// The entity added last to the current drawing, as (entlast) gives it: a main entity, never an
// attribute of a block reference or an entity of a block definition.
CString lastEntityHandle() {
  ads_name last;
  if (acdbEntLast(last) != RTNORM) return CString();
  AcDbObjectId id;
  return acdbGetObjectId(id, last) == Acad::eOk ? standin::handleText(id.handle()) : CString();
}

// (getvar "NAME"): the text of a system variable, as a script of the real host would keep
// (getvar "DWGPREFIX") to name files beside the drawing. Anything else gives an empty text.
CString systemVariable(CString expression) {
  expression.Trim();
  const CString head = _T("(getvar \"");
  if (expression.Left(head.GetLength()).CompareNoCase(head) != 0 || expression.Right(2) != _T("\")"))
    return CString();
  CString name = expression.Mid(head.GetLength(), expression.GetLength() - head.GetLength() - 2);
  resbuf rb;
  if (acedGetVar(name, &rb) != RTNORM) return CString();
  CString value;
  if (rb.restype == RTSTR) {
    value = rb.resval.rstring;
    std::free(rb.resval.rstring);
  }
  return value;
}
}  // namespace

// Each "{name}" of a kept name gives way to its value, read from left to right; a value put in is
// not read again. A script keeps thousands of names, so the line is scanned once, not once per name.
CString ScriptReader::substitute(const CString& line) const {
  if (m_vars.empty() || line.Find(_T('{')) < 0) return line;
  CString out;
  int at = 0;
  for (int open = line.Find(_T('{')); open >= 0; open = line.Find(_T('{'), open + 1)) {
    int close = line.Find(_T('}'), open + 1);
    if (close < 0) break;
    auto found = m_vars.find(line.Mid(open + 1, close - open - 1));
    if (found == m_vars.end()) continue;
    out += line.Mid(at, open - at);
    out += found->second;
    at = close + 1;
    open = close;
  }
  out += line.Mid(at);
  return out;
}

bool ScriptReader::read(CString& line) {
  std::string raw;
  while (std::getline(m_in, raw)) {
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    if (!raw.empty() && raw[0] == ';') continue;
    CString l = standin::fromUtf8(raw);
    if (l.Left(5).CompareNoCase(_T("SETQ ")) == 0) {
      CString name = l.Mid(5);
      name.Trim();
      CString value;
      int open = name.Find(_T('('));
      if (open > 0) {
        value = systemVariable(name.Mid(open));
        name = name.Left(open);
        name.Trim();
      } else {
        value = lastEntityHandle();
      }
      m_vars[name] = value;
      continue;
    }
    line = substitute(l);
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

bool takeAnswerLine(ScriptReader& reader, const CString& verb, CString& line, CString& rest) {
  CString next;
  if (!reader.peek(next)) return false;
  next.Trim();
  int n = verb.GetLength();
  if (next.Left(n).CompareNoCase(verb) != 0 || (next.GetLength() > n && next[n] != _T(' '))) return false;
  reader.next(line);
  line = next;
  rest = next.Mid(n);
  rest.Trim();
  return true;
}
