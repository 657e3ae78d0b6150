// Reads a whole text file into the build's own characters: UTF-16 with a byte-order mark,
// otherwise UTF-8; the multi-byte build takes the bytes as its text, in the user's code page.
#pragma once
#include "StdAfx.h"

class CTextFileReader {
 public:
  enum Result {
    kRead,         // text holds the file's text up to its first zero character
    kCannotOpen,   // the file could not be opened for reading
    kEmpty,        // no byte could be read
    kInvalidText,  // bytes that are no text in the file's encoding
  };

  // Reads path whole; text is set only on kRead.
  static Result Read(LPCTSTR path, CString& text);
  // Decoding of bytes already read (no byte-order mark handling in the multi-byte build).
  static Result Decode(const BYTE* bytes, size_t length, CString& text);
};
