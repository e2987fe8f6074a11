// Start-up and host cost: lwrun on an empty project and with
// --list-actions (whole processes), and the cost per action of a project
// of 10,000 trivial actions over the empty project.
//   bench_Startup   (runs: $LWBENCH_PAIRS, default 21)
#include "LWFileBench.h"

int main() {
  lwbench::PrintHeader();
  lwbench::Scratch scratch("lwbench-start");
  const int runs = lwbench::Pairs(21);
  const lwbench::Command empty = lwbench::LwrunProject(scratch, "empty", "");
  const double emptySeconds = lwbench::Measure("start-up, empty project", runs, empty, scratch.Path());
  lwbench::Measure("start-up, --list-actions", runs,
                   {lwbench::BinDir() + "/lwrun", "--home", scratch / "home", "--list-actions"}, scratch.Path());

  constexpr int kActions = 10000;
  std::string actions;
  for (int i = 0; i < kActions; ++i)
    actions += "<Action Id=\"action.randomnumber.generate\">" + lwbench::Property("Variable", "R") + "</Action>";
  const lwbench::Command many =
      lwbench::LwrunProject(scratch, "many", actions, "", "<Variable Name=\"R\" Type=\"String\"></Variable>");
  const double manySeconds =
      lwbench::Measure("10k Generate Random Number", std::max(3, runs / 4), many, scratch.Path());
  std::printf("%-34s %8.1f us per action over the empty project\n", "host cost per trivial action",
              (manySeconds - emptySeconds) / kActions * 1e6);
  return 0;
}
