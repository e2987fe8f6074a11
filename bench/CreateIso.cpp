// Create ISO Image of a tree of 10,000 files (500 MB in all) against
// xorriso -as mkisofs -J -o on the same tree; the two run in turn, a few
// rounds, and the best time of each is compared. Prints the time ratio
// (below 1: faster).
//   bench_CreateIso [files] [rounds]
#include "LWFileBench.h"

int main(int argc, char** argv) {
  const int files = argc > 1 ? std::atoi(argv[1]) : 10000;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
  const size_t total = 500u << 20;
  lwbench::Scratch scratch("lwbench-iso");
  const std::string source = scratch / "src";
  for (int i = 0; i < files; ++i)
    lwbench::WriteFile(source + "/d" + std::to_string(i % 100) + "/f" + std::to_string(i) + ".dat",
                       "image file content\n", total / static_cast<size_t>(files));
  ::sync();

  const std::string selection = "&quot;FOLDER&quot;,&quot;&quot;,&quot;" + source +
                                "&quot;,&quot;*.*&quot;,&quot;YES&quot;,&quot;\\&quot;,&quot;NO&quot;";
  const std::string create = "<Action Id=\"action.iso.create\">" + lwbench::Property("ISOFile", scratch / "ours.iso") +
                             lwbench::Property("FileListStr", "<Item>" + selection + "</Item>") + "</Action>";
  const std::string xorriso = "xorriso -as mkisofs -quiet -J -o " + lwbench::ShellQuote(scratch / "theirs.iso") + " " +
                              lwbench::ShellQuote(source) + " >/dev/null 2>&1";
  double ours = 1e30, tool = 1e30;
  for (int r = 0; r < rounds; ++r) {
    ours = std::min(ours, lwbench::TimeLwrun(scratch, create));
    tool = std::min(tool, lwbench::TimeCommand(xorriso));
  }
  lwbench::PrintRatio("create ISO (Create ISO Image vs xorriso)", ours, tool, "xorriso");
  return 0;
}
