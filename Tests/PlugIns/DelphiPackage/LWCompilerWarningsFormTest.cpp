// The compiler-warnings dialogs: the list of all warnings installed next to
// the program, the three-state grid of Delphi 2009 and later (values tied
// to their warning through sorting, project lines matched by identifier)
// and the check-list dialog of the older releases.

#include "Forms/LWCheckListForm.h"
#include "Platform/UI/Dialogs.h"
#include "PlugIns/DelphiPackage/LWCompilerWarningsForm.h"
#include "PlugIns/DelphiPackage/LWDelphiSettingsLoader.h"

#include <gtest/gtest.h>

namespace {

using namespace lw;
using V = TCompilerVersion;

TStringList Lines(const std::vector<std::string>& lines) {
  TStringList list;
  for (const auto& line : lines) list.Add(line);
  return list;
}
// Turns the list into a type that the test macros can compare and print as a whole.
std::vector<std::string> Vector(const TStringList& list) {
  std::vector<std::string> lines;
  for (int i = 0; i < list.Count(); ++i) lines.push_back(list[i]);
  return lines;
}

// Each line is "-w-", the identifier, "=", the title, "|" and the default, 1 for on and 0 for off.
// Only UNSAFE_TYPE is off by default. The order matters: the check-list test addresses GARBAGE as
// item 1 and UNSAFE_TYPE as item 2.
const TStringList kAll = Lines({"-w-SYMBOL_DEPRECATED=Symbol deprecated|1", "-w-GARBAGE=Garbage|1",
                                "-w-UNSAFE_TYPE=Unsafe type|0", "-w-BOUNDS_ERROR=Bounds error|1"});

// The queue of dialog answers is shared by the whole program, so it is emptied on both sides of a
// test; an answer left unused would otherwise be played to the next dialog.
class CompilerWarningsFormTest : public ::testing::Test {
 protected:
  void SetUp() override { UIDialogs().Reset(); }
  void TearDown() override { UIDialogs().Reset(); }
};

TEST_F(CompilerWarningsFormTest, TheInstalledListHoldsEveryWarningTheLoadersKnow) {
  const TStringList list = LoadCompilerWarningsList();
  const auto& warnings = DelphiWarnings();
  ASSERT_EQ(list.Count(), static_cast<int>(warnings.size()));
  for (const auto& warning : warnings) {
    const std::string& line = list[warning.number - 1];
    EXPECT_EQ(list.Names(warning.number - 1), std::string("-w-") + warning.identifier) << line;
    // The default is the last character of a line, so the installed file may have nothing after
    // it, not even a blank.
    EXPECT_EQ(line.back(), WarningOnByDefault(TWarningFormat::DProj2009, warning.number) ? '1' : '0') << line;
    EXPECT_NE(line.find('|'), std::string::npos) << line;
  }
}

TEST_F(CompilerWarningsFormTest, GridShowsProjectLinesByIdentifierAndDropsUnknownNames) {
  // The project lines use the three prefixes "-w^", "-w+" and "-w-", and are still matched by the
  // identifier alone. The number after "=" gives the state: 0 is False, 1 is True and 2 is Error.
  TDelphiCompilerWarningsForm form("Compiler Warnings", 7, kAll,
                                   Lines({"-w^GARBAGE=2", "-w+UNSAFE_TYPE=1", "-w-NO_SUCH=0", "-w-BOUNDS_ERROR=x"}));
  auto& grid = *form.WarningsGrid;
  ASSERT_EQ(grid.RowCount(), 4);
  EXPECT_EQ(grid.Cell(0, form.RowOf("GARBAGE")).Text, "Garbage");
  EXPECT_EQ(grid.Cell(1, form.RowOf("GARBAGE")).Text, "Error");
  EXPECT_EQ(grid.Cell(1, form.RowOf("UNSAFE_TYPE")).Text, "True");
  // A value that is not a number counts as off.
  EXPECT_EQ(grid.Cell(1, form.RowOf("BOUNDS_ERROR")).Text, "False");
  EXPECT_TRUE(form.ValueDiffersFromDefault(form.RowOf("GARBAGE")));
  // No project line names this warning, so it shows its default from kAll and does not count as
  // changed.
  EXPECT_FALSE(form.ValueDiffersFromDefault(form.RowOf("SYMBOL_DEPRECATED")));
  // The result is written anew, with "-w-" in front of every line. The "x" has become 0, which
  // differs from the default 1 and so stays in; NO_SUCH is gone.
  EXPECT_EQ(Vector(form.GetChanged()),
            (std::vector<std::string>{"-w-GARBAGE=2", "-w-UNSAFE_TYPE=1", "-w-BOUNDS_ERROR=0"}));
}

TEST_F(CompilerWarningsFormTest, SortingTheGridKeepsEachValueWithItsWarning) {
  TDelphiCompilerWarningsForm form("Compiler Warnings", 0, kAll, Lines({"-w-SYMBOL_DEPRECATED=0"}));
  auto& grid = *form.WarningsGrid;
  grid.UserClickHeader(0);
  grid.UserClickHeader(0);  // descending: the rows are now in another order than the list
  EXPECT_NE(grid.Cell(0, 0).Text, "Symbol deprecated");
  // RowOf is asked after the sort, as a row number taken earlier would now point at another
  // warning.
  grid.UserEditCell(1, form.RowOf("UNSAFE_TYPE"), "Error");
  grid.UserEditCell(1, form.RowOf("SYMBOL_DEPRECATED"), "True");  // back to its default
  // SYMBOL_DEPRECATED came in as 0 and was set back to 1, its default, so its line disappears.
  // UNSAFE_TYPE went from 0 to 2 and is the one line left.
  EXPECT_EQ(Vector(form.GetChanged()), (std::vector<std::string>{"-w-UNSAFE_TYPE=2"}));
}

TEST_F(CompilerWarningsFormTest, DisplayWarningsFormReplacesTheListOnlyOnOk) {
  TStringList changed = Lines({"-w^GARBAGE=2", "-w-NO_SUCH=0"});
  // The answer has to be queued before EditCompilerWarnings is called, because the call shows the
  // dialog and returns only when the script has closed it.
  UIDialogs().Push(TDialogAnswer::PlayForm([](TForm& form) {
    auto& d = dynamic_cast<TDelphiCompilerWarningsForm&>(form);
    EXPECT_EQ(d.Caption(), "Compiler Warnings");
    d.WarningsGrid->UserEditCell(1, d.RowOf("BOUNDS_ERROR"), "Error");
    d.btnCancel->UserClick();
  }));
  EXPECT_FALSE(EditCompilerWarnings(nullptr, V::Delphi2009, 0, kAll, changed));
  // Cancel leaves the list exactly as it was, including the "-w^" prefix and the unknown name,
  // which OK would have rewritten or dropped.
  EXPECT_EQ(Vector(changed), (std::vector<std::string>{"-w^GARBAGE=2", "-w-NO_SUCH=0"}));

  UIDialogs().Push(TDialogAnswer::PlayForm([](TForm& form) {
    auto& d = dynamic_cast<TDelphiCompilerWarningsForm&>(form);
    d.WarningsGrid->UserEditCell(1, d.RowOf("BOUNDS_ERROR"), "Error");
    d.btnOK->UserClick();
  }));
  EXPECT_TRUE(EditCompilerWarnings(nullptr, V::Delphi13, 0, kAll, changed));
  // OK replaces the whole list: GARBAGE keeps its value under the common prefix, NO_SUCH is
  // dropped and the edited warning is added.
  EXPECT_EQ(Vector(changed), (std::vector<std::string>{"-w-GARBAGE=2", "-w-BOUNDS_ERROR=2"}));

  UIDialogs().Push(TDialogAnswer::PlayForm([](TForm& form) {
    auto& d = dynamic_cast<TDelphiCompilerWarningsForm&>(form);
    // Starts from the two lines left by the step before. With every value back at its default
    // nothing differs, so the list ends up empty.
    d.btnDefaults->UserClick();
    d.btnOK->UserClick();
  }));
  EXPECT_TRUE(EditCompilerWarnings(nullptr, V::Delphi12, 0, kAll, changed));
  EXPECT_EQ(changed.Count(), 0);
}

TEST_F(CompilerWarningsFormTest, Delphi2007EditsTheWarningsInTheCheckListDialog) {
  TStringList changed = Lines({"-w-GARBAGE=0"});
  UIDialogs().Push(TDialogAnswer::PlayForm([](TForm& form) {
    // The cast to a reference throws if the grid dialog opens instead, so this line also checks
    // which form the release gets.
    auto& d = dynamic_cast<TLWCheckListDialog&>(form);
    EXPECT_EQ(d.Caption(), "Compiler Warnings");
    EXPECT_FALSE(d.chkList->Checked(1));
    d.chkList->SetChecked(2, true);
    d.btnOK->UserClick();
  }));
  EXPECT_TRUE(EditCompilerWarnings(nullptr, V::Delphi2007, 0, kAll, changed));
  // Both lines differ from their defaults: GARBAGE is on by default and stays unchecked,
  // UNSAFE_TYPE is off and was checked by the script.
  EXPECT_EQ(Vector(changed), (std::vector<std::string>{"-w-GARBAGE=0", "-w-UNSAFE_TYPE=1"}));
}

}  // namespace
