// LWRegister of LWFile: the action step (actions, script methods, options
// class, script constants), then in the designer the editor step and the
// page step. To add an action, point its rows at the functions of its
// module (see LWFileClasses.h); keep the rows where they are.

#include "FRunProg.h"
#include "LWFileIcons.h"
#include "LWFileRegTables.h"

#include "Host/Pages.h"

#include <stdexcept>

namespace lw {
namespace {

using K = TActionStepKind;
constexpr const char* kFiles = "Files & Directories";
constexpr const char* kIterators = "Iterators";
constexpr const char* kRegistry = "Registry & Ini";
constexpr const char* kMisc = "Misc";
constexpr const char* kWindows = "Windows OS";
constexpr const char* kDisk = "Disk Management";
constexpr const char* kVariables = "Variables";
constexpr const char* kFileSets = "File Sets";

const TActionStep kActionSteps[] = {
    ActionRow(kFiles, "TFileExistsAction", &TFileExistsActionClass, "HCHECKFILE"),                  // 1
    ActionRow(kFiles, "TCreateDirectoryAction", &TCreateDirectoryActionClass, "HCREATE_DIR"),            // 2
    ActionRow(kFiles, "TDeleteDirectoryAction", &TDeleteDirectoryActionClass, "HDELETE_DIR"),            // 3
    ActionRow(kFiles, "TLWMoveDirectoryAction", &TLWMoveDirectoryActionClass, "HMOVEDIR"),               // 4
    ActionRow(kFiles, "TCleanDirectoryAction", &TCleanDirectoryActionClass, "HDELETE_DIR"),             // 5
    ActionRow(kFiles, "TDeleteFilesAction", &TDeleteFilesActionClass, "HDELETE_FILE"),               // 6
    ActionRow(kFiles, "TCopyFilesAction", &TCopyFilesActionClass, "HCOPYFILES"),                   // 7
    ActionRow(kFiles, "TMoveFilesAction", &TMoveFilesActionClass, "HMOVEFILES"),                   // 8
    ActionRow(kFiles, "TSetFileAttributesAction", &TSetFileAttributesActionClass, "HSETFILEATTRIB"),       // 9
    ActionRow(kIterators, "TFileIterator", &TFileIteratorClass, "HFILEITERATOR"),               // 10
    ActionRow(kIterators, "TFolderIterator", &TFolderIteratorClass, "FOLDERITERATOR"),            // 11
    ResetMethodRow("TFileIterator", &TFileIteratorClass),
    ResetMethodRow("TFolderIterator", &TFolderIteratorClass),
    ActionRow(kRegistry, "TReadIniFileAction", &TReadIniFileActionClass, "HREADINI"),                // 12
    ActionRow(kRegistry, "TWriteIniFileAction", &TWriteIniFileActionClass, "HWRITEINI"),              // 13
    ActionRow(kRegistry, "TEraseIniFileSectionAction", &TEraseIniFileSectionActionClass, "HWRITEINI"),       // 14
    ActionRow(kMisc, "TLWScriptAction", &TLWScriptActionClass, "SCRIPTACTION"),  // 15
    ActionRow(kFiles, "TTouchFilesAction", &TTouchFilesActionClass, "HTOUCHFILES"),                 // 16
    ActionRow(kWindows, "TRunProgramAction", &TRunProgramActionClass, "HEXECUTEPROG"),  // 17
    ActionRow(kWindows, "TRunDosCMDAction", &TRunDosCMDActionClass, "HRUNDOS"),  // 18
    ActionRow(kFiles, "TConcatAction", &TConcatActionClass, "HCONCAT"),                         // 19
    ActionRow(kDisk, "TDiskInfoAction", &TDiskInfoActionClass, "HDISKSPACE"),                     // 20
    ActionRow(kMisc, "TDateTimeAction", &TDateTimeActionClass, "HDATETIME"),                      // 21
    ActionRow(kMisc, "TDateDiffAction", &TDateDiffActionClass, "HDATETIME"),                      // 22
    StepRow(K::RegistryActions),                                                    // 23-25 and constants
    ActionRow(kFiles, "TRenameDirAction", &TRenameDirActionClass, "HRENAMEFILE"),                  // 26
    ActionRow(kFiles, "TLWCreateTextFileAction", &TLWCreateTextFileActionClass, "HCREATEFILE"),           // 27
    ActionRow(kFiles, "TLWWriteToTextFileAction", &TLWWriteToTextFileActionClass, "WRITETOTEXTFILE"),      // 28
    ActionRow(kFiles, "TLWGetFileSizeAction", &TLWGetFileSizeActionClass, "FILESIZE"),                 // 29
    ActionRow(kWindows, "TLWIfCOMClassRegistered", &TLWIfCOMClassRegisteredClass, "HIFCOMREG"),           // 30
    ActionRow(kFiles, "TLWXCopyAction", &TLWXCopyActionClass, "HXCOPY"),  // 31
    OptionsRow("TLWRobocopyOptions", &NewTLWRobocopyOptions, "ROBOCOPYICON"),
    ActionRow(kFiles, "TLWRobocopyCopyAction", &TLWRobocopyCopyActionClass, "ROBOCOPYICON"),  // 32
    ActionRow(kFiles, "TLWRobocopyJobAction", &TLWRobocopyJobActionClass, "ROBOCOPYJOB"),  // 33
    ActionRow(kFiles, "TLWRobocopyMoveAction", &TLWRobocopyMoveActionClass, "ROBOCOPYMOVE"),  // 34
    ActionRow(kFiles, "TLWRobocopyMirrorAction", &TLWRobocopyMirrorActionClass, "ROBOCOPYMIRROR"),  // 35
    ActionRow(kFiles, "TLWReadTextFileAction", &TLWReadTextFileActionClass, "READTEXTFILE"),            // 36
    ActionRow(kIterators, "TReadTextFileIterator", &TReadTextFileIteratorClass, "READTEXTFILEITERATOR"),  // 37
    ResetMethodRow("TReadTextFileIterator", &TReadTextFileIteratorClass),
    ActionRow(kIterators, "TIniFileIterator", &TIniFileIteratorClass, "INIFILEITERATOR"),          // 38
    ResetMethodRow("TIniFileIterator", &TIniFileIteratorClass),
    ActionRow(kFiles, "TLWExtractFileVerInfoAction", &TLWExtractFileVerInfoActionClass, "EXTRACTFILEINFO"),   // 39
    ActionRow(kIterators, "TLWListIterator", &TLWListIteratorClass, "LISTITERATOR"),              // 40
    ResetMethodRow("TLWListIterator", &TLWListIteratorClass),
    StepRow(K::ListConstants),
    ActionRow(kFiles, "TLWFileCRCAction", &TLWFileCRCActionClass, "CRC32"),                        // 41
    ActionRow(kFiles, "TLWFileMD5Action", &TLWFileMD5ActionClass, "MD5"),                          // 42
    ActionRow(kWindows, "TLWShellExecute", &TLWShellExecuteClass, "HSHELLEXECUTE"),               // 43
    ActionRow(kFiles, "TTextReplaceAction", &TTextReplaceActionClass, "TEXTREPLACE"),                // 44
    ActionRow(kVariables, "TLWVariablesSaveAction", &TLWVariablesSaveActionClass, "SAVEVARTOINI"),       // 45
    ActionRow(kVariables, "TLWVariablesLoadAction", &TLWVariablesLoadActionClass, "LOADVARFROMINI"),     // 46
    ActionRow(kMisc, "TLWTextFindAction", &TLWTextFindActionClass, "TEXTFIND"),                     // 47
    ActionRow(kFiles, "TLWFileCompareAction", &TLWFileCompareActionClass, "FILECOMPARE"),              // 48
    ActionRow(kVariables, "TLWLogVariablesAction", &TLWLogVariablesActionClass, "LOGVARIABLEVALS"),     // 49
    ActionRow(kWindows, "TLWCloseProcessAction", &TLWCloseProcessActionClass, "CLOSEPROCESS"),  // 50
    ActionRow(kFileSets, "TLWFileSetCopyMoveAction", &TLWFileSetCopyMoveActionClass, "FILESETCOPY"),       // 51
    ActionRow(kVariables, "TLWReplaceVariablesAction", &TLWReplaceVariablesActionClass, "REPLACEVARS"),     // 52
    ActionRow(kMisc, "TLWRandomNumberAction", &TLWRandomNumberActionClass, "FILESIZE"),                 // 53
    ActionRow(kMisc, "TLWSortAction", &TLWSortActionClass, "HSORT"),                            // 54
    ActionRow(kMisc, "TLWTextGetLineAction", &TLWTextGetLineActionClass, "HSORT"),                     // 55
    ActionRow(kMisc, "TLWImagesAction", &TLWImagesActionClass, "IMAGEACTION"),                    // 56
    ActionRow(kMisc, "TLWJPEGLosslessTransformAction", &TLWJPEGLosslessTransformActionClass, "IMAGEACTION"),     // 57
    ActionRow(kMisc, "TLWMutexAction", &TLWMutexActionClass, "MUTEXACTION"),                     // 58
};

const TEditorRow kEditorRows[] = {
    {"string", "TFileExistsAction", &TFileExistsActionClass, &NewTFileNameEdit, "FileOrDirectory"},
    {"string", "TCreateDirectoryAction", &TCreateDirectoryActionClass, &NewTSelectDirectoryEditor, "FileOrDirectory"},
    {"string", "TDeleteDirectoryAction", &TDeleteDirectoryActionClass, &NewTSelectDirectoryEditor, "FileOrDirectory"},
    {"string", "TDeleteFilesAction", &TDeleteFilesActionClass, &NewTFileNameEditEx, "FileSpec"},
    {"string", "TCleanDirectoryAction", &TCleanDirectoryActionClass, &NewTSelectDirectoryEditor, "Directory"},
    {"string", "TCopyFilesAction", &TCopyFilesActionClass, &NewTFileNameEditEx, "FileSpec"},
    {"string", "TCopyFilesAction", &TCopyFilesActionClass, &NewTFileNameEditEx, "Target"},
    {"string", "TSetFileAttributesAction", &TSetFileAttributesActionClass, &NewTFileNameEdit, "FileSpec"},
    {"TAttributeSetting", "TSetFileAttributesAction", &TSetFileAttributesActionClass, &NewTFileAttributeEditor, ""},
    {"string", "TReadIniFileAction", &TReadIniFileActionClass, &NewTIniFileNameEdit, "IniFile"},
    {"string", "TWriteIniFileAction", &TWriteIniFileActionClass, &NewTIniFileNameEdit, "IniFile"},
    {"string", "TReadIniFileAction", &TReadIniFileActionClass, &NewTIniVariableEditor, "VariableName"},
    {"string", "TTouchFilesAction", &TTouchFilesActionClass, &NewTTouchFilesDateEditor, "DateTimeString"},
    {"string", "TTouchFilesAction", &TTouchFilesActionClass, &NewTFileNameEdit, "FileSpec"},
    {"string", "TRunProgramAction", &TRunProgramActionClass, &NewTRunProgEditor, "ProgramName"},
    {"string", "TRunProgramAction", &TRunProgramActionClass, &NewTStartDirectoryEditor, "StartInDir"},
    {"string", "TMoveFilesAction", &TMoveFilesActionClass, &NewTFileNameEditEx, "FileSpec"},
    {"string", "TMoveFilesAction", &TMoveFilesActionClass, &NewTFileNameEditEx, "Target"},
};

const TPageRow kPageRows[] = {
    PageRow("TFileExistsAction", &TFileExistsActionClass, &TFileExistsActionPages),
    PageRow("TLWMoveDirectoryAction", &TLWMoveDirectoryActionClass, &TLWMoveDirectoryActionPages),
    PageRow("TDeleteDirectoryAction", &TDeleteDirectoryActionClass, &TDeleteDirectoryActionPages),
    PageRow("TDeleteFilesAction", &TDeleteFilesActionClass, &TDeleteFilesActionPages),
    PageRow("TCleanDirectoryAction", &TCleanDirectoryActionClass, &TCleanDirectoryActionPages),
    PageRow("TSetFileAttributesAction", &TSetFileAttributesActionClass, &TSetFileAttributesActionPages),
    PageRow("TFileIterator", &TFileIteratorClass, &TFileIteratorPages),
    PageRow("TFolderIterator", &TFolderIteratorClass, &TFolderIteratorPages),
    PageRow("TMoveFilesAction", &TMoveFilesActionClass, &TMoveFilesActionPages),
    PageRow("TReadIniFileAction", &TReadIniFileActionClass, &TReadIniFileActionPages),
    PageRow("TTouchFilesAction", &TTouchFilesActionClass, &TTouchFilesActionPages),
    PageRow("TWriteIniFileAction", &TWriteIniFileActionClass, &TWriteIniFileActionPages),
    PageRow("TEraseIniFileSectionAction", &TEraseIniFileSectionActionClass, &TEraseIniFileSectionActionPages),
    PageRow("TCopyFilesAction", &TCopyFilesActionClass, &TCopyFilesActionPages),
    PageRow("TCreateDirectoryAction", &TCreateDirectoryActionClass, &TCreateDirectoryActionPages),
    PageRow("TRunDosCMDAction", &TRunDosCMDActionClass, &TRunDosCMDActionPages),
    PageRow("TRunProgramAction", &TRunProgramActionClass, &TRunProgramActionPages),
    PageRow("TRenameDirAction", &TRenameDirActionClass, &TRenameDirActionPages),
    PageRow("TLWGetFileSizeAction", &TLWGetFileSizeActionClass, &TLWGetFileSizeActionPages),
    PageRow("TConcatAction", &TConcatActionClass, &TConcatActionPages),
    PageRow("TDiskInfoAction", &TDiskInfoActionClass, &TDiskInfoActionPages),
    PageRow("TDateTimeAction", &TDateTimeActionClass, &TDateTimeActionPages),
    PageRow("TDateDiffAction", &TDateDiffActionClass, &TDateDiffActionPages),
    PageRow("TLWCreateTextFileAction", &TLWCreateTextFileActionClass, &TLWCreateTextFileActionPages),
    PageRow("TLWWriteToTextFileAction", &TLWWriteToTextFileActionClass, &TLWWriteToTextFileActionPages),
    PageRow("TLWXCopyAction", &TLWXCopyActionClass, &TLWXCopyActionPages),
    OptionPagesRow("TLWRobocopyOptions", &TLWRobocopyOptionsPages),
    PageRow("TLWRobocopyCopyAction", &TLWRobocopyCopyActionClass, &TLWRobocopyCopyActionPages),
    PageRow("TLWRobocopyJobAction", &TLWRobocopyJobActionClass, &TLWRobocopyJobActionPages),
    PageRow("TLWRobocopyMoveAction", &TLWRobocopyMoveActionClass, &TLWRobocopyMoveActionPages),
    PageRow("TLWRobocopyMirrorAction", &TLWRobocopyMirrorActionClass, &TLWRobocopyMirrorActionPages),
    PageRow("TLWReadTextFileAction", &TLWReadTextFileActionClass, &TLWReadTextFileActionPages),
    PageRow("TReadTextFileIterator", &TReadTextFileIteratorClass, &TReadTextFileIteratorPages),
    PageRow("TIniFileIterator", &TIniFileIteratorClass, &TIniFileIteratorPages),
    PageRow("TLWExtractFileVerInfoAction", &TLWExtractFileVerInfoActionClass, &TLWExtractFileVerInfoActionPages),
    PageRow("TLWListIterator", &TLWListIteratorClass, &TLWListIteratorPages),
    PageRow("TLWFileCRCAction", &TLWFileCRCActionClass, &TLWFileCRCActionPages),
    PageRow("TLWFileMD5Action", &TLWFileMD5ActionClass, &TLWFileMD5ActionPages),
    PageRow("TLWShellExecute", &TLWShellExecuteClass, &TLWShellExecutePages),
    PageRow("TTextReplaceAction", &TTextReplaceActionClass, &TTextReplaceActionPages),
    PageRow("TLWVariablesSaveAction", &TLWVariablesSaveActionClass, &TLWVariablesSaveActionPages),
    PageRow("TLWVariablesLoadAction", &TLWVariablesLoadActionClass, &TLWVariablesLoadActionPages),
    PageRow("TLWLogVariablesAction", &TLWLogVariablesActionClass, &TLWLogVariablesActionPages),
    PageRow("TLWIfCOMClassRegistered", &TLWIfCOMClassRegisteredClass, &TLWIfCOMClassRegisteredPages),
    PageRow("TLWTextFindAction", &TLWTextFindActionClass, &TLWTextFindActionPages),
    PageRow("TLWFileCompareAction", &TLWFileCompareActionClass, &TLWFileCompareActionPages),
    PageRow("TLWCloseProcessAction", &TLWCloseProcessActionClass, &TLWCloseProcessActionPages),
    PageRow("TLWFileSetCopyMoveAction", &TLWFileSetCopyMoveActionClass, &TLWFileSetCopyMoveActionPages),
    PageRow("TLWReplaceVariablesAction", &TLWReplaceVariablesActionClass, &TLWReplaceVariablesActionPages),
    PageRow("TLWRandomNumberAction", &TLWRandomNumberActionClass, &TLWRandomNumberActionPages),
    PageRow("TLWSortAction", &TLWSortActionClass, &TLWSortActionPages),
    PageRow("TLWTextGetLineAction", &TLWTextGetLineActionClass, &TLWTextGetLineActionPages),
    PageRow("TLWMutexAction", &TLWMutexActionClass, &TLWMutexActionPages),
    PageRow("TLWImagesAction", &TLWImagesActionClass, &TLWImagesActionPages),
    PageRow("TLWJPEGLosslessTransformAction", &TLWJPEGLosslessTransformActionClass, &TLWJPEGLosslessTransformActionPages),
};

// A row's function must give the class the row names.
const TClassInfo& CheckedClass(TClassInfoFunction function, const char* className, const char* table) {
  const TClassInfo& info = function();
  if (info.ClassName() != className)
    throw std::logic_error(std::string("LWFile ") + table + " row for " + className + " gives class " +
                           info.ClassName());
  return info;
}

// Iterators' "Reset" as a script method: restarts the iteration.
TValue ResetIterator(TLWAction& action, const std::vector<TValue>& /*args*/) {
  auto* iterator = dynamic_cast<TLWBaseIterator*>(&action);
  if (!iterator) throw std::invalid_argument("Reset: " + action.GetClassInfo().ClassName() + " is not an iterator");
  iterator->Reset();
  return TValue();
}

void RegisterListConstants(ICoreScriptingService& scripting) {
  scripting.RegisterScriptConstant("lsCRLF", 0);
  scripting.RegisterScriptConstant("lsTab", 1);
  scripting.RegisterScriptConstant("lsCharacter", 2);
}

}  // namespace

void RegisterActionSteps(IPackageLoadContext& context, bool designTime, std::span<const TActionStep> steps) {
  for (const TActionStep& step : steps) {
    switch (step.kind) {
      case TActionStepKind::Action:
        if (step.actionClass)
          context.ActionService().RegisterActionClass(step.category,
                                                      CheckedClass(step.actionClass, step.className, "action"),
                                                      step.icon);
        break;
      case TActionStepKind::ResetMethod:
        if (step.actionClass)
          context.ScriptingService().RegisterScriptMethod(CheckedClass(step.actionClass, step.className, "method"),
                                                          "Reset", ResetIterator, "");
        break;
      case TActionStepKind::RegistryActions:
        LWRegistryReg::RegisterActions(context, designTime);
        break;
      case TActionStepKind::OptionsClass:
        if (step.options) context.OptionsRegistration().RegisterOptionsClass(step.options, step.icon);
        break;
      case TActionStepKind::ListConstants:
        RegisterListConstants(context.ScriptingService());
        break;
    }
  }
}

void RegisterEditorRows(IPackageLoadContext& context, std::span<const TEditorRow> rows) {
  for (const TEditorRow& row : rows) {
    if (!row.ownerClass || !row.editor) continue;
    context.ActionService().RegisterPropertyEditor(row.typeName, &CheckedClass(row.ownerClass, row.className, "editor"),
                                                   row.editor, row.propertyName);
  }
}

void RegisterPageRows(IPackageLoadContext& context, std::span<const TPageRow> rows) {
  for (const TPageRow& row : rows) {
    if (row.kind == TPageStepKind::OptionPages) {
      if (row.optionPages) context.OptionsRegistration().RegisterOptionPages(row.className, row.optionPages());
    } else if (row.actionClass && row.pages) {
      context.ActionService().RegisterPropertyPageClasses(CheckedClass(row.actionClass, row.className, "page"),
                                                          row.pages());
    }
  }
}

std::span<const TActionStep> LWFileActionSteps() { return kActionSteps; }
std::span<const TEditorRow> LWFileEditorRows() { return kEditorRows; }
std::span<const TPageRow> LWFilePageRows() { return kPageRows; }

}  // namespace lw

extern "C" __attribute__((visibility("default"))) void LWRegister(lw::IPackageLoadContext& context) {
  const bool designTime = context.IsDesignTime();
  lw::RegisterLWFileIcons(context);
  lw::RegisterCommandInterpreterVariable(context);
  lw::RegisterActionSteps(context, designTime, lw::LWFileActionSteps());
  if (designTime) {
    lw::RegisterEditorRows(context, lw::LWFileEditorRows());
    lw::RegisterPageRows(context, lw::LWFilePageRows());
  }
}
