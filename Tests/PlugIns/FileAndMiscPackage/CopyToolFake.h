// A stand-in for xcopy.exe and robocopy.exe: a shell script that records
// the arguments it was given, one per line, and the content of the file
// named by an "/EXCLUDE:" argument, then exits with the code asked for.
#pragma once

#include "Support/TempDir.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace lwtest {

class CopyToolFake {
 public:
  // Writes folder/name (executable) and the record files beside it.
  CopyToolFake(const std::string& folder, const std::string& name, int exitCode = 0)
      : path_(folder + "/" + name), args_(path_ + ".args"), exclude_(path_ + ".exclude") {
    std::filesystem::create_directories(folder);
    SetExitCode(exitCode);
  }
  void SetExitCode(int exitCode) {
    std::string script = "#!/bin/sh\n: > '" + args_ + "'\nfor a in \"$@\"; do\n  printf '%s\\n' \"$a\" >> '" + args_ +
                         "'\n  case \"$a\" in /EXCLUDE:*) cat \"${a#/EXCLUDE:}\" > '" + exclude_ +
                         "';; esac\ndone\nexit " + std::to_string(exitCode) + "\n";
    std::filesystem::remove(args_);
    std::filesystem::remove(exclude_);
    {
      std::FILE* f = std::fopen(path_.c_str(), "w");
      std::fputs(script.c_str(), f);
      std::fclose(f);
    }
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all);
  }
  const std::string& Path() const { return path_; }
  bool Ran() const { return PathExists(args_); }
  // The arguments of the last run.
  std::vector<std::string> Args() const {
    std::vector<std::string> lines;
    std::string text = ReadFile(args_), line;
    for (char c : text) {
      if (c == '\n') {
        lines.push_back(line);
        line.clear();
      } else {
        line += c;
      }
    }
    return lines;
  }
  // The exclude file's bytes as the program read them.
  std::string ExcludeContent() const { return ReadFile(exclude_); }

 private:
  std::string path_, args_, exclude_;
};

}  // namespace lwtest
