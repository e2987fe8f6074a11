// The COM registration actions, both with framework tools: Regasm.exe
// registers or unregisters an assembly for COM (or writes a registry script,
// or exports and registers a type library); regsvcs.exe installs serviced
// components into a COM+ application or uninstalls them.
#pragma once

#include "PlugIns/DotNetFrameWork/LWDotNetAction.h"

#include <string>

namespace lw {

enum class TRegAsmMode { asmRegister, asmUnregister, asmGenerateRegFile, asmGenAndRegTLB };

class TRegasmBaseAction : public TLWDotNetAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetDotNetTool() const override { return "Regasm.exe"; }
  TLWDotNetToolType GetDotNetToolType() const override { return TLWDotNetToolType::Framework; }
};

class TLWRegasmAction : public TRegasmBaseAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "Register Assembly in COM [REGASM]"; }
  int GetHelpTopicID() override { return 2710; }
  std::string GetQuickHelpFilename() override { return "Plugins\\DotNetRegASM.html"; }
  std::string GetFormattedDescription() override;
  bool Validate(ILWActionValidationError& errors) override;
  bool GetCommandLine(ICommandLineBuilder& builder) override;

  TRegAsmMode RegAsmMode = TRegAsmMode::asmRegister;
  std::string AssemblyPath;
  std::string ExportToTLB;     // the type library file
  std::string GenRegFile;      // the registry script file
  bool UnregisterTlb = false;  // in unregister mode, also unregister the type library
  bool Codebase = false;
  bool Registered = false;
  bool NoLogo = false;
  bool Silent = false;
  bool Verbose = false;
  std::string AsmPath;  // kept for old projects; nothing reads it
};

enum class TSvcCreateMode { raFindCreate, raFindExpect, raCreate, raUninstall };

class TRegsvcsAction : public TLWDotNetAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "Serviced Components Installation Tool  [REGSVCS]"; }
  int GetHelpTopicID() override { return 6740; }
  std::string GetQuickHelpFilename() override { return "Plugins\\Regsvcs.html"; }
  std::string GetFormattedDescription() override;
  // Only the assembly is checked.
  bool Validate(ILWActionValidationError& errors) override;

  std::string GetDotNetTool() const override { return "regsvcs.exe"; }
  TLWDotNetToolType GetDotNetToolType() const override { return TLWDotNetToolType::Framework; }
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  void BeforeExecute(ICommandLineBuilder& builder) override;
  // The assembly's folder, where a relative type library is found.
  std::string GetStartingDir(const std::string& defaultDir) override;

  std::string AssemblyFile;
  TSvcCreateMode CreateMode = TSvcCreateMode::raFindCreate;
  std::string AppName;
  std::string AppRootDir;
  std::string PartitionName;
  std::string TlbFileName;
  bool ComponentsOnly = false;
  bool UseExistingTypeLibrary = false;
  bool NoReconfigure = false;
  bool QuietMode = false;
};

}  // namespace lw
