// The process table: other programs' processes, opened and ended by id as Windows does.
#include "standin_wintables.h"
#include <map>
#include <memory>
#include <unistd.h>

namespace {

struct Process {
  std::string imageName;
  std::function<void(UINT)> onEnd;
};

// A handle outlives its process: ended and exitCode let GetExitCodeProcess report the exit after
// the process entry is gone.
struct Handle {
  DWORD processId = 0;
  DWORD access = 0;
  bool ended = false;
  UINT exitCode = 0;
};

// Process ids start at 7400 and step by 4; each handle is keyed by the address of its own Handle,
// which stays valid until CloseHandle destroys it.
struct ProcessTable {
  std::map<DWORD, Process> processes;
  std::map<HANDLE, std::unique_ptr<Handle>> handles;
  DWORD nextId = 7400;
};

ProcessTable& table() {
  static ProcessTable t;
  return t;
}

Handle* handleOf(HANDLE h) {
  auto it = table().handles.find(h);
  return it == table().handles.end() ? nullptr : it->second.get();
}

// Marks every open handle to that id, not only the one used to end it.
void markEnded(DWORD processId, UINT exitCode) {
  for (auto& [h, handle] : table().handles)
    if (handle->processId == processId) {
      handle->ended = true;
      handle->exitCode = exitCode;
    }
}
}  // namespace

DWORD GetCurrentProcessId() {
  return static_cast<DWORD>(getpid());
}

// The inherit flag is ignored; each call makes a new handle, even for the same id, and keeps the
// access exactly as asked for TerminateProcess to check.
HANDLE OpenProcess(DWORD desiredAccess, BOOL, DWORD processId) {
  if (!table().processes.count(processId)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto handle = std::make_unique<Handle>();
  handle->processId = processId;
  handle->access = desiredAccess;
  HANDLE h = handle.get();
  table().handles[h] = std::move(handle);
  return h;
}

BOOL TerminateProcess(HANDLE process, UINT exitCode) {
  Handle* h = handleOf(process);
  if (!h) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!(h->access & PROCESS_TERMINATE)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  // A process already ended through another handle or endProcess is gone from the table, so this
  // reports ERROR_ACCESS_DENIED.
  auto it = table().processes.find(h->processId);
  if (it == table().processes.end()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  // onEnd is moved out before erase destroys the entry and runs last, so the callback sees the
  // process gone and every handle to it ended.
  auto onEnd = std::move(it->second.onEnd);
  DWORD id = h->processId;
  table().processes.erase(it);
  markEnded(id, exitCode);
  if (onEnd) onEnd(exitCode);
  return TRUE;
}

BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode) {
  Handle* h = handleOf(process);
  if (!h || !exitCode) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  *exitCode = h->ended ? h->exitCode : STILL_ACTIVE;
  return TRUE;
}

BOOL CloseHandle(HANDLE object) {
  if (!table().handles.erase(object)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

namespace standin {

// Example: with nextId 7400 and this process's id 7400, nextId skips to 7404, 7404 is returned and
// the next call starts at 7408.
DWORD createProcess(const std::string& imageName, std::function<void(UINT)> onEnd) {
  // Never the id of this process, which a program may compare with its own.
  if (table().nextId == GetCurrentProcessId()) table().nextId += 4;
  DWORD id = table().nextId;
  table().nextId += 4;
  table().processes[id] = Process{imageName, std::move(onEnd)};
  return id;
}

// Ends with exit code 0 and never runs onEnd; an unknown id changes nothing.
void endProcess(DWORD processId) {
  if (table().processes.erase(processId)) markEnded(processId, 0);
}

bool processExists(DWORD processId) {
  return table().processes.count(processId) != 0;
}

std::string processImageName(DWORD processId) {
  auto it = table().processes.find(processId);
  return it == table().processes.end() ? std::string() : it->second.imageName;
}

size_t openHandleCount() {
  return table().handles.size();
}

}  // namespace standin
