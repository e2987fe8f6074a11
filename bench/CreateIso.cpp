// Create ISO Image of a tree of 10,000 files (525 MB in all) through lwrun,
// against xorriso -as mkisofs -J -o on the same tree, each as a whole
// process. Ours writes the image through the replace layer, so its run
// ends once the image is on the disc (fsync); xorriso's ends with the
// image's pages still to be written, which the sync before the next run
// does outside the timing.
//   bench_CreateIso [files]   (default 10000; pairs: $LWBENCH_PAIRS, default 7)
#include "LWFileBench.h"

int main(int argc, char** argv) {
  const int files = argc > 1 ? std::atoi(argv[1]) : 10000;
  const size_t total = 500u << 20;
  lwbench::PrintHeader();
  lwbench::Scratch scratch("lwbench-iso");
  const std::string source = scratch / "src";
  for (int i = 0; i < files; ++i)
    lwbench::WriteFile(source + "/d" + std::to_string(i % 100) + "/f" + std::to_string(i) + ".dat",
                       "image file content\n", total / static_cast<size_t>(files));

  const std::string ours = scratch / "ours.iso", theirs = scratch / "theirs.iso";
  const std::string selection = "&quot;FOLDER&quot;,&quot;&quot;,&quot;" + source +
                                "&quot;,&quot;*.*&quot;,&quot;YES&quot;,&quot;\\&quot;,&quot;NO&quot;";
  const std::string create = "<Action Id=\"action.iso.create\">" + lwbench::Property("ISOFile", ours) +
                             lwbench::Property("FileListStr", "<Item>" + selection + "</Item>") + "</Action>";
  const lwbench::Command lwrun = lwbench::LwrunProject(scratch, "iso", create);
  lwbench::Side oursSide{"lwrun", [&](int) { lwbench::Scratch::Remove(ours); }, [&](int) { return lwrun; }};
  lwbench::Side peerSide{
      "xorriso", [&](int) { lwbench::Scratch::Remove(theirs); },
      [&](int) { return lwbench::Command{"xorriso", "-as", "mkisofs", "-quiet", "-J", "-o", theirs, source}; }};
  const lwbench::LoadAverageReport load;
  lwbench::Compare("create ISO of 10k files (525 MB)", lwbench::Pairs(7), oursSide, peerSide, scratch.Path());
  return 0;
}
