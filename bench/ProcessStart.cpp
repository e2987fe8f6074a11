// Cost of starting and collecting a trivial program through the process
// runner, against `sh -c true` started with posix_spawn and waited for.
//   bench_ProcessStart [N]   (default 500 runs each)
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Platform/Process.h"

extern "C" char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

bool RunThroughShell() {
  const char* argv[] = {"/bin/sh", "-c", "true", nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return false;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = argc > 1 ? std::atoi(argv[1]) : 500;
  if (runs <= 0) {
    std::fprintf(stderr, "usage: %s [runs > 0]\n", argv[0]);
    return 2;
  }

  auto start = Clock::now();
  for (int i = 0; i < runs; ++i) {
    std::vector<std::string> lines;
    if (lw::RunProcess("/bin/true", "", "", lines, nullptr) != 0) {
      std::fprintf(stderr, "runner: /bin/true failed\n");
      return 1;
    }
  }
  double runner = Seconds(start);

  start = Clock::now();
  for (int i = 0; i < runs; ++i) {
    if (!RunThroughShell()) {
      std::fprintf(stderr, "sh -c true failed\n");
      return 1;
    }
  }
  double shell = Seconds(start);

  std::printf("runs: %d\n", runs);
  std::printf("runner  /bin/true : %8.3f ms per run\n", runner * 1000 / runs);
  std::printf("sh -c true        : %8.3f ms per run\n", shell * 1000 / runs);
  std::printf("ratio runner / sh : %8.2f\n", runner / shell);
  return 0;
}
