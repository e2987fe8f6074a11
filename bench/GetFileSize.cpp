// Get File Size of a tree of 100,000 files against du -sb.
//   bench_GetFileSize [files]   (default 100000; pairs: $LWBENCH_PAIRS, default 5)
#include "LWFileBench.h"

int main(int argc, char** argv) {
  const int files = argc > 1 ? std::atoi(argv[1]) : 100000;
  lwbench::PrintHeader();
  lwbench::Scratch scratch("lwbench-size");
  // 300 and 7 share no factor, so the files spread over 2,100 folders, about 47 in each at the
  // default count. Sizes cycle from 0 to 499 bytes: file 499 gets 499 bytes, file 500 is empty.
  for (int i = 0; i < files; ++i)
    lwbench::WriteFile(
        scratch / ("tree/d" + std::to_string(i % 300) + "/s" + std::to_string(i % 7) + "/f" + std::to_string(i)), "x",
        static_cast<size_t>(i % 500));
  const std::string action =
      "<Action Id=\"action.file.getsize\">" + lwbench::Property("FileName", scratch / "tree/") + "</Action>";
  const lwbench::Command lwrun = lwbench::LwrunProject(scratch, "size", action);
  // Made after the tree and destroyed before scratch, so neither reading waits on the tree's
  // removal.
  const lwbench::LoadAverageReport load;
  // Compare skips a null prepare, so every pair measures the one tree built above.
  lwbench::Compare("tree size of " + std::to_string(files) + " files", lwbench::Pairs(5),
                   {"lwrun", nullptr, [&](int) { return lwrun; }},
                   {"du -sb", nullptr,
                    [&](int) {
                      return lwbench::Command{"du", "-sb", scratch / "tree"};
                    }},
                   scratch.Path());
  return 0;
}
