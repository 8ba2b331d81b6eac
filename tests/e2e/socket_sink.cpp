// A printer on the network for the real-terminal tests: prints the port it
// listens on (127.0.0.1), then after every job writes all it has received
// to FILE. Runs until it is killed.

#include <chrono>
#include <cstdio>
#include <string>

#include "base/file_io.h"
#include "support/socket_sink.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: socket_sink FILE\n");
    return 2;
  }
  vantrel::test::SocketSink sink;
  std::printf("%d\n", sink.Port());
  std::fflush(stdout);
  for (int jobs = 1;; ++jobs) {
    std::string received;
    do {
      received = sink.Received(jobs, std::chrono::hours(1));
    } while (sink.Connections() < jobs);
    vantrel::WriteFileAtomically(argv[1], received);
  }
}
