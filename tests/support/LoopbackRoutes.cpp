// The routes file of an end-to-end script's www folder: how the web server answers a path when
// the answer is not simply a file of the folder.
#include "LoopbackRoutes.h"
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {
// Only the two characters backslash and n become a newline, so a backslash before anything else,
// or at the end, is kept as it is.
std::string unescaped(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// strtoull reads base 10, and the whole text must be digits: "5ms" and "" are both refused.
bool number(const std::string& text, uint64_t& value) {
  char* end = nullptr;
  value = strtoull(text.c_str(), &end, 10);
  return !text.empty() && *end == 0;
}

// One route's words after the path and status; false with the reason.
bool readOptions(std::istringstream& words, const std::string& folder, LoopbackHttpServer::Response& r,
                 std::string& why) {
  std::string word;
  while (words >> word) {
    size_t eq = word.find('=');
    // A word without '=' is its own key with an empty value, so a bare "location" sets an empty
    // Location.
    std::string key = word.substr(0, eq), value = eq == std::string::npos ? "" : word.substr(eq + 1);
    uint64_t n = 0;
    if (key == "location") {
      r.location = value;
    } else if (key == "body") {
      r.body = unescaped(value);
    } else if (key == "file") {
      // The file is read relative to the folder of the routes file, not the working directory.
      std::ifstream in(folder + "/" + value, std::ios::binary);
      if (!in) return why = "cannot read " + value, false;
      std::ostringstream body;
      body << in.rdbuf();
      r.body = body.str();
    } else if (key == "length") {
      if (value == "endless")
        r.length = LoopbackHttpServer::kEndless;
      else if (!number(value, r.length))
        return why = "length is a number or endless", false;
    } else if (key == "drip") {
      if (!number(value, n)) return why = "drip is a number of milliseconds", false;
      r.dripMs = static_cast<int>(n);
    } else if (word == "drip-head") {
      r.dripHead = true;
    } else if (word == "silent") {
      r.silent = true;
    } else {
      return why = "unknown option " + word, false;
    }
  }
  return true;
}
}  // namespace

// Each line reads "path status options..."; blank lines and lines starting with '#' are skipped.
// The first bad line stops reading with "file:line: reason", and routes read before it stay
// served.
bool readRoutes(const std::string& path, LoopbackHttpServer& server, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  size_t slash = path.find_last_of('/');
  std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
  std::string line;
  for (int lineNo = 1; std::getline(in, line); ++lineNo) {
    std::istringstream words(line);
    std::string route;
    if (!(words >> route) || route[0] == '#') continue;
    LoopbackHttpServer::Response response;
    std::string why;
    // readOptions' result is ignored because a non-empty why already marks the failure.
    if (!(words >> response.status))
      why = "a status is needed";
    else
      readOptions(words, folder, response, why);
    if (!why.empty()) {
      error = path + ":" + std::to_string(lineNo) + ": " + why;
      return false;
    }
    // serve assigns into a map, so a path listed twice answers as its last line says.
    server.serve(route, response);
  }
  return true;
}
