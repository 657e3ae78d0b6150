// The answers of the end-to-end scripts' web server, read from a routes file in the script's
// www folder.
#pragma once
#include "LoopbackHttpServer.h"
#include <string>

// Reads the answers of a routes file (for the end-to-end scripts' www folders), one a line:
//   PATH STATUS [location=URL] [body=TEXT] [file=NAME] [length=BYTES|endless] [drip=MS] [drip-head] [silent]
// TEXT takes \n for a line feed; file= reads the body from a file beside the routes file. Blank
// lines and lines starting with # are skipped. False, with the line that is wrong, on an error.
bool readRoutes(const std::string& path, LoopbackHttpServer& server, std::string& error);
