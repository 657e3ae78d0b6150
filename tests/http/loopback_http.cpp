// The end-to-end scripts' web server: serves the files of a folder on 127.0.0.1 (404 for
// anything else), answers the paths of the folder's routes.txt as it says, prints its port on
// the first line, and serves until it is ended (SIGTERM).
#include "LoopbackHttpServer.h"
#include "LoopbackRoutes.h"
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: loopback_http FOLDER\n");
    return 2;
  }
  LoopbackHttpServer server;
  server.serveFolder(argv[1]);
  std::string routes = std::string(argv[1]) + "/routes.txt";
  struct stat st;
  std::string error;
  if (stat(routes.c_str(), &st) == 0 && !readRoutes(routes, server, error)) {
    fprintf(stderr, "loopback_http: %s\n", error.c_str());
    return 2;
  }
  printf("%d\n", server.port());
  fflush(stdout);
  for (;;) pause();
}
