// Shared parts of the benchmarks: a scratch folder, quick data generation,
// whole processes run and measured (time and peak memory), and the
// comparison of ours against a Unix tool over alternating pairs of runs.
//
// Each pair prepares fresh targets for both sides, flushes dirty pages
// (sync) so that no run pays for the previous one's writes, and runs the
// two sides in turn, ours first in even pairs and the tool first in odd
// ones. The row printed gives the median time of each side, the min /
// median / max of the per-pair ratio (ours / tool, below 1: faster) and the
// largest peak resident memory of each side. Every program ends with the
// load average at its start and end (LoadAverageReport): wall times on a
// shared machine depend on it.
#pragma once

#include <fcntl.h>
#include <limits.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

extern "C" char** environ;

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
  ~Scratch() { Remove(path_); }
  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

  static void Remove(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }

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

// The number of pairs: $LWBENCH_PAIRS, else the case's own default.
inline int Pairs(int fallback) {
  const char* text = std::getenv("LWBENCH_PAIRS");
  const int n = text ? std::atoi(text) : 0;
  return n > 0 ? n : fallback;
}

struct Run {
  double seconds = 0;
  long peakKiB = 0;  // the largest resident set of the process and its children
};

using Command = std::vector<std::string>;

// Runs a program (no shell) with its output to outPath; throws when it
// cannot start or does not exit with 0.
inline Run RunCommand(const Command& argv, const std::string& outPath = "/dev/null") {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) throw std::runtime_error("cannot start " + argv[0]);
  int status = 0;
  rusage usage{};
  while (::wait4(pid, &status, 0, &usage) < 0) {
  }
  Run run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.peakKiB = usage.ru_maxrss;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::string line;
    for (const auto& a : argv) line += a + " ";
    throw std::runtime_error("command failed: " + line + "(output in " + outPath + ")");
  }
  return run;
}

// Writes a project of these actions (XML elements) and returns the lwrun
// command that runs it with its own settings folder.
inline Command LwrunProject(const Scratch& scratch, const std::string& name, const std::string& actions,
                            const std::string& fileSets = "", const std::string& variables = "") {
  const std::string project = scratch / (name + ".lwproj");
  FILE* f = std::fopen(project.c_str(), "w");
  if (!f) throw std::runtime_error("cannot write " + project);
  std::fprintf(f, "<Project><Variables>%s</Variables><FileSets>%s</FileSets><Actions>%s</Actions></Project>\n",
               variables.c_str(), fileSets.c_str(), actions.c_str());
  std::fclose(f);
  return {BinDir() + "/lwrun", "--home", scratch / "home", project};
}

inline std::string Property(const std::string& name, const std::string& value) {
  return "<Property Name=\"" + name + "\">" + value + "</Property>";
}

// One side of a comparison: what makes its run's targets fresh (run before
// the pair's timed runs, untimed) and the command it times.
struct Side {
  std::string name;
  std::function<void(int pair)> prepare;
  std::function<Command(int pair)> command;
};

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The one-minute load average, -1 where the system does not tell.
inline double LoadAverage() {
  double load = 0;
  return ::getloadavg(&load, 1) == 1 ? load : -1;
}

// Notes the load average when made and prints it with the one at its end,
// saying so when either was above the number of cores (the figures were
// then measured on a machine with fewer cores free than it has).
class LoadAverageReport {
 public:
  LoadAverageReport() : start_(LoadAverage()) {}
  ~LoadAverageReport() {
    const double end = LoadAverage();
    const long cores = ::sysconf(_SC_NPROCESSORS_ONLN);
    const bool above = cores > 0 && std::max(start_, end) > static_cast<double>(cores);
    std::printf("load average %.1f at the start, %.1f at the end, %ld cores%s\n", start_, end, cores,
                above ? ": measured under a load above the core count" : "");
    std::fflush(stdout);
  }
  LoadAverageReport(const LoadAverageReport&) = delete;
  LoadAverageReport& operator=(const LoadAverageReport&) = delete;

 private:
  double start_;
};

inline void PrintHeader() {
  std::printf("%-34s %5s %10s %10s %-8s %6s %6s %6s %9s %9s\n", "case", "pairs", "ours s", "peer s", "peer", "min",
              "median", "max", "ours MB", "peer MB");
}

// Alternating pairs of ours and the peer; prints one row and returns the
// median ratio.
inline double Compare(const std::string& what, int pairs, const Side& ours, const Side& peer,
                      const std::string& outFolder) {
  std::vector<double> oursTimes, peerTimes, ratios;
  long oursPeak = 0, peerPeak = 0;
  for (int pair = 0; pair < pairs; ++pair) {
    if (ours.prepare) ours.prepare(pair);
    if (peer.prepare) peer.prepare(pair);
    Run a, b;
    auto runOurs = [&] {
      ::sync();
      a = RunCommand(ours.command(pair), outFolder + "/ours.out");
    };
    auto runPeer = [&] {
      ::sync();
      b = RunCommand(peer.command(pair), outFolder + "/peer.out");
    };
    if (pair % 2 == 0) {
      runOurs();
      runPeer();
    } else {
      runPeer();
      runOurs();
    }
    oursTimes.push_back(a.seconds);
    peerTimes.push_back(b.seconds);
    ratios.push_back(a.seconds / b.seconds);
    oursPeak = std::max(oursPeak, a.peakKiB);
    peerPeak = std::max(peerPeak, b.peakKiB);
  }
  const double median = Median(ratios);
  std::printf("%-34s %5d %10.4f %10.4f %-8s %6.2f %6.2f %6.2f %9.1f %9.1f\n", what.c_str(), pairs, Median(oursTimes),
              Median(peerTimes), peer.name.c_str(), *std::min_element(ratios.begin(), ratios.end()), median,
              *std::max_element(ratios.begin(), ratios.end()), static_cast<double>(oursPeak) / 1024,
              static_cast<double>(peerPeak) / 1024);
  std::fflush(stdout);
  return median;
}

// Runs ours alone (no peer to compare with) and prints its median, min and
// max time in milliseconds and its peak memory. Returns the median seconds.
inline double Measure(const std::string& what, int runs, const Command& command, const std::string& outFolder,
                      const std::function<void()>& prepare = nullptr) {
  std::vector<double> times;
  long peak = 0;
  for (int i = 0; i < runs; ++i) {
    if (prepare) prepare();
    const Run run = RunCommand(command, outFolder + "/ours.out");
    times.push_back(run.seconds);
    peak = std::max(peak, run.peakKiB);
  }
  const double median = Median(times);
  std::printf("%-34s %5d %10.4f %10s %-8s %6.1f %6.1f %6.1f %9.1f %9s   (ms)\n", what.c_str(), runs, median, "-", "-",
              *std::min_element(times.begin(), times.end()) * 1000, median * 1000,
              *std::max_element(times.begin(), times.end()) * 1000, static_cast<double>(peak) / 1024, "-");
  std::fflush(stdout);
  return median;
}

}  // namespace lwbench
