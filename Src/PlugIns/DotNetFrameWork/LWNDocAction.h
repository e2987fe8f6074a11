// The "NDoc" action: runs NDocConsole.exe of NDoc 1.2 or 1.3 on an NDoc
// project file, on a list of assemblies with their XML documentation files,
// or on the assemblies found under a folder. Outside the project-file mode
// it passes a documenter (the output format) and that documenter's
// properties, kept in one name=value list per documenter.
#pragma once

#include "Host/ExecuteAction.h"
#include "PlugIns/DotNetFrameWork/LWNDocDocumenters.h"
#include "PlugIns/DotNetFrameWork/LWNDocOptions.h"

#include <string>

namespace lw {

enum TNDocMode { ndocUseProjectFile, ndocAssemblies, ndocFindAssemblies };

class TLWNDocAction : public TLWExecuteAbstractAction {
 public:
  TLWNDocAction();

  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  std::string GetActionName() override { return "NDoc"; }
  std::string GetFormattedDescription() override;
  int GetHelpTopicID() override { return 2770; }
  std::string GetQuickHelpFilename() override { return "Plugins\\NDoc.html"; }
  bool Validate(ILWActionValidationError& errors) override;
  // Lists saved with fewer names gain the missing ones at their end.
  void Loaded() override { InitProperties(); }

  std::string GetExecutable() override;
  std::string GetStartingDir(const std::string& defaultDir) override;
  bool GetCommandLine(ICommandLineBuilder& builder) override;

  // Completes every documenter's list with the names it lacks.
  void InitProperties();
  // The property list of a documenter; nullptr for docDefault.
  TStringVector* DocumenterProperties(TDocumenter documenter);

  TNDocMode NDocMode = ndocUseProjectFile;
  TStringVector HtmlHelp2Props;
  TStringVector JavaDocProps;
  TStringVector VSDotNet2003Props;
  TStringVector LaTeXProps;
  TStringVector LinearHtmlProps;
  TStringVector MSDNProps;
  TStringVector MSDN2003Props;
  TStringVector XMLProps;
  TDocumenter Documenter = docDefault;
  std::string ProjectFile;
  std::string FindDirectory;
  std::string MaximumDepth;
  bool Verbose = false;
  std::string NamespaceSummFile;
  TStringVector Assemblies;  // assembly=XML documentation file
  TNDocVersion NDocVersion = NDoc12;

 private:
  bool AddAssemblies(ICommandLineBuilder& builder);
  bool AddSearchFolder(ICommandLineBuilder& builder);
  bool AddDocumenterAndOptions(ICommandLineBuilder& builder);
};

}  // namespace lw
