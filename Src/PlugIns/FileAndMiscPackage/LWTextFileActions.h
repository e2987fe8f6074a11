// Text file actions: "Concatenate Files" joins one or two files into a
// destination byte for byte, "Create Text File" writes a text in a chosen
// encoding, "Read Text File" reads a file into a variable and hands each
// line to the "OnReadLine" script event.
#pragma once

#include "Host/Action.h"
#include "Platform/Encoding.h"

#include <string>

namespace lw {

enum TDestExistsAct { FailIfExists = 0, AppendIfExists = 1, OverwriteIfExists = 2 };

class TConcatAction : public TLWAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "Concatenate Files"; }
  std::string GetFormattedDescription() override;
  bool Validate(ILWActionValidationError& errors) override;
  void GetPropertyAlias(TStringVector& lines) override;
  void GetPropertyHelp(TStringVector& lines) override;
  int GetHelpTopicID() override { return 1610; }
  std::string GetQuickHelpFilename() override { return "Plugins\\ConcatenateFiles.html"; }
  std::string GetActionKeywords() override { return "join"; }
  bool Execute() override;

  std::string SourceFile1;
  std::string SourceFile2;
  std::string DestinationFile;
  TDestExistsAct DestExistsAction = FailIfExists;
};

// The encodings of "Create Text File": 0 ANSI, 1 UTF-8, 2 UTF-16 LE,
// 3 UTF-16 BE; any other value is ANSI.
TEncoding TextFileEncoding(int encoding);

class TLWCreateTextFileAction : public TLWAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "Create Text File"; }
  std::string GetFormattedDescription() override;
  bool Validate(ILWActionValidationError& errors) override;
  void GetPropertyAlias(TStringVector& lines) override;
  void GetPropertyHelp(TStringVector& lines) override;
  int GetHelpTopicID() override { return 3220; }
  std::string GetQuickHelpFilename() override { return "Plugins\\CreateTextFile.html"; }
  std::string GetActionKeywords() override { return "New"; }
  bool Execute() override;

  std::string FileContents;
  bool OverwriteExisting = false;
  std::string NewFileName;
  bool CreateDirectory = true;
  int Encoding = 1;
  bool WriteBOM = false;
};

class TLWReadTextFileAction : public TLWAction {
 public:
  TLWReadTextFileAction();
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "Read Text File"; }
  std::string GetFormattedDescription() override;
  bool Validate(ILWActionValidationError& errors) override;
  void GetPropertyAlias(TStringVector& lines) override;
  void GetPropertyHelp(TStringVector& lines) override;
  int GetHelpTopicID() override { return 3260; }
  std::string GetQuickHelpFilename() override { return "Plugins\\ReadTextFile.html"; }
  void InitialiseScriptParams(const std::string& event, TScriptParams& params) override;
  bool Execute() override;

  std::string FileName;
  TVariableName LWVariable;
  bool PutContentsInVar = false;
  bool EscapeVariables = true;
  bool AllowSharedReading = false;
};

// The text as a variable keeps it: NUL characters removed and, with
// escape, every "%" doubled and every "$(" written "$$(".
std::string TextForVariable(const std::string& text, bool escape);

}  // namespace lw
