// MFC core subset: CObject, CString, CStringArray, extension-module bookkeeping.
#pragma once
// MFC includes windows.h itself, after settings of its own: an application that included it
// first is refused, as MFC refuses it. (The stand-in's own build and tests include in any order.)
#if defined(_WINDOWS_) && !defined(STANDIN_OWN_BUILD)
#error WINDOWS.H already included.  MFC apps must not #include <windows.h>
#endif
#include "windows.h"
#include "tchar.h"
#include "cstringt.h"
#include "atltime.h"
#include "ATLComTime.h"
#include <cassert>
#include <functional>
#include <map>
#include <vector>

HOST_API_BEGIN

// MFC's ASSERT: checked in debug builds only; release builds keep the expression unevaluated.
#ifdef NDEBUG
#define ASSERT(x) ((void)sizeof(!(x)))
#else
#define ASSERT(x) assert(x)
#endif
#define VERIFY(x) ((void)(x))
#define TRACE(...) ((void)0)
#define AFX_EXT_CLASS
#define AFX_MANAGE_STATE(x)
#define AFX_DATA
#define AFXAPI

class CObject {
 public:
  virtual ~CObject() {}
};

// MFC's exception base: exceptions are thrown as pointers and freed with Delete().
class CException : public CObject {
 public:
  explicit CException(BOOL autoDelete = TRUE) : m_bAutoDelete(autoDelete) {}
  virtual BOOL GetErrorMessage(LPTSTR error, UINT maxError, UINT* helpContext = nullptr) const {
    if (error && maxError) *error = 0;
    if (helpContext) *helpContext = 0;
    return FALSE;
  }
  void Delete() {
    if (m_bAutoDelete) delete this;
  }
  // The framework's report: a message box with the exception's own text (or the message of the
  // given string id when it has none); returns the box's answer.
  virtual int ReportError(UINT type = MB_OK, UINT messageId = 0);

 protected:
  BOOL m_bAutoDelete;
};

class CStringArray : public CObject {
 public:
  ~CStringArray() override {}
  INT_PTR GetSize() const { return static_cast<INT_PTR>(m_items.size()); }
  INT_PTR GetCount() const { return GetSize(); }
  INT_PTR GetUpperBound() const { return GetSize() - 1; }
  bool IsEmpty() const { return m_items.empty(); }
  // nGrowBy: elements added each time the array is full (0: an eighth of its size, 4 to 1024).
  void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1) {
    if (nGrowBy >= 0) m_nGrowBy = nGrowBy;
    Grow(nNewSize);
    // Growing by one, as callers filling the array do, needs no general resize.
    if (static_cast<size_t>(nNewSize) == m_items.size() + 1)
      m_items.emplace_back();
    else
      m_items.resize(static_cast<size_t>(nNewSize));
  }
  const CString& GetAt(INT_PTR i) const {
    ASSERT(i >= 0 && i < GetSize());
    return m_items[static_cast<size_t>(i)];
  }
  CString& ElementAt(INT_PTR i) {
    ASSERT(i >= 0 && i < GetSize());
    return m_items[static_cast<size_t>(i)];
  }
  void SetAt(INT_PTR i, LPCTSTR s) { ElementAt(i) = s; }
  const CString& operator[](INT_PTR i) const { return GetAt(i); }
  CString& operator[](INT_PTR i) { return ElementAt(i); }
  INT_PTR Add(const CString& s) {
    if (m_items.size() == m_items.capacity() && std::less_equal<const CString*>()(m_items.data(), &s) &&
        std::less<const CString*>()(&s, m_items.data() + m_items.size()))
      return Add(CString(s));  // an element of this array, which growing moves
    Grow(GetSize() + 1);
    m_items.push_back(s);
    return GetUpperBound();
  }
  INT_PTR Add(LPCTSTR s) { return Add(CString(s)); }
  INT_PTR Append(const CStringArray& o) {
    INT_PTR at = GetSize();
    m_items.insert(m_items.end(), o.m_items.begin(), o.m_items.end());
    return at;
  }
  void Copy(const CStringArray& o) { m_items = o.m_items; }
  void InsertAt(INT_PTR i, const CString& s, INT_PTR count = 1) {
    if (i > GetSize()) m_items.resize(static_cast<size_t>(i));
    m_items.insert(m_items.begin() + i, static_cast<size_t>(count), s);
  }
  void RemoveAt(INT_PTR i, INT_PTR count = 1) {
    ASSERT(i >= 0 && i + count <= GetSize());
    m_items.erase(m_items.begin() + i, m_items.begin() + i + count);
  }
  void RemoveAll() { m_items.clear(); }
  void SetAtGrow(INT_PTR i, const CString& s) {
    if (i >= GetSize()) SetSize(i + 1);
    ElementAt(i) = s;
  }

 private:
  // Room for nSize elements, as MFC allocates it: the first block holds at least the grow-by
  // count, and each later one adds it.
  void Grow(INT_PTR nSize) {
    const size_t capacity = m_items.capacity(), size = static_cast<size_t>(nSize);
    if (size <= capacity) return;
    INT_PTR by = m_nGrowBy;
    if (capacity > 0 && by == 0) by = GetSize() / 8 < 4 ? 4 : (GetSize() / 8 > 1024 ? 1024 : GetSize() / 8);
    const size_t block = capacity + static_cast<size_t>(by);
    m_items.reserve(size > block ? size : block);
  }

  std::vector<CString> m_items;
  INT_PTR m_nGrowBy = 0;
};

class CUIntArray : public CObject {
 public:
  INT_PTR GetSize() const { return static_cast<INT_PTR>(m_items.size()); }
  INT_PTR GetCount() const { return GetSize(); }
  INT_PTR Add(UINT v) {
    m_items.push_back(v);
    return GetSize() - 1;
  }
  UINT GetAt(INT_PTR i) const { return m_items[static_cast<size_t>(i)]; }
  UINT operator[](INT_PTR i) const { return GetAt(i); }
  UINT& operator[](INT_PTR i) { return m_items[static_cast<size_t>(i)]; }
  void RemoveAll() { m_items.clear(); }

 private:
  std::vector<UINT> m_items;
};

class CDWordArray : public CObject {
 public:
  INT_PTR GetSize() const { return static_cast<INT_PTR>(m_items.size()); }
  INT_PTR GetCount() const { return GetSize(); }
  INT_PTR Add(DWORD v) {
    m_items.push_back(v);
    return GetSize() - 1;
  }
  DWORD GetAt(INT_PTR i) const {
    ASSERT(i >= 0 && i < GetSize());
    return m_items[static_cast<size_t>(i)];
  }
  DWORD operator[](INT_PTR i) const { return GetAt(i); }
  void RemoveAll() { m_items.clear(); }

 private:
  std::vector<DWORD> m_items;
};

// Keys compared with case, as MFC's string map hashes them.
class CMapStringToString : public CObject {
 public:
  explicit CMapStringToString(INT_PTR = 10) {}
  INT_PTR GetCount() const { return static_cast<INT_PTR>(m_items.size()); }
  INT_PTR GetSize() const { return GetCount(); }
  BOOL IsEmpty() const { return m_items.empty(); }
  BOOL Lookup(LPCTSTR key, CString& value) const {
    auto it = m_items.find(CString(key));
    if (it == m_items.end()) return FALSE;
    value = it->second;
    return TRUE;
  }
  CString& operator[](LPCTSTR key) { return m_items[CString(key)]; }
  void SetAt(LPCTSTR key, LPCTSTR value) { m_items[CString(key)] = value; }
  BOOL RemoveKey(LPCTSTR key) { return m_items.erase(CString(key)) > 0; }
  void RemoveAll() { m_items.clear(); }

 private:
  struct Less {
    bool operator()(const CString& a, const CString& b) const { return a.Compare(b) < 0; }
  };
  std::map<CString, CString, Less> m_items;
};

// An MFC extension module's record: the plug-in attaches itself to MFC once at load time.
struct AFX_EXTENSION_MODULE {
  BOOL bInitialized = FALSE;
  HMODULE hModule = nullptr;
  HMODULE hResource = nullptr;
};
BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module);
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL all = FALSE);
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE instance);
HINSTANCE AfxGetInstanceHandle();

// The host UI library's per-module start-up.
void InitAcUiDLL();

HOST_API_END

#include "standin_afxfile.h"
