/*
 * Turns the version 3 action's settings into parameter-file lines. GenerateHMIni is called by the
 * base class during a run and passes the action to HM3ParameterLines with an expander for its file
 * names. That free function goes through a table of seven formats and has AppendHMBlock write a
 * block for each one switched on, then adds the closing switches.
 */
#include "PlugIns/HelpAndManualPackage/LWHM3Action.h"

namespace lw {

THM3Action::THM3Action() { HMVersion = hm3; }

const TClassInfo& THM3Action::ClassInfo() {
  static const TClassInfo info = DefineClass<THM3Action>(
      "THM3Action", "action.helpandmanual.3", &TCustomHMAction::ClassInfo(), [](TClassBuilder<THM3Action>& c) {
        // Each default repeats the member's initialiser in the header, so change the two together.
        c.Integer("WinHelpOpt", &THM3Action::WinHelpOpt, 8);
        c.Integer("HTMLHelpOpt", &THM3Action::HTMLHelpOpt, 4);
        c.Integer("MSHelp2Opt", &THM3Action::MSHelp2Opt, 2);
        c.Integer("BrowserhlpOpt", &THM3Action::BrowserhlpOpt, 16);
        c.Integer("PDFOpt", &THM3Action::PDFOpt, 64);
        c.Integer("RTFOpt", &THM3Action::RTFOpt, 32);
        c.Integer("MMHOpt", &THM3Action::MMHOpt, 128);
      });
  return info;
}

void THM3Action::GetHiddenProperties(TStringVector& names) {
  TCustomHMAction::GetHiddenProperties(names);
  for (const char* name : {"WinHelpOpt", "HTMLHelpOpt", "MSHelp2Opt", "BrowserhlpOpt", "PDFOpt", "RTFOpt", "MMHOpt"})
    names.push_back(name);
}

void THM3Action::GenerateHMIni(TStringVector& lines, const std::string& variablesFile) {
  TStringVector own = HM3ParameterLines(
      *this, [this](const std::string& text) { return ExpandExpression(text, true); }, variablesFile);
  // Appended, so lines already in the list stay in front.
  lines.insert(lines.end(), own.begin(), own.end());
}

TStringVector HM3ParameterLines(const THM3Action& a, const THMExpand& expand, const std::string& variablesFile) {
  struct Format {
    bool compile;
    const char* key;
    // Refers into the action, so the table must not outlive it.
    const std::string& file;
    int mask;
    bool hasTemplate;
  };
  const Format formats[] = {
      {a.CompileWinHelp, "hlp", a.WinHelpFile, a.WinHelpOpt, false},
      {a.CompileHTMLHelp, "chm", a.HTMLHelpFile, a.HTMLHelpOpt, false},
      {a.CompileMSHelp2, "hxs", a.MSHelp2File, a.MSHelp2Opt, false},
      {a.CompileBrowserhlp, "htm", a.BrowserHelpFile, a.BrowserhlpOpt, false},
      {a.CompilePDF, "pdf", a.PDFFile, a.PDFOpt, true},
      {a.CompileRTF, "rtf", a.RTFFile, a.RTFOpt, false},
      {a.CompileMMH, "mmh", a.MMHFile, a.MMHOpt, false},
  };
  TStringVector lines;
  for (const auto& format : formats) {
    if (!format.compile) continue;
    THMOutputBlock block;
    block.key = format.key;
    block.file = expand(format.file);
    if (format.hasTemplate) block.templateFile = expand(a.PDFTemplateFile);
    // A mask of 0 leaves the options empty, and AppendHMBlock then writes no "I=" line. With
    // PDFFile "a.pdf", an empty template and the default mask 64, the block is "pdf=a.pdf" and
    // "I=64", plus a "V=" line when a variables file is given.
    if (format.mask > 0) block.options = std::to_string(format.mask);
    AppendHMBlock(lines, block, variablesFile);
  }
  if (a.KeepTemp) lines.push_back("/keeptemp");
  if (a.DontClose) lines.push_back("/dontclose");
  return lines;
}

}  // namespace lw
