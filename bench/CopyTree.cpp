// Copy File(s) with recursion against cp -r: a mixed tree (20,000 small
// files and four large ones) and 100,000 small files into a fresh folder,
// then the 100,000 files again over a complete copy of the tree (against
// cp -r src/. dst/, which overwrites each file in place where Copy File(s)
// replaces it whole).
//   bench_CopyTree [large-file-MB [over]]   (default 256; pairs: $LWBENCH_PAIRS, default 5)
// "over" runs the copy over a copy alone.
#include "LWFileBench.h"

namespace {

void MakeSmallFiles(const std::string& folder, int count) {
  for (int i = 0; i < count; ++i)
    lwbench::WriteFile(folder + "/d" + std::to_string(i % 100) + "/f" + std::to_string(i) + ".dat", "small file\n",
                       200 + static_cast<size_t>(i % 3000));
}

// Fresh: each run copies into a folder that does not exist; otherwise each
// run copies over a complete copy of the source made before the first pair
// (every run leaves such a copy behind for the next).
void CompareCopy(const lwbench::Scratch& scratch, const std::string& what, const std::string& source, int pairs,
                 bool fresh) {
  const std::string ours = scratch / "ours", theirs = scratch / "theirs";
  const std::string copy = "<Action Id=\"action.files.copy\">" + lwbench::Property("FileSpec", source + "/*") +
                           lwbench::Property("Target", ours) + lwbench::Property("Recurse", "True") +
                           lwbench::Property("Force", "True") + lwbench::Property("LogFilesAffected", "False") +
                           "</Action>";
  const lwbench::Command lwrun = lwbench::LwrunProject(scratch, "copy", copy);
  if (!fresh) {
    lwbench::RunCommand({"cp", "-r", source, ours});
    lwbench::RunCommand({"cp", "-r", source, theirs});
  }
  auto prepare = [fresh](const std::string& target) {
    return [fresh, target](int) {
      if (fresh) lwbench::Scratch::Remove(target);
    };
  };
  lwbench::Side oursSide{"lwrun", prepare(ours), [&](int) { return lwrun; }};
  const lwbench::Command cp =
      fresh ? lwbench::Command{"cp", "-r", source, theirs} : lwbench::Command{"cp", "-r", source + "/.", theirs + "/"};
  lwbench::Side peerSide{"cp -r", prepare(theirs), [&](int) { return cp; }};
  lwbench::Compare(what, pairs, oursSide, peerSide, scratch.Path());
  lwbench::Scratch::Remove(ours);
  lwbench::Scratch::Remove(theirs);
}

}  // namespace

int main(int argc, char** argv) {
  const size_t largeMB = argc > 1 ? static_cast<size_t>(std::atoi(argv[1])) : 256;
  lwbench::PrintHeader();
  lwbench::Scratch scratch("lwbench-copy");
  const lwbench::LoadAverageReport load;
  const bool overOnly = argc > 2 && std::string(argv[2]) == "over";

  if (!overOnly) {
    const std::string mixed = scratch / "mixed";
    MakeSmallFiles(mixed, 20000);
    for (int i = 0; i < 4; ++i)
      lwbench::WriteFile(mixed + "/big" + std::to_string(i) + ".bin", "0123456789abcdef", largeMB << 20);
    CompareCopy(scratch, "copy 20k small + 4 large files", mixed, lwbench::Pairs(3), true);
    lwbench::Scratch::Remove(mixed);
  }

  const std::string small = scratch / "small";
  MakeSmallFiles(small, 100000);
  if (!overOnly) CompareCopy(scratch, "copy 100k small files", small, lwbench::Pairs(5), true);
  CompareCopy(scratch, "copy 100k small files over a copy", small, lwbench::Pairs(5), false);
  return 0;
}
