// CFile and CFileStatus: a file's status (times, size, attributes, full name) and a plain
// handle on an open file.
#pragma once
#include "standin_winapi.h"
#include "tchar.h"
#include "cstringt.h"
#include "atltime.h"
#include <cstdio>
HOST_API_BEGIN

#ifndef _MAX_PATH
#define _MAX_PATH MAX_PATH
#endif

class CFileException;

struct CFileStatus {
  CTime m_ctime;  // status change time here (POSIX has no creation time)
  CTime m_mtime;  // last write, whole seconds
  CTime m_atime;
  ULONGLONG m_size = 0;
  BYTE m_attribute = 0;
  BYTE _m_padding = 0;
  TCHAR m_szFullName[_MAX_PATH] = {};
};

class CFile {
 public:
  enum OpenFlags {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeNoInherit = 0x0080,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    typeText = 0x4000,
    typeBinary = 0x8000,
  };
  // clang's shadow warning counts the attribute "system" as hiding the C library's system().
#ifdef __clang__
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wshadow"
#endif
  enum Attribute {
    normal = 0x00,
    readOnly = 0x01,
    hidden = 0x02,
    system = 0x04,
    volume = 0x08,
    directory = 0x10,
    archive = 0x20
  };
#ifdef __clang__
#pragma clang diagnostic pop
#endif
  enum SeekPosition { begin = 0x0, current = 0x1, end = 0x2 };

  CFile() {}
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;
  virtual ~CFile();

  // FALSE when the file cannot be opened; pError is left as it is.
  virtual BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);
  virtual void Close();
  // Bytes read, at most nCount; fewer at the end of the file, 0 on a read error.
  virtual UINT Read(void* lpBuf, UINT nCount);
  virtual ULONGLONG GetLength() const;
  virtual CString GetFilePath() const {
    return m_strFileName;
  }
  virtual CString GetFileName() const;

  // Status of the open file, or (static) of any file by name; FALSE when there is none.
  BOOL GetStatus(CFileStatus& rStatus) const;
  static BOOL GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus);

 protected:
  FILE* m_file = nullptr;
  CString m_strFileName;
};

HOST_API_END
