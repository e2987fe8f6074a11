// The iterators: the files of a file mask or a project file set, the
// folders below a folder, the lines of a text file, the sections or values
// of an INI file, and the items of a typed list. Each builds its list before
// the first iteration and runs on the host's TLWBaseIterator loop.
#pragma once

#include "Host/Action.h"

#include <string>
#include <vector>

namespace lw {

// The path options are private with setters while the other settings are open fields. A derived
// class therefore has to use the setters too and cannot put the options out of step with each
// other.
class TCustomFileIterator : public TLWBaseIterator {
 public:
  static const TClassInfo& ClassInfo();
  // ClassInfo is static and cannot be overridden, so this virtual is what reports the right class
  // through a base pointer. A derived class that left it out would pass for its parent.
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  void ResetBuildStatus() override { Reset(); }
  std::string GetFormattedDescription() override;
  bool Validate(ILWActionValidationError& errors) override;
  void GetHiddenProperties(TStringVector& names) override;
  void GetPropertyHelp(TStringVector& lines) override;
  void GetPropertyAlias(TStringVector& lines) override;
  bool StopSignalled() override;
  std::string GetQuickHelpFilename() override { return "Plugins\\FileIterator.html"; }
  int GetHelpTopicID() override { return 950; }
  std::string GetActionName() override { return "File/Fileset Iterator"; }
  std::string GetCurrentValue() override;
  bool BeforeFirstIteration() override;
  void AfterEachIteration() override;
  void AfterLastIteration() override;

  void PopulateFileList_FileSpec(const std::string& spec);
  void PopulateFileList_FileSet(bool refreshing);

  // Setters keep the path options consistent.
  bool GetRecurse() const { return recurse_; }
  void SetRecurse(bool value);
  bool GetIncludeFilePath() const { return includeFilePath_; }
  void SetIncludeFilePath(bool value);
  bool GetIncludeRelativePath() const { return includeRelativePath_; }
  void SetIncludeRelativePath(bool value);
  // A yes/no view of a three-way setting: 0 (files) and 2 (both) read as false alike.
  bool GetDirectoriesOnly() const { return IncludedAttributes == 1; }
  // False stores 0, files without directories, and not the initial 2. To list both, assign
  // IncludedAttributes itself.
  void SetDirectoriesOnly(bool value) { IncludedAttributes = value ? 1 : 0; }
  // Counts the list as it stands, so it is 0 until a populate call has filled it.
  int GetFileCount() const { return static_cast<int>(items_.size()); }
  // One below the host's iteration number: iteration 1 gives 0, the first position in items_. The
  // line and item indexes of the iterators further down return the number unshifted.
  int GetFileIndex() const { return GetCurrentIteration() - 1; }
  // A reference to the live list, not a snapshot. Copy it before doing anything that may rebuild
  // the list.
  const std::vector<std::string>& Items() const { return items_; }

  std::string FileSpec;
  bool FindAnyFile = false;
  bool UseFileSet = false;
  std::string FileSetName;
  bool FileSetRefreshBefore = true;
  bool FileSetRefreshAfterEach = false;
  bool StrictExtensionMatch = false;
  int IncludedAttributes = 2;  // 0 files, 1 directories, 2 both

 private:
  bool recurse_ = false;
  bool includeFilePath_ = true;
  bool includeRelativePath_ = false;
  bool stop_ = false;
  std::vector<std::string> items_;
};

// Adds nothing but its own class information; behaviour and settings are all inherited from
// TCustomFileIterator.
class TFileIterator : public TCustomFileIterator {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
};

class TFolderIterator : public TLWBaseIterator {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  // Shows the folder as it was entered, with no expansion of variables here.
  std::string GetFormattedDescription() override { return GetActionName() + " [ " + StartingFolder + " ]"; }
  bool Validate(ILWActionValidationError& errors) override;
  void GetPropertyHelp(TStringVector& lines) override;
  void GetPropertyAlias(TStringVector& lines) override;
  bool StopSignalled() override;
  std::string GetQuickHelpFilename() override { return "Plugins\\FolderIterator.html"; }
  int GetHelpTopicID() override { return 3210; }
  std::string GetActionName() override { return "Folder Iterator"; }
  std::string GetCurrentValue() override;
  bool BeforeFirstIteration() override;
  void AfterLastIteration() override;

  void PopulateFolderList(const std::string& folder);

  // Another name for the host's loop variable. Nothing is stored in this class, so both names see
  // the same setting.
  std::string GetVariableName() const { return GetLWVariable(); }
  void SetVariableName(const std::string& name) { SetLWVariable(name); }

  bool GetRecurse() const { return recurse_; }
  void SetRecurse(bool value);
  bool GetIncludeFolderPath() const { return includeFolderPath_; }
  void SetIncludeFolderPath(bool value);
  const std::vector<std::string>& Items() const { return items_; }

  // Kept apart from the list: changing the folder does not touch items_ until PopulateFolderList
  // runs again.
  std::string StartingFolder;
  bool IncludeHiddenSystem = false;

 private:
  bool recurse_ = false;
  bool includeFolderPath_ = true;
  bool stop_ = false;
  std::vector<std::string> items_;
};

// Holds the lines in memory for the loop, so memory use grows with the size of the file.
class TReadTextFileIterator : public TLWBaseIterator {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  bool Validate(ILWActionValidationError& errors) override;
  void GetHiddenProperties(TStringVector& names) override;
  std::string GetQuickHelpFilename() override { return "Plugins\\ReadFileIterator.html"; }
  int GetHelpTopicID() override { return 3270; }
  std::string GetActionName() override { return "File Contents Iterator"; }
  std::string GetCurrentValue() override;
  bool BeforeFirstIteration() override;

  std::string GetVariableName() const { return GetLWVariable(); }
  void SetVariableName(const std::string& name) { SetLWVariable(name); }
  // Taken from the base class's iteration count and not from items_, so it is right only once that
  // count has been set for the loop.
  int GetLineCount() const { return GetIterationCount(); }
  int GetLineIndex() const { return GetCurrentIteration(); }

  std::string TextFileName;

 private:
  std::vector<std::string> items_;
};

enum TIniIteratorMode { iiSections = 0, iiValues = 1 };

class TIniFileIterator : public TLWBaseIterator {
 public:
  // GetCurrentValue writes its own variables and returns an empty value, so the base class is told
  // to leave the loop variable alone.
  TIniFileIterator() { SetSkipLoopVariable(true); }
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  std::string GetFormattedDescription() override { return GetActionName() + " [ " + IniFilename + " ]"; }
  bool Validate(ILWActionValidationError& errors) override;
  void GetHiddenProperties(TStringVector& names) override;
  std::string GetQuickHelpFilename() override { return "Plugins\\IniFileIterator.html"; }
  int GetHelpTopicID() override { return 3330; }
  std::string GetActionName() override { return "Ini File Iterator"; }
  // Sets the section or name and value variables itself; the value is empty.
  std::string GetCurrentValue() override;
  bool BeforeFirstIteration() override;

  bool PopulateItemList(const std::string& iniFile);

  // As with the text file lines, this is the base class's iteration count and not the size of
  // items_.
  int GetItemCount() const { return GetIterationCount(); }
  int GetItemIndex() const { return GetCurrentIteration(); }
  std::string GetLoopVariable() const { return GetLWVariable(); }
  void SetLoopVariable(const std::string& name) { SetLWVariable(name); }

  std::string IniFilename;
  // Decides which of the variable names below matter: SectionsVar when going through sections,
  // NameVariable and ValueVariable when going through the values of SectionName.
  TIniIteratorMode IteratorMode = iiSections;
  std::string SectionsVar;
  std::string SectionName;
  std::string NameVariable;
  std::string ValueVariable;

 private:
  std::vector<std::string> items_;
};

enum TLWListSeparator { lsCRLF = 0, lsTab = 1, lsCharacter = 2 };

// Works with two lists: ListOfItems is the setting as typed, items_ the expanded one that the loop
// uses. Keeping them apart leaves the setting unchanged by a run.
class TLWListIterator : public TLWBaseIterator {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  std::string GetFormattedDescription() override {
    return GetActionName() + " [Iterator variable: " + GetLWVariable() + "]";
  }
  void GetHiddenProperties(TStringVector& names) override;
  void GetPropertyHelp(TStringVector& lines) override;
  void GetPropertyAlias(TStringVector& lines) override;
  std::string GetQuickHelpFilename() override { return "Plugins\\ListIterator.html"; }
  int GetHelpTopicID() override { return 3140; }
  std::string GetActionName() override { return "List Iterator"; }
  std::string GetCurrentValue() override;
  bool BeforeFirstIteration() override;

  bool ExpandItemList();
  void RemoveBlankLines();

  // Counts the expanded list, which can differ from the number of lines in ListOfItems. The index
  // below comes from the base class instead.
  int GetItemCount() const { return static_cast<int>(items_.size()); }
  int GetItemIndex() const { return GetCurrentIteration(); }
  const std::vector<std::string>& Items() const { return items_; }

  TStringVector ListOfItems;
  bool SkipBlankLines = true;
  TLWListSeparator ListSeparator = lsCRLF;
  // Meant for lsCharacter. It is a string, so the type itself does not hold it to one character.
  std::string SeparatorChar = ",";

 private:
  std::vector<std::string> items_;
};

}  // namespace lw
