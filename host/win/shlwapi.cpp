// Path functions over POSIX paths: '/' separates folders, MAX_PATH bounds the buffers as on Windows.
#include "shlwapi.h"
#include "tchar.h"
#include "standin_win.h"
#include "standin_files.h"
#include <atomic>
#include <string>
#include <string_view>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>
#include "standin_hot.h"

namespace {
template <typename C>
std::basic_string<C> str(const C* s) {
  return s ? std::basic_string<C>(s) : std::basic_string<C>();
}

// Copies s with its terminator into dest, a MAX_PATH buffer. A string of MAX_PATH or more
// characters leaves no room for the terminator: dest is emptied and false is returned, so 259
// characters fit and 260 do not.
template <typename C>
bool store(C* dest, const std::basic_string<C>& s) {
  if (s.size() >= MAX_PATH) {
    dest[0] = 0;
    return false;
  }
  std::copy(s.begin(), s.end(), dest);
  dest[s.size()] = 0;
  return true;
}

// The path without empty and "." parts, each ".." taking away the part before it (a relative
// path keeps the ".." it cannot take away), written to out (room for path.size() + 2
// characters); returns its length. Fields resolve a relative path at every evaluation, so this
// works in the caller's buffer, with no allocation.
template <typename C>
STANDIN_HOT size_t canonicalInto(std::basic_string_view<C> path, C* out) {
  const bool absolute = !path.empty() && path[0] == C('/');
  size_t length = 0;
  if (absolute) out[length++] = C('/');
  const size_t first = length;  // where the first part starts
  size_t parts = 0;
  // Finds where the last written part starts by scanning back to the nearest '/' or to first.
  auto lastPartStart = [&]() {
    size_t at = length;
    while (at > first && out[at - 1] != C('/')) --at;
    return at;
  };
  for (size_t start = 0; start <= path.size();) {
    size_t end = path.find(C('/'), start);
    if (end == path.npos) end = path.size();
    std::basic_string_view<C> part = path.substr(start, end - start);
    start = end + 1;
    if (part.empty() || (part.size() == 1 && part[0] == C('.'))) continue;
    if (part.size() == 2 && part[0] == C('.') && part[1] == C('.')) {
      const size_t last = parts ? lastPartStart() : length;
      // "a/.." removes "a" and leaves nothing. In "../..", the first ".." was written as a part,
      // so the second is not allowed to take it away and is appended: "../..".
      if (parts && !(length - last == 2 && out[last] == C('.'))) {
        // The separator before the part goes too: "/a/b" then ".." leaves "/a". When the part
        // began at first, as in "/a", length falls back to first and leaves "/".
        length = last > first ? last - 1 : first;
        --parts;
        continue;
      }
      // Nothing lies above the root, so "/a/../.." gives "/".
      if (absolute) continue;
    }
    if (parts++) out[length++] = C('/');
    std::copy(part.begin(), part.end(), out + length);
    length += part.size();
  }
  // An empty input, or "./." and the like, gives ".".
  if (length == 0) out[length++] = C('.');
  out[length] = 0;
  return length;
}
template <typename C>
std::basic_string<C> canonical(const std::basic_string<C>& path) {
  // The two extra characters hold the "." written for an empty path and the terminator.
  std::basic_string<C> out(path.size() + 2, C(0));
  out.resize(canonicalInto(std::basic_string_view<C>(path), &out[0]));
  return out;
}

// Joins dir and file with one '/' and writes the canonical result to dest, a MAX_PATH buffer. For
// example, "/a/b" with "../c" gives "/a/c". Returns dest on success; on overflow dest is emptied
// and null is returned.
template <typename C>
STANDIN_HOT C* combine(C* dest, const C* dir, const C* file) {
  if (!dest) return nullptr;
  std::basic_string_view<C> d = dir ? dir : std::basic_string_view<C>(),
                            f = file ? file : std::basic_string_view<C>();
  // Joined on the stack when it fits, as it does for paths within MAX_PATH.
  C small[2 * MAX_PATH + 4];
  std::basic_string<C> large;
  C* joined = small;
  // Only paths too long for the stack buffers take the heap.
  if (d.size() + f.size() + 4 > sizeof small / sizeof small[0]) {
    large.resize(d.size() + f.size() + 4);
    joined = &large[0];
  }
  size_t n = 0;
  auto append = [&](std::basic_string_view<C> s) {
    std::copy(s.begin(), s.end(), joined + n);
    n += s.size();
  };
  // An absolute file replaces dir entirely.
  if ((!f.empty() && f[0] == C('/')) || d.empty()) {
    append(f);
  } else {
    append(d);
    if (!f.empty()) {
      if (d.back() != C('/')) joined[n++] = C('/');
      append(f);
    }
  }
  // Two empty or null inputs give an empty dest, and this counts as success.
  if (n == 0) {
    dest[0] = 0;
    return dest;
  }
  // The canonical form needs at most n + 2 characters. This stays within the buffer whenever
  // joined itself fit on the stack.
  C canonicalPath[sizeof small / sizeof small[0]];
  std::basic_string<C> longOut;
  C* out = canonicalPath;
  if (joined != small) {
    longOut.resize(n + 2);
    out = &longOut[0];
  }
  const size_t length = canonicalInto(std::basic_string_view<C>(joined, n), out);
  if (length >= MAX_PATH) {
    dest[0] = 0;
    return nullptr;
  }
  std::copy(out, out + length + 1, dest);
  return dest;
}

// "/a/b" becomes "/a", "/a" becomes "/", "a" becomes "" (TRUE), and "/a/b/" becomes "/a/b". A null
// path, an empty path or "/" gives FALSE and leaves the buffer unchanged.
template <typename C>
BOOL removeFileSpec(C* path) {
  if (!path || !path[0]) return FALSE;
  std::basic_string_view<C> view(path);
  size_t n = view.size(), slash = view.rfind(C('/'));
  if (slash == view.npos) {
    path[0] = 0;
    return TRUE;
  }
  if (slash == 0) {
    if (n == 1) return FALSE;
    path[1] = 0;
    return TRUE;
  }
  path[slash] = 0;
  return TRUE;
}

// Returns a pointer into path, just after its last '/' that is followed by a character: "/a/b"
// gives "b", "/a/b/" gives "b/", and "/" gives "/".
template <typename C>
C* findFileName(const C* path) {
  if (!path) return nullptr;
  const C* last = path;
  for (const C* p = path; *p; ++p)
    if (*p == C('/') && p[1]) last = p + 1;
  return const_cast<C*>(last);
}

// Returns a pointer to the last '.' after the last '/' or space, or else to the terminator. For
// example, "a.tar.gz" gives ".gz", "d.x/f" gives "", and "a.b c" gives "".
template <typename C>
C* findExtension(const C* path) {
  if (!path) return nullptr;
  const C* dot = nullptr;
  const C* p = path;
  for (; *p; ++p) {
    if (*p == C('/') || *p == C(' '))
      dot = nullptr;
    else if (*p == C('.'))
      dot = p;
  }
  return const_cast<C*>(dot ? dot : p);
}

// The count of status queries made through statusOf, shared by all threads.
std::atomic<long> g_fileStatusQueries{0};

// A null or empty path is false without any query. Otherwise the path must exist, and when wantDir
// is set it must also be a directory.
template <typename C>
bool exists(const C* path, bool wantDir) {
  if (!path || !path[0]) return false;
  struct stat st;
  if (!standin::queryFileStatus(path, st)) return false;
  return wantDir ? S_ISDIR(st.st_mode) : true;
}

// Returns a pointer to the terminator after the slash. A path that already ends in '/' is left as
// it is. An empty path becomes "/". When the slash and terminator would not fit within MAX_PATH,
// null is returned and the path is left unchanged.
template <typename C>
C* addSlash(C* path) {
  if (!path) return nullptr;
  size_t n = std::char_traits<C>::length(path);
  if (n > 0 && path[n - 1] == C('/')) return path + n;
  if (n + 1 >= MAX_PATH) return nullptr;
  path[n] = C('/');
  path[n + 1] = 0;
  return path + n + 1;
}

// An absolute path with no empty, "." or ".." part is already its own canonical form.
template <typename C>
bool isCanonicalAbsolute(std::basic_string_view<C> p) {
  if (p.empty() || p[0] != C('/')) return false;
  if (p.size() == 1) return true;
  for (size_t start = 1;;) {
    size_t end = p.find(C('/'), start);
    if (end == p.npos) end = p.size();
    size_t len = end - start;
    if (len == 0 || (p[start] == C('.') && (len == 1 || (len == 2 && p[start + 1] == C('.'))))) return false;
    if (end == p.size()) return true;
    start = end + 1;
  }
}

// A relative path is put under the working directory, then made canonical. For a null rel or a
// failed getcwd, null is returned.
template <typename C>
STANDIN_HOT C* fullPath(C* abs, const C* rel, size_t maxLength) {
  if (!rel) return nullptr;
  std::basic_string_view<C> view(rel);
  std::basic_string<C> r;
  // Status queries ask for the full name of an absolute path every time: keep that cheap.
  if (!isCanonicalAbsolute(view)) {
    r = str(rel);
    if (r.empty() || r[0] != C('/')) {
      char cwd[4096];
      if (!getcwd(cwd, sizeof cwd)) return nullptr;
      std::string c(cwd);
      std::basic_string<C> base(c.begin(), c.end());
      if constexpr (sizeof(C) != 1) base = standin::widen(c);
      r = base + C('/') + r;
    }
    r = canonical(r);
    view = r;
  }
  // With no buffer, one of exactly the needed size is allocated with malloc, and the caller
  // releases it with free.
  if (!abs) {
    abs = static_cast<C*>(malloc((view.size() + 1) * sizeof(C)));
    maxLength = view.size() + 1;
  }
  // maxLength counts the terminator, so "/a" needs 3.
  if (view.size() + 1 > maxLength) return nullptr;
  std::copy(view.begin(), view.end(), abs);
  abs[view.size()] = 0;
  return abs;
}
template <typename C>
std::vector<std::basic_string<C>> components(const std::basic_string<C>& canonicalPath) {
  std::vector<std::basic_string<C>> parts;
  size_t start = 1;
  while (start < canonicalPath.size()) {
    size_t slash = canonicalPath.find(C('/'), start);
    if (slash == canonicalPath.npos) slash = canonicalPath.size();
    parts.push_back(canonicalPath.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

// For example, from the file "/a/b/f.txt" to "/a/c/d": from is reduced to {a, b}, to is {a, c, d},
// and they have 1 part in common. One ".." plus "/c/d" gives "../c/d". From the folder "/a" to
// "/a/x", the result is "./x".
template <typename C>
BOOL relativePathTo(C* dest, const C* from, DWORD attrFrom, const C* to, DWORD attrTo) {
  if (!dest) return FALSE;
  dest[0] = 0;
  if (!from || !to || from[0] != C('/') || to[0] != C('/')) return FALSE;
  auto fromParts = components(canonical(std::basic_string<C>(from)));
  auto toParts = components(canonical(std::basic_string<C>(to)));
  if (!(attrFrom & FILE_ATTRIBUTE_DIRECTORY) && !fromParts.empty()) fromParts.pop_back();
  (void)attrTo;
  size_t common = 0;
  while (common < fromParts.size() && common < toParts.size() && fromParts[common] == toParts[common])
    ++common;
  std::basic_string<C> r;
  // When from lies wholly within the common prefix, the result starts at "."; equal folders give
  // just ".".
  if (common == fromParts.size()) r.push_back(C('.'));
  for (size_t i = common; i < fromParts.size(); ++i) {
    if (!r.empty()) r.push_back(C('/'));
    r += std::basic_string<C>(2, C('.'));
  }
  for (size_t i = common; i < toParts.size(); ++i) {
    r.push_back(C('/'));
    r += toParts[i];
  }
  return store(dest, r);
}
}  // namespace

BOOL PathRelativePathToW(LPWSTR path, LPCWSTR from, DWORD attrFrom, LPCWSTR to, DWORD attrTo) {
  return relativePathTo(path, from, attrFrom, to, attrTo);
}
BOOL PathRelativePathToA(LPSTR path, LPCSTR from, DWORD attrFrom, LPCSTR to, DWORD attrTo) {
  return relativePathTo(path, from, attrFrom, to, attrTo);
}

LPWSTR PathCombineW(LPWSTR d, LPCWSTR dir, LPCWSTR f) {
  return combine(d, dir, f);
}
LPSTR PathCombineA(LPSTR d, LPCSTR dir, LPCSTR f) {
  return combine(d, dir, f);
}
BOOL PathRemoveFileSpecW(LPWSTR p) {
  return removeFileSpec(p);
}
BOOL PathRemoveFileSpecA(LPSTR p) {
  return removeFileSpec(p);
}
BOOL PathFileExistsW(LPCWSTR p) {
  return exists(p, false);
}
BOOL PathFileExistsA(LPCSTR p) {
  return exists(p, false);
}
BOOL PathIsDirectoryW(LPCWSTR p) {
  return exists(p, true);
}
BOOL PathIsDirectoryA(LPCSTR p) {
  return exists(p, true);
}
STANDIN_HOT BOOL PathIsRelativeW(LPCWSTR p) {
  return !(p && p[0] == L'/');
}
BOOL PathIsRelativeA(LPCSTR p) {
  return !(p && p[0] == '/');
}
LPWSTR PathFindFileNameW(LPCWSTR p) {
  return findFileName(p);
}
LPSTR PathFindFileNameA(LPCSTR p) {
  return findFileName(p);
}
LPWSTR PathFindExtensionW(LPCWSTR p) {
  return findExtension(p);
}
LPSTR PathFindExtensionA(LPCSTR p) {
  return findExtension(p);
}
void PathRemoveExtensionW(LPWSTR p) {
  // Cuts the path at the start of its extension, or leaves it whole when there is none.
  if (p) *findExtension(p) = 0;
}
void PathRemoveExtensionA(LPSTR p) {
  if (p) *findExtension(p) = 0;
}
BOOL PathRenameExtensionW(LPWSTR p, LPCWSTR e) {
  if (!p || !e) return FALSE;
  // e is appended as given, dot included; overflow empties p.
  std::wstring s = std::wstring(p, findExtension(p)) + e;
  return store(p, s);
}
BOOL PathRenameExtensionA(LPSTR p, LPCSTR e) {
  if (!p || !e) return FALSE;
  std::string s = std::string(p, findExtension(p)) + e;
  return store(p, s);
}
BOOL PathAppendW(LPWSTR p, LPCWSTR m) {
  if (!p || !m) return FALSE;
  while (*m == L'/') ++m;
  // p is both the destination and the folder, so the folder is copied out before combine
  // overwrites it.
  return combine(p, std::wstring(p).c_str(), m) != nullptr;
}
BOOL PathAppendA(LPSTR p, LPCSTR m) {
  if (!p || !m) return FALSE;
  while (*m == '/') ++m;
  return combine(p, std::string(p).c_str(), m) != nullptr;
}
LPWSTR PathAddBackslashW(LPWSTR p) {
  return addSlash(p);
}
LPSTR PathAddBackslashA(LPSTR p) {
  return addSlash(p);
}
void PathStripPathW(LPWSTR p) {
  if (p) {
    // The name points into p, so it is copied out before store writes over the same buffer.
    std::wstring f = findFileName(p);
    store(p, f);
  }
}
void PathStripPathA(LPSTR p) {
  if (p) {
    std::string f = findFileName(p);
    store(p, f);
  }
}
BOOL PathCanonicalizeW(LPWSTR d, LPCWSTR s) {
  // A null argument gives FALSE. A result that does not fit MAX_PATH empties d.
  return d && s && store(d, canonical(std::wstring(s)));
}
BOOL PathCanonicalizeA(LPSTR d, LPCSTR s) {
  return d && s && store(d, canonical(std::string(s)));
}
STANDIN_HOT wchar_t* _wfullpath(wchar_t* a, const wchar_t* r, size_t m) {
  return fullPath(a, r, m);
}
char* _fullpath(char* a, const char* r, size_t m) {
  return fullPath(a, r, m);
}

namespace {
template <typename C>
STANDIN_HOT bool statusOf(const C* path, struct stat& status) {
  // Every query is counted, including those that fail.
  standin::countFileStatusQuery();
  return ::stat(standin::NativePath(path).c_str(), &status) == 0;
}
}  // namespace

STANDIN_HOT bool standin::queryFileStatus(const wchar_t* path, struct stat& status) {
  return statusOf(path, status);
}
STANDIN_HOT bool standin::queryFileStatus(const char* path, struct stat& status) {
  return statusOf(path, status);
}

STANDIN_HOT void standin::countFileStatusQuery() {
  // Relaxed ordering is enough because the counter orders no other data.
  g_fileStatusQueries.fetch_add(1, std::memory_order_relaxed);
}

long standin::fileStatusQueries() {
  return g_fileStatusQueries.load();
}
