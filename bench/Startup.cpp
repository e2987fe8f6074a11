// Start-up and host cost: lwrun on an empty project against /bin/true (the
// least any process costs), lwrun on a project of one LWFile action (the
// one package it opens), lwrun with --list-actions (every package; whole
// processes), and the cost per action of a project of 10,000 trivial
// actions over the empty project.
//   bench_Startup   (runs: $LWBENCH_PAIRS, default 21)
//
// lwrun runs from a copy of itself and its libraries in the scratch folder,
// as installed. Files the linker has just written sit in the page cache in
// small pieces, and a start maps them about a fifth slower until the cache
// is refilled (after a drop of the page cache both start alike); the copy
// takes that out. The build folder's own lwrun is measured once too. The
// first start in a folder writes its package index (copied from the build
// folder, it describes other files); an untimed start does that first.
#include "LWFileBench.h"

namespace {

// Copies lwrun, the libraries and the data files beside it (not the tests
// or the benchmarks) into a folder of the scratch folder.
std::string InstalledCopy(const lwbench::Scratch& scratch) {
  const std::filesystem::path target = scratch / "installed";
  std::filesystem::create_directories(target);
  for (const auto& entry : std::filesystem::directory_iterator(lwbench::BinDir())) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || name.starts_with("bench_") || name.ends_with("_tests")) continue;
    std::filesystem::copy_file(entry.path(), target / name);
  }
  return target.string();
}

}  // namespace

int main() {
  lwbench::PrintHeader();
  lwbench::Scratch scratch("lwbench-start");
  const int runs = lwbench::Pairs(21);
  const std::string lwrun = InstalledCopy(scratch) + "/lwrun";
  lwbench::Command empty = lwbench::LwrunProject(scratch, "empty", "");
  lwbench::Measure("start-up, empty, build folder", runs, empty, scratch.Path());
  empty[0] = lwrun;
  lwbench::RunCommand(empty, scratch / "ours.out");
  const lwbench::LoadAverageReport load;
  lwbench::Compare("start-up, empty project", runs, {"lwrun", nullptr, [&](int) { return empty; }},
                   {"true", nullptr, [](int) { return lwbench::Command{"/bin/true"}; }}, scratch.Path());
  const double emptySeconds = lwbench::Measure("start-up, empty project", runs, empty, scratch.Path());
  const std::string variableR = "<Variable Name=\"R\" Type=\"String\"></Variable>";
  lwbench::Command one = lwbench::LwrunProject(
      scratch, "one", "<Action Id=\"action.randomnumber.generate\">" + lwbench::Property("Variable", "R") + "</Action>",
      "", variableR);
  one[0] = lwrun;
  lwbench::Measure("start-up, one LWFile action", runs, one, scratch.Path());
  lwbench::Measure("start-up, --list-actions", runs, {lwrun, "--home", scratch / "home", "--list-actions"},
                   scratch.Path());

  constexpr int kActions = 10000;
  std::string actions;
  for (int i = 0; i < kActions; ++i)
    actions += "<Action Id=\"action.randomnumber.generate\">" + lwbench::Property("Variable", "R") + "</Action>";
  lwbench::Command many = lwbench::LwrunProject(scratch, "many", actions, "", variableR);
  many[0] = lwrun;
  const double manySeconds =
      lwbench::Measure("10k Generate Random Number", std::max(3, runs / 4), many, scratch.Path());
  std::printf("%-34s %8.1f us per action over the empty project\n", "host cost per trivial action",
              (manySeconds - emptySeconds) / kActions * 1e6);
  return 0;
}
