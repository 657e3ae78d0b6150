// A small HTTP server on the loopback interface for the tests of the update check: it answers
// each path with the status and body it was given, 404 for any other path. An answer can also
// misbehave as hostile or broken servers do: never answer (silent), redirect, send a body of any
// length or without end, or drip its bytes one at a time.
#pragma once
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class LoopbackHttpServer {
 public:
  static constexpr uint64_t kEndless = UINT64_MAX;
  struct Response {
    Response(int status = 200, std::string body = std::string(), bool silent = false,
             std::string location = std::string(), uint64_t length = 0, int dripMs = 0, bool dripHead = false)
        : status(status),
          body(std::move(body)),
          silent(silent),
          location(std::move(location)),
          length(length),
          dripMs(dripMs),
          dripHead(dripHead) {}
    int status;
    std::string body;
    bool silent;           // accepts the request and never answers
    std::string location;  // sent as the Location header (a redirect)
    // 0: the body once; else the body repeated up to this many bytes, or without end (kEndless:
    // no length is announced, and the body runs until the client leaves).
    uint64_t length;
    int dripMs;     // the body's bytes go one at a time, this many milliseconds apart
    bool dripHead;  // the head drips too
  };

  // Listens on 127.0.0.1 at a port the system picks.
  LoopbackHttpServer();
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  int port() const { return m_port; }
  void serve(const std::string& path, const Response& response);
  // Paths are also looked up as files under the folder (for the end-to-end scripts).
  void serveFolder(const std::string& folder);
  // The request lines received so far ("GET /path HTTP/1.1"); a client that starts a TLS
  // handshake on this plain server is noted as "TLS" and sent away.
  std::vector<std::string> requests() const;
  // The bytes of all answers that the clients took, heads included.
  uint64_t bytesSent() const { return m_sent; }

 private:
  void run();
  void answer(int client);
  bool send(int client, const std::string& data, int dripMs);
  int m_listener = -1;
  int m_port = 0;
  std::atomic<bool> m_stop{false};
  std::atomic<uint64_t> m_sent{0};
  mutable std::mutex m_mutex;
  std::map<std::string, Response> m_routes;
  std::string m_folder;
  std::vector<std::string> m_requests;
  std::vector<int> m_held;  // connections of silent paths, closed at the end
  std::thread m_thread;
};
