// Colours: an entity colour by layer, by block, by palette index (ACI) or as a true colour, and
// the host's palette of 256 index colours.
#pragma once
#include "adesk.h"
#include "acadstrc.h"
HOST_API_BEGIN

class AcCmEntityColor {
 public:
  enum ColorMethod {
    kByLayer = 0xC0,
    kByBlock = 0xC1,
    kByColor = 0xC2,
    kByACI = 0xC3,
    kByPen = 0xC4,
    kForeground = 0xC5,
    kLayerOff = 0xC6,
    kLayerFrozen = 0xC7,
    kNone = 0xC8
  };
  AcCmEntityColor() {}
  AcCmEntityColor(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue) { setRGB(red, green, blue); }
  ColorMethod colorMethod() const { return m_method; }
  Acad::ErrorStatus setColorMethod(ColorMethod method);
  Acad::ErrorStatus setRGB(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue);
  Acad::ErrorStatus setColorIndex(Adesk::Int16 index);
  Adesk::Int16 colorIndex() const;
  Adesk::UInt8 red() const;
  Adesk::UInt8 green() const;
  Adesk::UInt8 blue() const;
  bool isByColor() const { return m_method == kByColor; }
  bool isByACI() const { return m_method == kByACI; }
  bool isByLayer() const { return m_method == kByLayer; }
  bool isByBlock() const { return m_method == kByBlock; }
  // The palette entry of an index, packed 0x00RRGGBB.
  static Adesk::UInt32 lookUpRGB(Adesk::UInt8 colorIndex);
  // The index whose palette entry is nearest the colour.
  static Adesk::UInt8 lookUpACI(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue);

 private:
  ColorMethod m_method = kByLayer;
  Adesk::UInt32 m_value = 256;
};

class AcCmColor {
 public:
  AcCmColor() {}
  AcCmEntityColor::ColorMethod colorMethod() const { return m_color.colorMethod(); }
  Acad::ErrorStatus setColorMethod(AcCmEntityColor::ColorMethod method) {
    return m_color.setColorMethod(method);
  }
  Acad::ErrorStatus setRGB(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue) {
    return m_color.setRGB(red, green, blue);
  }
  Acad::ErrorStatus setColorIndex(Adesk::UInt16 index) {
    return m_color.setColorIndex(static_cast<Adesk::Int16>(index));
  }
  Adesk::UInt16 colorIndex() const { return static_cast<Adesk::UInt16>(m_color.colorIndex()); }
  Adesk::UInt8 red() const { return m_color.red(); }
  Adesk::UInt8 green() const { return m_color.green(); }
  Adesk::UInt8 blue() const { return m_color.blue(); }
  bool isByColor() const { return m_color.isByColor(); }
  bool isByACI() const { return m_color.isByACI(); }
  bool isByLayer() const { return m_color.isByLayer(); }
  bool isByBlock() const { return m_color.isByBlock(); }
  const AcCmEntityColor& entityColor() const { return m_color; }

 private:
  AcCmEntityColor m_color;
};

// A palette index's colour as Windows packs it (red in the low byte).
Adesk::UInt32 acedGetRGB(int colorIndex);

HOST_API_END
