// The whole of LWFile's registration, row by row, as the host records it:
// the 58 actions with category, icon and display name, the iterators'
// script methods, the script constants, the robocopy options class and, in
// the designer, every property editor and every page in tab order.

#include "Host/Action.h"
#include "Host/Pages.h"
#include "Host/Registration.h"

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

// The package's entry point is declared here by hand and called directly, without loading a
// package. The C linkage must match the definition, or the linker will not find the name.
extern "C" void LWRegister(lw::IPackageLoadContext& context);

namespace {

using lw::TRegistrations;

// The unqualified class name of a polymorphic object.
template <typename T>
std::string ClassNameOf(const T& object) {
  // Applied to a reference, typeid yields the class of the actual object, so a page or an editor
  // seen through its base type still gives its own name. This works only for types with a virtual
  // function.
  int status = 0;
  // The demangled text is allocated with malloc and belongs to the caller, so the deleter is
  // std::free and not delete.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(typeid(object).name(), nullptr, nullptr, &status), std::free);
  // A nonzero status means there is no demangled text to read; the raw name is used then, and a
  // comparison fails with something readable.
  std::string name = status == 0 ? demangled.get() : typeid(object).name();
  // Cuts everything up to the last ::, so lw::TLWAction becomes TLWAction and a nested namespace
  // does not matter.
  const auto colons = name.rfind("::");
  return colons == std::string::npos ? name : name.substr(colons + 2);
}

// One expected action. The fields point to string literals, so a row owns nothing and can be
// copied freely.
struct ActionRow {
  const char* category;
  const char* className;
  const char* icon;
  const char* displayName;
};

// The order counts: row i is compared with the i-th registered action, so a new action must be
// inserted here at the place where the package registers it. Icons may repeat, as HSORT and
// IMAGEACTION do, but class names do not.
const ActionRow kActions[] = {
    {"Files & Directories", "TFileExistsAction", "HCHECKFILE", "If File/Folder Exists"},
    {"Files & Directories", "TCreateDirectoryAction", "HCREATE_DIR", "Create Directory"},
    {"Files & Directories", "TDeleteDirectoryAction", "HDELETE_DIR", "Delete Directory"},
    {"Files & Directories", "TLWMoveDirectoryAction", "HMOVEDIR", "Move Directory"},
    {"Files & Directories", "TCleanDirectoryAction", "HDELETE_DIR", "Clean Directory"},
    {"Files & Directories", "TDeleteFilesAction", "HDELETE_FILE", "Delete File(s)"},
    {"Files & Directories", "TCopyFilesAction", "HCOPYFILES", "Copy File(s)"},
    {"Files & Directories", "TMoveFilesAction", "HMOVEFILES", "Move File(s)"},
    {"Files & Directories", "TSetFileAttributesAction", "HSETFILEATTRIB", "Set File Attributes"},
    {"Iterators", "TFileIterator", "HFILEITERATOR", "File/Fileset Iterator"},
    {"Iterators", "TFolderIterator", "FOLDERITERATOR", "Folder Iterator"},
    {"Registry & Ini", "TReadIniFileAction", "HREADINI", "Read Ini File"},
    {"Registry & Ini", "TWriteIniFileAction", "HWRITEINI", "Write Ini File"},
    {"Registry & Ini", "TEraseIniFileSectionAction", "HWRITEINI", "Erase Ini File Section"},
    {"Misc", "TLWScriptAction", "SCRIPTACTION", "Run Script"},
    {"Files & Directories", "TTouchFilesAction", "HTOUCHFILES", "Touch File(s)"},
    {"Windows OS", "TRunProgramAction", "HEXECUTEPROG", "Execute Program"},
    {"Windows OS", "TRunDosCMDAction", "HRUNDOS", "Run DOS Command / Batch File"},
    {"Files & Directories", "TConcatAction", "HCONCAT", "Concatenate Files"},
    {"Disk Management", "TDiskInfoAction", "HDISKSPACE", "Get Disk Free Space"},
    {"Misc", "TDateTimeAction", "HDATETIME", "Get DateTime"},
    {"Misc", "TDateDiffAction", "HDATETIME", "Get DateTime Difference"},
    {"Registry & Ini", "TReadRegValueAction", "LWREADREG", "Read Registry Value"},
    {"Registry & Ini", "TSetRegValueAction", "LWSETREG", "Set Registry Value"},
    {"Registry & Ini", "TDeleteRegValueAction", "LWDELREG", "Delete Registry Key/Value"},
    {"Files & Directories", "TRenameDirAction", "HRENAMEFILE", "Rename File or Directory"},
    {"Files & Directories", "TLWCreateTextFileAction", "HCREATEFILE", "Create Text File"},
    {"Files & Directories", "TLWWriteToTextFileAction", "WRITETOTEXTFILE", "Write to Text File"},
    {"Files & Directories", "TLWGetFileSizeAction", "FILESIZE", "Get File Size"},
    {"Windows OS", "TLWIfCOMClassRegistered", "HIFCOMREG", "If COM Class Registered"},
    {"Files & Directories", "TLWXCopyAction", "HXCOPY", "XCopy"},
    {"Files & Directories", "TLWRobocopyCopyAction", "ROBOCOPYICON", "Robocopy"},
    {"Files & Directories", "TLWRobocopyJobAction", "ROBOCOPYJOB", "Run Robocopy Job"},
    {"Files & Directories", "TLWRobocopyMoveAction", "ROBOCOPYMOVE", "Robocopy Move"},
    {"Files & Directories", "TLWRobocopyMirrorAction", "ROBOCOPYMIRROR", "Robocopy Mirror"},
    {"Files & Directories", "TLWReadTextFileAction", "READTEXTFILE", "Read Text File"},
    {"Iterators", "TReadTextFileIterator", "READTEXTFILEITERATOR", "File Contents Iterator"},
    {"Iterators", "TIniFileIterator", "INIFILEITERATOR", "Ini File Iterator"},
    {"Files & Directories", "TLWExtractFileVerInfoAction", "EXTRACTFILEINFO", "Extract Version Info"},
    {"Iterators", "TLWListIterator", "LISTITERATOR", "List Iterator"},
    {"Files & Directories", "TLWFileCRCAction", "CRC32", "Calculate File CRC32"},
    {"Files & Directories", "TLWFileMD5Action", "MD5", "Calculate File MD5"},
    {"Windows OS", "TLWShellExecute", "HSHELLEXECUTE", "Shell Execute"},
    {"Files & Directories", "TTextReplaceAction", "TEXTREPLACE", "Text Replace (Deprecated)"},
    {"Variables", "TLWVariablesSaveAction", "SAVEVARTOINI", "Save Variables to INI"},
    {"Variables", "TLWVariablesLoadAction", "LOADVARFROMINI", "Load Variables from INI"},
    {"Misc", "TLWTextFindAction", "TEXTFIND", "Text Find / Replace"},
    {"Files & Directories", "TLWFileCompareAction", "FILECOMPARE", "File Compare"},
    {"Variables", "TLWLogVariablesAction", "LOGVARIABLEVALS", "Log Variable Values"},
    {"Windows OS", "TLWCloseProcessAction", "CLOSEPROCESS", "Close Process"},
    {"File Sets", "TLWFileSetCopyMoveAction", "FILESETCOPY", "FileSet Copy/Move"},
    {"Variables", "TLWReplaceVariablesAction", "REPLACEVARS", "Replace Variables"},
    {"Misc", "TLWRandomNumberAction", "FILESIZE", "Generate Random Number"},
    {"Misc", "TLWSortAction", "HSORT", "Sort Text List"},
    {"Misc", "TLWTextGetLineAction", "HSORT", "Get Text At Index"},
    {"Misc", "TLWImagesAction", "IMAGEACTION", "Image Manipulation"},
    {"Misc", "TLWJPEGLosslessTransformAction", "IMAGEACTION", "JPEG Lossless Transform"},
    {"Misc", "TLWMutexAction", "MUTEXACTION", "Mutex/Lock File Action"},
};

// The pages expected for one action class, first tab first. Names are written per action, and
// ExpectedPageClass maps them to the class really built before they are compared.
struct PageRow {
  const char* className;
  std::vector<std::string> pages;
};

// The registry action step registers its page first, then the page step
// follows in its own order.
// clang-format off
const std::vector<PageRow> kPages = {
      {"TReadRegValueAction", {"TReadRegistryFrame"}},
      {"TSetRegValueAction", {"TReadRegistryFrame"}},
      {"TDeleteRegValueAction", {"TReadRegistryFrame"}},
      {"TFileExistsAction", {"TCheckFileFrame"}},
      {"TLWMoveDirectoryAction", {"TMoveDirectoryFrame"}},
      {"TDeleteDirectoryAction", {"TDeleteDirFrame"}},
      {"TDeleteFilesAction", {"TDeleteFilesFrame"}},
      {"TCleanDirectoryAction", {"TCleanDirectoryFrame"}},
      {"TSetFileAttributesAction", {"TFileAttributeFrame"}},
      {"TFileIterator", {"TFileIteratorFrame"}},
      {"TFolderIterator", {"TFolderIteratorFrame"}},
      {"TMoveFilesAction", {"TCopyFrame"}},
      {"TReadIniFileAction", {"TReadIniFrame"}},
      {"TTouchFilesAction", {"TTouchFrame"}},
      {"TWriteIniFileAction", {"TWriteIniFrame"}},
      {"TEraseIniFileSectionAction", {"TWriteIniFrame"}},
      {"TCopyFilesAction", {"TCopyFrame"}},
      {"TCreateDirectoryAction", {"TCreateDirectoryFrame"}},
      {"TRunDosCMDAction", {"TRunDosCmdFrame", "TRunDOSReadme"}},
      {"TRunProgramAction", {"TRunProgramFrame"}},
      {"TRenameDirAction", {"TRenameDirFrame"}},
      {"TLWGetFileSizeAction", {"TGetFileSizeFrame"}},
      {"TConcatAction", {"TConcatFilesFrame"}},
      {"TDiskInfoAction", {"TDiskFreeSpaceFrame"}},
      {"TDateTimeAction", {"TGetDateTimeFrame"}},
      {"TDateDiffAction", {"TDateDiffActionFrame"}},
      {"TLWCreateTextFileAction", {"TCreateFileFrame"}},
      {"TLWWriteToTextFileAction", {"TWriteToTextFileFrame"}},
      {"TLWXCopyAction", {"TXCopyMainFrame", "TXCopyOptionsFrame", "TXCopyAttribFrame", "TLWXcopyExcludeFilesFrame"}},
      {"TLWRobocopyCopyAction", {"TRobocopyMainFrame", "TRobocopyCopyOptionsFrame", "TRobocopyIncludeFrame", "TRobocopyExcludeFrame", "TLWRobocopyIncludeFilesFrame", "TLWRobocopyExcludeFilesFrame", "TLWRobocopyExcludeDirFrame", "TRobocopyLogOptionsFrame"}},
      {"TLWRobocopyJobAction", {"TRobocopyMainFrame", "TRobocopyJobsFrame", "TRobocopyLogOptionsFrame"}},
      {"TLWRobocopyMoveAction", {"TRobocopyMainFrame", "TRobocopyMoveOptionsFrame", "TRobocopyIncludeFrame", "TRobocopyExcludeFrame", "TLWRobocopyIncludeFilesFrame", "TLWRobocopyExcludeFilesFrame", "TLWRobocopyExcludeDirFrame", "TRobocopyLogOptionsFrame"}},
      {"TLWRobocopyMirrorAction", {"TRobocopyMainFrame", "TRobocopyIncludeFrame", "TRobocopyExcludeFrame", "TLWRobocopyIncludeFilesFrame", "TLWRobocopyExcludeFilesFrame", "TLWRobocopyExcludeDirFrame", "TRobocopyMirrorOptionsFrame", "TRobocopyLogOptionsFrame"}},
      {"TLWReadTextFileAction", {"TReadFileFrame"}},
      {"TReadTextFileIterator", {"TReadTextFileIteratorFrame"}},
      {"TIniFileIterator", {"TIniFileIteratorFrame"}},
      {"TLWExtractFileVerInfoAction", {"TExtractFileVersionInfoFrame"}},
      {"TLWListIterator", {"TListIteratorFrame", "TListIteratorSeparatorFrame"}},
      {"TLWFileCRCAction", {"TFileCRCFrame"}},
      {"TLWFileMD5Action", {"TFileMD5Frame"}},
      {"TLWShellExecute", {"TLWShellExecuteFrame"}},
      {"TTextReplaceAction", {"TfrmTextReplace"}},
      {"TLWVariablesSaveAction", {"TVariablesSaveLoadForm", "TVariablesSaveOptionsFrame"}},
      {"TLWVariablesLoadAction", {"TVariablesSaveLoadForm", "TVariablesLoadOptionsFrame"}},
      {"TLWLogVariablesAction", {"TLogVarFrame"}},
      {"TLWIfCOMClassRegistered", {"TLWIfCOMClassRegFrame"}},
      {"TLWTextFindAction", {"TTextFindFrame", "TTextFindReplaceFrame", "TTextFindBehaviourFrame"}},
      {"TLWFileCompareAction", {"TFileCompareFrame"}},
      {"TLWCloseProcessAction", {"TCloseProcessFrame"}},
      {"TLWFileSetCopyMoveAction", {"TFileSetCopyMoveFrame"}},
      {"TLWReplaceVariablesAction", {"TReplaceVariablesFrame"}},
      {"TLWRandomNumberAction", {"TRandomFrame"}},
      {"TLWSortAction", {"TSortFrame"}},
      {"TLWTextGetLineAction", {"TLWTextGetLineFrame"}},
      {"TLWMutexAction", {"TMutexActionFrame"}},
      {"TLWImagesAction", {"TImagesFilesFrame", "TImagesOutputFrame", "TImagesRotateFrame", "TImagesResizeFrame"}},
      {"TLWJPEGLosslessTransformAction", {"TJPEGLosslessTransformFilesFrame", "TJPEGLosslessTransformFrame"}},
};
// clang-format on

struct EditorRow {
  // The type name the editor was registered under; in this table it is string, HKEY or
  // TAttributeSetting.
  const char* typeName;
  // The class that owns the property. It may be a class that is no action of its own, such as
  // TCustomRegAction, which has an editor row but no row in kActions.
  const char* className;
  const char* editor;
  const char* propertyName;
};

// Compared by position, like the actions. A class appears once for each registered property and
// not always in one block: TReadIniFileAction has its IniFile and VariableName rows apart, with
// TWriteIniFileAction between them.
const EditorRow kEditors[] = {
    {"string", "TReadRegValueAction", "TVariablesListPropertyEditor", "LWVariable"},
    {"HKEY", "TCustomRegAction", "TRegRootPropertyEditor", "RegRoot"},
    {"string", "TFileExistsAction", "TFileNameEdit", "FileOrDirectory"},
    {"string", "TCreateDirectoryAction", "TSelectDirectoryEditor", "FileOrDirectory"},
    {"string", "TDeleteDirectoryAction", "TSelectDirectoryEditor", "FileOrDirectory"},
    {"string", "TDeleteFilesAction", "TFileNameEditEx", "FileSpec"},
    {"string", "TCleanDirectoryAction", "TSelectDirectoryEditor", "Directory"},
    {"string", "TCopyFilesAction", "TFileNameEditEx", "FileSpec"},
    {"string", "TCopyFilesAction", "TFileNameEditEx", "Target"},
    {"string", "TSetFileAttributesAction", "TFileNameEdit", "FileSpec"},
    {"TAttributeSetting", "TSetFileAttributesAction", "TFileAttributeEditor", ""},
    {"string", "TReadIniFileAction", "TIniFileNameEdit", "IniFile"},
    {"string", "TWriteIniFileAction", "TIniFileNameEdit", "IniFile"},
    {"string", "TReadIniFileAction", "TIniVariableEditor", "VariableName"},
    {"string", "TTouchFilesAction", "TTouchFilesDateEditor", "DateTimeString"},
    {"string", "TTouchFilesAction", "TFileNameEdit", "FileSpec"},
    {"string", "TRunProgramAction", "TRunProgEditor", "ProgramName"},
    {"string", "TRunProgramAction", "TStartDirectoryEditor", "StartInDir"},
    {"string", "TMoveFilesAction", "TFileNameEditEx", "FileSpec"},
    {"string", "TMoveFilesAction", "TFileNameEditEx", "Target"},
};

// The values are 64 bits wide because the root keys do not fit a signed 32-bit integer: 0x80000001
// is 2147483649, above the limit of 2147483647, and would turn negative there. The keys also skip
// from 0x80000003 to 0x80000005, so they cannot be produced by counting. Names and values are
// compared in this order.
const std::vector<std::pair<std::string, int64_t>> kConstants = {
    {"rtInteger", 0},
    {"rtString", 1},
    {"rtDWord", 2},
    {"rtBoolean", 3},
    {"rtExpandString", 4},
    {"HKEY_CLASSES_ROOT", 0x80000000LL},
    {"HKEY_CURRENT_USER", 0x80000001LL},
    {"HKEY_LOCAL_MACHINE", 0x80000002LL},
    {"HKEY_USERS", 0x80000003LL},
    {"HKEY_CURRENT_CONFIG", 0x80000005LL},
    {"lsCRLF", 0},
    {"lsTab", 1},
    {"lsCharacter", 2},
};

// The classes expected to offer a Reset script method, in registration order. These are the five
// actions of the Iterators category, so a new iterator with Reset needs a line here too.
const std::vector<std::string> kResetOwners = {"TFileIterator", "TFolderIterator", "TReadTextFileIterator",
                                               "TIniFileIterator", "TLWListIterator"};

// The bool parameter selects the kind of host: false registers as at run time, true as in the
// designer. Every test starts from a fresh registration of the whole package.
class RegistrationTableTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    // The registrations live in one process-wide object. Without clearing it first, rows recorded
    // by anything that ran earlier would stand before this package's rows and shift each index.
    TRegistrations::Instance().Clear();
    // The context lives only until SetUp returns, while the tests read the records later. Nothing
    // that is recorded may therefore keep a reference to it.
    lw::TPackageLoadContext context(GetParam());
    LWRegister(context);
  }
  // Leaves the shared object empty for tests outside this suite.
  void TearDown() override { TRegistrations::Instance().Clear(); }
};

TEST_P(RegistrationTableTest, EveryActionRowInOrderWithCategoryIconAndDisplayName) {
  const auto& actions = TRegistrations::Instance().actions;
  // This has to be an ASSERT: the loop runs over the registered actions and indexes kActions with
  // the same i, so a surplus action would read past the end of the table.
  ASSERT_EQ(actions.size(), std::size(kActions));
  for (size_t i = 0; i < actions.size(); ++i) {
    const ActionRow& row = kActions[i];
    // Adds the row number, counted from 1, and the class to each failure in the loop, since the
    // comparisons alone do not say which row they belong to.
    SCOPED_TRACE("row " + std::to_string(i + 1) + " " + row.className);
    EXPECT_EQ(actions[i].actionClass->ClassName(), row.className);
    EXPECT_EQ(actions[i].category, row.category);
    EXPECT_EQ(actions[i].imageName, row.icon);
    // The recorded image name is not enough; the icon must also be registered under that name, at
    // run time as well as in the designer.
    EXPECT_NE(TRegistrations::Instance().FindIcon(row.icon), nullptr);
    // The display name is not part of the registration record, so a real instance is created
    // through the class and asked for it. This also shows that each registered class can be
    // created and is a TLWAction.
    auto action = std::dynamic_pointer_cast<lw::TLWAction>(actions[i].actionClass->Create());
    // Stops before the null pointer would be used on the next line.
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->GetActionName(), row.displayName);
  }
}

TEST_P(RegistrationTableTest, ResetMethodsConstantsAndTheRobocopyOptionsClass) {
  const auto& regs = TRegistrations::Instance();
  std::vector<std::string> resetOwners;
  // Every registered script method must be Reset. The owners are collected and compared as one
  // list after the loop, so a missing, surplus or moved owner shows up in a single failure.
  for (const auto& m : regs.methods) {
    EXPECT_EQ(m.method, "Reset");
    EXPECT_EQ(m.description, "");
    resetOwners.push_back(m.actionClass->ClassName());
  }
  EXPECT_EQ(resetOwners, kResetOwners);
  std::vector<std::pair<std::string, int64_t>> constants;
  // Rebuilt as name and value pairs so that the list can be compared with kConstants in one step,
  // order included.
  for (const auto& c : regs.constants) constants.emplace_back(c.name, c.value);
  EXPECT_EQ(constants, kConstants);
  // The package registers no script enums and no globals; adding either has to be reflected here.
  EXPECT_TRUE(regs.enums.empty());
  EXPECT_TRUE(regs.globals.empty());
  // An ASSERT because the next lines read the first entry, which would not exist in an empty list.
  ASSERT_EQ(regs.options.size(), 1u);
  EXPECT_EQ(regs.options[0].object->GetClassInfo().ClassName(), "TLWRobocopyOptions");
  EXPECT_EQ(regs.options[0].imageName, "ROBOCOPYICON");
  // At run time the options class is still registered, with its icon, but without a page, and
  // there are no action pages or property editors at all. The checks after this block need the
  // designer, so the run-time case ends here.
  if (!GetParam()) {
    EXPECT_TRUE(regs.options[0].pages.empty());
    EXPECT_TRUE(regs.pages.empty());
    EXPECT_TRUE(regs.editors.empty());
    return;
  }
  ASSERT_EQ(regs.options[0].pages.size(), 1u);
  // Each page entry is a factory, so calling it builds the frame. The temporary frame lives until
  // the end of the statement, long enough for its class name to be read.
  EXPECT_EQ(ClassNameOf(*regs.options[0].pages[0]()), "TRobocopyOptionsFrame");
}

// Designer only: the editors (the two registry ones first, from the action
// step) and the pages of every action in tab order.
class RegistrationDesignerTableTest : public RegistrationTableTest {};

// The run-time case is covered by the base suite, which expects no editors there, so this test
// needs a designer registration.
TEST_P(RegistrationDesignerTableTest, EveryEditorRowInOrder) {
  const auto& editors = TRegistrations::Instance().editors;
  // Guards the indexing of kEditors below, as an extra editor would run past the end of the array.
  ASSERT_EQ(editors.size(), std::size(kEditors));
  for (size_t i = 0; i < editors.size(); ++i) {
    const EditorRow& row = kEditors[i];
    SCOPED_TRACE("editor " + std::to_string(i + 1) + " " + row.className + "." + row.propertyName);
    EXPECT_EQ(editors[i].typeName, row.typeName);
    // The owner is a pointer and is used on the next line, so a missing one must end the test
    // here.
    ASSERT_NE(editors[i].ownerClass, nullptr);
    EXPECT_EQ(editors[i].ownerClass->ClassName(), row.className);
    EXPECT_EQ(editors[i].propertyName, row.propertyName);
    // The factory is called to learn which editor it really makes; the record holds no editor name
    // to compare.
    EXPECT_EQ(ClassNameOf(*editors[i].editor()), row.editor);
  }
}

// The two checksum actions share one page class that builds the CRC32 or
// the MD5 form of the "Details" page.
std::string ExpectedPageClass(const std::string& name) {
  // Both TFileCRCFrame and TFileMD5Frame give TFileChecksumFrame, and any other name passes
  // unchanged. The table can thus keep the two apart, although the comparison by class cannot tell
  // which form was built.
  return name == "TFileCRCFrame" || name == "TFileMD5Frame" ? "TFileChecksumFrame" : name;
}

// Expects 57 entries for the 58 actions, since Run Script is the one action without pages. The
// entries follow the order in which pages are registered, which differs from the order of
// kActions.
TEST_P(RegistrationDesignerTableTest, EveryActionsPagesInTabOrderAndNoPageForRunScript) {
  const auto& pages = TRegistrations::Instance().pages;
  // Equal sizes are required before kPages is indexed with the position of a registered entry.
  ASSERT_EQ(pages.size(), kPages.size());
  for (size_t i = 0; i < pages.size(); ++i) {
    const PageRow& row = kPages[i];
    SCOPED_TRACE("pages of " + std::string(row.className));
    EXPECT_EQ(pages[i].actionClass->ClassName(), row.className);
    std::vector<std::string> expected, registered;
    for (const auto& name : row.pages) expected.push_back(ExpectedPageClass(name));
    // Builds every page once to learn its class. Comparing the two lists whole checks the number
    // of tabs and their order together: TRunDosCMDAction must give TRunDosCmdFrame and then
    // TRunDOSReadme.
    for (const auto& factory : pages[i].pages) registered.push_back(ClassNameOf(*factory()));
    EXPECT_EQ(registered, expected);
  }
  // States the Run Script rule on its own, so that it would still be checked if someone added a
  // row for that action to kPages.
  for (const auto& entry : pages) EXPECT_NE(entry.actionClass->ClassName(), "TLWScriptAction");
}

// Runs each test of the base suite twice. The lambda turns the parameter into a readable suffix,
// RunTime for false and Designer for true, in place of a plain index.
INSTANTIATE_TEST_SUITE_P(RunTimeAndDesigner, RegistrationTableTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Designer" : "RunTime"; });
// A derived fixture takes over SetUp and TearDown but not the instantiation of its base, so it
// needs this one to run at all. Only true is passed, because editors and pages are registered for
// the designer alone.
INSTANTIATE_TEST_SUITE_P(Designer, RegistrationDesignerTableTest, ::testing::Values(true));

}  // namespace
