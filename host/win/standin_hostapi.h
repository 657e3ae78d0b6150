// Symbols of the stand-in host are exported from its shared library, whatever visibility the
// plug-ins compile with: every host header opens and closes with these two lines.
#pragma once
#define HOST_API_BEGIN _Pragma("GCC visibility push(default)")
#define HOST_API_END _Pragma("GCC visibility pop")
