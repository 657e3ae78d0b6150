// The internet classes: the session keeps options and hands them to its requests; a request's
// exchange with the server is a standin::HttpTransfer. Errors become CInternetException.
#include "afxinet.h"
#include "standin_httptransfer.h"
#include "standin_internet.h"
#include "standin_win.h"
#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include "standin_cstring.h"

namespace {

// A host's mapping. mapWebHost keys it in lower case, and port 0 means the caller's port is kept.
struct Mapping {
  std::string address;
  int port;
};
std::map<std::string, Mapping>& mappings() {
  static std::map<std::string, Mapping> m;
  return m;
}

// Each byte is lowered through unsigned char, because tolower must not see negative values.
std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string utf8(const CString& s) {
  return standin::utf8(s);
}

// A verb number indexes the names table; a value outside the range gives "GET".
const char* verbName(int verb) {
  static const char* names[] = {"POST", "GET", "HEAD", "PUT", "LINK", "DELETE", "UNLINK"};
  return verb >= 0 && verb <= CHttpConnection::HTTP_VERB_MAX ? names[verb] : "GET";
}

}  // namespace

// The exception is thrown as a heap pointer carrying the caller's context, so whoever catches it
// must free it.
void AfxThrowInternetException(DWORD_PTR context, DWORD error) {
  auto* e = new CInternetException(error);
  e->m_dwContext = context;
  throw e;
}

namespace standin {

// A later mapping for the same name, in any letter case, replaces the earlier one.
void mapWebHost(const std::string& name, const std::string& address, int port) {
  mappings()[lower(name)] = Mapping{address, port};
}
void clearWebHostMaps() {
  mappings().clear();
}

// "srv=box:8080" maps srv to box on port 8080, and "srv=box" maps it with port 0. A missing '=',
// or an empty name or address, fails, and so do a port of 0 or "80x". Only the last colon starts
// the port.
bool parseWebHostMap(const std::string& spec, std::string& error) {
  size_t eq = spec.find('=');
  if (eq == std::string::npos || eq == 0 || eq + 1 == spec.size()) {
    error = "a web host map reads name=address:port";
    return false;
  }
  std::string address = spec.substr(eq + 1);
  int port = 0;
  size_t colon = address.rfind(':');
  if (colon != std::string::npos) {
    char* end = nullptr;
    long p = strtol(address.c_str() + colon + 1, &end, 10);
    if (*end || p <= 0 || p > 65535) {
      error = "the port of a web host map is a number from 1 to 65535";
      return false;
    }
    port = static_cast<int>(p);
    address.resize(colon);
  }
  mapWebHost(spec.substr(0, eq), address, port);
  return true;
}

// The mappings come out ordered by lower-case name, as the map keeps them.
std::vector<WebHostMapping> webHostMappings() {
  std::vector<WebHostMapping> out;
  for (const auto& [name, m] : mappings()) out.push_back(WebHostMapping{name, m.address, m.port});
  return out;
}

// Only the three timeouts are kept; any other option returns false, which SetOption and
// QueryOption pass on as FALSE.
bool InternetSettings::set(DWORD option, DWORD value) {
  switch (option) {
    case INTERNET_OPTION_CONNECT_TIMEOUT:
      connectTimeoutMs = value;
      return true;
    case INTERNET_OPTION_RECEIVE_TIMEOUT:
      receiveTimeoutMs = value;
      return true;
    case INTERNET_OPTION_SEND_TIMEOUT:
      sendTimeoutMs = value;
      return true;
    default:
      return false;
  }
}

bool InternetSettings::get(DWORD option, DWORD& value) const {
  switch (option) {
    case INTERNET_OPTION_CONNECT_TIMEOUT:
      value = connectTimeoutMs;
      return true;
    case INTERNET_OPTION_RECEIVE_TIMEOUT:
      value = receiveTimeoutMs;
      return true;
    case INTERNET_OPTION_SEND_TIMEOUT:
      value = sendTimeoutMs;
      return true;
    default:
      return false;
  }
}

// An unmapped name comes back unchanged. port is overwritten only when the mapping has a nonzero
// port.
std::string webHostAddress(const std::string& name, int& port) {
  auto it = mappings().find(lower(name));
  if (it == mappings().end()) return name;
  if (it->second.port) port = it->second.port;
  return it->second.address;
}

}  // namespace standin

// The help context is zeroed even when the buffer is unusable. Known codes get fixed text, and any
// other code becomes "Internet error N.". The text is cut to maxError-1 characters plus the
// terminator, so a maxError of 1 gives an empty string.
BOOL CInternetException::GetErrorMessage(LPTSTR error, UINT maxError, UINT* helpContext) const {
  if (helpContext) *helpContext = 0;
  if (!error || !maxError) return FALSE;
  static const std::map<DWORD, const char*> texts = {
      {ERROR_INTERNET_TIMEOUT, "The operation timed out."},
      {ERROR_INTERNET_NAME_NOT_RESOLVED, "The server name or address could not be resolved."},
      {ERROR_INTERNET_INCORRECT_HANDLE_STATE, "The operation is not valid in the request's state."},
      {ERROR_INTERNET_CANNOT_CONNECT, "A connection with the server could not be established."},
      {ERROR_INTERNET_CONNECTION_RESET, "The connection with the server was reset."},
      {ERROR_HTTP_INVALID_SERVER_RESPONSE, "The server returned an invalid or unrecognized response."},
      {ERROR_HTTP_REDIRECT_FAILED, "The server's redirection could not be followed."},
      {ERROR_INTERNET_SECURITY_CHANNEL_ERROR, "A secure connection with the server could not be made."},
  };
  auto it = texts.find(m_dwError);
  CString text = it != texts.end() ? CString(CStringA(it->second)) : CString();
  if (text.IsEmpty()) text.Format(_T("Internet error %lu."), static_cast<unsigned long>(m_dwError));
  int n = std::min(text.GetLength(), static_cast<int>(maxError) - 1);
  std::copy(text.GetString(), text.GetString() + n, error);
  error[n] = 0;
  return TRUE;
}

// --- session and connection ---------------------------------------------------------------------

CInternetSession::CInternetSession(LPCTSTR, DWORD_PTR context, DWORD, LPCTSTR, LPCTSTR, DWORD)
    : m_settings(std::make_shared<standin::InternetSettings>()), m_context(context) {}
CInternetSession::~CInternetSession() {
  Close();
}

// The session shares its settings with each connection it makes, but every request copies them
// when it is opened. A change therefore reaches requests opened later, not those already open.
BOOL CInternetSession::SetOption(DWORD option, DWORD value, DWORD) {
  return m_settings->set(option, value);
}

BOOL CInternetSession::QueryOption(DWORD option, DWORD& value) const {
  return m_settings->get(option, value);
}

// A null or empty server throws at once, with the session's context. Port 0 becomes the default
// HTTP port.
CHttpConnection* CInternetSession::GetHttpConnection(LPCTSTR server, INTERNET_PORT port, LPCTSTR, LPCTSTR) {
  if (!server || !*server) AfxThrowInternetException(m_context, ERROR_INTERNET_NAME_NOT_RESOLVED);
  return new CHttpConnection(m_settings, server, port ? port : INTERNET_PORT(INTERNET_DEFAULT_HTTP_PORT));
}

void CInternetSession::Close() {}

CInternetConnection::CInternetConnection(std::shared_ptr<standin::InternetSettings> settings, LPCTSTR server,
                                         INTERNET_PORT port)
    : m_settings(std::move(settings)), m_server(server), m_port(port) {}

CHttpConnection::~CHttpConnection() = default;

CHttpFile* CHttpConnection::OpenRequest(int verb, LPCTSTR objectName, LPCTSTR referer, DWORD_PTR context,
                                        LPCTSTR* acceptTypes, LPCTSTR version, DWORD flags) {
  return OpenRequest(CString(CStringA(verbName(verb))), objectName, referer, context, acceptTypes, version,
                     flags);
}

CHttpFile* CHttpConnection::OpenRequest(LPCTSTR verb, LPCTSTR objectName, LPCTSTR, DWORD_PTR context,
                                        LPCTSTR*, LPCTSTR, DWORD flags) {
  // A null verb becomes GET and a null object name becomes "/"; the referer, accept types and
  // version are ignored.
  if (!m_open) AfxThrowInternetException(context, ERROR_INTERNET_INCORRECT_HANDLE_STATE);
  return new CHttpFile(*m_settings, verb ? CString(verb) : CString(_T("GET")), m_server, m_port,
                       objectName ? CString(objectName) : CString(_T("/")), flags);
}

// --- request ---------------------------------------------------------------------------------------

CHttpFile::CHttpFile(const standin::InternetSettings& settings, const CString& verb, const CString& server,
                     INTERNET_PORT port, const CString& object, DWORD flags)
    : m_settings(std::make_unique<standin::InternetSettings>(settings)),
      m_verb(verb),
      m_server(server),
      m_object(object),
      m_port(port),
      m_flags(flags) {}

CHttpFile::~CHttpFile() = default;

BOOL CHttpFile::SetOption(DWORD option, DWORD value, DWORD) {
  return m_settings->set(option, value);
}

BOOL CHttpFile::QueryOption(DWORD option, DWORD& value) const {
  return m_settings->get(option, value);
}

// Headers can be added only before sending. Each call appends its text and a line feed; a negative
// length means the text ends at its zero.
BOOL CHttpFile::AddRequestHeaders(LPCTSTR headers, DWORD, int length) {
  if (!headers || m_sent) return FALSE;
  CString h = length < 0 ? CString(headers) : CString(headers, length);
  m_headers += utf8(h) + "\n";
  return TRUE;
}

BOOL CHttpFile::SendRequest(LPCTSTR headers, DWORD headersLength, LPVOID optional, DWORD optionalLength) {
  if (!m_open) AfxThrowInternetException(1, ERROR_INTERNET_INCORRECT_HANDLE_STATE);
  // A headersLength of 0 is taken as text that ends at its zero.
  if (headers) AddRequestHeaders(headers, HTTP_ADDREQ_FLAG_ADD, headersLength ? int(headersLength) : -1);
  standin::HttpTransfer::Request request;
  std::string object = utf8(m_object);
  // An object name of "index" becomes "/index".
  if (object.empty() || object[0] != '/') object = "/" + object;
  // Host names are compared without case; the mapped ones are kept in lower case.
  request.url = "http://" + lower(utf8(m_server)) + ":" + std::to_string(m_port) + object;
  request.verb = utf8(m_verb);
  // Splits the gathered headers at line feeds, trims trailing carriage returns and spaces, and
  // drops empty lines. Adding "A: 1\r\nB: 2" once therefore gives the two headers "A: 1" and "B:
  // 2".
  for (size_t at = 0; at < m_headers.size();) {
    size_t end = m_headers.find('\n', at);
    std::string line = m_headers.substr(at, end - at);
    at = end + 1;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (!line.empty()) request.headers.push_back(line);
  }
  if (optional && optionalLength) request.body.assign(static_cast<const char*>(optional), optionalLength);
  // Redirects are followed unless the request was opened with INTERNET_FLAG_NO_AUTO_REDIRECT.
  request.followRedirects = !(m_flags & INTERNET_FLAG_NO_AUTO_REDIRECT);
  request.connectTimeoutMs = m_settings->connectTimeoutMs;
  m_transfer = std::make_unique<standin::HttpTransfer>(std::move(request));
  m_sent = true;
  // m_sent is set before start, so headers are refused even after a failed send. A nonzero error
  // from start is thrown with context 1.
  if (DWORD error = m_transfer->start(m_settings->receiveTimeoutMs)) AfxThrowInternetException(1, error);
  return TRUE;
}

// Returns FALSE before sending and while the status is still 0.
BOOL CHttpFile::QueryInfoStatusCode(DWORD& statusCode) const {
  if (!m_sent || !m_transfer || !m_transfer->status()) return FALSE;
  statusCode = static_cast<DWORD>(m_transfer->status());
  return TRUE;
}

namespace {
// Up to `most` bytes of the request's body, ending after a line feed when toLineFeed; empty at
// its end.
std::string readBody(standin::HttpTransfer* transfer, bool usable, DWORD timeoutMs, size_t most,
                     bool toLineFeed) {
  if (!usable || !transfer) AfxThrowInternetException(1, ERROR_INTERNET_INCORRECT_HANDLE_STATE);
  std::string out;
  if (DWORD error = transfer->read(most, toLineFeed, timeoutMs, out)) AfxThrowInternetException(1, error);
  return out;
}
}  // namespace

// Returns the number of bytes copied, which is 0 at the end of the body. Errors are thrown rather
// than returned.
UINT CHttpFile::Read(void* buffer, UINT count) {
  std::string bytes =
      readBody(m_transfer.get(), m_sent && m_open, m_settings->receiveTimeoutMs, count, false);
  std::copy(bytes.begin(), bytes.end(), static_cast<char*>(buffer));
  return static_cast<UINT>(bytes.size());
}

// With max 5, each call reads at most 4 bytes, so a 10-byte line arrives as 4, 4 and then the rest
// up to its line feed. Returns null at the end of the body.
LPTSTR CHttpFile::ReadString(LPTSTR buffer, UINT max) {
  if (!buffer || max == 0) return nullptr;
  // The limit counts the body's bytes; a line is cut there, the rest comes with the next read.
  std::string bytes =
      readBody(m_transfer.get(), m_sent && m_open, m_settings->receiveTimeoutMs, max - 1, true);
  if (bytes.empty()) return nullptr;
  CString text(CStringA(bytes.c_str()));
  int n = std::min(text.GetLength(), static_cast<int>(max) - 1);
  std::copy(text.GetString(), text.GetString() + n, buffer);
  buffer[n] = 0;
  return buffer;
}

// Reads up to the next line feed with no limit, strips the "\n" and a "\r" before it, and converts
// from UTF-8. A "\r\n" line gives TRUE with an empty line; the end of the body gives FALSE.
BOOL CHttpFile::ReadString(CString& line) {
  std::string raw =
      readBody(m_transfer.get(), m_sent && m_open, m_settings->receiveTimeoutMs, std::string::npos, true);
  line.Empty();
  if (raw.empty()) return FALSE;
  if (raw.back() == '\n') raw.pop_back();
  if (!raw.empty() && raw.back() == '\r') raw.pop_back();
  line = standin::fromUtf8(raw);
  return TRUE;
}

// After Close, any read throws the incorrect-handle-state error, because m_open is false and the
// transfer is gone.
void CHttpFile::Close() {
  m_open = false;
  m_transfer.reset();
}
