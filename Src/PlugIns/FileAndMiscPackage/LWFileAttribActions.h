// "Set File Attributes", "If File/Folder Exists" and "Touch File(s)": work
// on a file specification (wildcards in the name part, optionally repeated
// in subfolders) or on the files of a project file set.
#pragma once

#include "Host/Action.h"
#include "Host/Pages.h"
#include "Platform/DateTime.h"

#include <functional>
#include <stdexcept>
#include <string>

namespace lw {

enum TAttributeSetting { asNone = 0, asSet = 1, asClear = 2 };

class EFileAttributeException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The current attributes with the read-only, archive, system and hidden
// bits set or cleared as the settings say.
uint32_t ApplyAttributeSettings(uint32_t current, TAttributeSetting readOnly, TAttributeSetting archive,
                                TAttributeSetting system, TAttributeSetting hidden);

class TCustomSetFileAttributesAction : public TLWAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "Set File Attributes"; }
  std::string GetFormattedDescription() override;
  bool Validate(ILWActionValidationError& errors) override;
  void GetPropertyAlias(TStringVector& lines) override;
  void GetPropertyHelp(TStringVector& lines) override;
  int GetHelpTopicID() override { return 556; }
  std::string GetQuickHelpFilename() override { return "Plugins\\SetFileAttributes.html"; }
  bool Execute() override;

  std::string FileSpec;
  std::string FileSetName;
  bool Recurse = false;
  TAttributeSetting ReadOnly = asNone;
  TAttributeSetting Archive = asNone;
  TAttributeSetting SystemFile = asNone;
  TAttributeSetting Hidden = asNone;
  bool LogAllFiles = false;
  bool FailIfFileNotFound = true;
  bool UseFileSet = false;

 private:
  void Walk(const std::string& path, bool recurse);
  void ProcessFile(const std::string& path, uint32_t attributes);
  // Runs the changes in the "Files changed" group (when every file is
  // logged); a failed change is the error line and false.
  bool ChangeInGroup(const std::function<void()>& changes);
  bool found_ = false;
};

class TSetFileAttributesAction : public TCustomSetFileAttributesAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
};

enum TFileExistsMode { feFailIfExists = 0, feFailIfMissing = 1, feIgnore = 2 };

class TFileExistsAction : public TLWAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "If File/Folder Exists"; }
  std::string GetFormattedDescription() override;
  bool Validate(ILWActionValidationError& errors) override;
  void GetPropertyAlias(TStringVector& lines) override;
  void GetPropertyHelp(TStringVector& lines) override;
  void GetHiddenProperties(TStringVector& names) override { names.push_back("FailIfExists"); }
  int GetHelpTopicID() override { return 551; }
  std::string GetQuickHelpFilename() override { return "Plugins\\CheckFileExists.html"; }
  std::string GetActionKeywords() override { return "Directory FileSet Check"; }
  bool Execute() override;

  // The older setting: True is feFailIfExists, False feFailIfMissing.
  void SetFailIfExists(bool value) { ExistsMode = value ? feFailIfExists : feFailIfMissing; }

  std::string FileOrDirectory;
  std::string FileSet;
  TFileExistsMode ExistsMode = feFailIfMissing;
  TVariableName Variable;
  bool UseFileSpec = true;

 private:
  bool CheckFile();
  bool CheckFileSet();
  void Found(const std::string& line);
  void NotFound(const std::string& line);
};

enum TTouchOperation { toFiles = 0, toDirs = 1, toFilesDirs = 2 };

class TCustomTouchFilesAction : public TLWAction {
 public:
  TCustomTouchFilesAction();
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "Touch File(s)"; }
  std::string GetFormattedDescription() override;
  bool Validate(ILWActionValidationError& errors) override;
  void GetPropertyAlias(TStringVector& lines) override;
  void GetPropertyHelp(TStringVector& lines) override;
  void GetHiddenProperties(TStringVector& names) override;
  int GetHelpTopicID() override { return 980; }
  std::string GetQuickHelpFilename() override { return "Plugins\\TouchFiles.html"; }
  std::string GetActionKeywords() override { return "modified date time"; }
  bool Execute() override;

  std::string GetFileSpec() const { return fileSpec_; }
  void SetFileSpec(const std::string& spec) {
    if (spec != fileSpec_) fileSpec_ = spec;
  }
  int GetFileCount() const { return fileCount_; }
  // DateTime in the "c" format; an unparsable text is ignored.
  std::string GetDateTimeAsString() const;
  void SetDateTimeAsString(const std::string& text);

  double DateTime = 0;
  bool TouchDate = true;
  bool TouchTime = true;
  bool TouchReadOnly = false;
  bool Recurse = false;
  bool UseNow = false;
  bool LogFilesAffected = false;
  std::string FileSetName;
  bool UseFileSet = false;
  TTouchOperation TouchOperation = toFiles;
  TVariableName VariableName;

 private:
  bool Walk(const std::string& path);
  bool TouchEntry(const std::string& path, uint32_t attributes);
  // The group of touched files opens and closes around the walks (when
  // each file is logged); the result line counts the files.
  void StartTouchGroup(const char* caption);
  bool EndTouching(bool ok);
  std::string fileSpec_;
  int fileCount_ = 0;
  TDateTime stamp_ = 0;
  bool groupOpen_ = false;
};

class TTouchFilesAction : public TCustomTouchFilesAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
};

// The inspector's editor of the attribute settings: "Don't Touch", "Set",
// "Clear".
class TFileAttributeEditor : public TDCDsgnOrdinalProperty {
 public:
  int GetAttributes() override { return paValueList; }
  void GetValues(std::vector<std::string>& values) override;
  std::string GetValue() override;
  void SetValue(const std::string& text) override;
};

// The inspector's editor of the touch date and time: shows them, and edits
// them in the TTouchFileEditForm dialog.
class TTouchFilesDateEditor : public TDCDsgnPropertyEditor {
 public:
  int GetAttributes() override { return paDialog | paReadOnlyValue; }
  std::string GetValue() override;
  void SetValue(const std::string&) override {}
  void Edit() override;
};

}  // namespace lw
