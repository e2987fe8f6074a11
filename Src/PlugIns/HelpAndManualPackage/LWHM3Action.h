// The "Help and Manual 3" action: builds ".hm3" projects. Its parameter
// file has one block per output format; each format's include options are
// a bit mask.
#pragma once

#include "PlugIns/HelpAndManualPackage/LWHMBaseAction.h"

namespace lw {

class THM3Action : public TCustomHMAction {
 public:
  THM3Action();

  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  std::string GetActionName() override { return "Help and Manual 3"; }
  void GetHiddenProperties(TStringVector& names) override;
  void GenerateHMIni(TStringVector& lines, const std::string& variablesFile) override;

  int WinHelpOpt = 8;
  int HTMLHelpOpt = 4;
  int MSHelp2Opt = 2;
  int BrowserhlpOpt = 16;
  int PDFOpt = 64;
  int RTFOpt = 32;
  int MMHOpt = 128;
};

// The parameter-file lines of the action's settings, its files expanded
// through expand.
TStringVector HM3ParameterLines(const THM3Action& action, const THMExpand& expand, const std::string& variablesFile);

}  // namespace lw
