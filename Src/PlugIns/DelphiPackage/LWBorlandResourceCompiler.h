// The resource compiler action: compiles one resource script (.rc) with the
// resource compiler of an installed Delphi release, found through the
// release's "<PREFIX>_BRCC32" host variable.
#pragma once

#include "Host/Action.h"
#include "Platform/CommandLine.h"

#include <string>
#include <vector>

namespace lw {

class IPackageLoadContext;

// Which compiler file runs for Delphi 2010 and later.
enum TResCompiler { brcc32 = 0, cgrc = 1, rc = 2 };

const char* ResCompilerFileName(TResCompiler compiler);

// The releases the action's editors offer, as TCompilerVersion ordinals:
// the Delphi releases first, then C++Builder 3 to 6 (C++Builder 7 has no
// resource compiler of its own to offer).
const std::vector<int>& OfferedResourceCompilerVersions();
// Whether a release chooses its compiler file by ResCompiler (Delphi 2010
// and later).
bool ChoosesResCompiler(int compilerVersion);

class TCustomBorlandResourceCompilerAction : public TLWAction {
 public:
  TCustomBorlandResourceCompilerAction();
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  std::string GetActionName() override { return "Embarcadero Resource Compiler"; }
  std::string GetFormattedDescription() override { return GetActionName() + " [ " + ScriptFile + " ]"; }
  int GetHelpTopicID() override { return 660; }
  std::string GetQuickHelpFilename() override { return "Plugins\\BorlandResourceCompiler.html"; }
  void GetPropertyAlias(TStringVector& lines) override;
  void GetPropertyHelp(TStringVector& lines) override;
  bool Validate(ILWActionValidationError& errors) override;
  bool Execute() override;

  // The compiler to run: the release's variable, with the file of
  // ResCompiler in its folder from Delphi 2010 on; empty when the release
  // is not installed.
  std::string CompilerExecutable();
  // The compiler's arguments; scriptFolder receives the folder of the
  // expanded script, where the compiler starts, and shownParameters the
  // parameters as the log shows them: the output name and the include path
  // always in double quotes after their switch, every piece set off by
  // blanks, the script quoted when it holds a blank.
  void BuildCommandLine(ICommandLineBuilder& builder, std::string& scriptFolder, std::string& shownParameters);

  std::string ScriptFile;
  std::string OutputFileName;
  bool VerboseOutput = false;
  int CompilerVersion = 26;  // a TCompilerVersion ordinal
  std::string IncludePath;
  bool EnableMBCS = false;
  std::string ExtraParams;
  TResCompiler ResCompiler = rc;
};

class TBorlandResourceCompilerAction : public TCustomBorlandResourceCompilerAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
};

}  // namespace lw
