// Copy File(s) with recursion over a tree of 20,000 small files and four
// 256 MB files, against cp -r. Prints the time ratio (below 1: faster).
//   bench_CopyTree [small-files]
#include "LWFileBench.h"

int main(int argc, char** argv) {
  const int smallFiles = argc > 1 ? std::atoi(argv[1]) : 20000;
  lwbench::Scratch scratch("lwbench-copy");
  const std::string source = scratch / "src";
  for (int i = 0; i < smallFiles; ++i)
    lwbench::WriteFile(source + "/d" + std::to_string(i % 100) + "/f" + std::to_string(i) + ".dat", "small file\n",
                       200 + i % 3000);
  for (int i = 0; i < 4; ++i) lwbench::WriteFile(source + "/big" + std::to_string(i) + ".bin", "0123456789abcdef", 256u << 20);
  ::sync();

  const std::string copy = "<Action Id=\"action.files.copy\">" + lwbench::Property("FileSpec", source + "/*") +
                           lwbench::Property("Target", scratch / "ours") + lwbench::Property("Recurse", "True") +
                           lwbench::Property("Force", "True") + lwbench::Property("LogFilesAffected", "False") +
                           "</Action>";
  const double ours = lwbench::TimeLwrun(scratch, copy);
  const double tool = lwbench::TimeCommand("cp -r " + lwbench::ShellQuote(source) + " " +
                                           lwbench::ShellQuote(scratch / "theirs"));
  lwbench::PrintRatio("copy tree (Copy File(s) vs cp -r)", ours, tool, "cp -r");
  return 0;
}
