// Runs small projects of LWFile actions through lwrun.
#pragma once

#include "Support/Lwrun.h"
#include "Support/TempDir.h"

#include <string>
#include <vector>

namespace lwtest {

// One <Action> element: the persistence id, its properties and children.
std::string Action(const std::string& id, const std::vector<std::pair<std::string, std::string>>& props,
                   const std::string& children = "");

class LWFileProject {
 public:
  // Runs the actions with the variables (Name, Type, value) and returns the result.
  LwrunResult Run(const std::string& actions, const std::string& variables = "");
  std::string Log() const { return ReadFile(dir / "log.json"); }
  std::string Vars() const { return ReadFile(dir / "vars.json"); }
  // True when the JSON log holds a message line with this text (JSON-escaped).
  bool Logged(const std::string& text, const std::string& tag = "") const;
  // A .reg file of the registry stand-in for one root.
  void SeedRegistry(const std::string& root, const std::string& body);
  std::string RegistryFile(const std::string& root) const { return ReadFile(dir / ("home/registry/" + root + ".reg")); }

  TempDir dir;
};

std::string Variable(const std::string& name, const std::string& type, const std::string& value = "");

}  // namespace lwtest
