// Lossless rotation by 90 degrees of a 24-megapixel JPEG (6000x4000)
// through lwrun's JPEG action, in place on a fresh copy, against jpegtran
// -copy all -rotate 90 on another fresh copy; once with full-size colour
// (4:4:4, as the image back end saves) and once with the colour halved
// both ways (4:2:0, as cameras save: the same picture through djpeg and
// cjpeg -sample 2x2).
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

  const std::string subsampled = scratch / "master-420.jpg";
  lwbench::RunCommand({"sh", "-c",
                       "djpeg " + lwbench::ShellQuote(master) + " | cjpeg -sample 2x2 -quality 90 > " +
                           lwbench::ShellQuote(subsampled)});

  const std::string ours = scratch / "ours.jpg", theirs = scratch / "theirs.jpg";
  const std::string action = "<Action Id=\"action.jpeg.lossless.tranform\">" +
                             lwbench::Property("Transform", "jptRotate90") + lwbench::Property("InputFilename", ours) +
                             "</Action>";
  const lwbench::Command lwrun = lwbench::LwrunProject(scratch, "jpeg", action);
  const lwbench::Command jpegtran = {"jpegtran", "-copy", "all", "-rotate", "90", "-outfile", theirs, theirs};
  const lwbench::LoadAverageReport load;
  const std::pair<std::string, std::string> cases[] = {{"JPEG rotate 90, 6000x4000", master},
                                                       {"JPEG rotate 90, 6000x4000 4:2:0", subsampled}};
  for (const auto& [what, source] : cases) {
    auto fresh = [&](const std::string& path) {
      std::filesystem::copy_file(source, path, std::filesystem::copy_options::overwrite_existing);
    };
    lwbench::Compare(what, lwbench::Pairs(5), {"lwrun", [&](int) { fresh(ours); }, [&](int) { return lwrun; }},
                     {"jpegtran", [&](int) { fresh(theirs); }, [&](int) { return jpegtran; }}, scratch.Path());
  }
  return 0;
}
