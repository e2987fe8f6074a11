// MD5 and CRC-32 of one large file through lwrun's checksum actions,
// against md5sum and rhash --crc32: first with the file in the page cache
// (read once before), then with its pages dropped before every run, so
// each side reads it from the disc.
//   bench_Checksums [megabytes]   (default 1024; pairs: $LWBENCH_PAIRS, default 5)
#include "LWFileBench.h"

namespace {

// Drops the file's pages from the page cache (they are clean: Compare
// syncs before every run).
void DropCachedPages(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) throw std::runtime_error("cannot open " + path);
  const int rc = ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
  ::close(fd);
  if (rc != 0) throw std::runtime_error("cannot drop the cached pages of " + path);
}

}  // namespace

int main(int argc, char** argv) {
  const size_t megabytes = argc > 1 ? static_cast<size_t>(std::atoi(argv[1])) : 1024;
  lwbench::PrintHeader();
  lwbench::Scratch scratch("lwbench-sums");
  const std::string file = scratch / "data.bin";
  std::string pattern(4096, '\0');
  for (size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<char>((i * 2654435761u) >> 13);
  lwbench::WriteFile(file, pattern, megabytes << 20);
  lwbench::RunCommand({"cat", file});

  const std::string variable = "<Variable Name=\"Sum\" Type=\"String\"></Variable>";
  auto checksum = [&](const char* id) {
    return "<Action Id=\"" + std::string(id) + "\">" + lwbench::Property("FileName", file) +
           lwbench::Property("LWVariable", "Sum") + "</Action>";
  };
  const lwbench::Command md5 = lwbench::LwrunProject(scratch, "md5", checksum("action.file.hash.md5"), "", variable);
  const lwbench::Command crc = lwbench::LwrunProject(scratch, "crc", checksum("action.file.crc"), "", variable);
  const lwbench::LoadAverageReport load;
  const int pairs = lwbench::Pairs(5);
  const std::string size = std::to_string(megabytes) + " MB";
  // The command of a side is asked for just before its timed run, so a
  // side that drops the file's pages there starts from the disc.
  for (const bool cached : {true, false}) {
    auto side = [&](const char* name, const lwbench::Command& command) {
      return lwbench::Side{name, nullptr, [&, command](int) {
                             if (!cached) DropCachedPages(file);
                             return command;
                           }};
    };
    const std::string how = cached ? "" : ", not cached";
    lwbench::Compare("MD5 of " + size + how, pairs, side("lwrun", md5), side("md5sum", {"md5sum", file}),
                     scratch.Path());
    lwbench::Compare("CRC-32 of " + size + how, pairs, side("lwrun", crc), side("rhash", {"rhash", "--crc32", file}),
                     scratch.Path());
  }
  return 0;
}
