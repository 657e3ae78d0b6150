// Options come from the command line, else from the environment, else from the build.
#include "shell_options.h"
#include "standin_editor.h"
#include "standin_win.h"
#include "standin_registry.h"
#include "standin_oledate.h"
#include "standin_wintables.h"
#include "standin_internet.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <unistd.h>
#include <climits>
#include "standin_cstring.h"

namespace {
// An unset variable gives an empty string, the same as one set empty; both mean not given.
std::string env(const char* name) {
  const char* v = getenv(name);
  return v ? v : "";
}

// "19.1" gives 19 and 1 and "19" gives 19 and 0; a major of zero or below, or anything after the
// minor such as "19.1x", is refused.
bool parseRelease(const std::string& text, int& major, int& minor) {
  char* end = nullptr;
  long ma = strtol(text.c_str(), &end, 10);
  if (end == text.c_str() || ma <= 0) return false;
  long mi = 0;
  if (*end == '.') mi = strtol(end + 1, &end, 10);
  if (*end) return false;
  major = static_cast<int>(ma);
  minor = static_cast<int>(mi);
  return true;
}

// The running program's directory comes from /proc/self/exe with sub added; if the link cannot be
// read, sub alone is returned, relative to the current directory.
std::string besideExecutable(const char* sub) {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return sub;
  std::string p(buf, static_cast<size_t>(n));
  // Everything up to and including the last '/' is kept, so "/opt/cad/cadhost" gives
  // "/opt/cad/plugins".
  return p.substr(0, p.find_last_of('/') + 1) + sub;
}
}  // namespace

const char* shellUsage() {
  return "usage: cadhost [--host acad|acadlt] [--release 19.1] [--lang 1033] [--registry FILE]\n"
         "               [--plugins DIR] [--locale en-US] [--menus File,Edit,...] [--no-document]\n"
         "               [--no-plugins] [--windows \"nt 5.1.2600, sp=Service Pack 3, ...\"]\n"
         "               [--web-host name=address:port]... [SCRIPT]\n"
         "Environment: CADHOST_HOST, CADHOST_RELEASE, CADHOST_LANG, CADHOST_REGISTRY, CADHOST_LOCALE,\n"
         "CADHOST_PLUGINS.\n";
}

// The environment is read first and the command line writes into the same variables, so an option
// overrides its variable and a repeated option keeps its last value; host, release and language
// are checked only after the loop, whichever source gave them.
bool parseShellOptions(int argc, char** argv, ShellOptions& o, std::string& error) {
  std::string host = env("CADHOST_HOST"), release = env("CADHOST_RELEASE"), lang = env("CADHOST_LANG");
  o.registry = env("CADHOST_REGISTRY");
  o.pluginDir = env("CADHOST_PLUGINS");
  o.locale = env("CADHOST_LOCALE");
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the next argument as the value and moves i past it; an option in the last place is an
    // error naming it.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = "missing value for " + a;
        return false;
      }
      out = argv[++i];
      return true;
    };
    if (a == "--host") {
      if (!value(host)) return false;
    } else if (a == "--release") {
      if (!value(release)) return false;
    } else if (a == "--lang") {
      if (!value(lang)) return false;
    } else if (a == "--registry") {
      if (!value(o.registry)) return false;
    } else if (a == "--plugins") {
      if (!value(o.pluginDir)) return false;
    } else if (a == "--locale") {
      if (!value(o.locale)) return false;
    } else if (a == "--menus") {
      if (!value(o.menus)) return false;
    } else if (a == "--windows") {
      if (!value(o.windows)) return false;
      standin::OsVersionInfo os;
      std::wstring productType;
      // The spec is parsed here only so that a bad one stops the start; the result is dropped and
      // applyShellOptions parses it again.
      if (!standin::parseOsVersionSpec(o.windows, os, productType, error)) return false;
    } else if (a == "--web-host") {
      std::string map;
      if (!value(map)) return false;
      // Only the '=' is checked here; the rest of the map is checked in applyShellOptions, where a
      // bad one only warns.
      if (map.find('=') == std::string::npos) {
        error = "a web host map reads name=address:port";
        return false;
      }
      o.webHosts.push_back(map);
    } else if (a == "--no-document")
      o.noDocument = true;
    else if (a == "--no-plugins")
      o.noPlugins = true;
    else if (a == "--help") {
      // main prints this as "cadhost: help" with the usage and returns 2.
      error = "help";
      return false;
    } else if (!a.empty() && a[0] == '-' && a != "-") {
      error = "unknown option " + a;
      return false;
    } else
      o.script = a == "-" ? "" : a;
  }
  // When no host is given, o.program keeps its value from ShellOptions.
  if (!host.empty()) {
    // The executable's name, spelled as it is on disk: file names on Windows ignore case.
    if (strcasecmp(host.c_str(), "acad") != 0 && strcasecmp(host.c_str(), "acadlt") != 0) {
      error = "host must be acad or acadlt";
      return false;
    }
    o.program = host;
  }
  if (!release.empty() && !parseRelease(release, o.releaseMajor, o.releaseMinor)) {
    error = "release must look like 19.1";
    return false;
  }
  if (!lang.empty()) {
    char* end = nullptr;
    // Base 0 also takes hex or octal, so "0x409" is the same as 1033; 0xFFFF is the largest value
    // a LANGID holds.
    long l = strtol(lang.c_str(), &end, 0);
    if (*end || l <= 0 || l > 0xFFFF) {
      error = "language must be a language id such as 1033";
      return false;
    }
    o.language = static_cast<int>(l);
  }
  // Without a plug-in directory from either source, the "plugins" directory beside the executable
  // is used.
  if (o.pluginDir.empty()) o.pluginDir = besideExecutable("plugins");
  return true;
}

void applyShellOptions(const ShellOptions& o) {
  // The language is set even when none was given, from the default in ShellOptions.
  standin::setSystemLanguage(static_cast<LANGID>(o.language));
  standin::setHostIdentity(standin::fromUtf8(o.program), o.releaseMajor, o.releaseMinor);
  if (!o.registry.empty()) standin::setRegistryFile(o.registry);
  if (!o.locale.empty() && !standin::setUserLocale(o.locale))
    fprintf(stderr, "cadhost: unknown locale %s, keeping en-US\n", o.locale.c_str());
  if (!o.windows.empty()) {
    standin::OsVersionInfo os;
    std::wstring productType;
    std::string error;
    // A failing parse is silent here, since parseShellOptions already refused a bad spec.
    if (standin::parseOsVersionSpec(o.windows, os, productType, error)) {
      standin::setOsVersionInfo(os);
      // The ProductOptions value is written only when the spec gave a product type.
      if (!productType.empty())
        standin::setMachineString(L"SYSTEM\\CurrentControlSet\\Control\\ProductOptions", L"ProductType",
                                  productType);
    }
  }
  for (const std::string& map : o.webHosts) {
    std::string error;
    // A bad map is reported and skipped; the remaining maps are still applied.
    if (!standin::parseWebHostMap(map, error)) fprintf(stderr, "cadhost: %s\n", error.c_str());
  }
  if (!o.menus.empty()) {
    std::vector<CString> labels;
    // The appended comma lets the same find end the last label, and empty pieces are skipped:
    // "File,,Edit" gives File and Edit.
    std::string m = o.menus + ",";
    for (size_t at = 0, c; (c = m.find(',', at)) != std::string::npos; at = c + 1)
      if (c > at) labels.push_back(standin::fromUtf8(m.substr(at, c - at)));
    standin::setMenuBar(labels);
  }
}
