// Reading and writing .xlsx packages (zip of XML parts) into the workbook model.
#pragma once
#include "xlmodel.h"
#include <cstddef>
#include <string>

namespace xl {

// Reads a workbook; on failure answers false with a reason and leaves book untouched.
bool readXlsx(const std::string& path, Book& book, std::string& error);
// The same from a package held in memory (the data must outlive the call only).
bool readXlsxData(const void* data, size_t size, Book& book, std::string& error);
// Writes a workbook to a temporary file beside path and renames it over path.
bool writeXlsx(const std::string& path, const Book& book, std::string& error);
// Texts as a package holds them: what XML 1.0 cannot hold, and a "_" that would read as an
// escape, written as _xHHHH_ (as Excel writes them); and read back.
std::string escapeText(const std::string& text);
std::string unescapeText(const std::string& text);
// The current time in UTC as the package's properties hold it: 2024-05-01T09:30:00Z.
std::string isoNow();

}  // namespace xl
