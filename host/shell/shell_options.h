// cadhost's options: host kind and release, system language, registry file, plug-in folder.
#pragma once
#include <string>
#include <vector>

struct ShellOptions {
  std::string program = "acad";
  int releaseMajor = 0, releaseMinor = 0;  // 0: the build's own release
  int language = 1033;
  std::string registry;
  std::string pluginDir;
  std::string locale;
  std::string menus;
  bool noDocument = false;
  bool noPlugins = false;
  std::string script;
  std::string windows;                // the system GetVersionEx describes
  std::vector<std::string> webHosts;  // name=address:port
};

bool parseShellOptions(int argc, char** argv, ShellOptions& opts, std::string& error);
void applyShellOptions(const ShellOptions& opts);
const char* shellUsage();
