// Text Find / Replace in one 100 MB file, a literal and a regular
// expression, against GNU sed -i -E on a fresh copy of the same file. The
// two results are compared once, so a fast wrong answer cannot pass; cmp
// compares them, since a file read here would raise the peak memory the
// next runs report (a spawned child starts from this process's high-water
// mark).
//   bench_TextFindReplace [megabytes]   (default 100; pairs: $LWBENCH_PAIRS, default 5)
#include "LWFileBench.h"

namespace {

void CompareReplace(const lwbench::Scratch& scratch, const std::string& what, const std::string& master,
                    const std::string& search, const std::string& replacement, bool regex,
                    const std::string& sedScript) {
  const std::string ours = scratch / "ours.txt", theirs = scratch / "sed.txt";
  const std::string action =
      "<Action Id=\"action.text.findreplace\">" + lwbench::Property("SourcePath", ours) +
      lwbench::Property("SearchString", search) + lwbench::Property("MatchRegExpr", regex ? "True" : "False") +
      lwbench::Property("Substitute", regex ? "True" : "False") +
      lwbench::Property("ExpandVarsWhenReplacing", "False") + lwbench::Property("ReplacementText", replacement) +
      lwbench::Property("ReplacementMode", "trOriginalFile") + "</Action>";
  const lwbench::Command lwrun = lwbench::LwrunProject(scratch, "replace", action);
  auto fresh = [&](const std::string& path) {
    std::filesystem::copy_file(master, path, std::filesystem::copy_options::overwrite_existing);
  };
  lwbench::Side oursSide{"lwrun", [&](int) { fresh(ours); }, [&](int) { return lwrun; }};
  lwbench::Side peerSide{"sed -i -E", [&](int) { fresh(theirs); },
                         [&](int) {
                           return lwbench::Command{"sed", "-i", "-E", sedScript, theirs};
                         }};
  lwbench::Compare(what, lwbench::Pairs(5), oursSide, peerSide, scratch.Path());
  try {
    lwbench::RunCommand({"cmp", "-s", ours, theirs});
  } catch (const std::exception&) {
    std::fprintf(stderr, "%s: the results of lwrun and sed differ\n", what.c_str());
    std::exit(1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const size_t megabytes = argc > 1 ? static_cast<size_t>(std::atoi(argv[1])) : 100;
  lwbench::PrintHeader();
  lwbench::Scratch scratch("lwbench-text");
  const std::string master = scratch / "master.txt";
  lwbench::WriteFile(master, "name=alpha version v1.2 of the build, line of ordinary text\n", megabytes << 20);
  const lwbench::LoadAverageReport load;
  CompareReplace(scratch, "replace literal in 100 MB", master, "alpha", "omega", false, "s/alpha/omega/g");
  CompareReplace(scratch, "replace regex in 100 MB", master, "v([0-9]+)\\.([0-9]+)", "w$1.$2", true,
                 "s/v([0-9]+)\\.([0-9]+)/w\\1.\\2/g");
  return 0;
}
