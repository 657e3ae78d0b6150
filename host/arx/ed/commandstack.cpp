// The command stack.
#include "accmd.h"
#include <algorithm>

AcEdCommandStack* AcEdCommandStack::instance() {
  static AcEdCommandStack stack;
  return &stack;
}

// Fails on any null argument, on a null function or on an empty global name. Duplicates are judged
// by the group and global pair without case, so one global name may be registered under two
// groups. The local name plays no part in the check.
Acad::ErrorStatus AcEdCommandStack::addCommand(const ACHAR* group, const ACHAR* global, const ACHAR* local,
                                               int flags, AcRxFunctionPtr fn, AcEdUIContext*, int fcode,
                                               HINSTANCE res, void*) {
  if (!group || !global || !local || !fn || !*global) return Acad::eInvalidInput;
  for (auto& c : m_commands)
    if (c.group.CompareNoCase(group) == 0 && c.globalName.CompareNoCase(global) == 0)
      return Acad::eDuplicateKey;
  m_commands.push_back(AcEdCommandEntry{group, global, local, flags, fn, fcode, res});
  return Acad::eOk;
}

// Removes only the first entry whose group and global name both match, without case; nothing else
// in the group is touched.
Acad::ErrorStatus AcEdCommandStack::removeCmd(const ACHAR* group, const ACHAR* global) {
  auto it = std::find_if(m_commands.begin(), m_commands.end(), [&](const AcEdCommandEntry& c) {
    return c.group.CompareNoCase(group) == 0 && c.globalName.CompareNoCase(global) == 0;
  });
  if (it == m_commands.end()) return Acad::eKeyNotFound;
  m_commands.erase(it);
  return Acad::eOk;
}

Acad::ErrorStatus AcEdCommandStack::removeGroup(const ACHAR* group) {
  size_t before = m_commands.size();
  // Erases every command of the group at once, comparing without case.
  m_commands.erase(
      std::remove_if(m_commands.begin(), m_commands.end(),
                     [&](const AcEdCommandEntry& c) { return c.group.CompareNoCase(group) == 0; }),
      m_commands.end());
  // The size before and after is compared, so an unknown or empty group gives eKeyNotFound.
  return before == m_commands.size() ? Acad::eKeyNotFound : Acad::eOk;
}

const AcEdCommandEntry* AcEdCommandStack::lookupCmd(const ACHAR* name) const {
  if (!name) return nullptr;
  // Commands registered last are found first, as on the host's stack.
  for (auto it = m_commands.rbegin(); it != m_commands.rend(); ++it)
    if (it->globalName.CompareNoCase(name) == 0 || it->localName.CompareNoCase(name) == 0) return &*it;
  return nullptr;
}
