/*
 * Implements an action whose work is done by a script. The constructor sets the event up,
 * InitialiseScriptParams declares its two parameters, and Execute fills them, runs the script and
 * reads the outcome back from the second one.
 */
#include "PlugIns/FileAndMiscPackage/LWRunScriptAction.h"

#include "PlugIns/FileAndMiscPackage/LWFileClasses.h"

#include "Platform/StrUtils.h"

namespace lw {

namespace {
constexpr const char* kActionParam = "Action";
constexpr const char* kResultParam = "ActionResult";
}  // namespace

TLWCustomScriptAction::TLWCustomScriptAction() {
  AddScript(kExecuteEvent);
  ScriptParams(kExecuteEvent);
}

const TClassInfo& TLWCustomScriptAction::ClassInfo() {
  static const TClassInfo info("TLWCustomScriptAction", "", &TLWAction::ClassInfo(), nullptr);
  return info;
}

void TLWCustomScriptAction::InitialiseScriptParams(const std::string& event, TScriptParams& params) {
  TLWAction::InitialiseScriptParams(event, params);
  if (!SameText(event, kExecuteEvent)) return;
  params.Add(kActionParam, TScriptParamType::Object);
  params.Add(kResultParam, TScriptParamType::Boolean, true);
}

bool TLWCustomScriptAction::Execute() {
  TScriptParams& params = ScriptParams(kExecuteEvent);
  params.SetObject(kActionParam, this);
  // Set on each run, so that a False left by an earlier run does not decide this one.
  params.Set(kResultParam, true);
  bool unused = true;
  if (!ExecuteScript(kExecuteEvent, unused)) return false;
  TValue result = params.Get(kResultParam);
  // A value that is not a Boolean counts as success.
  if (auto b = std::get_if<bool>(&result)) return *b;
  return true;
}

const TClassInfo& TLWScriptAction::ClassInfo() {
  static const TClassInfo info =
      DefineClass<TLWScriptAction>("TLWScriptAction", "action.script.run", &TLWCustomScriptAction::ClassInfo(),
                                   [](TClassBuilder<TLWScriptAction>&) {});
  return info;
}

}  // namespace lw
