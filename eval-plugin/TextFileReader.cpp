// Whole-file reads for text fields. Every decode stays inside the bytes actually read, and bytes
// that are no text give kInvalidText instead of a half-converted value.
#include "TextFileReader.h"
#include <climits>
#include <vector>

namespace {

#ifndef TALLYVER_R16
// UTF-16 after a byte-order mark, up to the first zero character. An odd last byte is not a
// character and is left out; a lone surrogate is invalid text. A surrogate pair stays the two
// units it is, as wide text holds it.
CTextFileReader::Result decodeUtf16(const BYTE* bytes, size_t length, bool bigEndian, CString& text) {
  std::wstring out;
  out.reserve(length / 2);
  for (size_t i = 0; i + 1 < length; i += 2) {
    unsigned unit = bigEndian ? (bytes[i] << 8) | bytes[i + 1] : bytes[i] | (bytes[i + 1] << 8);
    if (unit == 0) break;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      if (i + 3 >= length) return CTextFileReader::kInvalidText;
      unsigned low = bigEndian ? (bytes[i + 2] << 8) | bytes[i + 3] : bytes[i + 2] | (bytes[i + 3] << 8);
      if (low < 0xDC00 || low > 0xDFFF) return CTextFileReader::kInvalidText;
      out.push_back(static_cast<wchar_t>(unit));
      out.push_back(static_cast<wchar_t>(low));
      i += 2;
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
      return CTextFileReader::kInvalidText;
    } else {
      out.push_back(static_cast<wchar_t>(unit));
    }
  }
  text = CString(out.c_str());
  return CTextFileReader::kRead;
}
#endif

// Multi-byte text up to the first zero byte: UTF-8 for the wide build, the user's code page for
// the multi-byte build.
CTextFileReader::Result decodeMultiByte(const BYTE* bytes, size_t length, CString& text) {
  const char* begin = reinterpret_cast<const char*>(bytes);
  size_t count = 0;
  while (count < length && begin[count]) ++count;
  if (count == 0) {
    text.Empty();
    return CTextFileReader::kRead;
  }
  if (count > INT_MAX) return CTextFileReader::kInvalidText;
#ifdef TALLYVER_R16
  const UINT codePage = CP_ACP;
#else
  const UINT codePage = CP_UTF8;
#endif
  int needed =
      MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, begin, static_cast<int>(count), nullptr, 0);
  if (needed <= 0) return CTextFileReader::kInvalidText;
#ifdef TALLYVER_R16
  // Checked above; the bytes are the text of this build as they stand.
  text = CString(begin, static_cast<int>(count));
#else
  std::vector<wchar_t> wide(static_cast<size_t>(needed));
  if (MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, begin, static_cast<int>(count), wide.data(),
                          needed) != needed)
    return CTextFileReader::kInvalidText;
  text = CString(wide.data(), needed);
#endif
  return CTextFileReader::kRead;
}

}  // namespace

CTextFileReader::Result CTextFileReader::Decode(const BYTE* bytes, size_t length, CString& text) {
#ifndef TALLYVER_R16
  if (length >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE)
    return decodeUtf16(bytes + 2, length - 2, false, text);
  if (length >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF)
    return decodeUtf16(bytes + 2, length - 2, true, text);
#endif
  return decodeMultiByte(bytes, length, text);
}

CTextFileReader::Result CTextFileReader::Read(LPCTSTR path, CString& text) {
  CFile file;
  // Binary: line ends stay as they are in the file.
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary)) return kCannotOpen;
  ULONGLONG length = file.GetLength();
  if (length == 0) return kEmpty;
  if (length > 0x7FFFFFFF) return kInvalidText;
  std::vector<BYTE> buffer(static_cast<size_t>(length));
  UINT got = file.Read(buffer.data(), static_cast<UINT>(length));
  file.Close();
  // A file that shrank after its length was taken: only what was read counts.
  if (got == 0) return kEmpty;
  return Decode(buffer.data(), got, text);
}
