// The tests' loopback HTTP server: one connection at a time, one request per connection.
#include "LoopbackHttpServer.h"
#include <arpa/inet.h>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <sstream>
#include <sys/socket.h>
#include <unistd.h>

namespace {
const char* reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    default:
      return "Status";
  }
}

void sendAll(int socket, const std::string& data) {
  size_t sent = 0;
  while (sent < data.size()) {
    ssize_t n = ::send(socket, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<size_t>(n);
  }
}
}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
  m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
  int yes = 1;
  setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  ::bind(m_listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  ::listen(m_listener, 8);
  socklen_t len = sizeof addr;
  ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&addr), &len);
  m_port = ntohs(addr.sin_port);
  m_thread = std::thread([this] { run(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  m_stop = true;
  m_thread.join();
  ::close(m_listener);
  for (int held : m_held) ::close(held);
}

void LoopbackHttpServer::serve(const std::string& path, const Response& response) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_routes[path] = response;
}

void LoopbackHttpServer::serveFolder(const std::string& folder) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_folder = folder;
}

std::vector<std::string> LoopbackHttpServer::requests() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_requests;
}

void LoopbackHttpServer::run() {
  while (!m_stop) {
    pollfd p{m_listener, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    int client = ::accept(m_listener, nullptr, nullptr);
    if (client >= 0) answer(client);
  }
}

void LoopbackHttpServer::answer(int client) {
  std::string request;
  char buffer[4096];
  while (request.find("\r\n\r\n") == std::string::npos) {
    pollfd p{client, POLLIN, 0};
    if (::poll(&p, 1, 2000) <= 0) break;
    ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    request.append(buffer, static_cast<size_t>(n));
  }
  std::string line = request.substr(0, request.find("\r\n"));
  std::istringstream words(line);
  std::string verb, path;
  words >> verb >> path;
  Response response{404, "Not Found\n", false};
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_requests.push_back(line);
    auto it = m_routes.find(path);
    if (it != m_routes.end()) {
      response = it->second;
    } else if (!m_folder.empty() && path.find("..") == std::string::npos) {
      std::ifstream file(m_folder + path, std::ios::binary);
      if (file) {
        std::ostringstream body;
        body << file.rdbuf();
        response = Response{200, body.str(), false};
      }
    }
    if (response.silent) {
      m_held.push_back(client);
      return;
    }
  }
  std::ostringstream out;
  out << "HTTP/1.1 " << response.status << " " << reason(response.status) << "\r\n"
      << "Content-Type: text/plain\r\nContent-Length: " << response.body.size()
      << "\r\nConnection: close\r\n\r\n";
  if (verb != "HEAD") out << response.body;
  sendAll(client, out.str());
  ::shutdown(client, SHUT_WR);
  ::close(client);
}
