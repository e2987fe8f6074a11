// Runs small projects of LWFile actions through lwrun and reads back what
// the run left: its printed lines, JSON log, variables and registry.
#pragma once

#include "Support/Lwrun.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace lwfiletest {

using Properties = std::vector<std::pair<std::string, std::string>>;

// text as XML content; a CR is written as a character reference so that
// it survives the parser's line-end normalisation.
std::string XmlEscape(const std::string& text);
// One <Action> element: the persistence id, its properties (escaped) and
// whatever follows them inside the element (scripts, child actions).
std::string Action(const std::string& id, const Properties& properties, const std::string& inner = "");
// Child actions of an action, for Action's inner text; nothing when empty.
std::string Children(const std::string& actions);
// A property element whose value is written as it stands (lists as <Item>).
std::string Prop(const std::string& name, const std::string& value);
// A variable declaration: Var writes the value as it stands, Variable escapes it.
std::string Var(const std::string& name, const std::string& type = "String", const std::string& value = "");
std::string Variable(const std::string& name, const std::string& type, const std::string& value = "");

// A folder with a project of LWFile actions that lwrun runs there.
class LWFileProject {
 public:
  // Runs a project of these actions, variables and file sets (XML fragments).
  lwtest::LwrunResult Run(const std::string& actions, const std::string& variables = "",
                          const std::string& fileSets = "");
  std::string Log() const { return lwtest::ReadFile(dir / "log.json"); }
  std::string Vars() const { return lwtest::ReadFile(dir / "vars.json"); }
  // True when the JSON log holds a message line with this text (JSON-escaped).
  bool Logged(const std::string& text, const std::string& tag = "") const;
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

  lwtest::TempDir dir;
};

// The fixture of the package's end-to-end tests: one project folder per test.
class LWFileRunTest : public ::testing::Test, public LWFileProject {
 protected:
  using LWFileProject::Run;  // not the test's own Run
  lwtest::TempDir& dir_ = dir;
};

}  // namespace lwfiletest
