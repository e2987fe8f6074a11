// Shared parts of the LWFile benchmarks: a scratch folder, quick data
// generation, timing of a shell command, and a project run through lwrun
// (found beside the benchmark program).
#pragma once

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace lwbench {

inline std::string ShellQuote(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// A fresh folder below $TMPDIR (or /tmp), removed by the destructor.
class Scratch {
 public:
  explicit Scratch(const char* name) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + name + "-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create scratch folder " + pattern);
    path_ = pattern;
  }
  ~Scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Writes size bytes of content repeated, in large writes.
inline void WriteFile(const std::string& path, const std::string& content, size_t size) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) throw std::runtime_error("cannot write " + path);
  std::string block;
  while (block.size() < (1u << 20) && block.size() < size) block += content;
  for (size_t done = 0; done < size;) {
    const size_t n = std::min(block.size(), size - done);
    if (::write(fd, block.data(), n) != static_cast<ssize_t>(n)) {
      ::close(fd);
      throw std::runtime_error("short write to " + path);
    }
    done += n;
  }
  ::close(fd);
}

inline std::string BinDir() {
  char buffer[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) throw std::runtime_error("cannot find the benchmark's own folder");
  return std::filesystem::path(std::string(buffer, static_cast<size_t>(n))).parent_path().string();
}

// Seconds a shell command takes; throws when it fails.
inline double TimeCommand(const std::string& command) {
  const auto start = std::chrono::steady_clock::now();
  const int status = std::system(command.c_str());
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (status != 0) throw std::runtime_error("command failed: " + command);
  return seconds;
}

// Seconds lwrun takes for a project of these actions (XML elements).
inline double TimeLwrun(const Scratch& scratch, const std::string& actions, const std::string& fileSets = "") {
  const std::string project = scratch / "bench.lwproj";
  FILE* f = std::fopen(project.c_str(), "w");
  if (!f) throw std::runtime_error("cannot write " + project);
  std::fprintf(f, "<Project><FileSets>%s</FileSets><Actions>%s</Actions></Project>\n", fileSets.c_str(),
               actions.c_str());
  std::fclose(f);
  return TimeCommand(ShellQuote(BinDir() + "/lwrun") + " --home " + ShellQuote(scratch / "home") + " " +
                     ShellQuote(project) + " >" + ShellQuote(scratch / "lwrun.out"));
}

inline std::string Property(const std::string& name, const std::string& value) {
  return "<Property Name=\"" + name + "\">" + value + "</Property>";
}

inline void PrintRatio(const char* what, double ours, double tool, const char* toolName) {
  std::printf("%-40s ours %8.3f s  %-10s %8.3f s  ratio %.2f\n", what, ours, toolName, tool, ours / tool);
}

}  // namespace lwbench
