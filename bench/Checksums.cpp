// MD5 and CRC-32 of one large file through lwrun's checksum actions,
// against md5sum and rhash --crc32; the file is read once first, so every
// run starts from the page cache.
//   bench_Checksums [megabytes]   (default 1024; pairs: $LWBENCH_PAIRS, default 5)
#include "LWFileBench.h"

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
  const int pairs = lwbench::Pairs(5);
  lwbench::Compare("MD5 of " + std::to_string(megabytes) + " MB", pairs, {"lwrun", nullptr, [&](int) { return md5; }},
                   {"md5sum", nullptr,
                    [&](int) {
                      return lwbench::Command{"md5sum", file};
                    }},
                   scratch.Path());
  lwbench::Compare("CRC-32 of " + std::to_string(megabytes) + " MB", pairs,
                   {"lwrun", nullptr, [&](int) { return crc; }},
                   {"rhash", nullptr,
                    [&](int) {
                      return lwbench::Command{"rhash", "--crc32", file};
                    }},
                   scratch.Path());
  return 0;
}
