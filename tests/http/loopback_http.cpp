// The end-to-end scripts' web server: serves the files of a folder on 127.0.0.1 (404 for
// anything else), prints its port on the first line, and serves until it is ended (SIGTERM).
#include "LoopbackHttpServer.h"
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: loopback_http FOLDER\n");
    return 2;
  }
  LoopbackHttpServer server;
  server.serveFolder(argv[1]);
  printf("%d\n", server.port());
  fflush(stdout);
  for (;;) pause();
}
