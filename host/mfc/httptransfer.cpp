// An HTTP exchange over libcurl's multi interface: curl runs only while a call waits for the
// head or for body bytes, so the body is read from the network as the caller asks for it.
// Redirects are followed here, as the platform's internet classes follow them.
#include "standin_httptransfer.h"
#include "standin_internet.h"
#include <curl/curl.h>
#include <algorithm>
#include <cstring>
#include <mutex>
#include <strings.h>

namespace standin {
namespace {

// Redirects followed for one request before it fails, as the platform's default.
const int kMaxRedirects = 5;
// The longest curl waits for its sockets in one go, so that a deadline is looked at often.
const int kPollSliceMs = 100;

void initCurl() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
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
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
      return ERROR_INTERNET_SECURITY_CHANNEL_ERROR;
    default:
      return ERROR_HTTP_INVALID_SERVER_RESPONSE;
  }
}

bool isRedirect(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The redirect's target, resolved against the address that answered; false when it is no
// address, or one of a scheme other than http and https.
bool redirectTarget(const std::string& base, const std::string& location, std::string& target) {
  CURLU* url = curl_url();
  char* scheme = nullptr;
  char* full = nullptr;
  bool ok = url && curl_url_set(url, CURLUPART_URL, base.c_str(), 0) == CURLUE_OK &&
            curl_url_set(url, CURLUPART_URL, location.c_str(), 0) == CURLUE_OK &&
            curl_url_get(url, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            (strcasecmp(scheme, "http") == 0 || strcasecmp(scheme, "https") == 0) &&
            curl_url_get(url, CURLUPART_URL, &full, 0) == CURLUE_OK;
  if (ok) target = full;
  curl_free(scheme);
  curl_free(full);
  curl_url_cleanup(url);
  return ok;
}

std::string trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ' || s.back() == '\t'))
    s.pop_back();
  size_t first = s.find_first_not_of(" \t");
  return first == std::string::npos ? std::string() : s.substr(first);
}

}  // namespace

HttpTransfer::HttpTransfer(Request request) : m_request(std::move(request)) {
  initCurl();
  // Mapped names (the tests' server) are reached at their mapped address, redirects to them
  // included, and directly, whatever proxy the environment names.
  for (const WebHostMapping& m : webHostMappings()) {
    std::string rule = m.name + "::" + m.address + ":" + (m.port ? std::to_string(m.port) : std::string());
    m_connectTo = curl_slist_append(m_connectTo, rule.c_str());
    m_noProxy += (m_noProxy.empty() ? "" : ",") + m.name;
  }
  for (const std::string& h : m_request.headers) m_headerList = curl_slist_append(m_headerList, h.c_str());
}

HttpTransfer::~HttpTransfer() {
  end();
  curl_slist_free_all(m_headerList);
  curl_slist_free_all(m_connectTo);
}

DWORD HttpTransfer::begin() {
  m_multi = curl_multi_init();
  m_easy = curl_easy_init();
  if (!m_multi || !m_easy) return ERROR_INTERNET_CANNOT_CONNECT;
  m_status = 0;
  m_location.clear();
  m_headDone = m_done = false;
  m_result = CURLE_OK;
  m_data.clear();
  m_at = 0;
  CURL* c = m_easy;
  curl_easy_setopt(c, CURLOPT_URL, m_request.url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  // A proxy tunnel's own answer is not the server's head.
  curl_easy_setopt(c, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
  curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, m_request.verb.c_str());
  if (m_request.verb == "HEAD") curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
  if (!m_request.body.empty()) {
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, m_request.body.data());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(m_request.body.size()));
  }
  if (m_headerList) curl_easy_setopt(c, CURLOPT_HTTPHEADER, m_headerList);
  if (m_connectTo) curl_easy_setopt(c, CURLOPT_CONNECT_TO, m_connectTo);
  if (!m_noProxy.empty()) curl_easy_setopt(c, CURLOPT_NOPROXY, m_noProxy.c_str());
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(m_request.connectTimeoutMs));
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, onHeader);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, this);
  if (curl_multi_add_handle(m_multi, c) != CURLM_OK) return ERROR_INTERNET_CANNOT_CONNECT;
  return 0;
}

// Leaves the exchange: the connection is closed, whatever the server still had to send.
void HttpTransfer::end() {
  if (m_multi && m_easy) curl_multi_remove_handle(m_multi, m_easy);
  if (m_easy) curl_easy_cleanup(m_easy);
  if (m_multi) curl_multi_cleanup(m_multi);
  m_easy = nullptr;
  m_multi = nullptr;
}

size_t HttpTransfer::onHeader(char* data, size_t size, size_t count, void* self) {
  auto* t = static_cast<HttpTransfer*>(self);
  std::string line(data, size * count);
  // Each answer's head starts with its status line: an interim (1xx) or redirect head is
  // followed by another.
  if (line.compare(0, 5, "HTTP/") == 0) {
    size_t space = line.find(' ');
    t->m_status = space == std::string::npos ? 0 : strtol(line.c_str() + space + 1, nullptr, 10);
    t->m_location.clear();
    t->m_headDone = false;
  } else if (trimmed(line).empty()) {
    if (t->m_status >= 200) t->m_headDone = true;
  } else if (strncasecmp(line.c_str(), "location:", 9) == 0) {
    t->m_location = trimmed(line.substr(9));
  }
  return size * count;
}

size_t HttpTransfer::onBody(char* data, size_t size, size_t count, void* self) {
  static_cast<HttpTransfer*>(self)->m_data.append(data, size * count);
  return size * count;
}

// Runs curl until ready() holds, the transfer ends, or the deadline passes. Curl runs only
// here, so what it takes from the network between two reads is what one round delivers.
DWORD HttpTransfer::pump(const std::function<bool()>& ready, Clock::time_point deadline) {
  for (;;) {
    if (ready() || m_done) return 0;
    if (m_at) {
      m_data.erase(0, m_at);
      m_at = 0;
    }
    int running = 0;
    curl_multi_perform(m_multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(m_multi, &left))
      if (msg->msg == CURLMSG_DONE) {
        m_done = true;
        m_result = msg->data.result;
      }
    if (ready() || m_done) return 0;
    auto now = Clock::now();
    if (now >= deadline) return ERROR_INTERNET_TIMEOUT;
    auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count() + 1;
    curl_multi_poll(m_multi, nullptr, 0, static_cast<int>(std::min<long long>(wait, kPollSliceMs)), nullptr);
  }
}

DWORD HttpTransfer::start(DWORD timeoutMs) {
  Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (int redirects = 0;; ++redirects) {
    end();
    DWORD error = begin();
    if (!error) error = pump([this] { return m_headDone; }, deadline);
    if (!error && !m_headDone)
      error = m_result != CURLE_OK ? internetError(static_cast<CURLcode>(m_result))
                                   : ERROR_HTTP_INVALID_SERVER_RESPONSE;
    if (error) {
      end();
      return m_failed = error;
    }
    if (!m_request.followRedirects || !isRedirect(m_status) || m_location.empty()) return 0;
    std::string target;
    if (redirects == kMaxRedirects || !redirectTarget(m_request.url, m_location, target)) {
      end();
      return m_failed = ERROR_HTTP_REDIRECT_FAILED;
    }
    m_request.url = target;
    // "See other": the target is fetched, whatever the first request was.
    if (m_status == 303 && m_request.verb != "HEAD") {
      m_request.verb = "GET";
      m_request.body.clear();
    }
  }
}

DWORD HttpTransfer::read(size_t most, bool toLineFeed, DWORD timeoutMs, std::string& out) {
  if (m_failed) return m_failed;
  if (!m_easy) return ERROR_INTERNET_INCORRECT_HANDLE_STATE;
  size_t take = 0;
  auto ready = [&] {
    size_t available = m_data.size() - m_at;
    if (toLineFeed) {
      const void* lf = memchr(m_data.data() + m_at, '\n', std::min(available, most));
      if (lf) {
        take = static_cast<const char*>(lf) - (m_data.data() + m_at) + 1;
        return true;
      }
    }
    take = std::min(available, most);
    return available >= most;
  };
  DWORD error = pump(ready, Clock::now() + std::chrono::milliseconds(timeoutMs));
  // What arrived before the transfer ended is read first; its failure comes with the next read.
  if (!error && !ready() && take == 0 && m_result != CURLE_OK)
    error = internetError(static_cast<CURLcode>(m_result));
  if (error) {
    end();
    return m_failed = error;
  }
  out.append(m_data, m_at, take);
  m_at += take;
  return 0;
}

}  // namespace standin
