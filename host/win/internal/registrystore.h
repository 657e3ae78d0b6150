// The registry's keys and values in memory, and the per-user file that holds HKEY_CURRENT_USER.
// Names are kept as written and compared without case; string data is kept in wide units.
#pragma once
#include "windows.h"
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>
HOST_API_BEGIN

namespace regstore {

// Windows compares key and value names by their upper-case form.
std::wstring fold(const std::wstring& name);
bool isStringType(DWORD type);
// Text that the file (UTF-8) can carry: no surrogates, nothing past U+10FFFF.
bool encodable(const std::wstring& s);
std::wstring unitsOf(const std::vector<BYTE>& data);
std::vector<BYTE> bytesOf(const std::wstring& units);

struct Value {
  std::wstring name;
  DWORD type = REG_NONE;
  std::vector<BYTE> data;
};

struct Key {
  std::wstring name;
  std::map<std::wstring, std::shared_ptr<Key>> subkeys;  // by folded name: enumeration order
  std::vector<Value> values;                             // in the order they were first set
  bool isVolatile = false;
  bool deleted = false;
  FILETIME lastWrite{};

  std::shared_ptr<Key> subkey(const std::wstring& name) const;
  Value* value(const std::wstring& name);
  void touch();
};

enum class Hive { User, Machine };

class Store {
 public:
  static Store& get();

  // One lock for the tree, the file and the handle table.
  std::recursive_mutex& mutex() { return m_mutex; }

  void setFile(const std::string& path);
  const std::string& file() const { return m_file; }
  // Handles opened under an earlier file carry an older generation.
  unsigned generation() const { return m_generation; }

  // ERROR_SUCCESS, or ERROR_BADDB while the file is damaged (reported once on stderr).
  LONG loadUser();
  std::shared_ptr<Key> root(Hive hive);
  // Writes HKEY_CURRENT_USER to its file through a temporary file and a rename.
  LONG save();

  void setMachineString(const std::wstring& subKey, const std::wstring& name, const std::wstring& value);

 private:
  Store();
  std::recursive_mutex m_mutex;
  std::string m_file;
  unsigned m_generation = 1;
  bool m_loaded = false;
  bool m_reported = false;
  std::shared_ptr<Key> m_user;
  std::shared_ptr<Key> m_machine;
  std::string m_extra;  // members of the file's top object that are not a hive, kept as read
};

}  // namespace regstore

HOST_API_END
