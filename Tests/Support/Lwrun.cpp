/*
 * Composes shell command lines that run lwrun in a chosen folder, and searches what a run printed
 * or logged. RunProject writes the project file and passes through RunLwrun to RunLwrunIn, which
 * waits for the run and reads its output back from two files. StartLwrun composes a similar line
 * but hands it to SpawnProgram and returns at once. Paths, settings and arguments go through
 * ShellQuote before they reach the shell. LoggedText escapes its text with JsonEscape and searches
 * with JsonLinesWith.
 */
#include "Support/Lwrun.h"

#include "Support/TempDir.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace lwtest {

std::string ShellQuote(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    // Nothing can be escaped inside single quotes, so the word is closed, an escaped quote added
    // and the word reopened: it's becomes 'it'\''s'.
    if (c == '\'') out += "'\\''";
    else out += c;
  }
  return out + "'";
}

LwrunResult RunLwrun(const std::vector<std::string>& args, const std::string& folder, const std::string& home,
                     const std::vector<std::string>& env) {
  return RunLwrunIn(LW_BIN_DIR, args, folder, home, env);
}

void MakeProgramFolderWithout(const std::string& folder, const std::vector<std::string>& left) {
  namespace fs = std::filesystem;
  fs::create_directories(folder);
  for (const auto& entry : fs::directory_iterator(LW_BIN_DIR)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || std::find(left.begin(), left.end(), name) != left.end()) continue;
    std::error_code ec;
    fs::create_hard_link(entry.path(), folder + "/" + name, ec);
    // This overload throws, so a name already present in folder ends the call: the link fails on
    // it and so does the copy.
    if (ec) fs::copy_file(entry.path(), folder + "/" + name);
  }
}

LwrunResult RunLwrunIn(const std::string& binDir, const std::vector<std::string>& args, const std::string& folder,
                       const std::string& home, const std::vector<std::string>& env) {
  // folder must be absolute: the shell opens these files after its cd, while ReadFile opens them
  // from the test's own working folder.
  std::string outFile = folder + "/.lwrun.out", errFile = folder + "/.lwrun.err";
  std::string cmd = "cd " + ShellQuote(folder) +
                    " && env LOOMWRIGHT_PACKAGE_PATH=" + ShellQuote(std::string(LW_BIN_DIR) + "/../testpackages") +
                    " LOOMWRIGHT_HOME=" + ShellQuote(home);
  // env applies settings from left to right, so an entry here can override the two LOOMWRIGHT
  // values set before it.
  for (const auto& e : env) cmd += " " + ShellQuote(e);
  cmd += " " + ShellQuote(binDir + "/lwrun");
  for (const auto& a : args) cmd += " " + ShellQuote(a);
  cmd += " </dev/null >" + ShellQuote(outFile) + " 2>" + ShellQuote(errFile);
  int status = std::system(cmd.c_str());
  LwrunResult r;
  // A failed cd also gives a non-zero code here, the shell's own, without lwrun having run.
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = ReadFile(outFile);
  r.err = ReadFile(errFile);
  return r;
}

pid_t SpawnProgram(std::vector<std::string> argv) {
  std::vector<char*> args;
  // The pointers refer to argv's own strings, which the by-value parameter keeps alive and
  // writable during the spawn.
  for (auto& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  pid_t pid = 0;
  return ::posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ) == 0 ? pid : 0;
}

pid_t StartLwrun(const std::vector<std::string>& args, const std::string& folder, const std::string& home,
                 const std::string& outFile, const std::string& errFile) {
  // exec replaces the shell with env, which in turn becomes lwrun, so the returned process id is
  // the one to signal. The redirections are opened after the cd, which puts relative output names
  // in folder.
  std::string cmd = "cd " + ShellQuote(folder) +
                    " && exec env LOOMWRIGHT_PACKAGE_PATH=" + ShellQuote(std::string(LW_BIN_DIR) + "/../testpackages") +
                    " LOOMWRIGHT_HOME=" + ShellQuote(home) + " " + ShellQuote(std::string(LW_BIN_DIR) + "/lwrun");
  for (const auto& a : args) cmd += " " + ShellQuote(a);
  cmd += " </dev/null >" + ShellQuote(outFile) + " 2>" + ShellQuote(errFile);
  return SpawnProgram({"/bin/sh", "-c", cmd});
}

LwrunResult RunProject(TempDir& dir, const std::string& project, const std::string& home, std::vector<std::string> args,
                       const std::vector<std::string>& env) {
  args.push_back(dir.Write("build.lwproj", project));
  return RunLwrun(args, dir.Path(), home, env);
}

std::vector<std::string> JsonLinesWith(const std::string& log, const std::vector<std::string>& fragments) {
  std::vector<std::string> found;
  std::istringstream in(log);
  std::string line;
  while (std::getline(in, line)) {
    // Fragments are plain substrings, found in any order; with no fragments every line is
    // returned.
    bool all = true;
    for (const auto& f : fragments)
      if (line.find(f) == std::string::npos) all = false;
    if (all) found.push_back(line);
  }
  return found;
}

std::string JsonEscape(const std::string& text) {
  std::string out;
  // As unsigned values, UTF-8 bytes from 0x80 up do not look negative, so they miss the control
  // character branch and pass through unchanged.
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20) {
      const char* hex = "0123456789abcdef";
      out += std::string("\\u00") + hex[c >> 4] + hex[c & 0xF];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

bool LoggedText(const std::string& log, const std::string& text, const std::string& tag) {
  // The closing quote is part of the fragment, so Done does not match an entry whose text is
  // Done.txt.
  std::vector<std::string> parts = {"\"text\":\"" + JsonEscape(text) + "\""};
  if (!tag.empty()) parts.push_back("\"tag\":\"" + tag + "\"");
  return !JsonLinesWith(log, parts).empty();
}

bool PrintedLine(const std::string& out, const std::string& tag, const std::string& text) {
  std::istringstream in(out);
  const std::string wanted = "[" + tag + "] " + text;
  for (std::string line; std::getline(in, line);) {
    const size_t start = line.find_first_not_of(' ');
    // The comparison runs to the end of the line, so trailing text prevents a match; blank lines
    // have no start and are skipped.
    if (start != std::string::npos && line.compare(start, std::string::npos, wanted) == 0) return true;
  }
  return false;
}

}  // namespace lwtest
