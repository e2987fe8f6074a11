// LWRegister of LWFile: the action step (actions, script methods, options
// class, script constants), then in the designer the editor step and the
// page step. To add an action, add its rows where it registers; rows name
// the class's ClassInfo and the page list of its frame module
// (LWFileClasses.h).

#include "PlugIns/FileAndMiscPackage/LWRunProg.h"
#include "PlugIns/FileAndMiscPackage/LWChecksumActions.h"
#include "PlugIns/FileAndMiscPackage/LWCloseProcessAction.h"
#include "PlugIns/FileAndMiscPackage/LWCopyMove.h"
#include "PlugIns/FileAndMiscPackage/LWDateTimeAction.h"
#include "PlugIns/FileAndMiscPackage/LWDeleteFilesAction.h"
#include "PlugIns/FileAndMiscPackage/LWDirectoryActions.h"
#include "PlugIns/FileAndMiscPackage/LWExtractFileVersionInfoAction.h"
#include "PlugIns/FileAndMiscPackage/LWFileAttribActions.h"
#include "PlugIns/FileAndMiscPackage/LWFileIcons.h"
#include "PlugIns/FileAndMiscPackage/LWFileRegTables.h"
#include "PlugIns/FileAndMiscPackage/LWFileSetCopyMove.h"
#include "PlugIns/FileAndMiscPackage/LWGetFileSizeAction.h"
#include "PlugIns/FileAndMiscPackage/LWIFCOMClassRegistered.h"
#include "PlugIns/FileAndMiscPackage/LWImageActions.h"
#include "PlugIns/FileAndMiscPackage/LWIniFile.h"
#include "PlugIns/FileAndMiscPackage/LWIterators.h"
#include "PlugIns/FileAndMiscPackage/LWMutexAction.h"
#include "PlugIns/FileAndMiscPackage/LWRobocopyAction.h"
#include "PlugIns/FileAndMiscPackage/LWRunScriptAction.h"
#include "PlugIns/FileAndMiscPackage/LWSmallActions.h"
#include "PlugIns/FileAndMiscPackage/LWTextFileActions.h"
#include "PlugIns/FileAndMiscPackage/LWTextFind.h"
#include "PlugIns/FileAndMiscPackage/LWTextListActions.h"
#include "PlugIns/FileAndMiscPackage/LWTextReplaceAction.h"
#include "PlugIns/FileAndMiscPackage/LWVariableActions.h"
#include "PlugIns/FileAndMiscPackage/LWXcopyAction.h"

#include "Host/Pages.h"

#include <stdexcept>

namespace lw {
namespace {

// Iterators' "Reset" as a script method: restarts the iteration.
TValue ResetIterator(TLWAction& action, const std::vector<TValue>& /*args*/) {
  // A script method handler receives the action as its general base type, so the iterator part has
  // to be found at run time. The pointer form of dynamic_cast gives null for an action of another
  // kind, which the next line turns into an error that names the class; the reference form would
  // throw a bare std::bad_cast.
  auto* iterator = dynamic_cast<TLWBaseIterator*>(&action);
  // The text takes the class name from the object itself, not from the table row, so a Reset row
  // tied to the wrong class shows up by name. For an action whose class name is TCopyFilesAction
  // it reads "Reset: TCopyFilesAction is not an iterator".
  if (!iterator) throw std::invalid_argument("Reset: " + action.GetClassInfo().ClassName() + " is not an iterator");
  // The restart acts on the very object the script holds, and how it rewinds is left to the
  // iterator. The script's arguments are not looked at, so passing some changes nothing here.
  iterator->Reset();
  // The handler's signature demands a result even though a restart has none to give, so a
  // default-built value goes back.
  return TValue();
}

// Makes the table row that gives one iterator class its Reset method. The name and the ClassInfo
// function are separate arguments that nothing here compares, so both must be given for the same
// class. A new iterator needs such a row besides its ActionRow, because the action row says
// nothing about script methods.
constexpr TActionStep ResetMethodRow(const char* className, TClassInfoFunction actionClass) {
  // Each iterator shares the one handler, which works since it looks for the common base class.
  // For example, the TFileIterator row becomes ScriptMethodRow("TFileIterator",
  // &TFileIterator::ClassInfo, "Reset", &ResetIterator).
  return ScriptMethodRow(className, actionClass, "Reset", &ResetIterator);
}

// The separator kinds of the list iterator.
void RegisterListConstants(IPackageLoadContext& context, bool /*designTime*/) {
  // The constants belong to the scripting service and not to an action class, so they cannot be
  // written as an ActionRow; a CallRow runs this function from the table instead. The unused flag
  // is there because CallRow also takes LWRegistryReg::RegisterActions, which needs it. Ignoring
  // it means that the constants are registered at run time as well as in the designer.
  ICoreScriptingService& scripting = context.ScriptingService();
  // Scripts see these names as plain numbers, so the values are part of what existing scripts rely
  // on. Give a new kind the next free number, 3, and do not renumber 0 to 2.
  scripting.RegisterScriptConstant("lsCRLF", 0);
  scripting.RegisterScriptConstant("lsTab", 1);
  scripting.RegisterScriptConstant("lsCharacter", 2);
}

// These group names are the first argument of the action rows. Rows share a constant so that
// actions meant for one group cannot drift apart through a difference in spelling; a changed text
// here moves all rows that use it together.
constexpr const char* kFiles = "Files & Directories";
// Holds the five iterators, the same five classes that have a Reset row below.
constexpr const char* kIterators = "Iterators";
// Used here by the three ini file actions, rows 12 to 14. The constant is private to this source
// file, so the registry actions 23 to 25, registered through LWRegistryReg, cannot pick it up: a
// new text here does not reach them by itself.
constexpr const char* kRegistry = "Registry & Ini";
constexpr const char* kMisc = "Misc";
constexpr const char* kWindows = "Windows OS";
// Row 20 alone uses this group, so moving that action elsewhere leaves the constant without a
// user.
constexpr const char* kDisk = "Disk Management";
constexpr const char* kVariables = "Variables";
// Row 51 alone is in this group; the other copy and move actions are under kFiles.
constexpr const char* kFileSets = "File Sets";

// The numbers at the row ends count actions, not array elements: Reset, options and call rows
// carry none of their own, and the call after row 22 stands for actions 23 to 25. So an index into
// this array is not an action number. Keep a Reset row after the action row of its iterator, and
// the robocopy options row ahead of the four robocopy actions, as they stand now. Icon names may
// repeat, as HDELETE_DIR does in rows 3 and 5, but each must also be in LWFileIconNames, since
// that list is what gets registered.
const TActionStep kActionSteps[] = {
    ActionRow(kFiles, "TFileExistsAction", &TFileExistsAction::ClassInfo, "HCHECKFILE"),                    // 1
    ActionRow(kFiles, "TCreateDirectoryAction", &TCreateDirectoryAction::ClassInfo, "HCREATE_DIR"),         // 2
    ActionRow(kFiles, "TDeleteDirectoryAction", &TDeleteDirectoryAction::ClassInfo, "HDELETE_DIR"),         // 3
    ActionRow(kFiles, "TLWMoveDirectoryAction", &TLWMoveDirectoryAction::ClassInfo, "HMOVEDIR"),            // 4
    ActionRow(kFiles, "TCleanDirectoryAction", &TCleanDirectoryAction::ClassInfo, "HDELETE_DIR"),           // 5
    ActionRow(kFiles, "TDeleteFilesAction", &TDeleteFilesAction::ClassInfo, "HDELETE_FILE"),                // 6
    ActionRow(kFiles, "TCopyFilesAction", &TCopyFilesAction::ClassInfo, "HCOPYFILES"),                      // 7
    ActionRow(kFiles, "TMoveFilesAction", &TMoveFilesAction::ClassInfo, "HMOVEFILES"),                      // 8
    ActionRow(kFiles, "TSetFileAttributesAction", &TSetFileAttributesAction::ClassInfo, "HSETFILEATTRIB"),  // 9
    ActionRow(kIterators, "TFileIterator", &TFileIterator::ClassInfo, "HFILEITERATOR"),                     // 10
    ActionRow(kIterators, "TFolderIterator", &TFolderIterator::ClassInfo, "FOLDERITERATOR"),                // 11
    ResetMethodRow("TFileIterator", &TFileIterator::ClassInfo),
    ResetMethodRow("TFolderIterator", &TFolderIterator::ClassInfo),
    ActionRow(kRegistry, "TReadIniFileAction", &TReadIniFileAction::ClassInfo, "HREADINI"),                   // 12
    ActionRow(kRegistry, "TWriteIniFileAction", &TWriteIniFileAction::ClassInfo, "HWRITEINI"),                // 13
    ActionRow(kRegistry, "TEraseIniFileSectionAction", &TEraseIniFileSectionAction::ClassInfo, "HWRITEINI"),  // 14
    ActionRow(kMisc, "TLWScriptAction", &TLWScriptAction::ClassInfo, "SCRIPTACTION"),                         // 15
    ActionRow(kFiles, "TTouchFilesAction", &TTouchFilesAction::ClassInfo, "HTOUCHFILES"),                     // 16
    ActionRow(kWindows, "TRunProgramAction", &TRunProgramAction::ClassInfo, "HEXECUTEPROG"),                  // 17
    ActionRow(kWindows, "TRunDosCMDAction", &TRunDosCMDAction::ClassInfo, "HRUNDOS"),                         // 18
    ActionRow(kFiles, "TConcatAction", &TConcatAction::ClassInfo, "HCONCAT"),                                 // 19
    ActionRow(kDisk, "TDiskInfoAction", &TDiskInfoAction::ClassInfo, "HDISKSPACE"),                           // 20
    ActionRow(kMisc, "TDateTimeAction", &TDateTimeAction::ClassInfo, "HDATETIME"),                            // 21
    ActionRow(kMisc, "TDateDiffAction", &TDateDiffAction::ClassInfo, "HDATETIME"),                            // 22
    CallRow(&LWRegistryReg::RegisterActions),                                            // 23-25 and constants
    ActionRow(kFiles, "TRenameDirAction", &TRenameDirAction::ClassInfo, "HRENAMEFILE"),  // 26
    ActionRow(kFiles, "TLWCreateTextFileAction", &TLWCreateTextFileAction::ClassInfo, "HCREATEFILE"),        // 27
    ActionRow(kFiles, "TLWWriteToTextFileAction", &TLWWriteToTextFileAction::ClassInfo, "WRITETOTEXTFILE"),  // 28
    ActionRow(kFiles, "TLWGetFileSizeAction", &TLWGetFileSizeAction::ClassInfo, "FILESIZE"),                 // 29
    ActionRow(kWindows, "TLWIfCOMClassRegistered", &TLWIfCOMClassRegistered::ClassInfo, "HIFCOMREG"),        // 30
    ActionRow(kFiles, "TLWXCopyAction", &TLWXCopyAction::ClassInfo, "HXCOPY"),                               // 31
    OptionsRow("TLWRobocopyOptions", &NewTLWRobocopyOptions, "ROBOCOPYICON"),
    ActionRow(kFiles, "TLWRobocopyCopyAction", &TLWRobocopyCopyAction::ClassInfo, "ROBOCOPYICON"),              // 32
    ActionRow(kFiles, "TLWRobocopyJobAction", &TLWRobocopyJobAction::ClassInfo, "ROBOCOPYJOB"),                 // 33
    ActionRow(kFiles, "TLWRobocopyMoveAction", &TLWRobocopyMoveAction::ClassInfo, "ROBOCOPYMOVE"),              // 34
    ActionRow(kFiles, "TLWRobocopyMirrorAction", &TLWRobocopyMirrorAction::ClassInfo, "ROBOCOPYMIRROR"),        // 35
    ActionRow(kFiles, "TLWReadTextFileAction", &TLWReadTextFileAction::ClassInfo, "READTEXTFILE"),              // 36
    ActionRow(kIterators, "TReadTextFileIterator", &TReadTextFileIterator::ClassInfo, "READTEXTFILEITERATOR"),  // 37
    ResetMethodRow("TReadTextFileIterator", &TReadTextFileIterator::ClassInfo),
    ActionRow(kIterators, "TIniFileIterator", &TIniFileIterator::ClassInfo, "INIFILEITERATOR"),  // 38
    ResetMethodRow("TIniFileIterator", &TIniFileIterator::ClassInfo),
    ActionRow(kFiles, "TLWExtractFileVerInfoAction", &TLWExtractFileVerInfoAction::ClassInfo, "EXTRACTFILEINFO"),  // 39
    ActionRow(kIterators, "TLWListIterator", &TLWListIterator::ClassInfo, "LISTITERATOR"),                         // 40
    ResetMethodRow("TLWListIterator", &TLWListIterator::ClassInfo),
    CallRow(&RegisterListConstants),
    ActionRow(kFiles, "TLWFileCRCAction", &TLWFileCRCAction::ClassInfo, "CRC32"),                              // 41
    ActionRow(kFiles, "TLWFileMD5Action", &TLWFileMD5Action::ClassInfo, "MD5"),                                // 42
    ActionRow(kWindows, "TLWShellExecute", &TLWShellExecute::ClassInfo, "HSHELLEXECUTE"),                      // 43
    ActionRow(kFiles, "TTextReplaceAction", &TTextReplaceAction::ClassInfo, "TEXTREPLACE"),                    // 44
    ActionRow(kVariables, "TLWVariablesSaveAction", &TLWVariablesSaveAction::ClassInfo, "SAVEVARTOINI"),       // 45
    ActionRow(kVariables, "TLWVariablesLoadAction", &TLWVariablesLoadAction::ClassInfo, "LOADVARFROMINI"),     // 46
    ActionRow(kMisc, "TLWTextFindAction", &TLWTextFindAction::ClassInfo, "TEXTFIND"),                          // 47
    ActionRow(kFiles, "TLWFileCompareAction", &TLWFileCompareAction::ClassInfo, "FILECOMPARE"),                // 48
    ActionRow(kVariables, "TLWLogVariablesAction", &TLWLogVariablesAction::ClassInfo, "LOGVARIABLEVALS"),      // 49
    ActionRow(kWindows, "TLWCloseProcessAction", &TLWCloseProcessAction::ClassInfo, "CLOSEPROCESS"),           // 50
    ActionRow(kFileSets, "TLWFileSetCopyMoveAction", &TLWFileSetCopyMoveAction::ClassInfo, "FILESETCOPY"),     // 51
    ActionRow(kVariables, "TLWReplaceVariablesAction", &TLWReplaceVariablesAction::ClassInfo, "REPLACEVARS"),  // 52
    ActionRow(kMisc, "TLWRandomNumberAction", &TLWRandomNumberAction::ClassInfo, "FILESIZE"),                  // 53
    ActionRow(kMisc, "TLWSortAction", &TLWSortAction::ClassInfo, "HSORT"),                                     // 54
    ActionRow(kMisc, "TLWTextGetLineAction", &TLWTextGetLineAction::ClassInfo, "HSORT"),                       // 55
    ActionRow(kMisc, "TLWImagesAction", &TLWImagesAction::ClassInfo, "IMAGEACTION"),                           // 56
    ActionRow(kMisc, "TLWJPEGLosslessTransformAction", &TLWJPEGLosslessTransformAction::ClassInfo,
              "IMAGEACTION"),                                                       // 57
    ActionRow(kMisc, "TLWMutexAction", &TLWMutexAction::ClassInfo, "MUTEXACTION"),  // 58
};

// clang-format off
const TEditorRow kEditorRows[] = {
    {"string", "TFileExistsAction", &TFileExistsAction::ClassInfo, &NewTFileNameEdit, "FileOrDirectory"},
    {"string", "TCreateDirectoryAction", &TCreateDirectoryAction::ClassInfo, &NewTSelectDirectoryEditor, "FileOrDirectory"},
    {"string", "TDeleteDirectoryAction", &TDeleteDirectoryAction::ClassInfo, &NewTSelectDirectoryEditor, "FileOrDirectory"},
    {"string", "TDeleteFilesAction", &TDeleteFilesAction::ClassInfo, &NewTFileNameEditEx, "FileSpec"},
    {"string", "TCleanDirectoryAction", &TCleanDirectoryAction::ClassInfo, &NewTSelectDirectoryEditor, "Directory"},
    {"string", "TCopyFilesAction", &TCopyFilesAction::ClassInfo, &NewTFileNameEditEx, "FileSpec"},
    {"string", "TCopyFilesAction", &TCopyFilesAction::ClassInfo, &NewTFileNameEditEx, "Target"},
    {"string", "TSetFileAttributesAction", &TSetFileAttributesAction::ClassInfo, &NewTFileNameEdit, "FileSpec"},
    {"TAttributeSetting", "TSetFileAttributesAction", &TSetFileAttributesAction::ClassInfo, &NewTFileAttributeEditor, ""},
    {"string", "TReadIniFileAction", &TReadIniFileAction::ClassInfo, &NewTIniFileNameEdit, "IniFile"},
    {"string", "TWriteIniFileAction", &TWriteIniFileAction::ClassInfo, &NewTIniFileNameEdit, "IniFile"},
    {"string", "TReadIniFileAction", &TReadIniFileAction::ClassInfo, &NewTIniVariableEditor, "VariableName"},
    {"string", "TTouchFilesAction", &TTouchFilesAction::ClassInfo, &NewTTouchFilesDateEditor, "DateTimeString"},
    {"string", "TTouchFilesAction", &TTouchFilesAction::ClassInfo, &NewTFileNameEdit, "FileSpec"},
    {"string", "TRunProgramAction", &TRunProgramAction::ClassInfo, &NewTRunProgEditor, "ProgramName"},
    {"string", "TRunProgramAction", &TRunProgramAction::ClassInfo, &NewTStartDirectoryEditor, "StartInDir"},
    {"string", "TMoveFilesAction", &TMoveFilesAction::ClassInfo, &NewTFileNameEditEx, "FileSpec"},
    {"string", "TMoveFilesAction", &TMoveFilesAction::ClassInfo, &NewTFileNameEditEx, "Target"},
};
// clang-format on

const TPageRow kPageRows[] = {
    PageRow("TFileExistsAction", &TFileExistsAction::ClassInfo, &TFileExistsActionPages),
    PageRow("TLWMoveDirectoryAction", &TLWMoveDirectoryAction::ClassInfo, &TLWMoveDirectoryActionPages),
    PageRow("TDeleteDirectoryAction", &TDeleteDirectoryAction::ClassInfo, &TDeleteDirectoryActionPages),
    PageRow("TDeleteFilesAction", &TDeleteFilesAction::ClassInfo, &TDeleteFilesActionPages),
    PageRow("TCleanDirectoryAction", &TCleanDirectoryAction::ClassInfo, &TCleanDirectoryActionPages),
    PageRow("TSetFileAttributesAction", &TSetFileAttributesAction::ClassInfo, &TSetFileAttributesActionPages),
    PageRow("TFileIterator", &TFileIterator::ClassInfo, &TFileIteratorPages),
    PageRow("TFolderIterator", &TFolderIterator::ClassInfo, &TFolderIteratorPages),
    PageRow("TMoveFilesAction", &TMoveFilesAction::ClassInfo, &TMoveFilesActionPages),
    PageRow("TReadIniFileAction", &TReadIniFileAction::ClassInfo, &TReadIniFileActionPages),
    PageRow("TTouchFilesAction", &TTouchFilesAction::ClassInfo, &TTouchFilesActionPages),
    PageRow("TWriteIniFileAction", &TWriteIniFileAction::ClassInfo, &TWriteIniFileActionPages),
    PageRow("TEraseIniFileSectionAction", &TEraseIniFileSectionAction::ClassInfo, &TEraseIniFileSectionActionPages),
    PageRow("TCopyFilesAction", &TCopyFilesAction::ClassInfo, &TCopyFilesActionPages),
    PageRow("TCreateDirectoryAction", &TCreateDirectoryAction::ClassInfo, &TCreateDirectoryActionPages),
    PageRow("TRunDosCMDAction", &TRunDosCMDAction::ClassInfo, &TRunDosCMDActionPages),
    PageRow("TRunProgramAction", &TRunProgramAction::ClassInfo, &TRunProgramActionPages),
    PageRow("TRenameDirAction", &TRenameDirAction::ClassInfo, &TRenameDirActionPages),
    PageRow("TLWGetFileSizeAction", &TLWGetFileSizeAction::ClassInfo, &TLWGetFileSizeActionPages),
    PageRow("TConcatAction", &TConcatAction::ClassInfo, &TConcatActionPages),
    PageRow("TDiskInfoAction", &TDiskInfoAction::ClassInfo, &TDiskInfoActionPages),
    PageRow("TDateTimeAction", &TDateTimeAction::ClassInfo, &TDateTimeActionPages),
    PageRow("TDateDiffAction", &TDateDiffAction::ClassInfo, &TDateDiffActionPages),
    PageRow("TLWCreateTextFileAction", &TLWCreateTextFileAction::ClassInfo, &TLWCreateTextFileActionPages),
    PageRow("TLWWriteToTextFileAction", &TLWWriteToTextFileAction::ClassInfo, &TLWWriteToTextFileActionPages),
    PageRow("TLWXCopyAction", &TLWXCopyAction::ClassInfo, &TLWXCopyActionPages),
    OptionPagesRow("TLWRobocopyOptions", &TLWRobocopyOptionsPages),
    PageRow("TLWRobocopyCopyAction", &TLWRobocopyCopyAction::ClassInfo, &TLWRobocopyCopyActionPages),
    PageRow("TLWRobocopyJobAction", &TLWRobocopyJobAction::ClassInfo, &TLWRobocopyJobActionPages),
    PageRow("TLWRobocopyMoveAction", &TLWRobocopyMoveAction::ClassInfo, &TLWRobocopyMoveActionPages),
    PageRow("TLWRobocopyMirrorAction", &TLWRobocopyMirrorAction::ClassInfo, &TLWRobocopyMirrorActionPages),
    PageRow("TLWReadTextFileAction", &TLWReadTextFileAction::ClassInfo, &TLWReadTextFileActionPages),
    PageRow("TReadTextFileIterator", &TReadTextFileIterator::ClassInfo, &TReadTextFileIteratorPages),
    PageRow("TIniFileIterator", &TIniFileIterator::ClassInfo, &TIniFileIteratorPages),
    PageRow("TLWExtractFileVerInfoAction", &TLWExtractFileVerInfoAction::ClassInfo, &TLWExtractFileVerInfoActionPages),
    PageRow("TLWListIterator", &TLWListIterator::ClassInfo, &TLWListIteratorPages),
    PageRow("TLWFileCRCAction", &TLWFileCRCAction::ClassInfo, &TLWFileCRCActionPages),
    PageRow("TLWFileMD5Action", &TLWFileMD5Action::ClassInfo, &TLWFileMD5ActionPages),
    PageRow("TLWShellExecute", &TLWShellExecute::ClassInfo, &TLWShellExecutePages),
    PageRow("TTextReplaceAction", &TTextReplaceAction::ClassInfo, &TTextReplaceActionPages),
    PageRow("TLWVariablesSaveAction", &TLWVariablesSaveAction::ClassInfo, &TLWVariablesSaveActionPages),
    PageRow("TLWVariablesLoadAction", &TLWVariablesLoadAction::ClassInfo, &TLWVariablesLoadActionPages),
    PageRow("TLWLogVariablesAction", &TLWLogVariablesAction::ClassInfo, &TLWLogVariablesActionPages),
    PageRow("TLWIfCOMClassRegistered", &TLWIfCOMClassRegistered::ClassInfo, &TLWIfCOMClassRegisteredPages),
    PageRow("TLWTextFindAction", &TLWTextFindAction::ClassInfo, &TLWTextFindActionPages),
    PageRow("TLWFileCompareAction", &TLWFileCompareAction::ClassInfo, &TLWFileCompareActionPages),
    PageRow("TLWCloseProcessAction", &TLWCloseProcessAction::ClassInfo, &TLWCloseProcessActionPages),
    PageRow("TLWFileSetCopyMoveAction", &TLWFileSetCopyMoveAction::ClassInfo, &TLWFileSetCopyMoveActionPages),
    PageRow("TLWReplaceVariablesAction", &TLWReplaceVariablesAction::ClassInfo, &TLWReplaceVariablesActionPages),
    PageRow("TLWRandomNumberAction", &TLWRandomNumberAction::ClassInfo, &TLWRandomNumberActionPages),
    PageRow("TLWSortAction", &TLWSortAction::ClassInfo, &TLWSortActionPages),
    PageRow("TLWTextGetLineAction", &TLWTextGetLineAction::ClassInfo, &TLWTextGetLineActionPages),
    PageRow("TLWMutexAction", &TLWMutexAction::ClassInfo, &TLWMutexActionPages),
    PageRow("TLWImagesAction", &TLWImagesAction::ClassInfo, &TLWImagesActionPages),
    PageRow("TLWJPEGLosslessTransformAction", &TLWJPEGLosslessTransformAction::ClassInfo,
            &TLWJPEGLosslessTransformActionPages),
};

}  // namespace

// The table itself is private to this source file, and this span is how other code reaches it. The
// span takes its length from the array, so an added row is seen without a count to update. Nothing
// is copied: the span points at static data and must not be used after the library is unloaded.
std::span<const TActionStep> LWFileActionSteps() { return kActionSteps; }
// Each row ties an editor to a property type, a class and a property name, so a class may appear
// several times: TCopyFilesAction has one row for FileSpec and one for Target. The property names
// are plain strings that the compiler cannot check, so renaming a property means changing its row
// here too.
std::span<const TEditorRow> LWFileEditorRows() { return kEditorRows; }
// TLWScriptAction is the one action class of the action table that has no row here. The robocopy
// options row differs from the rest: it carries no ClassInfo and is tied to its options class by
// the text "TLWRobocopyOptions" alone, so that text must stay equal to the one in the action
// table's OptionsRow.
std::span<const TPageRow> LWFilePageRows() { return kPageRows; }

}  // namespace lw

// The package's entry point. C linkage keeps the exported name exactly LWRegister, without C++
// name mangling, so it can be looked up by that name; the visibility attribute keeps it exported
// even when the library is built with hidden symbols by default. It stands outside namespace lw,
// which is why the calls below are qualified.
extern "C" __attribute__((visibility("default"))) void LWRegister(lw::IPackageLoadContext& context) {
  // The mode is asked for once and kept, so the action step and the designer branch below work
  // from the same answer.
  const bool designTime = context.IsDesignTime();
  // Icons go first because the action rows refer to them by name: HCHECKFILE, for instance, is
  // registered here before row 1 mentions it.
  lw::RegisterLWFileIcons(context);
  lw::RegisterCommandInterpreterVariable(context);
  // This step runs in both modes, since a script needs its actions, methods and constants at run
  // time too. The flag is passed on because LWRegistryReg::RegisterActions, called from within the
  // table, adds its own editors and pages in the designer.
  lw::RegisterActionSteps(context, designTime, lw::LWFileActionSteps());
  // Outside the designer the work ends here. Anything a running script depends on must therefore
  // be registered above this test, not inside it.
  if (designTime) {
    // Editors and pages refer to action classes by ClassInfo, so they come after the step that
    // registers those classes.
    lw::RegisterEditorRows(context, lw::LWFileEditorRows());
    // An action can have both editor rows and a page row, as TCopyFilesAction does; the two tables
    // are separate, and a row in one does not stand in for a row in the other.
    lw::RegisterPageRows(context, lw::LWFilePageRows());
  }
}
