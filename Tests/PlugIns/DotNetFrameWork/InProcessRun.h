// Runs small projects of the .NET actions that work in process (the
// AssemblyInfo actions and the COM reference fix) through lwrun, and reads
// back the JSON log and the variables the run left.
#pragma once

#include "Support/Lwrun.h"
#include "Support/LwrunProjectFolder.h"
#include "Support/ProjectXml.h"
#include "Support/TempDir.h"

#include <string>
#include <vector>

namespace dotnettest {

using lwtest::Prop;
using lwtest::Properties;

// A setting of an action, its value escaped.
std::string Setting(const std::string& name, const std::string& value);
// An action of its settings (Setting, ListProp) and what follows them.
std::string InProcessAction(const std::string& id, const std::vector<std::string>& settings,
                            const std::string& inner = "");
// A list property: one <Item> per line (escaped).
std::string ListProp(const std::string& name, const std::vector<std::string>& lines);
// A script of an event, for Action's inner text.
std::string Script(const std::string& event, const std::string& text);
// A property set of the project with its values.
std::string PropertySet(const std::string& name, const std::string& kind, const Properties& values);

class InProcessProject : public lwtest::TLwrunProjectFolder {
 public:
  lwtest::LwrunResult Run(const std::string& actions, const std::string& propertySets = "",
                          const std::string& variables = "");
  // A .reg file of the registry stand-in for one root.
  void SeedRegistry(const std::string& root, const std::string& body);
};

}  // namespace dotnettest
