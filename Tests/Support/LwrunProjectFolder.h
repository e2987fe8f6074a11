// A folder of its own in which lwrun runs a test's project, writing its
// JSON log and the variables the run left beside it, and the reads of both
// that the end-to-end tests share.
#pragma once

#include "Support/Lwrun.h"
#include "Support/TempDir.h"

#include <string>

namespace lwtest {

class TLwrunProjectFolder {
 public:
  // Runs the project text with "home" as the settings folder, the log in
  // log.json and the variables in vars.json.
  LwrunResult RunProjectText(const std::string& project) {
    return RunProject(dir, project, dir / "home",
                      {"--log-json", dir / "log.json", "--variables-json", dir / "vars.json"});
  }
  std::string Log() const { return ReadFile(dir / "log.json"); }
  std::string Vars() const { return ReadFile(dir / "vars.json"); }
  // True when the JSON log holds a message with exactly this text (and tag).
  bool Logged(const std::string& text, const std::string& tag = "") const { return LoggedText(Log(), text, tag); }

  TempDir dir;
};

}  // namespace lwtest
