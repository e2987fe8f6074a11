// Small text actions: "Write to Text File" (append, prepend, overwrite in
// the file's own encoding), "Sort Text List" and "Get Text At Index".
#pragma once

#include "Host/Action.h"
#include "Platform/Encoding.h"

#include <cstdint>
#include <optional>
#include <string>

namespace lw {

enum TLWWriteToPos { toStart = 0, toEnd = 1, toOverwrite = 2 };

class TLWWriteToTextFileAction : public TLWAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  bool Execute() override;
  std::string GetFormattedDescription() override { return GetActionName() + " [" + FileName + "]"; }
  bool Validate(ILWActionValidationError& errors) override;
  void GetHiddenProperties(TStringVector& names) override { names.push_back("Unicode"); }
  void GetPropertyHelp(TStringVector& lines) override;
  void GetPropertyAlias(TStringVector& lines) override;
  std::string GetQuickHelpFilename() override { return "Plugins\\WriteToTextFile.html"; }
  int GetHelpTopicID() override { return 3230; }
  std::string GetActionName() override { return "Write to Text File"; }
  std::string GetActionKeywords() override { return "append"; }

  // Each replaces the file through a temporary file and a rename, so a
  // failed write leaves the old content; they raise on failure.
  void FileAppend(const std::string& content, const std::string& fileName);
  void FileCreate(const std::string& content, const std::string& fileName);
  void FilePrepend(const std::string& content, const std::string& fileName);
  TEncoding GetEncoding() const;

  void SetUnicode(bool value) {
    if (value) Encoding = 2;
  }

  std::string FileName;
  std::string NewContent;
  bool ExpandVariables = true;
  TLWWriteToPos WriteToPosition = toEnd;
  bool CreateIfNotExists = false;
  bool IgnoreNoContent = true;
  int Encoding = 0;
  bool WriteBOM = true;
};

enum TLWSortType { stNatural = 0, stASCII = 1, stASCIICaseSensitive = 2, stRandom = 3 };

class TLWSortAction : public TLWAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  bool Execute() override;
  std::string GetFormattedDescription() override;
  bool Validate(ILWActionValidationError& errors) override;
  void GetPropertyHelp(TStringVector& lines) override;
  void GetPropertyAlias(TStringVector& lines) override;
  std::string GetQuickHelpFilename() override { return "Plugins\\SortText.html"; }
  int GetHelpTopicID() override { return 33000; }
  std::string GetActionName() override { return "Sort Text List"; }
  std::string GetSortText() const;

  // Fixes the seed of the random order (tests); nullopt: seeded from the
  // line count and the clock.
  static void SetRandomSeed(std::optional<uint32_t> seed);

  bool UseFile = false;
  std::string FileName;
  std::string SourceText;
  bool ExpandVars = true;
  TLWSortType SortType = stNatural;
  bool Ascending = true;
  std::string OutVariable;
};

enum TLWLine { tlFirst = 0, tlIndex = 1, tlLast = 2 };
enum TLWLineSep { tlsCRLF = 0, tlsCR = 1, tlsLF = 2, tlsTab = 3, tlsCustom = 4 };

class TLWTextGetLineAction : public TLWAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  bool Execute() override;
  std::string GetFormattedDescription() override;
  bool Validate(ILWActionValidationError& errors) override;
  void GetPropertyHelp(TStringVector& lines) override;
  void GetPropertyAlias(TStringVector& lines) override;
  int GetHelpTopicID() override { return -1; }
  std::string GetActionName() override { return "Get Text At Index"; }

  // The setting holds one character; an empty text keeps the comma.
  void SetCustomLineSepChar(const std::string& value);
  std::string GetCustomLineSepChar() const { return CustomLineSepChar; }

  bool UseFile = false;
  std::string FileName;
  std::string SourceText;
  bool ExpandVars = true;
  TLWLine LineToGet = tlFirst;
  int LineIndex = 0;
  std::string OutVariable;
  TLWLineSep LineSepType = tlsCRLF;
  std::string CustomLineSepChar = ",";

 private:
  std::string Label() const;
};

}  // namespace lw
