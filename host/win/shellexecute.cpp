// ShellExecute: the opens are logged for cadhost and the tests instead of starting programs.
#include "shellapi.h"
#include "standin_shell.h"
#include "standin_win.h"

namespace {
// Every shell open for the process, plus an optional callback run for each one.
struct ShellOpens {
  standin::ShellOpenHandler handler;
  std::vector<standin::ShellOpenRecord> log;
};
// Created on first use; no lock guards it.
ShellOpens& opens() {
  static ShellOpens s;
  return s;
}

std::string text(LPCSTR s) {
  return s ? s : "";
}
// Null arguments become empty strings, so records never hold null.
std::string text(LPCWSTR s) {
  return s ? standin::narrow(s) : std::string();
}

// The record is logged before the handler runs, so the handler already finds it in shellOpenLog.
// Return codes 2 and 42 sit on either side of 32.
template <typename C>
HINSTANCE record(HWND owner, const C* verb, const C* file, const C* parameters, const C* directory,
                 INT show) {
  standin::ShellOpenRecord r{owner, text(verb), text(file), text(parameters), text(directory), show};
  opens().log.push_back(r);
  if (opens().handler) opens().handler(r);
  // Nothing to open is an error (SE_ERR_FNF); anything else "started".
  return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(r.file.empty() ? 2 : 42));
}
}  // namespace

HINSTANCE ShellExecuteW(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory,
                        INT showCmd) {
  return record(owner, verb, file, parameters, directory, showCmd);
}
HINSTANCE ShellExecuteA(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory,
                        INT showCmd) {
  return record(owner, verb, file, parameters, directory, showCmd);
}

namespace standin {
void setShellOpenHandler(ShellOpenHandler handler) {
  opens().handler = std::move(handler);
}
// The reference stays valid and sees later records; clearShellOpenLog empties it.
const std::vector<ShellOpenRecord>& shellOpenLog() {
  return opens().log;
}
void clearShellOpenLog() {
  opens().log.clear();
}
}  // namespace standin
