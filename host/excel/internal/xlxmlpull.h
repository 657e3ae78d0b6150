// A pull reader over one XML part held in memory, for the parts that grow with the workbook
// (worksheets, shared strings): it keeps no tree, so memory stays that of the text.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace xl {

// Appends a code point as UTF-8.
void appendUtf8(unsigned long cp, std::string& out);

class XmlPull {
 public:
  enum Event { Start, End, Text, Done, Fail };

  XmlPull(const char* data, size_t size) : m_p(data), m_end(data + size), m_begin(data) {}

  // The next event; Fail (with error()) on text that is not well formed. An empty element
  // gives Start then End.
  Event next();
  // Start and End: the element's name without its namespace prefix.
  std::string_view name() const { return m_local; }
  // Start: an attribute's value by name without prefix, entities decoded; empty when absent.
  std::string attr(std::string_view local, bool* found = nullptr) const;
  // Text: the characters, entities and character references decoded, CDATA included.
  const std::string& text() const { return m_text; }
  int depth() const { return static_cast<int>(m_open.size()); }
  const std::string& error() const { return m_error; }

 private:
  Event fail(const std::string& what);
  Event startTag();
  Event endTag();

  const char* m_p;
  const char* m_end;
  const char* m_begin;
  std::vector<std::string_view> m_open;                                // qualified names of the open elements
  std::vector<std::pair<std::string_view, std::string_view>> m_attrs;  // local name, raw value
  std::string_view m_local;
  std::string m_text;
  std::string m_error;
  bool m_pendingEnd = false;
  bool m_sawRoot = false;
};

}  // namespace xl
