// The "XenoCode" action: runs the XenoCode obfuscator of the chosen version
// on a configuration or project file: xc.exe for 2004, xcc.exe for 2005,
// xbuild.exe from 2006 on. The version also decides how the output folder
// is passed and which presets the tool accepts. The pass phrase is handed
// to the tool as a password argument and appears in no log line.
#pragma once

#include "Host/ExecuteAction.h"
#include "PlugIns/DotNetFrameWork/LWXenoCodeOptions.h"

#include <cstdint>
#include <string>

namespace lw {

enum TXenoCodePreset { xcpUseDefault, xcpAgressive, xcpConservative, xcpNull, xpcSize, xpcMeta };

class TLWXenoCodeAction : public TLWExecuteAbstractAction {
 public:
  TLWXenoCodeAction();
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  std::string GetActionName() override { return "XenoCode"; }
  std::string GetFormattedDescription() override { return GetActionName() + " [ " + ConfigFile + " ]"; }
  int GetHelpTopicID() override { return 3850; }
  std::string GetQuickHelpFilename() override { return "Plugins\\XenoCode.html"; }
  bool Validate(ILWActionValidationError& errors) override;

  std::string GetExecutable() override;
  std::string GetStartingDir(const std::string& defaultDir) override;
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  bool InterpretResult(uint32_t exitCode) override;

  std::string ConfigFile;
  std::string OutputFolder;  // empty: a folder "XenoCode" beside the program
  std::string MapFile;
  TStringVector Watermarks;
  TXenoCodePreset Preset = xcpUseDefault;
  std::string PassPhrase;  // stored encrypted
  bool EncryptStrings = false;
  TXenoCodeVersion XenoCodeVersion = XenoCode2007;
  std::string PathPrefix;
  std::string PathReplacement;
  bool SuppressMarker = false;
  std::string MSIPath;

 private:
  bool AddPreset(ICommandLineBuilder& builder);
  bool AddPathMap(ICommandLineBuilder& builder);
};

}  // namespace lw
