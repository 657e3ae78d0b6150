// The tests' loopback HTTP server: one connection at a time, one request per connection. A long
// answer is made as it is sent, so an endless or huge body costs the server no memory.
#include "LoopbackHttpServer.h"
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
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
    case 301:
      return "Moved Permanently";
    case 302:
      return "Found";
    case 303:
      return "See Other";
    case 307:
      return "Temporary Redirect";
    case 308:
      return "Permanent Redirect";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    default:
      return "Status";
  }
}

// How long the server waits for a request's head, or for a client to take more of an answer.
const int kClientWaitMs = 2000;
// The first byte of a TLS handshake.
const char kTlsHandshake = 0x16;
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

// Sends the bytes, one at a time dripMs apart when dripMs > 0; false once the client has left,
// stopped taking them, or the server is stopping.
bool LoopbackHttpServer::send(int client, const std::string& data, int dripMs) {
  size_t sent = 0;
  while (sent < data.size()) {
    if (m_stop) return false;
    if (dripMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(dripMs));
    pollfd p{client, POLLOUT, 0};
    if (::poll(&p, 1, kClientWaitMs) <= 0 || (p.revents & (POLLERR | POLLHUP))) return false;
    size_t chunk = dripMs > 0 ? 1 : data.size() - sent;
    ssize_t n = ::send(client, data.data() + sent, chunk, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
    m_sent += static_cast<uint64_t>(n);
  }
  return true;
}

void LoopbackHttpServer::answer(int client) {
  std::string request;
  char buffer[4096];
  while (request.find("\r\n\r\n") == std::string::npos) {
    pollfd p{client, POLLIN, 0};
    if (::poll(&p, 1, kClientWaitMs) <= 0) break;
    ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    request.append(buffer, static_cast<size_t>(n));
    if (request[0] == kTlsHandshake) break;
  }
  if (!request.empty() && request[0] == kTlsHandshake) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_requests.push_back("TLS");
    ::close(client);
    return;
  }
  std::string line = request.substr(0, request.find("\r\n"));
  std::istringstream words(line);
  std::string verb, path;
  words >> verb >> path;
  Response response{404, "Not Found\n"};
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
        response = Response{200, body.str()};
      }
    }
    if (response.silent) {
      m_held.push_back(client);
      return;
    }
  }
  uint64_t length = response.length ? response.length : response.body.size();
  std::ostringstream head;
  head << "HTTP/1.1 " << response.status << " " << reason(response.status)
       << "\r\nContent-Type: text/plain\r\n";
  if (length != kEndless) head << "Content-Length: " << length << "\r\n";
  if (!response.location.empty()) head << "Location: " << response.location << "\r\n";
  head << "Connection: close\r\n\r\n";
  bool going = send(client, head.str(), response.dripHead ? response.dripMs : 0);
  // The body, repeated up to its length; a long one goes in blocks made as they are sent.
  std::string block = response.body;
  while (!block.empty() && block.size() < 65536 && response.length > block.size()) block += response.body;
  for (uint64_t left = verb == "HEAD" ? 0 : length; going && left > 0 && !block.empty();) {
    size_t n = left < block.size() ? static_cast<size_t>(left) : block.size();
    going = send(client, block.substr(0, n), response.dripMs);
    if (left != kEndless) left -= n;
  }
  ::shutdown(client, SHUT_WR);
  ::close(client);
}
