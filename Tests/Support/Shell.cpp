/*
 * Runs a command through popen and collects its output until end of file, ignoring the exit
 * status.
 */
#include "Support/Shell.h"

#include <cstdio>

namespace lwtest {

std::string Shell(const std::string& command) {
  std::string out;
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}

}  // namespace lwtest
