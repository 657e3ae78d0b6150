// CFile over the C library's files; status from stat(2), times in whole seconds.
#include "standin_afxfile.h"
#include "shlwapi.h"
#include "standin_files.h"
#include "standin_win.h"
#include <atomic>
#include <string>
#include <sys/stat.h>
#include "standin_hot.h"

namespace {
// Counts successful opens that do not write. It is only ever incremented, and it is atomic so any
// thread can read it.
std::atomic<long> g_filesOpenedForReading{0};

STANDIN_HOT BOOL statusOf(LPCTSTR name, CFileStatus& status) {
  // Null or empty names fail, and so do names of _MAX_PATH characters or more, which leaves room
  // for the terminator.
  if (!name || !*name || _tcslen(name) >= _MAX_PATH) return FALSE;
  struct stat st {};
  if (!standin::queryFileStatus(name, st)) return FALSE;
  if (!_tfullpath(status.m_szFullName, name, _MAX_PATH)) return FALSE;
  // stat gives whole seconds, so sub-second parts of file times are not kept.
  status.m_mtime = CTime(static_cast<__time64_t>(st.st_mtime));
  status.m_atime = CTime(static_cast<__time64_t>(st.st_atime));
  status.m_ctime = CTime(static_cast<__time64_t>(st.st_ctime));
  status.m_size = static_cast<ULONGLONG>(st.st_size);
  status.m_attribute = CFile::normal;
  if (S_ISDIR(st.st_mode)) status.m_attribute |= CFile::directory;
  // readOnly is set only from the owner's write bit. Group and other permissions are not checked.
  if (!(st.st_mode & S_IWUSR)) status.m_attribute |= CFile::readOnly;
  return TRUE;
}
}  // namespace

long standin::filesOpenedForReading() {
  return g_filesOpenedForReading.load();
}

CFile::~CFile() {
  Close();
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException*) {
  // Any file already open is closed first, so reopening the same object does not keep the old
  // handle.
  Close();
  if (!lpszFileName || !*lpszFileName) return FALSE;
  bool write = nOpenFlags & (modeWrite | modeReadWrite);
  bool create = nOpenFlags & modeCreate;
  bool truncate = create && !(nOpenFlags & modeNoTruncate);
  standin::NativePath path(lpszFileName);
  const char* mode = "rb";
  // With modeWrite|modeCreate the mode is "wb", and with modeReadWrite|modeCreate it is "w+b".
  // Adding modeNoTruncate gives "r+b", which fails on a missing file.
  if (write && truncate)
    mode = (nOpenFlags & modeReadWrite) ? "w+b" : "wb";
  else if (write)
    mode = "r+b";
  m_file = std::fopen(path.c_str(), mode);
  // When "r+b" fails and creation was asked for, the file is created empty for reading and
  // writing.
  if (!m_file && write && create) m_file = std::fopen(path.c_str(), "w+b");
  if (!m_file) return FALSE;
  if (!write) ++g_filesOpenedForReading;
  TCHAR full[_MAX_PATH];
  // The full path is stored when it can be resolved, otherwise the name as given. GetStatus later
  // reads status by this stored name.
  m_strFileName = _tfullpath(full, lpszFileName, _MAX_PATH) ? full : lpszFileName;
  return TRUE;
}

void CFile::Close() {
  if (m_file) std::fclose(m_file);
  m_file = nullptr;
}

UINT CFile::Read(void* lpBuf, UINT nCount) {
  // With no file, no buffer or a zero count, the result is 0. Otherwise it is the byte count fread
  // returned, which may be short at end of file.
  if (!m_file || !lpBuf || !nCount) return 0;
  return static_cast<UINT>(std::fread(lpBuf, 1, nCount, m_file));
}

ULONGLONG CFile::GetLength() const {
  CFileStatus status;
  return GetStatus(status) ? status.m_size : 0;
}

CString CFile::GetFileName() const {
  // Only '/' separates directories here. "/a/b.txt" gives "b.txt", and a name with no slash is
  // returned whole.
  int slash = m_strFileName.ReverseFind(_T('/'));
  return slash < 0 ? m_strFileName : m_strFileName.Mid(slash + 1);
}

BOOL CFile::GetStatus(CFileStatus& rStatus) const {
  if (!m_file) return FALSE;
  // Flushing first makes the size from stat include writes still held in the stream's buffer.
  std::fflush(m_file);
  return statusOf(m_strFileName, rStatus);
}

STANDIN_HOT BOOL CFile::GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus) {
  return statusOf(lpszFileName, rStatus);
}
