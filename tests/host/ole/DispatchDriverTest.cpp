// COleDispatchDriver against a recording automation object: argument order and types,
// property puts, result conversions, and the MFC exceptions for failures.
#include "tchar_test.h"
#include "afxdisp.h"
#include "comdef.h"
#include "standin_ole.h"
#include "standin_wintables.h"
#include <vector>

namespace {

// Records each call; member 1 answers its first argument, 2 raises an object error,
// 3 answers a text, anything else is unknown.
class Recorder : public IDispatch {
 public:
  // Starts at 1 for the test that owns the object on its stack. Release only decrements and never
  // frees, so tests can compare counts directly.
  ULONG refs = 1;
  // Rebuilt by each Invoke: argument types in call order, and beside them each argument as text,
  // or "?" when it cannot be turned into a BSTR.
  std::vector<VARTYPE> argTypes;
  std::vector<std::wstring> argTexts;
  // The flags and named-argument count of the latest Invoke, kept for the tests to check.
  WORD lastFlags = 0;
  UINT lastNamed = 0;

  // Hands out this pointer, with a reference added, for IUnknown and IDispatch. Any other
  // interface gets null and E_NOINTERFACE.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    if (riid == IID_IUnknown || riid == IID_IDispatch) {
      AddRef();
      *object = this;
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override {
    *n = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return E_NOTIMPL;
  }
  // Records the call first, whatever the member id, and then answers by id. Type information and
  // name lookup are not supported, so the tests call by DISPID.
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* p, VARIANT* result,
                                   EXCEPINFO* info, UINT*) override {
    lastFlags = flags;
    lastNamed = p->cNamedArgs;
    argTypes.clear();
    argTexts.clear();
    // DISPPARAMS stores the last argument at index 0, so counting i down from cArgs - 1 to 0
    // visits them in call order. The test happens before the decrement, so cArgs 0 runs no pass.
    for (UINT i = p->cArgs; i-- > 0;) {  // call order
      argTypes.push_back(p->rgvarg[i].vt);
      VARIANT t;
      VariantInit(&t);
      // A VT_ERROR argument, such as the omitted-argument marker, normally fails to convert and is
      // recorded as "?".
      argTexts.push_back(SUCCEEDED(VariantChangeType(&t, &p->rgvarg[i], 0, VT_BSTR)) ? std::wstring(t.bstrVal)
                                                                                     : L"?");
      VariantClear(&t);
    }
    if (id == 1) {
      // rgvarg[cArgs - 1] is the first argument in call order, so a call with arguments (7,
      // "text", …) answers 7. With no argument or no result slot, nothing is copied.
      if (result && p->cArgs) VariantCopy(result, &p->rgvarg[p->cArgs - 1]);
      return S_OK;
    }
    // Fills EXCEPINFO and returns DISP_E_EXCEPTION, which the driver turns into a
    // COleDispatchException carrying these texts and this scode.
    if (id == 2) {
      info->bstrSource = SysAllocString(L"Recorder");
      info->bstrDescription = SysAllocString(L"It went wrong");
      info->scode = static_cast<SCODE>(0x800A03EC);
      return DISP_E_EXCEPTION;
    }
    if (id == 3) {
      // Always answers a text; the driver then converts it to whatever type the caller asked for.
      result->vt = VT_BSTR;
      result->bstrVal = SysAllocString(L"12.50");
      return S_OK;
    }
    // Any other id, such as 9 in the failure table, is reported as an unknown member.
    return DISP_E_MEMBERNOTFOUND;
  }
};

TEST(DispatchDriver, PassesArgumentsInCallOrderWithTheirTypes) {
  Recorder r;
  // FALSE keeps the driver from releasing r when it is destroyed; each test still detaches before
  // r leaves scope.
  COleDispatchDriver d(&r, FALSE);
  // VT_ERROR holding DISP_E_PARAMNOTFOUND is the usual marker for an omitted optional argument.
  // Passed as VTS_VARIANT, it keeps its type and shows up fifth as VT_ERROR.
  COleVariant missing(static_cast<long>(DISP_E_PARAMNOTFOUND), VT_ERROR);
  // One type code per variadic argument, in order: six codes for the six values after &first.
  static BYTE params[] = VTS_I4 VTS_BSTR VTS_BOOL VTS_R8 VTS_VARIANT VTS_I2;
  LONG first = 0;
  d.InvokeHelper(1, DISPATCH_METHOD, VT_I4, &first, params, 7, _T("text"), TRUE, 2.5,
                 static_cast<const VARIANT*>(&missing), static_cast<short>(3));
  EXPECT_EQ(first, 7);
  std::vector<VARTYPE> types = {VT_I4, VT_BSTR, VT_BOOL, VT_R8, VT_ERROR, VT_I2};
  EXPECT_EQ(r.argTypes, types);
  EXPECT_EQ(r.argTexts[1], L"text");
  // TRUE sent as VTS_BOOL arrives as VT_BOOL, which converts to the text "True".
  EXPECT_EQ(r.argTexts[2], L"True");
  EXPECT_EQ(r.lastNamed, 0u);
  d.DetachDispatch();
}

TEST(DispatchDriver, PutsPropertiesAsNamedValues) {
  Recorder r;
  COleDispatchDriver d(&r, FALSE);
  // A property put sends its value as one named argument, so lastNamed is 1 rather than 0.
  d.SetProperty(1, VT_BOOL, TRUE);
  EXPECT_EQ(r.lastFlags, DISPATCH_PROPERTYPUT);
  EXPECT_EQ(r.lastNamed, 1u);
  ASSERT_EQ(r.argTypes.size(), 1u);
  EXPECT_EQ(r.argTypes[0], VT_BOOL);
  d.DetachDispatch();
}

TEST(DispatchDriver, ConvertsResultsToTheRequestedType) {
  Recorder r;
  COleDispatchDriver d(&r, FALSE);
  CString text;
  // Member 3 answers "12.50" every time. VT_BSTR fills the CString as is, VT_R8 gives 12.5, and
  // VT_I4 gives 12: 12.5 lies halfway, and the expected result is the even neighbour.
  d.InvokeHelper(3, DISPATCH_PROPERTYGET, VT_BSTR, &text, VTS_NONE);
  EXPECT_EQ(U(text), "12.50");
  double number = 0;
  d.InvokeHelper(3, DISPATCH_PROPERTYGET, VT_R8, &number, VTS_NONE);
  EXPECT_DOUBLE_EQ(number, 12.5);
  LONG rounded = 0;
  d.InvokeHelper(3, DISPATCH_PROPERTYGET, VT_I4, &rounded, VTS_NONE);
  EXPECT_EQ(rounded, 12);
  d.DetachDispatch();
}

TEST(DispatchDriver, RaisesDispatchExceptionsWithTheObjectsText) {
  Recorder r;
  COleDispatchDriver d(&r, FALSE);
  try {
    // MFC throws exceptions by pointer, so they are caught by pointer and freed with Delete.
    d.InvokeHelper(2, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_NONE);
    FAIL() << "no exception";
  } catch (COleDispatchException* e) {
    EXPECT_EQ(U(e->m_strDescription), "It went wrong");
    EXPECT_EQ(U(e->m_strSource), "Recorder");
    EXPECT_EQ(e->m_scError, static_cast<SCODE>(0x800A03EC));
    TCHAR buf[64];
    EXPECT_TRUE(e->GetErrorMessage(buf, 64));
    EXPECT_EQ(U(buf), "It went wrong");
    // Process does not return the object's scode for a dispatch exception; the test expects
    // E_UNEXPECTED.
    EXPECT_EQ(COleException::Process(e), E_UNEXPECTED);
    e->Delete();
  }
  d.DetachDispatch();
}

TEST(DispatchDriver, RaisesOleExceptionsForOtherFailures) {
  Recorder r;
  COleDispatchDriver d(&r, FALSE);
  struct Row {
    DISPID id;
    VARTYPE vt;
    SCODE sc;
    const char* text;
  };
  // Id 9 reaches the Recorder's unknown-member branch. Id 3 asked as VT_DISPATCH fails in the
  // driver's conversion, because a text cannot become an object.
  const Row rows[] = {
      {9, VT_EMPTY, DISP_E_MEMBERNOTFOUND, "Member not found."},
      {3, VT_DISPATCH, DISP_E_TYPEMISMATCH, "Type mismatch."},  // a text is no object
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    // Never written, because each call throws before storing a result.
    LPDISPATCH unused = nullptr;
    try {
      d.InvokeHelper(row.id, DISPATCH_PROPERTYGET, row.vt, &unused, VTS_NONE);
      FAIL() << "no exception";
    } catch (COleException* e) {
      EXPECT_EQ(e->m_sc, row.sc);
      EXPECT_EQ(COleException::Process(e), row.sc);
      TCHAR buf[64];
      e->GetErrorMessage(buf, 64);
      EXPECT_EQ(U(buf), row.text);
      e->Delete();
    }
  }
  d.DetachDispatch();
  // A driver with no dispatch attached throws COleException on any call. The handler frees it and
  // rethrows an int, so EXPECT_THROW can match without leaking it.
  COleDispatchDriver empty;
  EXPECT_THROW(
      {
        try {
          empty.InvokeHelper(1, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_NONE);
        } catch (COleException* e) {
          e->Delete();
          throw 1;
        }
      },
      int);
}

TEST(DispatchDriver, ReleasesWhatItHoldsOnceAndCopiesWithAReference) {
  Recorder r;
  {
    COleDispatchDriver a;
    // AttachDispatch takes over a reference without adding one, so the extra AddRef brings refs to
    // 2. Copying to b adds one more, making 3.
    r.AddRef();
    a.AttachDispatch(&r);
    COleDispatchDriver b(a);
    EXPECT_EQ(r.refs, 3u);
    b.ReleaseDispatch();
    // After the first release b holds nothing, so the second call leaves the count at 2.
    b.ReleaseDispatch();
    EXPECT_EQ(r.refs, 2u);
    // Detaching hands a's reference to the caller without releasing it. After kept->Release, a
    // holds nothing and its destructor changes no count, which leaves 1.
    LPDISPATCH kept = a.DetachDispatch();
    EXPECT_EQ(kept, &r);
    EXPECT_EQ(r.refs, 2u);
    kept->Release();
  }
  EXPECT_EQ(r.refs, 1u);
}

TEST(ComError, MessagesComeFromTheSystemOrAFallback) {
  struct Row {
    HRESULT hr;
    const char* text;
  };
  // Two of the codes have system messages. The other two have none, and the expected texts show
  // _com_error's fallback wording for each.
  const Row rows[] = {
      {DISP_E_EXCEPTION, "Exception occurred."},
      {CO_E_CLASSSTRING, "Invalid class string"},
      {static_cast<HRESULT>(0x80040205), "IDispatch error #5"},
      {static_cast<HRESULT>(0x800A03EC), "Unknown error 0x800A03EC"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(U(_com_error(row.hr).ErrorMessage()), row.text);
  }
  VARIANT error;
  VariantInit(&error);
  error.vt = VT_ERROR;
  error.scode = DISP_E_PARAMNOTFOUND;
  try {
    // A VT_ERROR variant cannot become a string, so _bstr_t throws a _com_error carrying
    // DISP_E_TYPEMISMATCH.
    _bstr_t text(error);
    FAIL() << "converted";
  } catch (const _com_error& e) {
    EXPECT_EQ(e.Error(), DISP_E_TYPEMISMATCH);
  }
}

TEST(ClassRegistry, CreatesByProgramIdAndFindsRunningObjects) {
  CLSID clsid;
  // An unknown program id fails in CLSIDFromProgID. CreateDispatch returns FALSE and reports the
  // same code through the COleException passed in, without throwing.
  EXPECT_EQ(CLSIDFromProgID(L"No.Such.Application", &clsid), CO_E_CLASSSTRING);
  COleDispatchDriver d;
  COleException error;
  EXPECT_FALSE(d.CreateDispatch(_T("No.Such.Application"), &error));
  EXPECT_EQ(error.m_sc, CO_E_CLASSSTRING);

  // static so the capture-less lambda can use it. Its count starts at 1 and, with each reference
  // handed out given back, ends the test at 1.
  static Recorder made;
  const CLSID testClass = {0x12345678, 1, 2, {1, 2, 3, 4, 5, 6, 7, 8}};
  standin::registerClass(L"Test.Recorder", testClass, [](IUnknown** out) {
    made.AddRef();
    *out = &made;
    return S_OK;
  });
  // The factory adds a reference (refs 2), which the driver holds; ReleaseDispatch gives it back,
  // returning to 1.
  ASSERT_TRUE(d.CreateDispatch(_T("test.recorder")));  // program ids ignore case
  EXPECT_EQ(d.m_lpDispatch, static_cast<LPDISPATCH>(&made));
  d.ReleaseDispatch();
  EXPECT_EQ(made.refs, 1u);

  IUnknown* found = nullptr;
  // Nothing is registered as running yet, so the lookup fails with MK_E_UNAVAILABLE.
  EXPECT_EQ(GetActiveObject(testClass, nullptr, &found), MK_E_UNAVAILABLE);
  DWORD entry = 0;
  ASSERT_EQ(RegisterActiveObject(&made, testClass, ACTIVEOBJECT_STRONG, &entry), S_OK);
  ASSERT_EQ(GetActiveObject(testClass, nullptr, &found), S_OK);
  EXPECT_EQ(found, static_cast<IUnknown*>(&made));
  found->Release();
  RevokeActiveObject(entry, nullptr);
  // refs is back at 1 after GetActiveObject's reference was released and the registration revoked,
  // so each reference taken along the way was given back.
  EXPECT_EQ(made.refs, 1u);
  standin::unregisterClass(L"Test.Recorder");
  wchar_t text[40];
  // The braced text form of a GUID has 38 characters, and the returned count includes the
  // terminating NUL, giving 39; 40 characters is enough room.
  ASSERT_EQ(StringFromGUID2(testClass, text, 40), 39);
  CLSID back;
  ASSERT_EQ(CLSIDFromString(text, &back), S_OK);
  EXPECT_TRUE(back == testClass);
}

TEST(MessageText, FormatMessageAllocatesOrReportsNoText) {
  LPTSTR buffer = nullptr;
  DWORD n = FormatMessage(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      static_cast<DWORD>(RPC_E_DISCONNECTED), 0, reinterpret_cast<LPTSTR>(&buffer), 0, nullptr);
  ASSERT_GT(n, 0u);
  EXPECT_EQ(U(buffer), "The object invoked has disconnected from its clients.\r\n");
  LocalFree(buffer);
  buffer = nullptr;
  // A code with no system message makes FormatMessage return 0 and set ERROR_MR_MID_NOT_FOUND.
  EXPECT_EQ(FormatMessage(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM, nullptr, 0x800A03EC, 0,
                          reinterpret_cast<LPTSTR>(&buffer), 0, nullptr),
            0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MR_MID_NOT_FOUND));
}

}  // namespace
