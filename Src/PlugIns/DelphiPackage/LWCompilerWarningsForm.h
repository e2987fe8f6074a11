// The compiler-warnings grid of Delphi 2009 and later: each warning is off,
// on, or reported as an error, against its default.
//
// List of all warnings: "-w-IDENT=Caption|d", d the default state (0 off,
// 1 on, 2 error). Changed list: the warnings that differ from their
// default, "-w-IDENT=d"; lines of projects may carry another three-character
// prefix ("-w^GARBAGE=2") and are matched by the identifier after it.
#pragma once

#include "Platform/StringList.h"
#include "Platform/UI/Forms.h"
#include "Platform/UI/Grids.h"
#include "Platform/UI/StdControls.h"

#include <string>

namespace lw {

// The file of all warnings in the program's folder, and its content.
constexpr const char* kCompilerWarningsFileName = "DelphiCompilerWarnings.txt";
// Raises the file error when the file is missing.
TStringList LoadCompilerWarningsList();

class TDelphiCompilerWarningsForm : public TForm {
 public:
  static constexpr int kWarningColumn = 0;
  static constexpr int kValueColumn = 1;
  static constexpr int kNameColumn = 2;  // hidden: ties a row to its defaults line
  // The text colour of a value that differs from its default (navy).
  static constexpr TColor kChangedColor = 0x800000;

  TDelphiCompilerWarningsForm(const std::string& caption, int helpContext, const TStringList& list,
                              const TStringList& changed);

  // The warnings whose value differs from their default, in the order of
  // the list of all warnings whatever the grid's sorting.
  const TStringList& GetChanged();
  // Whether a row's value is drawn bold in kChangedColor.
  bool ValueDiffersFromDefault(int row) const;
  // The row of a warning identifier; -1 when none.
  int RowOf(const std::string& identifier) const;

  TNextGrid* WarningsGrid = nullptr;
  TButton* btnDefaults = nullptr;
  TButton* btnOK = nullptr;
  TButton* btnCancel = nullptr;
  TButton* btnHelp = nullptr;

 private:
  void FillFromDefaults();
  void ApplyChanges(const TStringList& changed);
  int DefaultsIndexOfRow(int row) const;

  TStringList FDefaults;
  TStringList FResult;
};

// Shows the grid; on OK replaces changed with the form's changed list and
// answers true, otherwise leaves it and answers false.
bool DisplayWarningsForm(TComponent* owner, const std::string& caption, int helpContext, const TStringList& list,
                         TStringList& changed);

}  // namespace lw

#include "PlugIns/DelphiPackage/LWDelphiTypes.h"

namespace lw {

// The warnings button of the compiler page: up to Delphi 2007 a warning is
// on or off (the check-list dialog), from Delphi 2009 on it can also be an
// error (the grid). Answers whether the user confirmed.
bool EditCompilerWarnings(TComponent* owner, TCompilerVersion version, int helpContext, const TStringList& list,
                          TStringList& changed);

}  // namespace lw
