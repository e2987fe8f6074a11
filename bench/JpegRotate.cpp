// Lossless rotation by 90 degrees of a 24-megapixel JPEG (6000x4000)
// through the platform's transform, against jpegtran -rotate 90.
//   bench_JpegRotate [RUNS]   (default 5)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Platform/AtomicFile.h"
#include "Platform/FileInfo.h"
#include "Platform/ImageFile.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

}  // namespace

int main(int argc, char** argv) {
  int runs = argc > 1 ? std::atoi(argv[1]) : 5;
  if (runs <= 0) return 2;
  const std::string source = lw::GetTempPath() + "lw_bench_24mp.jpg";
  const std::string work = lw::GetTempPath() + "lw_bench_24mp_work.jpg";
  lw::TImageBitmap image = lw::TImageBitmap::Solid(6000, 4000, 0x336699);
  for (int y = 0; y < 4000; y += 7)
    for (int x = (y * 13) % 11; x < 6000; x += 11) image.SetPixel(x, y, static_cast<uint32_t>(x * 2654435761u ^ y));
  image.Save(source);
  std::string bytes;
  lw::ReadFileBytes(source, bytes);

  double ours = 0, theirs = 0;
  for (int i = 0; i < runs; ++i) {
    lw::ReplaceFileContents(work, bytes);
    auto start = Clock::now();
    lw::JpegLosslessTransform(work, lw::TJpegLosslessOp::Rotate90);
    ours += Seconds(start);
    start = Clock::now();
    if (std::system(("jpegtran -copy all -rotate 90 -outfile '" + work + ".jt' '" + source + "'").c_str()) != 0)
      return 1;
    theirs += Seconds(start);
  }
  std::printf("JPEG rotate 90 of 6000x4000, %d runs: ours %.3f s  jpegtran %.3f s  ratio %.2f\n", runs, ours / runs,
              theirs / runs, ours / theirs);
  std::remove(source.c_str());
  std::remove(work.c_str());
  std::remove((work + ".jt").c_str());
  return 0;
}
