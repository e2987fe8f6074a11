// The "Demeanor" action: runs Demeanor.exe on one assembly with switches
// for the obfuscation scope, the naming scheme, excluded types and members
// (by name or regular expression), the element categories left alone, the
// output folder and the report file. The enterprise settings are kept with
// the project but are used by neither the command line nor the pages.
#pragma once

#include "Host/ExecuteAction.h"

#include <cstdint>
#include <string>

namespace lw {

enum TDemeanorNamingOption { dnoName, dnoNumeric, dnoUnicode };
enum TDemeanorCategory {
  dcEnumerations,
  dcEvents,
  dcFields,
  dcMethods,
  dcParameters,
  dcProperties,
  dcTypes,
  dcResources
};
// A set of TDemeanorCategory: bit i for category i.
using TDemeanorCategories = int64_t;
constexpr TDemeanorCategories kAllDemeanorCategories = 0xFF;
constexpr TDemeanorCategories DemeanorCategory(TDemeanorCategory category) { return int64_t{1} << category; }

class TLWDemeanorAction : public TLWExecuteAbstractAction {
 public:
  TLWDemeanorAction();
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  std::string GetActionName() override { return "Demeanor"; }
  std::string GetFormattedDescription() override { return GetActionName() + " [ " + AssemblyName + " ]"; }
  int GetHelpTopicID() override { return 3840; }
  std::string GetQuickHelpFilename() override { return "Plugins\\Demeanor.html"; }
  void GetPropertyAlias(TStringVector& lines) override;
  void GetPropertyHelp(TStringVector& lines) override;
  void GetHiddenProperties(TStringVector& names) override;
  bool Validate(ILWActionValidationError& errors) override;

  std::string GetExecutable() override;
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  bool InterpretResult(uint32_t exitCode) override;

  std::string AssemblyName;
  bool ObfuscateAll = false;
  bool CompilerControlled = false;
  TStringVector Exclude;
  bool InSitu = false;
  std::string OutputFolder;
  TDemeanorNamingOption Naming = dnoName;
  std::string ReportFile;
  TDemeanorCategories ObfuscateCategories = kAllDemeanorCategories;
  bool ForceParameters = false;
  TStringVector RegularExpressions;
  bool Verbose = false;
  bool IsEnterprise = false;
  std::string EnterpriseAssemblyName;
  TStringVector EnterpriseExcludeAssemblyName;
  bool EnterpriseApplication = false;
  std::string EnterpriseConfigFile;
  bool EnterpriseEncryptStrings = false;
  bool EnterpriseNoSerializable = false;
  TStringVector EnterpriseSatelliteAssemblies;
};

}  // namespace lw
