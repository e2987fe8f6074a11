// "AssemblyInfo Updater": sets assembly attributes in AssemblyInfo source
// files: a list of attributes with values expanded per run, and optionally
// the assembly and file versions of a .NET version property set. Files
// come from a selection of paths and wildcards; each is rewritten by the
// AssemblyInfo reader and writer, and two script events let a build script
// see and change the entries.
#pragma once

#include "Host/Action.h"
#include "PlugIns/DotNetFrameWork/LWCorvaneAssemblyInfo.h"

#include <string>
#include <vector>

namespace lw {

class TLWAssemblyInfoUpdaterAction : public TLWAction,
                                     public ICorvaneAssemblyInfoCallBack,
                                     public IActionRenameVariableReferences {
 public:
  TLWAssemblyInfoUpdaterAction();

  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  bool Execute() override;
  bool Validate(ILWActionValidationError& errors) override;
  std::string GetActionName() override { return "AssemblyInfo Updater"; }
  std::string GetFormattedDescription() override;
  int GetHelpTopicID() override { return 2500; }
  std::string GetQuickHelpFilename() override { return "Plugins\\AssemblyInfoUpdater.html"; }
  void InitialiseScriptParams(const std::string& event, TScriptParams& params) override;

  void OnProcessFile(const std::string& fileName, ICorvaneAssemblyInfoUpdater& updater) override;
  void AssemblyInfoProcessMessage(const std::string& message) override;
  void AssemblyInfoProcessEntry(const std::string& fileName, const std::string& name, std::string& value) override;

  // Renames "old=new": "%old%" and "$(old)" in the attribute values.
  void RenameVariableReferences(const TStringVector& renames) override;

  TStringVector Selection;
  bool BackupFiles = true;
  bool Recurse = false;
  TStringVector Attributes;
  bool FullyQualifyPropSet = false;
  bool UpdateOnly = false;
  bool UpdateAssemblyVersion = false;
  bool UpdateAssemblyFileVersion = false;
  std::string PropertySetForVersion;

 private:
  // The files of the selection; false when an expansion failed or the run
  // was stopped (nothing is processed then).
  bool BuildFileList();
  void AddMatchingFiles(const std::string& folder, const std::string& mask);
  // Queues every attribute and version entry for one file; false after
  // the error lines.
  bool QueueEntries(ICorvaneAssemblyInfoUpdater& updater);
  bool QueuePropertySetVersions(ICorvaneAssemblyInfoUpdater& updater);
  // Runs an event's script; raises when it fails, so the file is not written.
  void RunEvent(const std::string& event);

  std::vector<std::string> files_;  // of the current run
};

}  // namespace lw
