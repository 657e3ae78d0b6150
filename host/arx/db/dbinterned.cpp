/*
 * Returns a lasting pointer to one shared copy of each distinct name. The names are held in a
 * process-wide set under a mutex, and a null name is treated as empty.
 */
#include "standin_interned.h"
#include <mutex>
#include <set>
#include <string>

const ACHAR* standin::internedName(const ACHAR* name) {
  static std::mutex lock;
  static std::set<std::basic_string<ACHAR>, std::less<>> names;
  std::lock_guard<std::mutex> hold(lock);
  return names.emplace(name ? name : _T("")).first->c_str();
}
