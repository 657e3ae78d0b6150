// The fonts installed on the headless display and their enumeration. Each face is listed in the
// character sets it covers, its first set first, as Windows lists a TrueType face.
#include "windows.h"
#include "standin_wingdifonts.h"
#include <cstring>
#include <string>

namespace {

// The fixed description of one face; describe copies height, width and weight into both the
// LOGFONT and the TEXTMETRIC it hands to the callback.
struct InstalledFont {
  const char* face;
  BYTE pitchAndFamily;
  LONG weight;
  LONG height;
  LONG averageWidth;
  const BYTE* charsets;  // ended by DEFAULT_CHARSET, which no installed face lists
};

// Order matters: the first set is the one a face is reported in when neither face nor set is
// requested.
const BYTE kWesternFamilies[] = {ANSI_CHARSET,       EASTEUROPE_CHARSET, RUSSIAN_CHARSET, GREEK_CHARSET,
                                 TURKISH_CHARSET,    HEBREW_CHARSET,     ARABIC_CHARSET,  BALTIC_CHARSET,
                                 VIETNAMESE_CHARSET, DEFAULT_CHARSET};
const BYTE kSymbolOnly[] = {SYMBOL_CHARSET, DEFAULT_CHARSET};
const BYTE kJapanese[] = {SHIFTJIS_CHARSET, ANSI_CHARSET, EASTEUROPE_CHARSET, RUSSIAN_CHARSET,
                          DEFAULT_CHARSET};
const BYTE kSimplifiedChinese[] = {GB2312_CHARSET, ANSI_CHARSET, DEFAULT_CHARSET};

// Enumeration visits faces in this table's order.
const InstalledFont kInstalledFonts[] = {
    {"Arial", VARIABLE_PITCH | FF_SWISS, FW_NORMAL, 16, 7, kWesternFamilies},
    {"Courier New", FIXED_PITCH | FF_MODERN, FW_NORMAL, 16, 9, kWesternFamilies},
    {"Times New Roman", VARIABLE_PITCH | FF_ROMAN, FW_NORMAL, 16, 6, kWesternFamilies},
    {"Tahoma", VARIABLE_PITCH | FF_SWISS, FW_NORMAL, 16, 7, kWesternFamilies},
    {"Symbol", VARIABLE_PITCH | FF_ROMAN, FW_NORMAL, 16, 8, kSymbolOnly},
    {"Wingdings", VARIABLE_PITCH | FF_DONTCARE, FW_NORMAL, 16, 13, kSymbolOnly},
    {"MS Gothic", FIXED_PITCH | FF_MODERN, FW_NORMAL, 16, 8, kJapanese},
    {"SimSun", FIXED_PITCH | FF_DONTCARE, FW_NORMAL, 16, 8, kSimplifiedChinese},
};

// Names the set for elfScript; a set not listed gives an empty script name.
const char* scriptName(BYTE charset) {
  switch (charset) {
    case ANSI_CHARSET:
      return "Western";
    case EASTEUROPE_CHARSET:
      return "Central European";
    case RUSSIAN_CHARSET:
      return "Cyrillic";
    case GREEK_CHARSET:
      return "Greek";
    case TURKISH_CHARSET:
      return "Turkish";
    case HEBREW_CHARSET:
      return "Hebrew";
    case ARABIC_CHARSET:
      return "Arabic";
    case BALTIC_CHARSET:
      return "Baltic";
    case VIETNAMESE_CHARSET:
      return "Vietnamese";
    case SYMBOL_CHARSET:
      return "Symbol";
    case SHIFTJIS_CHARSET:
      return "Japanese";
    case GB2312_CHARSET:
      return "CHINESE_GB2312";
    default:
      return "";
  }
}

// The face asked for, read up to the field's end whether or not it holds a NUL.
template <class Char>
std::string requestedFace(const Char (&face)[LF_FACESIZE]) {
  std::string text;
  for (int i = 0; i < LF_FACESIZE && face[i]; ++i) {
    // Installed faces are ASCII: any other character matches none of them.
    text.push_back(static_cast<unsigned>(face[i]) < 0x80 ? static_cast<char>(face[i]) : '\x7f');
  }
  return text;
}

// Equal length plus a case-blind compare means "arial" matches "Arial" but "Arial" never matches a
// longer face that starts with it.
bool sameFace(const std::string& requested, const char* installed) {
  return requested.size() == std::strlen(installed) &&
         strncasecmp(requested.c_str(), installed, requested.size()) == 0;
}

// Truncates to N-1 characters and always terminates; each byte is taken as unsigned so ASCII faces
// keep their values in wide fields.
template <class Char, size_t N>
void copyText(Char (&out)[N], const char* text) {
  size_t i = 0;
  for (; i + 1 < N && text[i]; ++i) out[i] = static_cast<Char>(static_cast<unsigned char>(text[i]));
  out[i] = 0;
}

// Both structures are zeroed first, so any field not set below reads as 0.
template <class EnumLogFont, class TextMetric>
void describe(const InstalledFont& font, BYTE charset, EnumLogFont& logFont, TextMetric& metric) {
  std::memset(&logFont, 0, sizeof logFont);
  std::memset(&metric, 0, sizeof metric);
  auto& lf = logFont.elfLogFont;
  lf.lfHeight = font.height;
  lf.lfWidth = font.averageWidth;
  lf.lfWeight = font.weight;
  lf.lfCharSet = charset;
  lf.lfOutPrecision = 3;  // OUT_STROKE_PRECIS, as TrueType faces report it
  lf.lfClipPrecision = 2;
  lf.lfQuality = 1;
  lf.lfPitchAndFamily = font.pitchAndFamily;
  copyText(lf.lfFaceName, font.face);
  copyText(logFont.elfFullName, font.face);
  copyText(logFont.elfStyle, "Regular");
  copyText(logFont.elfScript, scriptName(charset));
  metric.tmHeight = font.height;
  // For height 16 the ascent is 14 and the descent 2; the widest character is taken as twice the
  // average, 14 for Arial.
  metric.tmAscent = font.height * 7 / 8;
  metric.tmDescent = font.height - metric.tmAscent;
  metric.tmAveCharWidth = font.averageWidth;
  metric.tmMaxCharWidth = font.averageWidth * 2;
  metric.tmWeight = font.weight;
  metric.tmDigitizedAspectX = metric.tmDigitizedAspectY = 96;
  metric.tmFirstChar = 0x20;
  metric.tmLastChar = 0x7e;
  metric.tmDefaultChar = 0x1f;
  metric.tmBreakChar = 0x20;
  // The low nibble holds the pitch and the high nibble the family.
  const bool variable = (font.pitchAndFamily & 0x0f) == VARIABLE_PITCH;
  // TMPF_FIXED_PITCH is set for variable-pitch faces, the inverted meaning TEXTMETRIC gives that
  // bit.
  metric.tmPitchAndFamily = static_cast<BYTE>((font.pitchAndFamily & 0xf0) | TMPF_VECTOR | TMPF_TRUETYPE |
                                              (variable ? TMPF_FIXED_PITCH : 0));
  metric.tmCharSet = charset;
}

// Returns 0 for a missing DC, request or callback, and 0 as soon as the callback does; otherwise
// the callback's last answer, or 1 when nothing matched.
template <class LogFont, class EnumLogFont, class TextMetric, class Proc>
int enumerate(HDC dc, const LogFont* request, Proc proc, LPARAM data) {
  if (!dc || !request || !proc) return 0;
  const std::string face = requestedFace(request->lfFaceName);
  const BYTE charset = request->lfCharSet;
  int answer = 1;
  for (const InstalledFont& font : kInstalledFonts) {
    // An empty face name matches every installed face.
    if (!face.empty() && !sameFace(face, font.face)) continue;
    for (const BYTE* set = font.charsets; *set != DEFAULT_CHARSET; ++set) {
      // DEFAULT_CHARSET in the request means any set; "MS Gothic" with it yields four calls, one
      // per set, while an empty face with ANSI_CHARSET yields six, skipping Symbol and Wingdings.
      if (charset != DEFAULT_CHARSET && *set != charset) continue;
      EnumLogFont logFont;
      TextMetric metric;
      describe(font, *set, logFont, metric);
      answer = proc(&logFont.elfLogFont, &metric, TRUETYPE_FONTTYPE, data);
      if (answer == 0) return 0;
      // Every face once when neither face nor set is named.
      if (face.empty() && charset == DEFAULT_CHARSET) break;
    }
  }
  return answer;
}

}  // namespace

// The flags argument is ignored; the W and A forms differ only in their structure types.
int EnumFontFamiliesExW(HDC dc, LPLOGFONTW logFont, FONTENUMPROCW proc, LPARAM data, DWORD) {
  return enumerate<LOGFONTW, ENUMLOGFONTEXW, TEXTMETRICW>(dc, logFont, proc, data);
}

int EnumFontFamiliesExA(HDC dc, LPLOGFONTA logFont, FONTENUMPROCA proc, LPARAM data, DWORD) {
  return enumerate<LOGFONTA, ENUMLOGFONTEXA, TEXTMETRICA>(dc, logFont, proc, data);
}
