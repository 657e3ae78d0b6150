// A small HTTP server on the loopback interface for the tests of the update check: it answers
// each path with the status and body it was given, 404 for any other path, and never answers
// a path marked silent (a host that accepts and then says nothing).
#pragma once
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LoopbackHttpServer {
 public:
  struct Response {
    int status = 200;
    std::string body;
    bool silent = false;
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
  // The request lines received so far ("GET /path HTTP/1.1").
  std::vector<std::string> requests() const;

 private:
  void run();
  void answer(int client);
  int m_listener = -1;
  int m_port = 0;
  std::atomic<bool> m_stop{false};
  mutable std::mutex m_mutex;
  std::map<std::string, Response> m_routes;
  std::string m_folder;
  std::vector<std::string> m_requests;
  std::vector<int> m_held;  // connections of silent paths, closed at the end
  std::thread m_thread;
};
