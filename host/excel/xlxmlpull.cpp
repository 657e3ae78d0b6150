// The pull reader of XML parts: tags, attributes, text with entities and CDATA, checked for
// nesting; comments and processing instructions skipped; document types refused.
#include "xlxmlpull.h"
#include <algorithm>
#include <cstring>

namespace xl {

namespace {

// Parts of a workbook nest a few levels; the stack of open elements must not grow with the file.
constexpr size_t kMaxDepth = 256;

// Only these four characters count as whitespace.
bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A name runs up to whitespace or a markup delimiter, with no further checks, so something like
// "x:row" is taken whole.
bool isNameChar(char c) {
  return !isSpace(c) && c != '/' && c != '>' && c != '=' && c != '<' && c != '"' && c != '\'';
}

// The prefix up to the first colon is dropped: "x:row" gives "row", and a name without a colon is
// returned unchanged.
std::string_view localPart(std::string_view qualified) {
  size_t colon = qualified.find(':');
  return colon == std::string_view::npos ? qualified : qualified.substr(colon + 1);
}

// Finds marker from p on; null when the part ends first.
const char* findText(const char* p, const char* end, const char* marker) {
  size_t n = std::strlen(marker);
  const char* at = std::search(p, end, marker, marker + n);
  return at == end ? nullptr : at;
}
// Text is copied into out with the five predefined entities and numeric character references
// turned into UTF-8. It returns false for any other reference or any malformed one.
bool decode(const char* from, const char* to, std::string& out) {
  out.clear();
  for (const char* p = from; p < to;) {
    const char* amp = std::find(p, to, '&');
    out.append(p, amp);
    if (amp == to) break;
    // The ';' must come within 12 characters of the '&', which keeps a stray '&' from making the
    // scan run on through the text.
    const char* semi = std::find(amp, std::min(to, amp + 12), ';');
    if (semi == std::min(to, amp + 12)) return false;
    std::string_view ref(amp + 1, static_cast<size_t>(semi - amp - 1));
    if (ref == "lt")
      out += '<';
    else if (ref == "gt")
      out += '>';
    else if (ref == "amp")
      out += '&';
    else if (ref == "quot")
      out += '"';
    else if (ref == "apos")
      out += '\'';
    else if (ref.size() > 1 && ref[0] == '#') {
      // Only a lowercase 'x' marks hex, so "&#x41;" is read as hex and "&#X41;" fails.
      bool hex = ref[1] == 'x';
      std::string_view digits = ref.substr(hex ? 2 : 1);
      if (digits.empty()) return false;
      unsigned long cp = 0;
      for (char c : digits) {
        int d = c >= '0' && c <= '9'          ? c - '0'
                : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                              : -1;
        if (d < 0) return false;
        cp = cp * (hex ? 16 : 10) + static_cast<unsigned long>(d);
        // The check runs after every digit, so cp never grows past 0x10FFFF before the reference
        // is refused.
        if (cp > 0x10FFFF) return false;
      }
      // Zero and surrogate code points are refused because they are not allowed as XML characters.
      if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
      appendUtf8(cp, out);
    } else {
      return false;  // no document type, so no other entity is declared
    }
    p = semi + 1;
  }
  return true;
}
}  // namespace

// Standard UTF-8 encoding in one to four bytes: 0xE9 becomes 0xC3 0xA9.
void appendUtf8(unsigned long cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

XmlPull::Event XmlPull::fail(const std::string& what) {
  if (m_error.empty()) {
    // Only the first error is kept, with the line worked out by counting newlines up to where
    // reading stopped.
    long line = 1 + std::count(m_begin, std::min(m_p, m_end), '\n');
    m_error = what + " (line " + std::to_string(line) + ")";
  }
  // Moving to the end stops any further scanning of the part.
  m_p = m_end;
  return Fail;
}

XmlPull::Event XmlPull::next() {
  // A self-closing tag is reported as Start and then as End on the next call. The element stays on
  // the stack until then, so it counts as open during its Start.
  if (m_pendingEnd) {
    m_pendingEnd = false;
    m_open.pop_back();
    return End;
  }
  while (m_p < m_end) {
    if (*m_p != '<') {
      const char* lt = std::find(m_p, m_end, '<');
      if (m_open.empty()) {
        // Only whitespace may appear outside the root element.
        if (!std::all_of(m_p, lt, isSpace)) return fail("text outside the root element");
        m_p = lt;
        continue;
      }
      // A text event covers everything up to the next '<', with references already decoded into
      // m_text.
      if (!decode(m_p, lt, m_text)) return fail("a bad entity or character reference");
      m_p = lt;
      return Text;
    }
    std::string_view rest(m_p, static_cast<size_t>(m_end - m_p));
    // Processing instructions, including the XML declaration, are skipped without any checks.
    if (rest.compare(0, 2, "<?") == 0) {
      const char* close = findText(m_p + 2, m_end, "?>");
      if (!close) return fail("an unterminated processing instruction");
      m_p = close + 2;
    } else if (rest.compare(0, 4, "<!--") == 0) {
      const char* close = findText(m_p + 4, m_end, "-->");
      if (!close) return fail("an unterminated comment");
      m_p = close + 3;
    } else if (rest.compare(0, 9, "<![CDATA[") == 0) {
      // CDATA is copied as it stands, with no decoding of references.
      if (m_open.empty()) return fail("text outside the root element");
      const char* close = findText(m_p + 9, m_end, "]]>");
      if (!close) return fail("an unterminated CDATA section");
      m_text.assign(m_p + 9, close);
      m_p = close + 3;
      return Text;
    } else if (rest.compare(0, 2, "<!") == 0) {
      return fail("a document type declaration");
    } else if (rest.compare(0, 2, "</") == 0) {
      return endTag();
    } else {
      return startTag();
    }
  }
  // Reaching the end with an element still open, or without ever seeing a root, is an error.
  if (!m_open.empty()) return fail("the part ends inside <" + std::string(m_open.back()) + ">");
  if (!m_sawRoot) return fail("no root element");
  return Done;
}

XmlPull::Event XmlPull::startTag() {
  const char* p = m_p + 1;
  const char* nameEnd = std::find_if_not(p, m_end, isNameChar);
  if (nameEnd == p) return fail("a tag without a name");
  // Once the root has closed, no further element may open.
  if (m_open.empty() && m_sawRoot) return fail("a second root element");
  if (m_open.size() >= kMaxDepth) return fail("elements nested deeper than " + std::to_string(kMaxDepth));
  std::string_view qualified(p, static_cast<size_t>(nameEnd - p));
  m_attrs.clear();
  p = nameEnd;
  bool empty = false;
  for (;;) {
    p = std::find_if_not(p, m_end, isSpace);
    if (p == m_end) return fail("an unterminated tag");
    if (*p == '>') {
      ++p;
      break;
    }
    if (*p == '/') {
      if (p + 1 == m_end || p[1] != '>') return fail("a stray '/' in a tag");
      p += 2;
      empty = true;
      break;
    }
    const char* attrEnd = std::find_if_not(p, m_end, isNameChar);
    // An attribute name must not run to the end of the part.
    if (attrEnd == p || attrEnd == m_end) return fail("a bad attribute");
    std::string_view attrName(p, static_cast<size_t>(attrEnd - p));
    p = std::find_if_not(attrEnd, m_end, isSpace);
    if (p == m_end || *p != '=') return fail("an attribute without a value");
    p = std::find_if_not(p + 1, m_end, isSpace);
    if (p == m_end || (*p != '"' && *p != '\'')) return fail("an unquoted attribute value");
    const char* close = std::find(p + 1, m_end, *p);
    if (close == m_end) return fail("an unterminated attribute value");
    // A raw '<' is not allowed inside an attribute value.
    if (std::find(p + 1, close, '<') != close) return fail("'<' in an attribute value");
    // Attributes are kept by local name, as undecoded views into the input that attr decodes when
    // asked; duplicate attributes are not checked.
    m_attrs.emplace_back(localPart(attrName), std::string_view(p + 1, static_cast<size_t>(close - p - 1)));
    p = close + 1;
  }
  m_p = p;
  m_sawRoot = true;
  // m_open holds views into the input, so the input must outlive the reader.
  m_open.push_back(qualified);
  m_local = localPart(qualified);
  m_pendingEnd = empty;
  return Start;
}

XmlPull::Event XmlPull::endTag() {
  const char* p = m_p + 2;
  const char* nameEnd = std::find_if_not(p, m_end, isNameChar);
  std::string_view qualified(p, static_cast<size_t>(nameEnd - p));
  p = std::find_if_not(nameEnd, m_end, isSpace);
  if (p == m_end || *p != '>') return fail("an unterminated end tag");
  // An end tag must match the innermost open element exactly, prefix included, so "</row>" does
  // not close "<x:row>".
  if (m_open.empty() || m_open.back() != qualified)
    return fail("</" + std::string(qualified) + "> closes no open element of that name");
  m_p = p + 1;
  m_open.pop_back();
  m_local = localPart(qualified);
  return End;
}

// The first attribute with a matching local name wins, whatever its prefix. found tells a missing
// attribute apart from an empty value.
std::string XmlPull::attr(std::string_view local, bool* found) const {
  for (const auto& [name, raw] : m_attrs)
    if (name == local) {
      std::string out;
      if (found) *found = true;
      // A bad reference inside an attribute keeps the raw text: readers check values anyway.
      if (!decode(raw.data(), raw.data() + raw.size(), out)) out.assign(raw);
      return out;
    }
  if (found) *found = false;
  return std::string();
}

}  // namespace xl
