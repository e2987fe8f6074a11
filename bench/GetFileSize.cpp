// Get File Size of a tree of 100,000 files against du -sb. Prints the
// time ratio.
//   bench_GetFileSize [files]
#include "LWFileBench.h"

int main(int argc, char** argv) {
  const int files = argc > 1 ? std::atoi(argv[1]) : 100000;
  lwbench::Scratch scratch("lwbench-size");
  for (int i = 0; i < files; ++i)
    lwbench::WriteFile(scratch / ("tree/d" + std::to_string(i % 300) + "/s" + std::to_string(i % 7) + "/f" +
                                  std::to_string(i)),
                       "x", static_cast<size_t>(i % 500));
  const std::string action = "<Action Id=\"action.file.getsize\">" +
                             lwbench::Property("FileName", scratch / "tree/") + "</Action>";
  const double ours = lwbench::TimeLwrun(scratch, action);
  const double tool = lwbench::TimeCommand("du -sb " + lwbench::ShellQuote(scratch / "tree") + " >/dev/null");
  lwbench::PrintRatio("tree size (Get File Size vs du -sb)", ours, tool, "du -sb");
  return 0;
}
