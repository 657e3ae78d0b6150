// Controls of the stand-in Windows layer, used by cadhost and the tests; no plug-in includes this.
#pragma once
#include "windows.h"
// The stand-in builds and splits its paths with the shell path functions throughout.
#include "shlwapi.h"
#include <string>
#include <vector>

struct stat;

namespace standin {

void setSystemLanguage(LANGID lang);

// Main-loop clock: advancing it fires the timers that fall due, in time order.
DWORD clockNow();
void advanceClock(DWORD ms);
size_t activeTimerCount();
void killAllTimers();

// Counted by every status query of the file layer; standin_files.h reads the count.
void countFileStatusQuery();
// The file layer's status query: counted, then asked of the C library by the path's native form.
bool queryFileStatus(const wchar_t* path, struct stat& status);
bool queryFileStatus(const char* path, struct stat& status);
// A file time (ticks of 100 ns since 1601, UTC) from seconds and nanoseconds since 1970.
FILETIME fileTimeFromUnix(long long seconds, long nanoseconds);

// UTF-8 <-> wide conversions used across the stand-in. Wide text is UTF-16, as on Windows: a
// character past U+FFFF takes two units (a surrogate pair), whatever the width of wchar_t.
std::wstring widen(const std::string& s);
std::string narrow(const std::wstring& s);
// A text of either width as UTF-8 (multi-byte text is UTF-8 already). The stand-in's files,
// transcripts and tests use these; MFC's conversions between widths go through the ANSI code page.
std::string utf8(const wchar_t* s);
inline std::string utf8(const char* s) {
  return s ? s : "";
}

// A path as the C library takes it (UTF-8): status queries run often, so a path within MAX_PATH
// is converted on the stack, without a heap allocation.
class NativePath {
 public:
  explicit NativePath(const wchar_t* path);
  explicit NativePath(const char* path) : m_str(path ? path : "") {}
  NativePath(const NativePath&) = delete;
  NativePath& operator=(const NativePath&) = delete;
  const char* c_str() const { return m_str; }

 private:
  char m_buffer[MAX_PATH * 4];
  std::string m_long;
  const char* m_str;
};

// Modules known to GetModuleFileName/GetModuleHandle.
HMODULE registerModule(const std::string& path);
// Another name the module answers to (the name other modules link it by).
void registerModuleAlias(HMODULE module, const std::string& alias);
void unregisterModule(HMODULE module);
std::string modulePath(HMODULE module);
// In the order they were registered.
std::vector<HMODULE> registeredModules();
// A function of the host library that GetProcAddress finds under its Windows decorated name.
void registerHostExport(const std::string& decoratedName, FARPROC proc);
// The host process's executable as GetModuleFileName(NULL) names it: "<name>.exe" in the folder
// of the running program ("acad" unless set).
void setHostExecutable(const std::string& name);

}  // namespace standin

namespace standin {
// A class registered with RegisterClass (not one of the system's control classes).
bool windowClassRegistered(const std::wstring& name);
}  // namespace standin
