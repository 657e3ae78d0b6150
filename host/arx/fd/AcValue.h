// A field's value: a number, a text, a date... and its formatting with a field format string.
#pragma once
#include "dbid.h"
#include "gepnt3d.h"
HOST_API_BEGIN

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
  // A value handed on (an evaluation's result into its field) takes the text without a copy.
  AcValue(AcValue&& o) noexcept = default;
  AcValue& operator=(AcValue&& o) noexcept = default;

  DataType dataType() const { return m_type; }
  bool isValid() const { return m_type != kUnknown; }
  void reset() {
    m_type = kUnknown;
    m_text.Empty();
    m_number = 0;
    m_point = AcGePoint3d();
  }
  bool set(Adesk::Int32 v) {
    m_type = kLong;
    m_number = v;
    m_text.Empty();
    return true;
  }
  bool set(double v) {
    m_type = kDouble;
    m_number = v;
    m_text.Empty();
    return true;
  }
  bool set(const ACHAR* s) {
    m_type = kString;
    m_text = s;
    m_number = 0;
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
    m_number = 0;
    m_text.Empty();
    return true;
  }
  bool setDate(DATE d) {
    m_type = kDate;
    m_number = d;
    m_text.Empty();
    return true;
  }
  bool get(Adesk::Int32& v) const;
  bool get(double& v) const;
  bool get(const ACHAR*& s) const;
  // A copy the caller releases with acutDelString.
  bool get(ACHAR*& s) const;
  bool get(CString& s) const;
  bool get(AcGePoint3d& p) const;
  operator const ACHAR*() const { return m_type == kString ? m_text.GetString() : nullptr; }
  operator double() const { return m_number; }

  // The value as the host shows it with a field format string ("%lu2%pr3", "%ps[Area: ,]").
  CString format(const ACHAR* formatString = nullptr) const;
  bool format(const ACHAR* formatString, ACHAR*& out) const;
  // The value under its own format string and a format option (kIgnoreMtextFormat drops
  // multiline-text codes from a text); a copy the caller releases with acutDelString.
  ACHAR* format(FormatOption option) const;
  const ACHAR* getFormat() const { return m_format; }
  void setFormat(const ACHAR* f) { m_format = f; }
  bool operator==(const AcValue& o) const {
    return m_type == o.m_type && m_number == o.m_number && m_text == o.m_text && m_point == o.m_point;
  }

 private:
  DataType m_type = kUnknown;
  double m_number = 0;
  CString m_text;
  AcGePoint3d m_point;
  CString m_format;
};

void acutDelString(ACHAR*& s);

HOST_API_END
