// Copy File(s) with recursion against cp -r: a mixed tree (20,000 small
// files and four large ones) and 100,000 small files.
//   bench_CopyTree [large-file-MB]   (default 256; pairs: $LWBENCH_PAIRS, default 5)
#include "LWFileBench.h"

namespace {

void MakeSmallFiles(const std::string& folder, int count) {
  for (int i = 0; i < count; ++i)
    lwbench::WriteFile(folder + "/d" + std::to_string(i % 100) + "/f" + std::to_string(i) + ".dat", "small file\n",
                       200 + static_cast<size_t>(i % 3000));
}

void CompareCopy(const lwbench::Scratch& scratch, const std::string& what, const std::string& source, int pairs) {
  const std::string ours = scratch / "ours", theirs = scratch / "theirs";
  const std::string copy = "<Action Id=\"action.files.copy\">" + lwbench::Property("FileSpec", source + "/*") +
                           lwbench::Property("Target", ours) + lwbench::Property("Recurse", "True") +
                           lwbench::Property("Force", "True") + lwbench::Property("LogFilesAffected", "False") +
                           "</Action>";
  const lwbench::Command lwrun = lwbench::LwrunProject(scratch, "copy", copy);
  lwbench::Side oursSide{"lwrun", [&](int) { lwbench::Scratch::Remove(ours); }, [&](int) { return lwrun; }};
  lwbench::Side peerSide{"cp -r", [&](int) { lwbench::Scratch::Remove(theirs); },
                         [&](int) {
                           return lwbench::Command{"cp", "-r", source, theirs};
                         }};
  lwbench::Compare(what, pairs, oursSide, peerSide, scratch.Path());
  lwbench::Scratch::Remove(ours);
  lwbench::Scratch::Remove(theirs);
}

}  // namespace

int main(int argc, char** argv) {
  const size_t largeMB = argc > 1 ? static_cast<size_t>(std::atoi(argv[1])) : 256;
  lwbench::PrintHeader();
  lwbench::Scratch scratch("lwbench-copy");

  const std::string mixed = scratch / "mixed";
  MakeSmallFiles(mixed, 20000);
  for (int i = 0; i < 4; ++i)
    lwbench::WriteFile(mixed + "/big" + std::to_string(i) + ".bin", "0123456789abcdef", largeMB << 20);
  CompareCopy(scratch, "copy 20k small + 4 large files", mixed, lwbench::Pairs(3));
  lwbench::Scratch::Remove(mixed);

  const std::string small = scratch / "small";
  MakeSmallFiles(small, 100000);
  CompareCopy(scratch, "copy 100k small files", small, lwbench::Pairs(5));
  return 0;
}
