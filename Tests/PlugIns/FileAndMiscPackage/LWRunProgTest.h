// Helpers of the run-program tests: log searches and process checks.
#pragma once

#include "Host/Log.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <signal.h>
#include <string>
#include <thread>
#include <vector>

namespace lwtest {

inline bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// True when no log entry holds text anywhere (message, title, metric).
inline bool AbsentFromLog(const std::vector<lw::TLogEntry>& entries, const std::string& text) {
  for (const auto& e : entries)
    if (e.text.find(text) != std::string::npos || e.metricValue.find(text) != std::string::npos) return false;
  return true;
}

// The process has ended: it no longer exists or is a zombie nobody reaped.
inline bool ProcessEnded(int pid) {
  if (kill(pid, 0) != 0) return true;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  std::getline(stat, text);
  size_t paren = text.rfind(')');
  return paren != std::string::npos && paren + 2 < text.size() && text[paren + 2] == 'Z';
}

// Waits (a bounded while) for a signalled process to be gone.
inline bool ProcessEndsSoon(int pid) {
  for (int i = 0; i < 500; ++i) {
    if (ProcessEnded(pid)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// Waits (a bounded while) for a program to write a file.
inline bool WaitForFile(const std::string& path) {
  for (int i = 0; i < 1000; ++i) {
    if (std::ifstream(path).good()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// The number a program wrote into a file, once the file holds one.
inline int WaitForNumberInFile(const std::string& path) {
  for (int i = 0; i < 1000; ++i) {
    std::ifstream in(path);
    int n = 0;
    if (in >> n && n > 0) return n;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return 0;
}

}  // namespace lwtest
