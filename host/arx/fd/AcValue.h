// A field's value: a number, a text, a date... and its formatting with a field format string.
#pragma once
#include "dbid.h"
#include "gepnt3d.h"
HOST_API_BEGIN

class AcValue;
namespace standin {
// The value as text under a format string (internal/standin_dbtext.h).
CString formatValue(const AcValue& value, const ACHAR* formatString);
}  // namespace standin

class AcValue : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcValue);
  enum DataType {
    kUnknown = 0,
    kLong = 1,
    kDouble = 2,
    kString = 4,
    kDate = 8,
    kPoint = 0x10,
    k3dPoint = 0x20,
    kObjectId = 0x40,
    kBuffer = 0x80,
    kResbuf = 0x100,
    kGeneral = 0x200
  };
  enum UnitType { kUnitless = 0, kDistance = 1, kAngle = 2, kArea = 4, kVolume = 8 };
  enum FormatOption {
    kFormatOptionNone = 0,
    kForEditing = 0x1,
    kForExpression = 0x2,
    kUseMaximumPrecision = 0x4,
    kIgnoreMtextFormat = 0x8
  };

  AcValue() {}
  explicit AcValue(Adesk::Int32 v) { set(v); }
  explicit AcValue(double v) { set(v); }
  explicit AcValue(const ACHAR* s) { set(s); }
  AcValue(const AcValue& o) = default;
  AcValue& operator=(const AcValue& o) = default;
  AcValue(AcValue&& o) noexcept = default;
  AcValue& operator=(AcValue&& o) noexcept = default;

  DataType dataType() const { return m_type; }
  bool isValid() const { return m_type != kUnknown; }
  void reset() {
    m_type = kUnknown;
    m_text.clear();
    m_point = AcGePoint3d();
  }
  bool set(Adesk::Int32 v) { return setNumber(kLong, v); }
  bool set(double v) { return setNumber(kDouble, v); }
  bool set(const ACHAR* s) {
    m_type = kString;
    m_text.assign(s);
    m_point = AcGePoint3d();
    return true;
  }
  bool set(const AcValue& o) {
    *this = o;
    return true;
  }
  // A point is shown as "(x,y,z)", each coordinate under the format's units and precision.
  bool set(const AcGePoint3d& p) {
    m_type = k3dPoint;
    m_point = p;
    m_text.clear();
    return true;
  }
  bool setDate(DATE d) { return setNumber(kDate, d); }
  bool get(Adesk::Int32& v) const;
  bool get(double& v) const;
  bool get(const ACHAR*& s) const;
  // A copy the caller releases with acutDelString.
  bool get(ACHAR*& s) const;
  bool get(AcGePoint3d& p) const;
  operator const ACHAR*() const { return m_type == kString ? m_text.c_str() : nullptr; }
  operator double() const { return m_type == k3dPoint ? 0 : m_point.x; }

  // The value as the host shows it with a field format string ("%lu2%pr3", "%ps[Area: ,]"); a
  // copy the caller releases with acutDelString.
  bool format(const ACHAR* formatString, ACHAR*& out) const;
  // The value under its own format string and a format option (kIgnoreMtextFormat drops
  // multiline-text codes from a text); a copy the caller releases with acutDelString.
  ACHAR* format(FormatOption option) const;
  const ACHAR* getFormat() const { return m_format.c_str(); }
  void setFormat(const ACHAR* f) { m_format.assign(f); }
  bool operator==(const AcValue& o) const {
    // Values compare on every evaluation: equal numbers settle it without the tolerance test.
    const bool samePoint =
        (m_point.x == o.m_point.x && m_point.y == o.m_point.y && m_point.z == o.m_point.z) ||
        m_point == o.m_point;
    return m_type == o.m_type && samePoint && m_text == o.m_text;
  }

 private:
  friend CString standin::formatValue(const AcValue& value, const ACHAR* formatString);
  CString format(const ACHAR* formatString = nullptr) const;
  // A value's text, shared by its copies: a value passes from an evaluation to its result, its
  // field and the field's readers, and is copied far more often than its text changes. One
  // block holds the count and the characters.
  class SharedText {
   public:
    SharedText() {}
    SharedText(const SharedText& o) : m_block(o.m_block) { hold(); }
    SharedText(SharedText&& o) noexcept : m_block(o.m_block) { o.m_block = nullptr; }
    SharedText& operator=(const SharedText& o) {
      if (m_block != o.m_block) {
        o.hold();
        release();
        m_block = o.m_block;
      }
      return *this;
    }
    SharedText& operator=(SharedText&& o) noexcept {
      if (this != &o) {
        release();
        m_block = o.m_block;
        o.m_block = nullptr;
      }
      return *this;
    }
    ~SharedText() { release(); }
    void assign(const ACHAR* s);
    void clear() {
      release();
      m_block = nullptr;
    }
    const ACHAR* c_str() const;
    int length() const;
    bool operator==(const SharedText& o) const;

   private:
    struct Block;
    void hold() const;
    void release();
    Block* m_block = nullptr;
  };
  bool setNumber(DataType type, double v) {
    m_type = type;
    m_point = AcGePoint3d(v, 0, 0);
    m_text.clear();
    return true;
  }
  DataType m_type = kUnknown;
  // A number is kept as the point's x.
  AcGePoint3d m_point;
  SharedText m_text;
  SharedText m_format;
};

void acutDelString(ACHAR*& s);

HOST_API_END
