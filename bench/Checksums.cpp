// MD5 (the package's own RFC 1321 engine) and CRC32 (zlib) of a large file,
// against md5sum and rhash --crc32 on the same file.
//   bench_Checksums [FILE]   (default: a 1 GB file written to the temporary folder)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "Platform/FileInfo.h"
#include "PlugIns/FileAndMiscPackage/HashAlg.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

double TimeCommand(const std::string& command) {
  auto start = Clock::now();
  if (std::system((command + " > /dev/null").c_str()) != 0) std::fprintf(stderr, "failed: %s\n", command.c_str());
  return Seconds(start);
}

}  // namespace

int main(int argc, char** argv) {
  std::string path = argc > 1 ? argv[1] : lw::GetTempPath() + "lw_bench_checksums.bin";
  bool made = argc <= 1;
  if (made) {
    std::ofstream out(path, std::ios::binary);
    std::vector<char> block(1 << 20);
    for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>((i * 2654435761u) >> 13);
    for (int i = 0; i < 1024; ++i) out.write(block.data(), static_cast<std::streamsize>(block.size()));
  }
  // One untimed pass so every reader starts from the page cache.
  TimeCommand("cat '" + path + "'");

  auto start = Clock::now();
  lw::THashAlgMD5 md5;
  lw::THashArray digest;
  if (!md5.HashFile(path, digest)) return 1;
  double ours = Seconds(start);
  double theirs = TimeCommand("md5sum '" + path + "'");
  std::printf("MD5   %s  ours %.3f s  md5sum %.3f s  ratio %.2f\n", md5.HashToDisplay(digest).c_str(), ours, theirs,
              ours / theirs);

  start = Clock::now();
  std::string crc = lw::TFileInfo::GetFileCRC(path);
  ours = Seconds(start);
  theirs = TimeCommand("rhash --crc32 '" + path + "'");
  std::printf("CRC32 %s  ours %.3f s  rhash %.3f s  ratio %.2f\n", crc.c_str(), ours, theirs, ours / theirs);
  if (made) std::remove(path.c_str());
  return 0;
}
