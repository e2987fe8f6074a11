// xcopy.exe and robocopy.exe as the tool stand-in plays them: it records
// the arguments of each run and the bytes of the file an "/EXCLUDE:"
// argument names, then exits with the code asked for.
#pragma once

#include "Support/ToolStandIn.h"

#include <string>
#include <vector>

namespace lwtest {

class CopyToolFake {
 public:
  CopyToolFake(const std::string& folder, const std::string& name, int exitCode = 0) : tool_(folder, name) {
    tool_.ReadArgumentFile(ArgumentSelector::Prefix("/EXCLUDE:"));
    SetExitCode(exitCode);
  }
  // Later runs exit with exitCode; the runs so far are forgotten.
  void SetExitCode(int exitCode) {
    tool_.ExitCode(exitCode);
    tool_.ClearCalls();
  }
  const std::string& Path() const { return tool_.Path(); }
  bool Ran() const { return tool_.Ran(); }
  // The arguments of the last run.
  std::vector<std::string> Args() const { return tool_.LastCall().args; }
  // The exclude file's bytes as the program read them.
  std::string ExcludeContent() const { return tool_.LastCall().FileBytes(); }

 private:
  ToolStandIn tool_;
};

}  // namespace lwtest
