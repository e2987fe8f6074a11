// Run Script: an action whose whole work is its "OnExecute" script event;
// the script decides the action's success through "ActionResult".
#pragma once

#include "Host/Action.h"

namespace lw {

class TLWCustomScriptAction : public TLWAction {
 public:
  static constexpr const char* kExecuteEvent = "OnExecute";

  TLWCustomScriptAction();
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  // "OnExecute" gets "Action" (this action, wrapped) and the in/out
  // Boolean "ActionResult".
  void InitialiseScriptParams(const std::string& event, TScriptParams& params) override;
  // Runs the event; a failed script fails the action, otherwise the
  // action's result is "ActionResult" (True unless the script changed it).
  bool Execute() override;
};

class TLWScriptAction : public TLWCustomScriptAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "Run Script"; }
  int GetHelpTopicID() override { return 1590; }
  std::string GetQuickHelpFilename() override { return "Plugins\\RunScript.html"; }
};

}  // namespace lw
