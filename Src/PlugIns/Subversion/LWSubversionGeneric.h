// Subversion Generic: any client subcommand the user names, with a free
// parameter text, the optional Path items and credentials.
#pragma once

#include "PlugIns/Subversion/LWSubversionBase.h"

namespace lw {

class TLWCustomSubversionGeneric : public TLWSubversionBaseAction {
 public:
  TLWCustomSubversionGeneric();
  std::string GetActionName() override { return "Subversion Generic"; }
  int GetHelpTopicID() override { return 3991; }
  std::string GetQuickHelpFilename() override { return "Plugins\\Subversion\\SVNGeneric.html"; }
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  void OnSuccess() override;
  void OnFailure(uint32_t exitCode) override;
  bool Validate(ILWActionValidationError& errors) override;

  std::string SubVersionCommand;
  std::string CommandLine;
  bool ReportSuccess = true;
};

class TLWSubversionGeneric : public TLWCustomSubversionGeneric {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
};

}  // namespace lw
