// The "Help and Manual 4+" action: builds ".hmx", ".hmxz" and ".hmxp"
// projects of version 4 and later. Its parameter file has one block per
// output format the chosen version offers; each format's include options
// are a comma-separated list of option names, skin options among them
// written as the compiler's keys, and skin files follow as "O=" lines.
#pragma once

#include "PlugIns/HelpAndManualPackage/LWHMBaseAction.h"

namespace lw {

class TLWHM4Action : public TCustomHMAction {
 public:
  TLWHM4Action();

  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  std::string GetActionName() override { return "Help and Manual 4+"; }
  void GetHiddenProperties(TStringVector& names) override;
  void GenerateHMIni(TStringVector& lines, const std::string& variablesFile) override;

  std::string DocxHelpOpt = "DOCX";
  std::string MobiHelpOpt = "EBOOK";
  std::string WinHelpOpt = "HLP";
  std::string HTMLHelpOpt = "CHM";
  std::string MSHelp2Opt = "HXS";
  std::string BrowserhlpOpt = "HTML";
  std::string PDFOpt = "PDF";
  std::string RTFOpt = "RTF";
  std::string MMHOpt = "EBOOK";
  std::string EPubOpt = "EPUB";
};

// The include-option text with the display names of skin options replaced
// by the compiler's keys: each name once, at its first place, without
// regard to case.
std::string FixupSkinOptions(const std::string& text);

// The parameter-file lines of the action's settings, its files and skins
// expanded through expand.
TStringVector HM4ParameterLines(const TLWHM4Action& action, const THMExpand& expand, const std::string& variablesFile);

}  // namespace lw
