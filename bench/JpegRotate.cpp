// Lossless rotation by 90 degrees of a 24-megapixel JPEG (6000x4000)
// through lwrun's JPEG action, in place on a fresh copy, against jpegtran
// -copy all -rotate 90 on another fresh copy.
//   bench_JpegRotate   (pairs: $LWBENCH_PAIRS, default 5)
#include "LWFileBench.h"
#include "Platform/ImageFile.h"

namespace {

// The 24-megapixel source image. Made by a process of its own (the
// benchmark run with --make-master PATH): a spawned child starts from its
// parent's high-water mark of memory, so a bitmap held here would show in
// both sides' peak memory.
void MakeMaster(const std::string& path) {
  lw::TImageBitmap image = lw::TImageBitmap::Solid(6000, 4000, 0x336699);
  for (int y = 0; y < 4000; y += 7)
    for (int x = (y * 13) % 11; x < 6000; x += 11) image.SetPixel(x, y, static_cast<uint32_t>(x * 2654435761u ^ y));
  image.Save(path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--make-master") {
    MakeMaster(argv[2]);
    return 0;
  }
  lwbench::PrintHeader();
  lwbench::Scratch scratch("lwbench-jpeg");
  const std::string master = scratch / "master.jpg";
  lwbench::RunCommand({lwbench::BinDir() + "/bench_JpegRotate", "--make-master", master});

  const std::string ours = scratch / "ours.jpg", theirs = scratch / "theirs.jpg";
  const std::string action = "<Action Id=\"action.jpeg.lossless.tranform\">" +
                             lwbench::Property("Transform", "jptRotate90") + lwbench::Property("InputFilename", ours) +
                             "</Action>";
  const lwbench::Command lwrun = lwbench::LwrunProject(scratch, "jpeg", action);
  auto fresh = [&](const std::string& path) {
    std::filesystem::copy_file(master, path, std::filesystem::copy_options::overwrite_existing);
  };
  const lwbench::LoadAverageReport load;
  lwbench::Compare(
      "JPEG rotate 90, 6000x4000", lwbench::Pairs(5), {"lwrun", [&](int) { fresh(ours); }, [&](int) { return lwrun; }},
      {"jpegtran", [&](int) { fresh(theirs); },
       [&](int) { return lwbench::Command{"jpegtran", "-copy", "all", "-rotate", "90", "-outfile", theirs, theirs}; }},
      scratch.Path());
  return 0;
}
