// Programs started by a project: lwrun running a project of N Run Program
// actions of /bin/true, against sh running /bin/true N times in a loop
// (both whole processes), and the cost per program started.
//   bench_ProcessStart [N]   (default 200; pairs: $LWBENCH_PAIRS, default 7)
#include "LWFileBench.h"

int main(int argc, char** argv) {
  const int programs = argc > 1 ? std::atoi(argv[1]) : 200;
  if (programs <= 0) {
    std::fprintf(stderr, "usage: %s [programs > 0]\n", argv[0]);
    return 2;
  }
  lwbench::PrintHeader();
  lwbench::Scratch scratch("lwbench-process");
  std::string actions;
  for (int i = 0; i < programs; ++i)
    actions += "<Action Id=\"action.process.execute\">" + lwbench::Property("ProgramName", "/bin/true") + "</Action>";
  const lwbench::Command lwrun = lwbench::LwrunProject(scratch, "programs", actions);
  const lwbench::Command sh = {
      "/bin/sh", "-c", "i=0; while [ $i -lt " + std::to_string(programs) + " ]; do /bin/true; i=$((i+1)); done"};
  const lwbench::LoadAverageReport load;
  lwbench::Compare(std::to_string(programs) + " x Run Program /bin/true", lwbench::Pairs(7),
                   {"lwrun", nullptr, [&](int) { return lwrun; }}, {"sh loop", nullptr, [&](int) { return sh; }},
                   scratch.Path());
  return 0;
}
