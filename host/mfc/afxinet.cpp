// The internet classes over libcurl: a request is sent whole when SendRequest is called and its
// response kept for reading. Curl's failures become the internet error codes MFC reports.
#include "afxinet.h"
#include "standin_internet.h"
#include "standin_win.h"
#include <curl/curl.h>
#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include "standin_cstring.h"

namespace {

struct Mapping {
  std::string address;
  int port;
};
std::map<std::string, Mapping>& mappings() {
  static std::map<std::string, Mapping> m;
  return m;
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string utf8(const CString& s) {
  return standin::utf8(s);
}

void initCurl() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t collect(char* data, size_t size, size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

DWORD internetError(CURLcode code) {
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
      return ERROR_INTERNET_TIMEOUT;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return ERROR_INTERNET_NAME_NOT_RESOLVED;
    case CURLE_COULDNT_CONNECT:
      return ERROR_INTERNET_CANNOT_CONNECT;
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
      return ERROR_INTERNET_CONNECTION_RESET;
    default:
      return ERROR_HTTP_INVALID_SERVER_RESPONSE;
  }
}

[[noreturn]] void throwInternet(DWORD error) {
  throw new CInternetException(error);
}

const char* verbName(int verb) {
  static const char* names[] = {"POST", "GET", "HEAD", "PUT", "LINK", "DELETE", "UNLINK"};
  return verb >= 0 && verb <= CHttpConnection::HTTP_VERB_MAX ? names[verb] : "GET";
}

}  // namespace

namespace standin {

void mapWebHost(const std::string& name, const std::string& address, int port) {
  mappings()[lower(name)] = Mapping{address, port};
}
void clearWebHostMaps() {
  mappings().clear();
}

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

std::string webHostAddress(const std::string& name, int& port) {
  auto it = mappings().find(lower(name));
  if (it == mappings().end()) return name;
  if (it->second.port) port = it->second.port;
  return it->second.address;
}

}  // namespace standin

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
    : m_settings(std::make_shared<standin::InternetSettings>()), m_context(context) {
  initCurl();
}
CInternetSession::~CInternetSession() {
  Close();
}

BOOL CInternetSession::SetOption(DWORD option, DWORD value, DWORD) {
  switch (option) {
    case INTERNET_OPTION_CONNECT_TIMEOUT:
      m_settings->connectTimeoutMs = value;
      return TRUE;
    case INTERNET_OPTION_RECEIVE_TIMEOUT:
      m_settings->receiveTimeoutMs = value;
      return TRUE;
    case INTERNET_OPTION_SEND_TIMEOUT:
      m_settings->sendTimeoutMs = value;
      return TRUE;
    default:
      return FALSE;
  }
}

BOOL CInternetSession::QueryOption(DWORD option, DWORD& value) const {
  switch (option) {
    case INTERNET_OPTION_CONNECT_TIMEOUT:
      value = m_settings->connectTimeoutMs;
      return TRUE;
    case INTERNET_OPTION_RECEIVE_TIMEOUT:
      value = m_settings->receiveTimeoutMs;
      return TRUE;
    case INTERNET_OPTION_SEND_TIMEOUT:
      value = m_settings->sendTimeoutMs;
      return TRUE;
    default:
      return FALSE;
  }
}

CHttpConnection* CInternetSession::GetHttpConnection(LPCTSTR server, INTERNET_PORT port, LPCTSTR, LPCTSTR) {
  if (!server || !*server) throwInternet(ERROR_INTERNET_NAME_NOT_RESOLVED);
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

CHttpFile* CHttpConnection::OpenRequest(LPCTSTR verb, LPCTSTR objectName, LPCTSTR, DWORD_PTR, LPCTSTR*,
                                        LPCTSTR, DWORD) {
  if (!m_open) throwInternet(ERROR_INTERNET_INCORRECT_HANDLE_STATE);
  return new CHttpFile(m_settings, verb ? CString(verb) : CString(_T("GET")), m_server, m_port,
                       objectName ? CString(objectName) : CString(_T("/")));
}

// --- request ---------------------------------------------------------------------------------------

CHttpFile::CHttpFile(std::shared_ptr<standin::InternetSettings> settings, const CString& verb,
                     const CString& server, INTERNET_PORT port, const CString& object)
    : m_settings(std::move(settings)), m_verb(verb), m_server(server), m_object(object), m_port(port) {}

CHttpFile::~CHttpFile() = default;

BOOL CHttpFile::AddRequestHeaders(LPCTSTR headers, DWORD, int length) {
  if (!headers || m_sent) return FALSE;
  CString h = length < 0 ? CString(headers) : CString(headers, length);
  m_headers += utf8(h) + "\n";
  return TRUE;
}

BOOL CHttpFile::SendRequest(LPCTSTR headers, DWORD headersLength, LPVOID optional, DWORD optionalLength) {
  if (!m_open) throwInternet(ERROR_INTERNET_INCORRECT_HANDLE_STATE);
  if (headers) AddRequestHeaders(headers, HTTP_ADDREQ_FLAG_ADD, headersLength ? int(headersLength) : -1);
  int port = m_port;
  std::string host = standin::webHostAddress(utf8(m_server), port);
  std::string object = utf8(m_object);
  if (object.empty() || object[0] != '/') object = "/" + object;
  std::string url = "http://" + host + ":" + std::to_string(port) + object;

  CURL* curl = curl_easy_init();
  if (!curl) throwInternet(ERROR_INTERNET_CANNOT_CONNECT);
  curl_slist* list = nullptr;
  for (size_t at = 0; at < m_headers.size();) {
    size_t end = m_headers.find('\n', at);
    std::string line = m_headers.substr(at, end - at);
    at = end + 1;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (!line.empty()) list = curl_slist_append(list, line.c_str());
  }
  std::string verb = utf8(m_verb);
  std::string body;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, verb.c_str());
  if (verb == "HEAD") curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
  if (optional && optionalLength) {
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, optional);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(optionalLength));
  }
  if (list) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
  // A mapped (test) server is reached directly, whatever proxy the environment names.
  if (host != utf8(m_server)) curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(m_settings->connectTimeoutMs));
  // The receive timeout is the longest silence: no byte for that long (whole seconds) ends it.
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME,
                   static_cast<long>((m_settings->receiveTimeoutMs + 999) / 1000));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  CURLcode rc = curl_easy_perform(curl);
  long status = 0;
  if (rc == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_slist_free_all(list);
  curl_easy_cleanup(curl);
  if (rc != CURLE_OK) throwInternet(internetError(rc));
  m_status = static_cast<DWORD>(status);
  m_body = std::move(body);
  m_read = 0;
  m_sent = true;
  return TRUE;
}

BOOL CHttpFile::QueryInfoStatusCode(DWORD& statusCode) const {
  if (!m_sent) return FALSE;
  statusCode = m_status;
  return TRUE;
}

UINT CHttpFile::Read(void* buffer, UINT count) {
  if (!m_sent || !m_open) throwInternet(ERROR_INTERNET_INCORRECT_HANDLE_STATE);
  size_t n = std::min<size_t>(count, m_body.size() - m_read);
  std::copy(m_body.data() + m_read, m_body.data() + m_read + n, static_cast<char*>(buffer));
  m_read += n;
  return static_cast<UINT>(n);
}

LPTSTR CHttpFile::ReadString(LPTSTR buffer, UINT max) {
  if (!m_sent || !m_open) throwInternet(ERROR_INTERNET_INCORRECT_HANDLE_STATE);
  if (!buffer || max == 0 || m_read >= m_body.size()) return nullptr;
  // The limit counts the body's bytes; a line is cut there, the rest comes with the next read.
  size_t end = m_read;
  while (end < m_body.size() && end - m_read < max - 1 && m_body[end] != '\n') ++end;
  if (end < m_body.size() && end - m_read < max - 1 && m_body[end] == '\n') ++end;
  CString text(CStringA(m_body.substr(m_read, end - m_read).c_str()));
  m_read = end;
  int n = std::min(text.GetLength(), static_cast<int>(max) - 1);
  std::copy(text.GetString(), text.GetString() + n, buffer);
  buffer[n] = 0;
  return buffer;
}

BOOL CHttpFile::ReadString(CString& line) {
  if (!m_sent || !m_open) throwInternet(ERROR_INTERNET_INCORRECT_HANDLE_STATE);
  line.Empty();
  if (m_read >= m_body.size()) return FALSE;
  size_t end = m_body.find('\n', m_read);
  std::string raw = m_body.substr(m_read, end == std::string::npos ? std::string::npos : end - m_read);
  m_read = end == std::string::npos ? m_body.size() : end + 1;
  if (!raw.empty() && raw.back() == '\r') raw.pop_back();
  line = standin::fromUtf8(raw);
  return TRUE;
}

void CHttpFile::Close() {
  m_open = false;
}
