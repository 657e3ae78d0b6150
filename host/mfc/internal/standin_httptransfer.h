// One HTTP exchange of the stand-in's internet classes over libcurl: the request goes out, the
// head of the final answer is awaited (redirects followed on the way), and the body is taken
// from the network only as the caller reads it, so a long or endless answer holds no more
// memory than one read asks for.
#pragma once
#include "afxinet.h"
#include <chrono>
#include <functional>
#include <string>
#include <vector>

typedef void CURL;
typedef void CURLM;
struct curl_slist;

namespace standin {

class HttpTransfer {
 public:
  struct Request {
    std::string url;  // http://name:port/object
    std::string verb;
    std::vector<std::string> headers;
    std::string body;
    bool followRedirects = true;
    DWORD connectTimeoutMs = 60000;
  };

  explicit HttpTransfer(Request request);
  ~HttpTransfer();
  HttpTransfer(const HttpTransfer&) = delete;
  HttpTransfer& operator=(const HttpTransfer&) = delete;

  // Sends the request and waits, at most timeoutMs in all, for the head of the final answer.
  // 0, or the internet error that ended the exchange.
  DWORD start(DWORD timeoutMs);
  long status() const { return m_status; }
  // Appends up to `most` bytes of the body to out, ending after a line feed when toLineFeed;
  // nothing at the end of the body. The read waits at most timeoutMs in all; a failed read
  // ends the exchange, and every later read fails the same way.
  DWORD read(size_t most, bool toLineFeed, DWORD timeoutMs, std::string& out);

 private:
  using Clock = std::chrono::steady_clock;
  DWORD begin();
  void end();
  DWORD pump(const std::function<bool()>& ready, Clock::time_point deadline);
  static size_t onHeader(char* data, size_t size, size_t count, void* self);
  static size_t onBody(char* data, size_t size, size_t count, void* self);

  Request m_request;
  CURLM* m_multi = nullptr;
  CURL* m_easy = nullptr;
  curl_slist* m_headerList = nullptr;
  curl_slist* m_connectTo = nullptr;
  std::string m_noProxy;
  long m_status = 0;
  std::string m_location;
  bool m_headDone = false;
  bool m_done = false;
  int m_result = 0;    // curl's code when the transfer ended
  DWORD m_failed = 0;  // the error that ended the exchange for good
  std::string m_data;  // body bytes received and not yet read, from m_at
  size_t m_at = 0;
};

}  // namespace standin
