// The base of the two actions that build Help & Manual projects: finds
// HelpMan.exe of the chosen version in the options, has the derived action
// write its settings into a parameter file next to the project (which a
// script event may change), runs the compiler on the project and that
// file, and turns its exit code, warnings and statistics into log lines and
// "Help_Compilers" metrics.
#pragma once

#include "Host/Action.h"
#include "Platform/Process.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace lw {

enum THelpAndManualVersion { hm3, hm4, hm5, hm53, hm6, hm7, hm8, hm9 };

// The names of THelpAndManualVersion as projects store them.
const std::vector<std::string>& HelpAndManualVersionNames();

// A setting that cannot go into the parameter file; the message says which
// and why.
class EHMParameterError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Raises EHMParameterError when a parameter-file line holds a CR or LF: a
// value holding one would add a line of its own to the file.
void CheckParameterLine(size_t number, const std::string& line);

// Expands a setting's text; raises when it does not expand.
using THMExpand = std::function<std::string(const std::string& text)>;

// One output format's block of parameter-file lines, its values expanded.
struct THMOutputBlock {
  std::string key;
  std::string file;
  std::optional<std::string> templateFile;  // formats with a print template
  std::string options;                      // the include options; empty: none
  std::optional<std::string> skin;          // formats with a skin
};

// Appends the block: "key=file" (the key alone for no file), "Template="
// for a template that is set, "I=" for include options, "V=" for a
// variables file, then one "O=" line per skin file: the text as it stands
// without a ";", each piece quoted with one.
void AppendHMBlock(TStringVector& lines, const THMOutputBlock& block, const std::string& variablesFile);

// The parameter file of a project: its name with the extension replaced by
// "LW.ini", in the project's folder ("Guide.hmxz" gives "GuideLW.ini").
std::string HMParameterFileName(const std::string& projectFile);

// The parameter file's bytes: the lines in the ANSI code page, each ended
// by CR LF. Raises EHMParameterError for a line the page cannot hold.
std::string HMParameterFileBytes(const std::vector<std::string>& lines);

// The message a compiler exit code other than 0 gives, and its tag.
std::pair<std::string, TStatusTag> HMExitCodeMessage(uint32_t exitCode);

// The statistics the compiler's output lines report, as (name, value)
// metrics in the order found, then "Warnings" with the number of lines
// holding "[Warning]".
std::vector<std::pair<std::string, int64_t>> HelpCompilerMetrics(const std::vector<std::string>& lines);

class TCustomHMAction : public TLWAction, public IStdIOCallback {
 public:
  static constexpr const char* kMetricCategory = "Help_Compilers";
  static constexpr const char* kGenerateParametersEvent = "OnGenerateParametersFile";

  TCustomHMAction();

  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  std::string GetFormattedDescription() override;
  void GetPropertyAlias(TStringVector& lines) override;
  void GetPropertyHelp(TStringVector& lines) override;
  int GetHelpTopicID() override { return 1010; }
  std::string GetQuickHelpFilename() override { return "Plugins\\HelpAndManual.html"; }
  bool Validate(ILWActionValidationError& errors) override;
  void InitialiseScriptParams(const std::string& event, TScriptParams& params) override;
  bool Execute() override;

  // Appends the parameter-file lines of the action's settings, expanding
  // them (a failed expansion raises).
  virtual void GenerateHMIni(TStringVector& lines, const std::string& variablesFile) = 0;

  // Counts warnings and sends the statistics of the lines as metrics; false
  // when FailOnWarnings is set and warnings were counted.
  bool ProcessOutput(const std::vector<std::string>& lines);

  // The HelpMan.exe location the options give for HMVersion; empty when
  // there is no options object or no location.
  std::string CompilerLocation() const;

  bool RequiresSync() const override { return false; }
  void OnStdOutData(IProcess& process, const std::string& line) override;
  void OnStdErrData(IProcess& process, const std::string& line) override;

  int GetExitCode() const { return exitCode_; }

  THelpAndManualVersion HMVersion = hm3;
  std::string ProjectFile;
  bool CompileDocxHelp = false;
  bool CompileMobiHelp = false;
  bool CompileWinHelp = false;
  bool CompileHTMLHelp = false;
  bool CompileMSHelp2 = false;
  bool CompileBrowserhlp = false;
  bool CompilePDF = false;
  bool CompileRTF = false;
  bool CompileMMH = false;
  bool CompileEPub = false;
  std::string MobiHelpFile;
  std::string DocxHelpFile;
  std::string WinHelpFile;
  std::string HTMLHelpFile;
  std::string MSHelp2File;
  std::string BrowserHelpFile;
  std::string PDFFile;
  std::string RTFFile;
  std::string MMHFile;
  std::string EPubFile;
  std::string SkinFileName;
  bool DontClose = false;
  std::string ErrorLogFile;
  std::string PDFTemplateFile;
  std::string DocxTemplateFile;
  std::string VariablesFile;
  bool KeepTemp = false;
  bool FailOnWarnings = false;
  // Published by the 4+ action.
  std::string WebSkinFileName;
  std::string VSSkinFileName;
  std::string MMSkinFileName;

 private:
  bool Run();
  // Runs the parameter-file script event over lines.
  void RunGenerateParametersScript(TStringVector& lines);

  int exitCode_ = 0;
  std::mutex outputMutex_;
  std::vector<std::string> outputLines_;
};

}  // namespace lw
