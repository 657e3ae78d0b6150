// COM support classes: _com_error (thrown by value), _bstr_t and _variant_t.
#pragma once
#include "ole2.h"
#include <string>

HOST_API_BEGIN

struct IErrorInfo;

// Holds at most one BSTR; a null m_bstr is a valid state that default construction leaves, and
// length() then gives 0 because SysStringLen reads 0 for null.
class _bstr_t {
 public:
  _bstr_t() = default;
  _bstr_t(const wchar_t* s);
  _bstr_t(const char* s);
  _bstr_t(const _bstr_t& other);
  _bstr_t(BSTR s, bool copy);  // copy false: takes ownership
  _bstr_t(const VARIANT& v);   // raises _com_error when v has no text form
  ~_bstr_t();
  _bstr_t& operator=(const _bstr_t& other);
  _bstr_t& operator=(const wchar_t* s);
  _bstr_t& operator=(const char* s);

  operator const wchar_t*() const { return m_bstr; }
  operator const char*() const;
  BSTR GetBSTR() const { return m_bstr; }
  BSTR copy() const;
  BSTR Detach();
  unsigned int length() const { return SysStringLen(m_bstr); }
  // True only for a null BSTR; an allocated empty string is not null, so !s is false for it.
  bool operator!() const { return m_bstr == nullptr; }
  bool operator==(const _bstr_t& other) const;
  bool operator!=(const _bstr_t& other) const { return !(*this == other); }
  _bstr_t& operator+=(const _bstr_t& other);
  // Works on a copy of a, so neither a nor b changes; the result is a's text followed by b's.
  friend _bstr_t operator+(const _bstr_t& a, const _bstr_t& b) {
    _bstr_t r(a);
    r += b;
    return r;
  }

 private:
  BSTR m_bstr = nullptr;
  // Mutable, so members declared const may write it; the wide text in m_bstr is unaffected by it.
  mutable std::string m_narrow;
};

// Thrown by value; Description and Source return copies, so a caller's _bstr_t outlives the
// exception.
class _com_error {
 public:
  explicit _com_error(HRESULT hr, IErrorInfo* info = nullptr, bool addRef = false);
  _com_error(HRESULT hr, const wchar_t* description, const wchar_t* source = nullptr);
  _com_error(const _com_error& other) = default;
  virtual ~_com_error() = default;

  HRESULT Error() const { return m_hr; }
  WORD WCode() const;
  // The system's text of the status, or "IDispatch error #n" / "Unknown error 0x...".
  const TCHAR* ErrorMessage() const;
  _bstr_t Description() const { return m_description; }
  _bstr_t Source() const { return m_source; }

 private:
  HRESULT m_hr;
  _bstr_t m_description;
  _bstr_t m_source;
  // Mutable like m_narrow, so the const ErrorMessage may write it while the object stays const to
  // callers.
  mutable std::basic_string<TCHAR> m_message;
};

// Marked noreturn: code after a call to either function is unreachable, and callers need not
// return a value after it.
[[noreturn]] void _com_issue_error(HRESULT hr);
[[noreturn]] void _com_issue_errorex(HRESULT hr, IUnknown* unknown, REFIID riid);

// Derives from tagVARIANT, so this can be passed straight to VariantInit, VariantClear and any
// function taking a VARIANT*.
class _variant_t : public tagVARIANT {
 public:
  _variant_t() { VariantInit(this); }
  _variant_t(const VARIANT& v);
  // Delegates to the VARIANT constructor, so copying a _variant_t and copying a plain VARIANT take
  // the same path.
  _variant_t(const _variant_t& v) : _variant_t(static_cast<const VARIANT&>(v)) {}
  _variant_t(VARIANT& v, bool copy);  // copy false: takes ownership
  _variant_t(long value, VARTYPE vt = VT_I4);
  // Forwards to the long constructor with its default, so an int becomes VT_I4.
  _variant_t(int value) : _variant_t(static_cast<long>(value)) {}
  _variant_t(double value, VARTYPE vt = VT_R8);
  _variant_t(bool value);
  _variant_t(const wchar_t* s);
  _variant_t(const char* s);
  _variant_t(const _bstr_t& s);
  _variant_t(IDispatch* d, bool addRef = true);
  // Clears whatever the variant holds, so a held BSTR or interface is released when the wrapper
  // goes.
  ~_variant_t() { VariantClear(this); }
  _variant_t& operator=(const _variant_t& v);
  _variant_t& operator=(const VARIANT& v);

  void Clear() { VariantClear(this); }
  void ChangeType(VARTYPE vt, const _variant_t* src = nullptr);  // raises _com_error
  VARIANT Detach();
  // Goes through _bstr_t(const VARIANT&), so a variant without a text form raises _com_error here
  // too.
  operator _bstr_t() const { return _bstr_t(static_cast<const VARIANT&>(*this)); }
  operator long() const;
  operator double() const;
  operator bool() const;
};

HOST_API_END
