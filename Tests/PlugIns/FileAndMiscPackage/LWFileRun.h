// Runs small projects of LWFile actions through lwrun and reads back what
// the run left: its printed lines, JSON log, variables and registry.
#pragma once

#include "Support/Lwrun.h"
#include "Support/LwrunProjectFolder.h"
#include "Support/ProjectXml.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace lwfiletest {

// The project text builders of Support/ProjectXml.h.
using lwtest::Action;
using lwtest::Children;
using lwtest::Prop;
using lwtest::Properties;
using lwtest::Var;
using lwtest::Variable;
using lwtest::XmlEscape;

// A folder with a project of LWFile actions that lwrun runs there.
class LWFileProject : public lwtest::TLwrunProjectFolder {
 public:
  // Runs a project of these actions, variables and file sets (XML fragments).
  lwtest::LwrunResult Run(const std::string& actions, const std::string& variables = "",
                          const std::string& fileSets = "");
  // Number of log lines holding every fragment.
  size_t Lines(const std::vector<std::string>& fragments) const;
  // Message lines of that tag whose text holds part.
  size_t Tagged(const std::string& tag, const std::string& part) const;
  // The JSON text of a string variable's value.
  bool VarIs(const std::string& name, const std::string& jsonValue) const;
  // The printed line of a message, as lwrun shows it: "[tag] text".
  bool Printed(const lwtest::LwrunResult& r, const std::string& tag, const std::string& text) const;
  // The value of a variable after the run.
  std::string Variable(const std::string& name) const;
  std::vector<std::string> ProgressPercents() const;
  // A .reg file of the registry stand-in for one root.
  void SeedRegistry(const std::string& root, const std::string& body);
  std::string RegistryFile(const std::string& root) const {
    return lwtest::ReadFile(dir / ("home/registry/" + root + ".reg"));
  }
};

// The fixture of the package's end-to-end tests: one project folder per test.
class LWFileRunTest : public ::testing::Test, public LWFileProject {
 protected:
  using LWFileProject::Run;  // not the test's own Run
  lwtest::TempDir& dir_ = dir;
};

}  // namespace lwfiletest
