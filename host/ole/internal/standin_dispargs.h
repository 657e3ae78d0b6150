// What every automation server of the stand-in shares: the IDispatch members that answer the
// same for every object, and what Invoke reads and writes back (the positional arguments in
// call order, the value a property put gives, the result, the call described for recordings).
#pragma once
#include "oleauto.h"
#include <string>
#include <vector>

namespace standin {

// A failure that Invoke answers directly (bad argument count, type mismatch, missing argument).
struct ComFailure {
  HRESULT hr;
};

// The value a by-reference variant argument points at.
const VARIANT& referencedVariant(const VARIANT* v);
// "I4:12", "BSTR:text", "missing" for an omitted optional argument.
std::string describedVariant(const VARIANT* v);
BSTR utf8Bstr(const std::string& utf8);

class DispArgs {
 public:
  // Named arguments other than the put value fail with DISP_E_NONAMEDARGS.
  explicit DispArgs(const DISPPARAMS* params);
  size_t count() const { return m_positional.size(); }
  void expect(size_t n) const;  // exactly n positional arguments
  bool has(size_t i) const;     // given and not the missing argument
  const VARIANT& at(size_t i) const;
  bool isText(size_t i) const { return at(i).vt == VT_BSTR; }
  LONG toLong(size_t i) const { return asLong(at(i)); }
  double toDouble(size_t i) const { return asDouble(at(i)); }
  bool toBool(size_t i) const { return asBool(at(i)); }
  std::string toText(size_t i) const { return asText(at(i)); }
  LONG longOr(size_t i, LONG fallback) const { return has(i) ? toLong(i) : fallback; }
  bool boolOr(size_t i, bool fallback) const { return has(i) ? toBool(i) : fallback; }
  bool hasPut() const { return m_put != nullptr; }
  const VARIANT& put() const;
  LONG putLong() const { return asLong(put()); }
  bool putBool() const { return asBool(put()); }
  std::string putText() const { return asText(put()); }

  // The value as the type a member wants; one that does not convert fails the call.
  static LONG asLong(const VARIANT& v);
  static double asDouble(const VARIANT& v);
  static bool asBool(const VARIANT& v);
  static std::string asText(const VARIANT& v);

 private:
  std::vector<const VARIANT*> m_positional;
  const VARIANT* m_put = nullptr;
};

// The call's result; without a result variant every value is dropped (an object released).
class DispResult {
 public:
  explicit DispResult(VARIANT* out) : m_out(out) {}
  void setObject(IDispatch* object);  // takes the reference; null gives Nothing
  void setText(const std::string& utf8);
  void setLong(LONG v);
  void setDouble(double v);
  void setBool(bool v);
  void setDate(double v);
  void setNull();
  void setVariant(VARIANT& v);  // takes ownership

 private:
  VARIANT* m_out;
};

// An automation object: IUnknown, IDispatch and what answers() names; no type information.
// Reference counts, names and calls are each server's own.
class DispatchObject : public IDispatch {
 public:
  virtual ~DispatchObject() = default;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) override;

 protected:
  // Interfaces other than IUnknown and IDispatch that the object answers.
  virtual bool answers(REFIID) const { return false; }
};

}  // namespace standin
