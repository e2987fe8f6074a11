// The type library actions: TLBImp.exe makes an interop assembly from a COM
// type library, TLBExp.exe a type library from an assembly; both from the
// SDK folder.
#pragma once

#include "PlugIns/DotNetFrameWork/LWDotNetAction.h"

#include <string>

namespace lw {

// Fixes the tool and the folder it comes from, leaving the fields and the command line to the
// derived action.
class TTLBImportBaseAction : public TLWDotNetAction {
 public:
  static const TClassInfo& ClassInfo();
  // ClassInfo is static and is hidden, not overridden, by a derived class. Each class therefore
  // repeats this override; without it an object would report the class of its parent.
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetDotNetTool() const override { return "TLBImp.exe"; }
  TLWDotNetToolType GetDotNetToolType() const override { return TLWDotNetToolType::SDK; }
};

// Holds the options of one TLBImp.exe run. TypeLibraryName and AssemblyOutFile must be filled in
// for Validate to pass; the other fields are not checked there.
class TTLBImportAction : public TTLBImportBaseAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "Type Library Import"; }
  int GetHelpTopicID() override { return 2720; }
  std::string GetQuickHelpFilename() override { return "Plugins\\DotNetTLBImport.html"; }
  std::string GetFormattedDescription() override;
  bool Validate(ILWActionValidationError& errors) override;
  bool GetCommandLine(ICommandLineBuilder& builder) override;

  std::string TypeLibraryName;
  std::string ResourceID;  // the type library's resource inside the file
  std::string AssemblyOutFile;
  std::string Namespace;
  std::string AsmVersion;
  TStringVector References;  // one assembly per line
  // The three key fields each feed a switch of their own, and no selector field picks between
  // them.
  std::string PublicKeyFile;
  std::string KeyFile;
  std::string KeyContainer;
  bool DelaySign = false;
  bool AllowUnsafe = false;
  bool NoLogo = false;
  bool Silent = false;
  bool Verbose = false;
  bool Primary = false;
  bool SysArray = false;
  // Stands for /transform:DispRet, the only transformation the action offers.
  bool Transform = false;
  // Restricts the import to the assemblies listed in References.
  bool StrictRef = false;
};

// The export counterpart of the import base: same SDK folder, different tool.
class TTLBExportBaseAction : public TLWDotNetAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetDotNetTool() const override { return "TLBExp.exe"; }
  TLWDotNetToolType GetDotNetToolType() const override { return TLWDotNetToolType::SDK; }
};

// Holds the options of one TLBExp.exe run. AssemblyName is the input and OutputFile the type
// library to write, and Validate wants both.
class TTLBExportAction : public TTLBExportBaseAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "Type Library Export"; }
  int GetHelpTopicID() override { return 2730; }
  std::string GetQuickHelpFilename() override { return "Plugins\\DotNetTLBExport.html"; }
  std::string GetFormattedDescription() override;
  bool Validate(ILWActionValidationError& errors) override;
  bool GetCommandLine(ICommandLineBuilder& builder) override;

  std::string AssemblyName;
  std::string OutputFile;
  std::string NamesCaseFile;  // fixes the capitalisation of names
  bool NoLogo = false;
  bool Silent = false;
};

}  // namespace lw
