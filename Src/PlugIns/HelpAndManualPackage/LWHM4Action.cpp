/*
 * Turns the settings of the version 4 and later action into parameter-file lines. The base class's
 * run calls it as it does the version 3 action, but the options are text lists rather than masks,
 * and HMVersion decides which formats are offered. HM4ParameterLines walks one table, expands
 * files, templates and skins, sends skin option names through FixupSkinOptions, and leaves the
 * layout of a block to AppendHMBlock.
 */
#include "PlugIns/HelpAndManualPackage/LWHM4Action.h"

#include <cctype>

namespace lw {

TLWHM4Action::TLWHM4Action() { HMVersion = hm4; }

const TClassInfo& TLWHM4Action::ClassInfo() {
  static const TClassInfo info = DefineClass<TLWHM4Action>(
      "TLWHM4Action", "action.helpandmanual.4", &TCustomHMAction::ClassInfo(), [](TClassBuilder<TLWHM4Action>& c) {
        // The defaults repeat the member initialisers in the header; change both together.
        c.String("DocxHelpOpt", &TLWHM4Action::DocxHelpOpt, "DOCX");
        c.String("MobiHelpOpt", &TLWHM4Action::MobiHelpOpt, "EBOOK");
        c.String("WinHelpOpt", &TLWHM4Action::WinHelpOpt, "HLP");
        c.String("HTMLHelpOpt", &TLWHM4Action::HTMLHelpOpt, "CHM");
        c.String("MSHelp2Opt", &TLWHM4Action::MSHelp2Opt, "HXS");
        c.String("BrowserhlpOpt", &TLWHM4Action::BrowserhlpOpt, "HTML");
        c.String("PDFOpt", &TLWHM4Action::PDFOpt, "PDF");
        c.String("RTFOpt", &TLWHM4Action::RTFOpt, "RTF");
        c.String("MMHOpt", &TLWHM4Action::MMHOpt, "EBOOK");
        c.String("EPubOpt", &TLWHM4Action::EPubOpt, "EPUB");
        c.String("WebSkinFileName", &TLWHM4Action::WebSkinFileName);
        c.String("VSSkinFileName", &TLWHM4Action::VSSkinFileName);
        c.String("MMSkinFileName", &TLWHM4Action::MMSkinFileName);
      });
  return info;
}

void TLWHM4Action::GetHiddenProperties(TStringVector& names) {
  TCustomHMAction::GetHiddenProperties(names);
  for (const char* name : {"DocxHelpOpt", "MobiHelpOpt", "WinHelpOpt", "HTMLHelpOpt", "MSHelp2Opt", "BrowserhlpOpt",
                           "PDFOpt", "RTFOpt", "MMHOpt", "EPubOpt"})
    names.push_back(name);
}

void TLWHM4Action::GenerateHMIni(TStringVector& lines, const std::string& variablesFile) {
  TStringVector own = HM4ParameterLines(
      *this, [this](const std::string& text) { return ExpandExpression(text, true); }, variablesFile);
  lines.insert(lines.end(), own.begin(), own.end());
}

namespace {

std::string AsciiLower(std::string text) {
  // Works byte by byte and keeps the length, so a position found in the lowered copy is valid in
  // the original. The cast matters because tolower is undefined for most negative char values.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

std::string FixupSkinOptions(const std::string& text) {
  // clang-format off
  static const std::pair<const char*, const char*> kSkinOptions[] = {
      {"3-frame layout", "OPT_3FRAME"},
      {"Breadcrumb trail", "OPT_BREADTRAIL"},
      {"Feedback button", "OPT_FB"},
      {"Print button", "OPT_PRINT"},
      {"Toggle toggles button", "OPT_TOGGLE"},
      {"WebHelp subtitle", "OPT_SUBTITLE"},
      {"URL link display", "OPT_URL"},
      {"Auto-TOC", "OPT_ATOC"},
      {"Sortable tables", "OPT_SORTABLE"},
      {"Show/Hide Navigation Pane button", "OPT_TOGTOC"},
  };
  // clang-format on
  std::string result = text;
  // Each pass searches the result of the passes before. "Auto-TOC,Print button" first becomes
  // "Auto-TOC,OPT_PRINT" and then "OPT_ATOC,OPT_PRINT", since "Print button" stands earlier in the
  // table.
  for (const auto& [name, key] : kSkinOptions) {
    // The names are ASCII, so folding ASCII letters finds them in any text.
    std::string lowerName = AsciiLower(name);
    size_t at = AsciiLower(result).find(lowerName);
    // A name that is absent changes nothing, so an option such as "CHM" passes through as it is.
    if (at != std::string::npos) result.replace(at, lowerName.size(), key);
  }
  return result;
}

TStringVector HM4ParameterLines(const TLWHM4Action& a, const THMExpand& expand, const std::string& variablesFile) {
  // Splits the formats by version: WinHelp and RTF are written below hm7, MOBI and DOCX from hm7
  // on. With hm9, a set CompileRTF therefore gives no block and no message. The test relies on the
  // enumerators standing in version order.
  const bool before7 = a.HMVersion < hm7;
  struct Format {
    bool write;
    const char* key;
    const std::string& file;
    const std::string& options;
    // Set for the four formats that have a skin, whose options may hold skin option names.
    bool translate;
    const std::string* templateFile;
    const std::string* skin;
  };
  const Format formats[] = {
      {a.CompileWinHelp && before7, "HLP", a.WinHelpFile, a.WinHelpOpt, false, nullptr, nullptr},
      {a.CompileMobiHelp && !before7, "MOBI", a.MobiHelpFile, a.MobiHelpOpt, false, nullptr, nullptr},
      {a.CompileDocxHelp && !before7, "DOCX", a.DocxHelpFile, a.DocxHelpOpt, false, &a.DocxTemplateFile, nullptr},
      {a.CompileHTMLHelp, "CHM", a.HTMLHelpFile, a.HTMLHelpOpt, true, nullptr, &a.SkinFileName},
      {a.CompileMSHelp2, "HXS", a.MSHelp2File, a.MSHelp2Opt, true, nullptr, &a.VSSkinFileName},
      {a.CompileBrowserhlp, "HTML", a.BrowserHelpFile, a.BrowserhlpOpt, true, nullptr, &a.WebSkinFileName},
      {a.CompilePDF, "PDF", a.PDFFile, a.PDFOpt, false, &a.PDFTemplateFile, nullptr},
      {a.CompileRTF && before7, "RTF", a.RTFFile, a.RTFOpt, false, nullptr, nullptr},
      {a.CompileMMH, "EBOOK", a.MMHFile, a.MMHOpt, true, nullptr, &a.MMSkinFileName},
      {a.CompileEPub, "EPUB", a.EPubFile, a.EPubOpt, false, nullptr, nullptr},
  };
  TStringVector lines;
  for (const auto& format : formats) {
    if (!format.write) continue;
    THMOutputBlock block;
    block.key = format.key;
    block.file = expand(format.file);
    if (format.templateFile) block.templateFile = expand(*format.templateFile);
    block.options = format.translate ? FixupSkinOptions(format.options) : format.options;
    // A format with a skin setting passes it on even when it is empty, which AppendHMBlock writes
    // as a bare "O=" line.
    if (format.skin) block.skin = expand(*format.skin);
    AppendHMBlock(lines, block, variablesFile);
  }
  if (a.KeepTemp) lines.push_back("/keeptemp");
  // Version hm7 alone goes without this switch, even when DontClose is set.
  if (a.DontClose && a.HMVersion != hm7) lines.push_back("/dontclose");
  return lines;
}

}  // namespace lw
