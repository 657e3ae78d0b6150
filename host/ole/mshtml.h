// The browser's document elements, as a page's event handlers are handed them.
#pragma once
#include "oaidl.h"
HOST_API_BEGIN

// Element events by DISPID (the click is the standard DISPID_CLICK).
#define DISPID_HTMLELEMENTEVENTS_ONCLICK (-600)

struct IHTMLElement : public IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_id(BSTR* p) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_tagName(BSTR* p) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_innerText(BSTR* p) = 0;
  virtual HRESULT STDMETHODCALLTYPE click() = 0;

 protected:
  ~IHTMLElement() = default;
};

HOST_API_END
