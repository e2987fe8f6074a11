// The IDE variables of each installed release ($(BDS), $(BDSLIB), ...): one
// "Name=Value" list per release, filled when the package registers and
// changed afterwards by builds (package-manager settings) and scripts.
// Actions running in parallel share the store, so every operation takes its
// lock.
#pragma once

#include "PlugIns/DelphiPackage/LWDelphiTypes.h"

#include <string>
#include <utility>
#include <vector>

namespace lw {

class IPackageLoadContext;
class TVariableStore;

class TDelphiVariables {
 public:
  // Replaces the value of a variable of that name (names compare without
  // regard to case) or appends it.
  static void RegisterOrSetVariable(TCompilerVersion version, const std::string& name, const std::string& value);
  static bool IsVariableDefined(TCompilerVersion version, const std::string& name);
  // Empty when the variable is not defined.
  static std::string GetVariable(TCompilerVersion version, const std::string& name);
  // Replaces every "$(Name)" of each variable in turn, in list order and
  // without regard to case: a reference inside a value is expanded only
  // when a later variable matches it.
  static std::string ExpandVariables(TCompilerVersion version, const std::string& text);
  // Each name, followed by "=btString" (typed) or "=Rad Studio Environment
  // Variable" (described).
  static void CollectVariableNames(TCompilerVersion version, std::vector<std::string>& list, bool typedForm,
                                   bool describedForm);
  // Gives each variable to the running action's local namespace: an
  // existing local of that name takes the value, else a String local is
  // added.
  static void UpdateVariableNameSpace(TCompilerVersion version, TVariableStore& nameSpace);
  // A copy of the release's variables in list order.
  static std::vector<std::pair<std::string, std::string>> Variables(TCompilerVersion version);
  // Forgets every release's variables.
  static void Clear();
};

// Looks for every installed release in the registry and registers its host
// system variables (folders, compilers, resource compiler and, where the
// options ask for them, the IDE's environment variables) and fills its IDE
// variables. Missing keys and values are skipped silently.
void InitSystemVariables(IPackageLoadContext& context);

}  // namespace lw
