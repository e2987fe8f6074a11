// Runs a small project of LWFile actions through lwrun and reads back its
// JSON log and variables.
#pragma once

#include "Support/Lwrun.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lwfiletest {

inline std::string Prop(const std::string& name, const std::string& value) {
  return "<Property Name=\"" + name + "\">" + value + "</Property>";
}
inline std::string Var(const std::string& name, const std::string& type = "String", const std::string& value = "") {
  return "<Variable Name=\"" + name + "\" Type=\"" + type + "\">" + value + "</Variable>";
}

class FileActionsRun : public ::testing::Test {
 protected:
  // Runs <Project> with the given variables, file sets and actions (XML).
  lwtest::LwrunResult Run(const std::string& variables, const std::string& actions, const std::string& fileSets = "") {
    std::string project = "<Project><Variables>" + variables + "</Variables><FileSets>" + fileSets +
                          "</FileSets><Actions>" + actions + "</Actions></Project>";
    std::string path = dir_.Write("build.lwproj", project);
    return lwtest::RunLwrun({"--log-json", dir_ / "log.json", "--variables-json", dir_ / "vars.json", path},
                            dir_.Path(), dir_ / "home");
  }
  std::string Log() const { return lwtest::ReadFile(dir_ / "log.json"); }
  std::string Vars() const { return lwtest::ReadFile(dir_ / "vars.json"); }
  // Number of log lines holding every fragment.
  size_t Lines(const std::vector<std::string>& fragments) const {
    return lwtest::JsonLinesWith(Log(), fragments).size();
  }
  // A message line of that tag whose text holds part.
  size_t Tagged(const std::string& tag, const std::string& part) const {
    return Lines({"\"type\":\"message\"", "\"tag\":\"" + tag + "\"", part});
  }
  // The JSON text of a string variable's value.
  bool VarIs(const std::string& name, const std::string& jsonValue) const {
    return Vars().find("\"" + name + "\": \"" + jsonValue + "\"") != std::string::npos;
  }
  lwtest::TempDir dir_;
};

}  // namespace lwfiletest
