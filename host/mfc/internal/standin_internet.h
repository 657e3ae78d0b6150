// Controls of the stand-in's internet classes, used by cadhost and the tests: a server name
// mapped to a local address and port, so that requests for the maker's web host reach a test
// server on the loopback interface.
#pragma once
#include "afxinet.h"
#include <string>
#include <vector>

namespace standin {

struct InternetSettings {
  DWORD connectTimeoutMs = 60000;
  DWORD receiveTimeoutMs = 60000;
  DWORD sendTimeoutMs = 60000;
  // The option's value by its INTERNET_OPTION_ number; false for an option not kept here.
  bool set(DWORD option, DWORD value);
  bool get(DWORD option, DWORD& value) const;
};

struct WebHostMapping {
  std::string name;  // lower case
  std::string address;
  int port = 0;  // 0: the request's own port
};

// Requests for the name (no case) go to address:port instead; port 0 keeps the request's port.
void mapWebHost(const std::string& name, const std::string& address, int port);
void clearWebHostMaps();
// "name=address:port" or "name=address"; false with the reason when the text does not parse.
bool parseWebHostMap(const std::string& spec, std::string& error);
// Where a request for the server and port goes: the mapped address, or the name unchanged.
std::string webHostAddress(const std::string& name, int& port);
std::vector<WebHostMapping> webHostMappings();

}  // namespace standin
