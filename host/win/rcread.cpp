// Reads a resource script: a small preprocessor (#include, #define, #if/#ifdef) and the
// statements that the plug-ins' scripts use. What it cannot use is noted as a problem with its
// file and line; the rest of the script still loads.
#include "standin_resources.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <set>
#include <sstream>
#include <strings.h>

namespace standin {
namespace {

// One token of a script or directive; file points at a name held in Script::m_files so it stays
// valid as long as the Script, and problem() uses it with line for "file:line:" messages.
struct Token {
  enum Kind { Ident, Number, String, Punct, End } kind = End;
  std::string text;
  long value = 0;
  int line = 0;
  const std::string* file = nullptr;
};
using Tokens = std::vector<Token>;

// The cast to unsigned char keeps UTF-8 bytes, which are negative as plain char, inside the range
// the ctype functions accept.
bool isIdentStart(char c) {
  return isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool isIdentChar(char c) {
  return isalnum(static_cast<unsigned char>(c)) || c == '_';
}
// Case-insensitive ASCII comparison, so keywords such as "begin", "Dialog" or "stringtable" match
// as well as upper case.
bool same(const std::string& a, const char* b) {
  return strcasecmp(a.c_str(), b) == 0;
}

// Text between quotes: "" is a quote; \n, \t, \r, \a, \\ and \" are escapes.
size_t readString(const std::string& s, size_t at, std::string& out) {
  // Starts one past the opening quote at; returns the index just past the closing quote. For "say
  // ""hi""" out becomes say "hi" and the result points after the last quote.
  for (size_t i = at + 1; i < s.size(); ++i) {
    char c = s[i];
    if (c == '"') {
      if (i + 1 < s.size() && s[i + 1] == '"') {
        out += '"';
        ++i;
        continue;
      }
      // A lone quote ends the text; the doubled form was handled above.
      return i + 1;
    }
    if (c == '\\' && i + 1 < s.size()) {
      char e = s[++i];
      out += e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e == 'a' ? '\b' : e;
      continue;
    }
    out += c;
  }
  // An unterminated text takes the rest of the line, and the tokenizer stops there.
  return s.size();
}

// A script or header is a few hundred kilobytes at most; a larger file is none, and a device
// (/dev/zero) never ends.
const std::streamsize kMaxScriptBytes = 16 << 20;

// The file's text; false with the reason when it is not a regular file of a script's size.
bool slurp(const std::string& path, std::string& text, std::string& why) {
  // Each check sets why and returns before any byte is read, so a missing path, a folder or an
  // oversized file never reaches the stream.
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    why = "no such file";
    return false;
  }
  if (!std::filesystem::is_regular_file(path, ec)) {
    why = "not a regular file";
    return false;
  }
  if (std::filesystem::file_size(path, ec) > static_cast<uintmax_t>(kMaxScriptBytes)) {
    why = "larger than 16 MB";
    return false;
  }
  // Binary mode keeps "\r\n" as it is; preprocess strips the '\r' itself.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    why = "cannot be opened";
    return false;
  }
  // Read up to the limit only: the file may grow while it is read.
  char block[65536];
  text.clear();
  // read() fails on the last, partial block, but gcount() still reports its bytes: a 100000-byte
  // file is appended as 65536 and then 34464 bytes.
  while (in.read(block, sizeof block) || in.gcount() > 0) {
    text.append(block, static_cast<size_t>(in.gcount()));
    // Checked after every block, so at most one block past the limit is ever held before the read
    // is abandoned.
    if (static_cast<std::streamsize>(text.size()) > kMaxScriptBytes) {
      why = "larger than 16 MB";
      return false;
    }
  }
  return true;
}

// Reads one script: preprocess() turns the file and its includes into m_toks and m_defines, then
// parse() walks m_toks and adds dialogs, menus, HTML pages and strings to the shared ResourceSet.
// A new Script starts with no defines and English (0x409) as the current language.
class Script {
 public:
  explicit Script(ResourceSet& set) : m_set(set) {}

  // A script that cannot be read is reported by path alone, as there is no token to take a line
  // from.
  bool read(const std::string& path) {
    std::string text, why;
    if (!slurp(path, text, why)) {
      m_set.problems.push_back(path + ": " + why);
      return false;
    }
    preprocess(path, text, false);
    // The End token closes m_toks, and take() never moves past it, so every parsing loop ends
    // there whatever the script holds.
    Token end;
    end.kind = Token::End;
    m_toks.push_back(end);
    parse();
    return true;
  }

 private:
  ResourceSet& m_set;
  // std::set nodes never move, so the Token::file pointers into it stay valid while more files are
  // inserted.
  std::set<std::string> m_files;       // names kept alive for the tokens
  // Canonical paths of the files currently open, used by #include to refuse a file that is already
  // being read.
  std::vector<std::string> m_reading;  // the files being read, the outermost first (canonical)
  // Macro bodies as tokens, evaluated only when a name is used, so a #define may refer to a name
  // defined after it.
  std::map<std::string, Tokens> m_defines;
  Tokens m_toks;
  size_t m_pos = 0;
  // The language given to resources until a LANGUAGE statement changes it.
  LANGID m_lang = 0x409;
  // m_expr and m_epos are the cursor of the expression reader; evaluate() saves and restores them
  // so that a macro can be evaluated in the middle of another expression.
  const Tokens* m_expr = nullptr;  // the token list an expression is read from
  size_t m_epos = 0;
  // Nesting depth of evaluate(), bounded so that macros defined through each other (#define A B,
  // #define B A) fail instead of recursing without end.
  int m_depth = 0;

  void problem(const Token& at, const std::string& what) {
    std::ostringstream s;
    s << (at.file ? *at.file : std::string("?")) << ":" << at.line << ": " << what;
    m_set.problems.push_back(s.str());
  }

  // --- preprocessing -------------------------------------------------------------------------

  void tokenize(const std::string& line, int lineNo, const std::string* file, bool& inComment, Tokens& out) {
    size_t i = 0;
    while (i < line.size()) {
      if (inComment) {
        size_t e = line.find("*/", i);
        if (e == std::string::npos) return;
        inComment = false;
        i = e + 2;
        continue;
      }
      char c = line[i];
      if (isspace(static_cast<unsigned char>(c))) {
        ++i;
        continue;
      }
      if (line.compare(i, 2, "//") == 0) return;
      if (line.compare(i, 2, "/*") == 0) {
        inComment = true;
        i += 2;
        continue;
      }
      Token t;
      t.line = lineNo;
      t.file = file;
      // L"..." is read like "...", starting at the quote after the L.
      if (c == '"' || (c == 'L' && i + 1 < line.size() && line[i + 1] == '"')) {
        t.kind = Token::String;
        i = readString(line, c == 'L' ? i + 1 : i, t.text);
      } else if (isdigit(static_cast<unsigned char>(c))) {
        t.kind = Token::Number;
        const char* start = line.c_str() + i;
        char* end = nullptr;
        // Base 0 follows C: 0x10 reads as 16 and 010 as 8; the suffix letters that follow are
        // skipped, and text holds the decimal value.
        t.value = static_cast<long>(strtoul(start, &end, 0));
        i += static_cast<size_t>(end - start);
        while (i < line.size() && (line[i] == 'L' || line[i] == 'l' || line[i] == 'U' || line[i] == 'u')) ++i;
        t.text = std::to_string(t.value);
      } else if (isIdentStart(c)) {
        t.kind = Token::Ident;
        size_t e = i;
        while (e < line.size() && isIdentChar(line[e])) ++e;
        t.text = line.substr(i, e - i);
        i = e;
      } else {
        t.kind = Token::Punct;
        // Two-character operators are matched before single ones, so "||" is one token, while "|"
        // on its own stays a single character.
        static const char* pairs[] = {"||", "&&", "==", "!=", "<<", ">>", "<=", ">="};
        t.text = std::string(1, c);
        for (const char* p : pairs)
          if (line.compare(i, 2, p) == 0) t.text = p;
        i += t.text.size();
      }
      out.push_back(t);
    }
  }

  // The folder of a '/' path, or "." for a bare file name; includes are resolved against it.
  static std::string folder(const std::string& path) {
    size_t s = path.find_last_of('/');
    return s == std::string::npos ? std::string(".") : path.substr(0, s);
  }

  // Headers contribute their #defines only; scripts their statements too.
  void preprocess(const std::string& path, const std::string& text, bool header) {
    std::error_code ec;
    // Pushed before reading and popped at the end, so a file appears here exactly while its own
    // lines and its includes are processed.
    m_reading.push_back(std::filesystem::weakly_canonical(path, ec).string());
    std::istringstream in(text);
    // insert returns the existing element when the same path is read again, so all tokens of one
    // file share one name.
    const std::string* file = &*m_files.insert(path).first;
    // One entry per open #if: whether its current branch is active and whether any of its branches
    // has been taken; active() requires every enclosing level to be active.
    std::vector<std::pair<bool, bool>> conds;  // (this branch active, some branch taken)
    auto active = [&] {
      for (auto& c : conds)
        if (!c.first) return false;
      return true;
    };
    std::string line;
    int lineNo = 0;
    bool inComment = false;
    bool bom = true;
    while (std::getline(in, line)) {
      ++lineNo;
      // A UTF-8 byte order mark is dropped from the first line only.
      if (bom && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
      bom = false;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      // Continued lines belong to the directive or statement above.
      while (!line.empty() && line.back() == '\\') {
        line.pop_back();
        std::string more;
        if (!std::getline(in, more)) break;
        ++lineNo;
        if (!more.empty() && more.back() == '\r') more.pop_back();
        line += " " + more;
      }
      size_t first = line.find_first_not_of(" \t");
      // Directives are handled even inside an inactive branch, so that nested #if/#endif keep
      // their count; a '#' inside an open block comment is not a directive.
      if (!inComment && first != std::string::npos && line[first] == '#') {
        Tokens d;
        bool ignored = false;
        tokenize(line.substr(first + 1), lineNo, file, ignored, d);
        directive(d, path, conds, active());
        continue;
      }
      if (!active()) continue;
      Tokens t;
      tokenize(line, lineNo, file, inComment, t);
      // Headers are tokenized only to keep comment state; their tokens are dropped and only their
      // #defines count.
      if (!header) m_toks.insert(m_toks.end(), t.begin(), t.end());
    }
    m_reading.pop_back();
  }

  void directive(const Tokens& d, const std::string& path, std::vector<std::pair<bool, bool>>& conds,
                 bool on) {
    // Unmatched #elif, #else and #endif are ignored instead of reported.
    if (d.empty()) return;
    const std::string& k = d[0].text;
    Tokens rest(d.begin() + 1, d.end());
    if (k == "ifdef" || k == "ifndef") {
      // A built-in name such as IDOK counts as defined, since the SDK headers that would define it
      // are not read.
      bool def = !rest.empty() && (m_defines.count(rest[0].text) || isBuiltin(rest[0].text));
      bool v = k == "ifdef" ? def : !def;
      conds.push_back({v, v});
    } else if (k == "if") {
      // An #if nested in an inactive branch is not evaluated, so its unknown names cannot affect
      // anything.
      bool v = on && evalCondition(rest);
      conds.push_back({v, v});
    } else if (k == "elif") {
      if (conds.empty()) return;
      // An #elif is active only when no earlier branch of its #if was taken and its own condition
      // holds; the taken flag never goes back to false.
      bool v = !conds.back().second && evalCondition(rest);
      conds.back() = {v, conds.back().second || v};
    } else if (k == "else") {
      // #else is active exactly when no earlier branch was taken, and marks the #if as taken.
      if (!conds.empty()) conds.back() = {!conds.back().second, true};
    } else if (k == "endif") {
      if (!conds.empty()) conds.pop_back();
    } else if (!on) {
      return;
    } else if (k == "define" && !rest.empty()) {
      std::string name = rest[0].text;
      Tokens body(rest.begin() + 1, rest.end());
      m_defines[name] = body;
      long v = 0;
      // The value goes into symbols only when the body is a complete expression of known names, so
      // a text macro stays out of the table; an empty #define records nothing.
      if (!body.empty() && evaluate(body, v, false)) m_set.symbols[name] = v;
    } else if (k == "undef" && !rest.empty()) {
      m_defines.erase(rest[0].text);
      m_set.symbols.erase(rest[0].text);
    } else if (k == "include" && !rest.empty() && rest[0].kind == Token::String) {
      std::string name = rest[0].text;
      // A relative name is looked up in the including file's folder, not in the folder of the
      // outermost script.
      std::string full = name[0] == '/' ? name : folder(path) + "/" + name;
      std::error_code ec;
      // The SDK's own headers (afxres.h, windows.h) are not there: their symbols are built in.
      if (!std::filesystem::exists(full, ec)) return;
      std::string text, why;
      // A file that includes itself, directly or through others, would never end.
      if (std::find(m_reading.begin(), m_reading.end(),
                    std::filesystem::weakly_canonical(full, ec).string()) != m_reading.end())
        why = "it is already being read";
      // A cycle and an unreadable file are both reported at the #include line and leave the rest
      // of the file in place.
      if (!why.empty() || !slurp(full, text, why)) {
        problem(d[0], "cannot include '" + name + "': " + why);
        return;
      }
      size_t dot = name.find_last_of('.');
      std::string ext = dot == std::string::npos ? "" : name.substr(dot);
      // Only .rc, .rc2 and .dlg files (any case) add statements; any other extension, such as the
      // id header, adds its #defines only.
      preprocess(full, text, !(same(ext, ".rc") || same(ext, ".rc2") || same(ext, ".dlg")));
    }
  }

  bool isBuiltin(const std::string& name) {
    long v;
    return builtinSymbol(name, v);
  }

  // --- expressions -----------------------------------------------------------------------------

  bool evalCondition(const Tokens& t) {
    long v = 0;
    // In a condition, any nonzero value is true; an expression that does not parse counts as
    // false.
    return evaluate(t, v, true) && v != 0;
  }

  // Evaluates a whole token list; false when it is not one expression.
  bool evaluate(const Tokens& t, long& v, bool condition) {
    if (++m_depth > 32) {
      --m_depth;
      return false;
    }
    const Tokens* saved = m_expr;
    size_t savedPos = m_epos;
    m_expr = &t;
    m_epos = 0;
    bool ok = true;
    // The parse must consume the whole list: "1 2" reads 1 and then fails because a token is left
    // over.
    v = orExpr(condition, ok);
    ok = ok && m_epos == t.size();
    m_expr = saved;
    m_epos = savedPos;
    --m_depth;
    return ok;
  }

  const Token* epeek() { return m_epos < m_expr->size() ? &(*m_expr)[m_epos] : nullptr; }
  bool eaccept(const char* p) {
    const Token* t = epeek();
    if (t && t->kind == Token::Punct && t->text == p) {
      ++m_epos;
      return true;
    }
    return false;
  }

  // <or> = <and> {"||" <and>}; <and> = <bitor> {"&&" <bitor>}
  long orExpr(bool cond, bool& ok) {
    long v = andExpr(cond, ok);
    while (eaccept("||")) v = (andExpr(cond, ok) || v) ? 1 : 0;
    return v;
  }
  long andExpr(bool cond, bool& ok) {
    long v = bitOr(cond, ok);
    while (eaccept("&&")) v = (bitOr(cond, ok) && v) ? 1 : 0;
    return v;
  }
  // <bitor> = <bitand> {"|" <bitand>}; <bitand> = <eq> {"&" <eq>}
  long bitOr(bool cond, bool& ok) {
    long v = bitAnd(cond, ok);
    while (eaccept("|")) v |= bitAnd(cond, ok);
    return v;
  }
  long bitAnd(bool cond, bool& ok) {
    long v = equality(cond, ok);
    while (eaccept("&")) v &= equality(cond, ok);
    return v;
  }
  // <eq> = <add> {("==" | "!=") <add>}
  long equality(bool cond, bool& ok) {
    long v = additive(cond, ok);
    for (;;) {
      if (eaccept("=="))
        v = v == additive(cond, ok);
      else if (eaccept("!="))
        v = v != additive(cond, ok);
      else
        return v;
    }
  }
  // <add> = <unary> {("+" | "-" | "<<" | ">>") <unary>}
  long additive(bool cond, bool& ok) {
    // +, -, << and >> share one level and apply from left to right: 1 + 2 << 3 is (1 + 2) << 3 =
    // 24.
    long v = unary(cond, ok);
    for (;;) {
      if (eaccept("+"))
        v += unary(cond, ok);
      else if (eaccept("-"))
        v -= unary(cond, ok);
      else if (eaccept("<<"))
        v <<= unary(cond, ok);
      else if (eaccept(">>"))
        v >>= unary(cond, ok);
      else
        return v;
    }
  }
  // <unary> = ("-" | "~" | "!") <unary> | "(" <or> ")" | number | name | defined(name)
  long unary(bool cond, bool& ok) {
    if (eaccept("-")) return -unary(cond, ok);
    if (eaccept("~")) return ~unary(cond, ok);
    if (eaccept("!")) return !unary(cond, ok);
    if (eaccept("(")) {
      long v = orExpr(cond, ok);
      // A missing ')' marks the expression as failed, but the value read so far is still returned.
      if (!eaccept(")")) ok = false;
      return v;
    }
    const Token* t = epeek();
    if (!t) {
      ok = false;
      return 0;
    }
    ++m_epos;
    if (t->kind == Token::Number) return t->value;
    if (t->kind != Token::Ident) {
      ok = false;
      return 0;
    }
    // defined works only in #if, with or without parentheses; outside a condition "defined" is
    // looked up as an ordinary name.
    if (cond && t->text == "defined") {
      bool paren = eaccept("(");
      const Token* n = epeek();
      if (n) ++m_epos;
      if (paren && !eaccept(")")) ok = false;
      return n && (m_defines.count(n->text) || isBuiltin(n->text)) ? 1 : 0;
    }
    long v = 0;
    if (symbol(t->text, v)) return v;
    // Outside a condition an unknown name makes the whole expression fail, so a #define or a
    // statement number that uses it is not taken.
    if (!cond) ok = false;
    return 0;  // an unknown name in #if is 0, as the preprocessor has it
  }

  // Script macros come first and hide a built-in symbol with the same name.
  bool symbol(const std::string& name, long& v) {
    auto d = m_defines.find(name);
    if (d != m_defines.end()) return evaluate(d->second, v, false);
    return builtinSymbol(name, v);
  }

  // --- statements ------------------------------------------------------------------------------

  const Token& peek() { return m_toks[m_pos]; }
  // At the End token the position stays put, so repeated take() calls keep returning End instead
  // of reading past the list.
  const Token& take() { return m_toks[m_pos < m_toks.size() - 1 ? m_pos++ : m_pos]; }
  bool atEnd() { return peek().kind == Token::End; }
  bool isWord(const Token& t, const char* w) { return t.kind == Token::Ident && same(t.text, w); }
  bool acceptWord(const char* w) {
    if (!isWord(peek(), w)) return false;
    ++m_pos;
    return true;
  }
  bool acceptPunct(const char* p) {
    if (peek().kind != Token::Punct || peek().text != p) return false;
    ++m_pos;
    return true;
  }
  // BEGIN/END and braces are interchangeable block markers, as in rc scripts.
  bool isBegin() { return isWord(peek(), "BEGIN") || (peek().kind == Token::Punct && peek().text == "{"); }
  bool isEndWord() { return isWord(peek(), "END") || (peek().kind == Token::Punct && peek().text == "}"); }

  // A number in a statement: tokens up to the next comma (or the end of the line) as one expression.
  long number(const char* what) {
    const Token& first = peek();
    Tokens t;
    // Collects an expression until a comma, a block marker, a text or a new line; a line that ends
    // in an operator continues on the next line, so "IDC_A +" followed by "1" reads as one number.
    while (!atEnd() && !(peek().kind == Token::Punct && peek().text == ",") && !isBegin() && !isEndWord() &&
           (t.empty() || peek().line == t.back().line || t.back().kind == Token::Punct)) {
      if (peek().kind == Token::String) break;
      // Two operands in a row: the second starts the next statement.
      bool operand = peek().kind != Token::Punct || peek().text == "(";
      bool after = !t.empty() && (t.back().kind != Token::Punct || t.back().text == ")");
      // An operand straight after an operand or ')' cannot belong to the same expression: in
      // "DIALOG 0, 0, 100, 50 CAPTION", CAPTION is not taken into the height.
      if (operand && after) break;
      t.push_back(take());
    }
    long v = 0;
    // On failure the problem is noted and 0 is returned, so the statement still loads with that
    // field at zero.
    if (t.empty() || !evaluate(t, v, false)) problem(first, std::string("cannot read the ") + what);
    return v;
  }

  // <style> = ["NOT"] value {"|" ["NOT"] value}, applied to the statement's default style.
  DWORD style(DWORD initial) {
    // Each value is ORed into s, and a NOT value is cleared from it: with initial WS_CHILD |
    // WS_VISIBLE, "NOT WS_VISIBLE | WS_TABSTOP" gives WS_CHILD | WS_TABSTOP.
    DWORD s = initial;
    do {
      int line = peek().line;
      bool neg = acceptWord("NOT");
      Tokens t;
      while (!atEnd() && peek().line == line &&
             !(peek().kind == Token::Punct && (peek().text == "," || peek().text == "|")) &&
             !isWord(peek(), "NOT"))
        t.push_back(take());
      long v = 0;
      if (t.empty() || !evaluate(t, v, false)) {
        problem(t.empty() ? peek() : t[0], "cannot read the style");
        // continue in a do-while jumps to the "|" test, so a bad term is skipped and the terms
        // after it are still read.
        continue;
      }
      if (neg)
        s &= ~static_cast<DWORD>(v);
      else
        s |= static_cast<DWORD>(v);
    } while (acceptPunct("|"));
    return s;
  }

  std::string text() {
    if (peek().kind == Token::String) return take().text;
    problem(peek(), "a quoted text was expected");
    // The token is consumed anyway, so parsing goes on after a missing text; its spelling is used
    // as the text.
    return take().text;
  }

  // Skips to the first BEGIN, then counts nested BEGIN/END pairs until the matching END has been
  // consumed; this handles the nested blocks of VERSIONINFO.
  void skipBlock() {
    while (!atEnd() && !isBegin()) take();
    int depth = 0;
    do {
      if (isBegin())
        ++depth;
      else if (isEndWord())
        --depth;
      take();
    } while (depth > 0 && !atEnd());
  }

  void skipMemoryFlags() {
    static const char* flags[] = {"PRELOAD", "LOADONCALL", "MOVEABLE", "DISCARDABLE", "PURE",
                                  "IMPURE",  "FIXED",      "SHARED",   "NONSHARED"};
    // Flags may come in any order and number; the loop repeats until a pass accepts none.
    for (bool again = true; again;) {
      again = false;
      for (const char* f : flags)
        if (acceptWord(f)) again = true;
    }
  }

  LANGID language() {
    long primary = number("language");
    acceptPunct(",");
    long sub = number("sublanguage");
    // LANGUAGE 9, 1 gives MAKELANGID(9, 1) = (1 << 10) | 9 = 0x409.
    return static_cast<LANGID>(MAKELANGID(primary, sub));
  }

  void parse() {
    while (!atEnd()) {
      if (acceptWord("LANGUAGE")) {
        m_lang = language();
      } else if (acceptWord("STRINGTABLE")) {
        stringTable();
      } else {
        // Every resource statement starts with its name; the keyword after it selects the reader.
        const Token name = take();
        const Token& type = peek();
        if (isWord(type, "DIALOG") || isWord(type, "DIALOGEX")) {
          take();
          dialog(name);
        } else if (isWord(type, "MENU") || isWord(type, "MENUEX")) {
          bool ex = isWord(type, "MENUEX");
          take();
          menu(name, ex);
        } else if (isWord(type, "HTML")) {
          take();
          html(name);
        } else if (type.kind == Token::Ident &&
                   (isWord(type, "VERSIONINFO") || isWord(type, "TEXTINCLUDE") || isWord(type, "DLGINIT") ||
                    isWord(type, "ACCELERATORS") || isWord(type, "AFX_DIALOG_LAYOUT") ||
                    isWord(type, "RCDATA"))) {
          skipBlock();
        } else if (type.kind != Token::End && type.line == name.line) {
          // A resource kept in a file of its own (ICON, BITMAP, ...): not used headless.
          int line = type.line;
          while (!atEnd() && peek().line == line) take();
        } else {
          // The name token is already consumed, so an unknown word costs one token and parsing
          // goes on.
          problem(name, "unexpected '" + name.text + "'");
        }
      }
    }
  }

  // A number gives only an id; a name with a value gives both; any other token, such as a string
  // or an unknown name, gives a name and leaves id 0.
  void resourceName(const Token& t, int& id, std::string& name) {
    long v = 0;
    if (t.kind == Token::Number) {
      id = static_cast<int>(t.value);
    } else if (t.kind == Token::Ident && symbol(t.text, v)) {
      id = static_cast<int>(v);
      name = t.text;
    } else {
      name = t.text;
    }
  }

  void stringTable() {
    LANGID lang = m_lang;
    // Options before BEGIN are skipped, except LANGUAGE, which applies to this table only and
    // leaves m_lang unchanged.
    while (!atEnd() && !isBegin()) {
      if (acceptWord("LANGUAGE"))
        lang = language();
      else
        take();
    }
    take();
    while (!atEnd() && !isEndWord()) {
      const Token& at = peek();
      long id = number("string id");
      acceptPunct(",");
      if (peek().kind != Token::String) {
        problem(at, "a string table entry needs a quoted text");
        take();
        continue;
      }
      // A repeated id in the same language replaces the earlier text.
      m_set.strings[{lang, static_cast<UINT>(id)}] = take().text;
    }
    take();
  }

  void dialog(const Token& nameTok) {
    DialogTemplate d;
    resourceName(nameTok, d.id, d.name);
    d.language = m_lang;
    skipMemoryFlags();
    d.x = number("dialog x");
    acceptPunct(",");
    d.y = number("dialog y");
    acceptPunct(",");
    d.cx = number("dialog width");
    acceptPunct(",");
    d.cy = number("dialog height");
    // The fifth number in a DIALOGEX header is read and dropped.
    if (acceptPunct(",")) number("help id");
    bool styled = false;
    while (!atEnd() && !isBegin()) {
      if (acceptWord("STYLE")) {
        d.style = style(0);
        styled = true;
      } else if (acceptWord("EXSTYLE")) {
        d.exStyle = style(0);
      } else if (acceptWord("CAPTION")) {
        d.caption = text();
      } else if (acceptWord("FONT")) {
        d.fontSize = static_cast<int>(number("font size"));
        acceptPunct(",");
        d.fontFace = text();
        // Up to three more numbers after the face are read and not kept.
        for (int i = 0; i < 3 && acceptPunct(","); ++i) number("font option");
      } else if (acceptWord("LANGUAGE")) {
        d.language = language();
      } else if (acceptWord("MENU") || acceptWord("CLASS")) {
        take();
      } else if (acceptWord("CHARACTERISTICS") || acceptWord("VERSION")) {
        number("option");
      } else {
        problem(peek(), "unexpected '" + peek().text + "' in a dialog");
        take();
      }
    }
    // Without a STYLE statement, WS_POPUP | WS_BORDER | WS_SYSMENU is used; a CAPTION adds
    // WS_CAPTION with or without STYLE.
    if (!styled) d.style = WS_POPUP | WS_BORDER | WS_SYSMENU;
    if (!d.caption.empty()) d.style |= WS_CAPTION;
    // Consumes BEGIN; controls are read until the matching END.
    take();
    while (!atEnd() && !isEndWord()) control(d);
    take();
    m_set.dialogs.push_back(d);
  }

  // The defaults of a control keyword: the class it creates, the style bits added to WS_CHILD |
  // WS_VISIBLE, and whether a text comes before the id.
  struct ControlKind {
    const char* keyword;
    const char* className;
    DWORD style;
    bool hasText;
  };

  // Returns an entry of the static table, valid for the whole program, or null for a keyword not
  // listed.
  static const ControlKind* controlKind(const std::string& k) {
    static const ControlKind kinds[] = {
        {"LTEXT", "Static", SS_LEFT | WS_GROUP, true},
        {"RTEXT", "Static", SS_RIGHT | WS_GROUP, true},
        {"CTEXT", "Static", SS_CENTER | WS_GROUP, true},
        {"ICON", "Static", SS_ICON, true},
        {"PUSHBUTTON", "Button", BS_PUSHBUTTON | WS_TABSTOP, true},
        {"DEFPUSHBUTTON", "Button", BS_DEFPUSHBUTTON | WS_TABSTOP, true},
        {"PUSHBOX", "Button", BS_PUSHBUTTON | WS_TABSTOP, true},
        {"CHECKBOX", "Button", BS_CHECKBOX | WS_TABSTOP, true},
        {"AUTOCHECKBOX", "Button", BS_AUTOCHECKBOX | WS_TABSTOP, true},
        {"STATE3", "Button", BS_3STATE | WS_TABSTOP, true},
        {"AUTO3STATE", "Button", BS_AUTO3STATE | WS_TABSTOP, true},
        {"RADIOBUTTON", "Button", BS_RADIOBUTTON, true},
        {"AUTORADIOBUTTON", "Button", BS_AUTORADIOBUTTON, true},
        {"GROUPBOX", "Button", BS_GROUPBOX, true},
        {"EDITTEXT", "Edit", ES_LEFT | WS_BORDER | WS_TABSTOP, false},
        {"COMBOBOX", "ComboBox", CBS_SIMPLE | WS_TABSTOP, false},
        {"LISTBOX", "ListBox", LBS_NOTIFY | WS_BORDER, false},
        {"SCROLLBAR", "ScrollBar", 0, false},
    };
    for (const auto& c : kinds)
      if (same(k, c.keyword)) return &c;
    return nullptr;
  }

  // Known classes get their usual spelling whatever case they were written in; WC_LISTVIEW becomes
  // SysListView32, and any other class name is kept as written.
  static std::string canonicalClass(const std::string& c) {
    static const char* known[] = {"Button",  "Edit",      "Static",       "ComboBox",
                                  "ListBox", "ScrollBar", "SysListView32"};
    for (const char* k : known)
      if (same(c, k)) return k;
    if (same(c, "WC_LISTVIEW")) return "SysListView32";
    return c;
  }

  void control(DialogTemplate& d) {
    ControlTemplate c;
    const Token kw = take();
    c.keyword = kw.text;
    for (auto& ch : c.keyword) ch = static_cast<char>(toupper(static_cast<unsigned char>(ch)));
    // Matched in upper case, so "pushbutton" and "PUSHBUTTON" select the same entry.
    bool generic = c.keyword == "CONTROL";
    const ControlKind* kind = generic ? nullptr : controlKind(c.keyword);
    if (!generic && !kind) {
      problem(kw, "unknown control '" + kw.text + "'");
      // An unknown control drops the rest of its line only, and the next line is read as the next
      // control.
      int line = kw.line;
      while (!atEnd() && peek().line == line) take();
      return;
    }
    if (generic || kind->hasText) {
      c.text = peek().kind == Token::String ? take().text : take().text;
      acceptPunct(",");
    }
    // The symbol is recorded only when the id starts with a name; "IDC_BASE + 1" still records
    // IDC_BASE.
    if (peek().kind == Token::Ident) c.symbol = peek().text;
    c.id = static_cast<int>(number("control id"));
    acceptPunct(",");
    DWORD base = WS_CHILD | WS_VISIBLE;
    if (generic) {
      c.className = canonicalClass(take().text);
      acceptPunct(",");
      // A CONTROL's style starts from WS_CHILD | WS_VISIBLE and comes before its position.
      c.style = style(base);
      acceptPunct(",");
    } else {
      c.className = kind->className;
    }
    c.x = static_cast<int>(number("control x"));
    acceptPunct(",");
    c.y = static_cast<int>(number("control y"));
    acceptPunct(",");
    c.cx = static_cast<int>(number("control width"));
    acceptPunct(",");
    c.cy = static_cast<int>(number("control height"));
    if (!generic) {
      // PUSHBUTTON "OK", IDOK, 10, 10, 50, 14 gets WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON |
      // WS_TABSTOP; an optional style after the size is applied on top, so NOT can clear a default
      // bit.
      c.style = base | kind->style;
      if (acceptPunct(",")) c.style = style(c.style);
    }
    if (acceptPunct(",")) c.exStyle = style(0);
    if (acceptPunct(",")) number("help id");
    d.controls.push_back(c);
  }

  // MENU:   <item> = "MENUITEM" (text "," id {["," ] option} | "SEPARATOR") | "POPUP" text {option} block
  // MENUEX: <item> = "MENUITEM" text ["," id ["," type ["," state]]] | "POPUP" text [... "," helpid] block
  void menuItems(std::vector<MenuItemTemplate>& items, bool ex) {
    // Consumes the BEGIN that the caller stopped at; the final take() consumes the matching END.
    take();  // BEGIN
    static const struct {
      const char* word;
      UINT flag;
    } options[] = {{"CHECKED", MF_CHECKED},
                   {"GRAYED", MF_GRAYED},
                   {"HELP", 0x4000},
                   {"INACTIVE", MF_DISABLED},
                   {"MENUBARBREAK", MF_MENUBARBREAK},
                   {"MENUBREAK", MF_MENUBREAK}};
    auto readOptions = [&](MenuItemTemplate& item) {
      // The commas between options may be left out; the loop ends once a pass accepts neither a
      // comma nor an option word.
      for (bool again = true; again;) {
        again = acceptPunct(",");
        for (const auto& o : options)
          if (acceptWord(o.word)) {
            item.options |= o.flag;
            again = true;
          }
      }
    };
    // MENUEX's numeric fields after the text: id, type (MFT_SEPARATOR 0x800), state (MFS_GRAYED 3,
    // MFS_CHECKED 8), and a pop-up's help id.
    auto readExFields = [&](MenuItemTemplate& item) {
      // Absent fields stay 0, so "MENUITEM "Open", 100" has type and state 0.
      long fields[4] = {0, 0, 0, 0};
      for (int i = 0; i < 4 && acceptPunct(","); ++i) fields[i] = number("menu item field");
      item.id = static_cast<int>(fields[0]);
      if (fields[1] & MF_SEPARATOR) item.separator = true;
      // Only the grayed, disabled and checked bits of the state are kept.
      item.options |= static_cast<UINT>(fields[2]) & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
    };
    while (!atEnd() && !isEndWord()) {
      MenuItemTemplate item;
      if (acceptWord("POPUP")) {
        item.popup = true;
        item.text = text();
        if (ex)
          readExFields(item);
        else
          readOptions(item);
        // A pop-up's block is read recursively into its own item list.
        menuItems(item.items, ex);
      } else if (acceptWord("MENUITEM")) {
        if (acceptWord("SEPARATOR")) {
          item.separator = true;
        } else {
          item.text = text();
          if (ex) {
            readExFields(item);
            // A MENUEX item with an empty text and id 0 is treated as a separator.
            if (item.text.empty() && item.id == 0) item.separator = true;
          } else {
            acceptPunct(",");
            item.id = static_cast<int>(number("menu item id"));
            readOptions(item);
          }
        }
      } else {
        problem(peek(), "unexpected '" + peek().text + "' in a menu");
        // The unexpected token is consumed so that the loop always moves forward.
        take();
        continue;
      }
      items.push_back(item);
    }
    take();
  }

  // <html> = name "HTML" {memory flag} file: the page is read from the file, beside the script.
  void html(const Token& nameTok) {
    HtmlTemplate h;
    resourceName(nameTok, h.id, h.name);
    h.language = m_lang;
    skipMemoryFlags();
    const Token at = peek();
    std::string file = text();
    std::string path = file;
    // A relative file name is taken from the folder of the script holding the statement, which may
    // be an included .rc file.
    if (!file.empty() && file[0] != '/' && at.file) {
      size_t slash = at.file->find_last_of('/');
      if (slash != std::string::npos) path = at.file->substr(0, slash + 1) + file;
    }
    std::string why;
    if (!slurp(path, h.text, why)) {
      problem(at, "HTML file " + file + ": " + why);
      // A page that cannot be read is reported and not added, so findHtml will not find it.
      return;
    }
    m_set.html.push_back(h);
  }

  void menu(const Token& nameTok, bool ex) {
    MenuTemplate m;
    resourceName(nameTok, m.id, m.name);
    m.language = m_lang;
    skipMemoryFlags();
    while (!atEnd() && !isBegin()) take();
    menuItems(m.items, ex);
    m_set.menus.push_back(m);
  }
};

}  // namespace

bool readResourceScript(const std::string& path, ResourceSet& set) {
  // Each call uses a new Script, so #defines do not carry over from one script to the next, while
  // the set keeps collecting results.
  Script s(set);
  return s.read(path);
}

// Languages of the dialogs first, then of the string table (ordered by language, then id), each
// listed once in the order first met; menus and HTML pages do not add any.
std::vector<LANGID> ResourceSet::languages() const {
  std::vector<LANGID> out;
  auto add = [&](LANGID l) {
    if (std::find(out.begin(), out.end(), l) == out.end()) out.push_back(l);
  };
  for (auto& d : dialogs) add(d.language);
  for (auto& s : strings) add(s.first.first);
  return out;
}

}  // namespace standin
