/*
 * Gives the fuzz targets one private folder per process and the checks that abort on a mismatch.
 * The first call to ScratchFolder, direct or through WriteScratchFile, also redirects settings and
 * registry there, so it has to come before code that reads either.
 */
#include "FuzzSupport.h"

#include "Host/Host.h"
#include "Platform/Registry.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace lwfuzz {

namespace {

// Removes the scratch folder when the process ends normally.
struct TScratchFolderOwner {
  std::string path;
  // The error_code overload reports a failed removal without throwing out of the destructor. Fail
  // aborts, which skips static destructors, so the folder then stays on disk.
  ~TScratchFolderOwner() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
};

std::string MakeScratchFolder() {
  const char* tmp = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset. mkdtemp replaces the six X's in place, so pattern holds the
  // real folder name afterwards.
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/lwfuzz-XXXXXX";
  if (!::mkdtemp(pattern.data())) Fail("cannot make a scratch folder from " + pattern);
  // Every setting the readers consult is read from here.
  ::setenv("LOOMWRIGHT_HOME", pattern.c_str(), 1);
  lw::SetSettingsFolder(pattern);
  lw::RegistryStore::SetFolder(pattern + "/registry");
  return pattern;
}

}  // namespace

const std::string& ScratchFolder() {
  static TScratchFolderOwner owner{MakeScratchFolder()};
  return owner.path;
}

std::string WriteScratchFile(const std::string& name, std::string_view bytes) {
  std::filesystem::path path = std::filesystem::path(ScratchFolder()) / name;
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing first flushes the buffer, so the test below catches a late write error as well as a
  // failed open, including one caused by a folder that could not be created.
  out.close();
  if (!out) Fail("cannot write the scratch file " + path.string());
  return path.string();
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Fail(const std::string& what) {
  // Written whole: the texts compared may hold NUL bytes.
  const std::string report = "fuzz target check failed: " + what + "\n";
  std::fwrite(report.data(), 1, report.size(), stderr);
  std::fflush(stderr);
  std::abort();
}

void RequireSame(const std::string& first, const std::string& second, const std::string& what) {
  if (first == second) return;
  // Ends at the shorter length when one text is a prefix of the other: "abc" against "abcd" gives
  // 3.
  size_t at = 0;
  while (at < first.size() && at < second.size() && first[at] == second[at]) ++at;
  Fail(what + ": the texts differ from byte " + std::to_string(at) + "\n--- first:\n" + first + "\n--- second:\n" +
       second);
}

}  // namespace lwfuzz
