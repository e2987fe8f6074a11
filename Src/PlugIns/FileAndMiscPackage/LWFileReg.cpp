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
    ActionRow(kFiles, "TFileExistsAction", nullptr, "HCHECKFILE"),                  // 1
    ActionRow(kFiles, "TCreateDirectoryAction", nullptr, "HCREATE_DIR"),            // 2
    ActionRow(kFiles, "TDeleteDirectoryAction", nullptr, "HDELETE_DIR"),            // 3
    ActionRow(kFiles, "TLWMoveDirectoryAction", nullptr, "HMOVEDIR"),               // 4
    ActionRow(kFiles, "TCleanDirectoryAction", &TCleanDirectoryActionClass, "HDELETE_DIR"),             // 5
    ActionRow(kFiles, "TDeleteFilesAction", nullptr, "HDELETE_FILE"),               // 6
    ActionRow(kFiles, "TCopyFilesAction", nullptr, "HCOPYFILES"),                   // 7
    ActionRow(kFiles, "TMoveFilesAction", nullptr, "HMOVEFILES"),                   // 8
    ActionRow(kFiles, "TSetFileAttributesAction", nullptr, "HSETFILEATTRIB"),       // 9
    ActionRow(kIterators, "TFileIterator", nullptr, "HFILEITERATOR"),               // 10
    ActionRow(kIterators, "TFolderIterator", nullptr, "FOLDERITERATOR"),            // 11
    ResetMethodRow("TFileIterator", nullptr),
    ResetMethodRow("TFolderIterator", nullptr),
    ActionRow(kRegistry, "TReadIniFileAction", &TReadIniFileActionClass, "HREADINI"),                // 12
    ActionRow(kRegistry, "TWriteIniFileAction", &TWriteIniFileActionClass, "HWRITEINI"),              // 13
    ActionRow(kRegistry, "TEraseIniFileSectionAction", &TEraseIniFileSectionActionClass, "HWRITEINI"),       // 14
    ActionRow(kMisc, "TLWScriptAction", &TLWScriptActionClass, "SCRIPTACTION"),  // 15
    ActionRow(kFiles, "TTouchFilesAction", nullptr, "HTOUCHFILES"),                 // 16
    ActionRow(kWindows, "TRunProgramAction", &TRunProgramActionClass, "HEXECUTEPROG"),  // 17
    ActionRow(kWindows, "TRunDosCMDAction", &TRunDosCMDActionClass, "HRUNDOS"),  // 18
    ActionRow(kFiles, "TConcatAction", nullptr, "HCONCAT"),                         // 19
    ActionRow(kDisk, "TDiskInfoAction", nullptr, "HDISKSPACE"),                     // 20
    ActionRow(kMisc, "TDateTimeAction", nullptr, "HDATETIME"),                      // 21
    ActionRow(kMisc, "TDateDiffAction", &TDateDiffActionClass, "HDATETIME"),                      // 22
    StepRow(K::RegistryActions),                                                    // 23-25 and constants
    ActionRow(kFiles, "TRenameDirAction", nullptr, "HRENAMEFILE"),                  // 26
    ActionRow(kFiles, "TLWCreateTextFileAction", nullptr, "HCREATEFILE"),           // 27
    ActionRow(kFiles, "TLWWriteToTextFileAction", nullptr, "WRITETOTEXTFILE"),      // 28
    ActionRow(kFiles, "TLWGetFileSizeAction", nullptr, "FILESIZE"),                 // 29
    ActionRow(kWindows, "TLWIfCOMClassRegistered", &TLWIfCOMClassRegisteredClass, "HIFCOMREG"),           // 30
    ActionRow(kFiles, "TLWXCopyAction", nullptr, "HXCOPY"),                         // 31
    OptionsRow("TLWRobocopyOptions", nullptr, "ROBOCOPYICON"),
    ActionRow(kFiles, "TLWRobocopyCopyAction", nullptr, "ROBOCOPYICON"),            // 32
    ActionRow(kFiles, "TLWRobocopyJobAction", nullptr, "ROBOCOPYJOB"),              // 33
    ActionRow(kFiles, "TLWRobocopyMoveAction", nullptr, "ROBOCOPYMOVE"),            // 34
    ActionRow(kFiles, "TLWRobocopyMirrorAction", nullptr, "ROBOCOPYMIRROR"),        // 35
    ActionRow(kFiles, "TLWReadTextFileAction", nullptr, "READTEXTFILE"),            // 36
    ActionRow(kIterators, "TReadTextFileIterator", nullptr, "READTEXTFILEITERATOR"),  // 37
    ResetMethodRow("TReadTextFileIterator", nullptr),
    ActionRow(kIterators, "TIniFileIterator", nullptr, "INIFILEITERATOR"),          // 38
    ResetMethodRow("TIniFileIterator", nullptr),
    ActionRow(kFiles, "TLWExtractFileVerInfoAction", nullptr, "EXTRACTFILEINFO"),   // 39
    ActionRow(kIterators, "TLWListIterator", nullptr, "LISTITERATOR"),              // 40
    ResetMethodRow("TLWListIterator", nullptr),
    StepRow(K::ListConstants),
    ActionRow(kFiles, "TLWFileCRCAction", &TLWFileCRCActionClass, "CRC32"),                        // 41
    ActionRow(kFiles, "TLWFileMD5Action", &TLWFileMD5ActionClass, "MD5"),                          // 42
    ActionRow(kWindows, "TLWShellExecute", &TLWShellExecuteClass, "HSHELLEXECUTE"),               // 43
    ActionRow(kFiles, "TTextReplaceAction", nullptr, "TEXTREPLACE"),                // 44
    ActionRow(kVariables, "TLWVariablesSaveAction", nullptr, "SAVEVARTOINI"),       // 45
    ActionRow(kVariables, "TLWVariablesLoadAction", nullptr, "LOADVARFROMINI"),     // 46
    ActionRow(kMisc, "TLWTextFindAction", nullptr, "TEXTFIND"),                     // 47
    ActionRow(kFiles, "TLWFileCompareAction", &TLWFileCompareActionClass, "FILECOMPARE"),              // 48
    ActionRow(kVariables, "TLWLogVariablesAction", nullptr, "LOGVARIABLEVALS"),     // 49
    ActionRow(kWindows, "TLWCloseProcessAction", &TLWCloseProcessActionClass, "CLOSEPROCESS"),  // 50
    ActionRow(kFileSets, "TLWFileSetCopyMoveAction", nullptr, "FILESETCOPY"),       // 51
    ActionRow(kVariables, "TLWReplaceVariablesAction", nullptr, "REPLACEVARS"),     // 52
    ActionRow(kMisc, "TLWRandomNumberAction", &TLWRandomNumberActionClass, "FILESIZE"),                 // 53
    ActionRow(kMisc, "TLWSortAction", nullptr, "HSORT"),                            // 54
    ActionRow(kMisc, "TLWTextGetLineAction", nullptr, "HSORT"),                     // 55
    ActionRow(kMisc, "TLWImagesAction", &TLWImagesActionClass, "IMAGEACTION"),                    // 56
    ActionRow(kMisc, "TLWJPEGLosslessTransformAction", &TLWJPEGLosslessTransformActionClass, "IMAGEACTION"),     // 57
    ActionRow(kMisc, "TLWMutexAction", &TLWMutexActionClass, "MUTEXACTION"),                     // 58
};

const TEditorRow kEditorRows[] = {
    {"string", "TFileExistsAction", nullptr, nullptr, "FileOrDirectory"},
    {"string", "TCreateDirectoryAction", nullptr, nullptr, "FileOrDirectory"},
    {"string", "TDeleteDirectoryAction", nullptr, nullptr, "FileOrDirectory"},
    {"string", "TDeleteFilesAction", nullptr, nullptr, "FileSpec"},
    {"string", "TCleanDirectoryAction", &TCleanDirectoryActionClass, &NewTSelectDirectoryEditor, "Directory"},
    {"string", "TCopyFilesAction", nullptr, nullptr, "FileSpec"},
    {"string", "TCopyFilesAction", nullptr, nullptr, "Target"},
    {"string", "TSetFileAttributesAction", nullptr, nullptr, "FileSpec"},
    {"TAttributeSetting", "TSetFileAttributesAction", nullptr, nullptr, ""},
    {"string", "TReadIniFileAction", &TReadIniFileActionClass, &NewTIniFileNameEdit, "IniFile"},
    {"string", "TWriteIniFileAction", &TWriteIniFileActionClass, &NewTIniFileNameEdit, "IniFile"},
    {"string", "TReadIniFileAction", &TReadIniFileActionClass, &NewTIniVariableEditor, "VariableName"},
    {"string", "TTouchFilesAction", nullptr, nullptr, "DateTimeString"},
    {"string", "TTouchFilesAction", nullptr, nullptr, "FileSpec"},
    {"string", "TRunProgramAction", &TRunProgramActionClass, &NewTRunProgEditor, "ProgramName"},
    {"string", "TRunProgramAction", &TRunProgramActionClass, &NewTStartDirectoryEditor, "StartInDir"},
    {"string", "TMoveFilesAction", nullptr, nullptr, "FileSpec"},
    {"string", "TMoveFilesAction", nullptr, nullptr, "Target"},
};

const TPageRow kPageRows[] = {
    PageRow("TFileExistsAction", nullptr, nullptr),
    PageRow("TLWMoveDirectoryAction", nullptr, nullptr),
    PageRow("TDeleteDirectoryAction", nullptr, nullptr),
    PageRow("TDeleteFilesAction", nullptr, nullptr),
    PageRow("TCleanDirectoryAction", &TCleanDirectoryActionClass, &TCleanDirectoryActionPages),
    PageRow("TSetFileAttributesAction", nullptr, nullptr),
    PageRow("TFileIterator", nullptr, nullptr),
    PageRow("TFolderIterator", nullptr, nullptr),
    PageRow("TMoveFilesAction", nullptr, nullptr),
    PageRow("TReadIniFileAction", &TReadIniFileActionClass, &TReadIniFileActionPages),
    PageRow("TTouchFilesAction", nullptr, nullptr),
    PageRow("TWriteIniFileAction", &TWriteIniFileActionClass, &TWriteIniFileActionPages),
    PageRow("TEraseIniFileSectionAction", &TEraseIniFileSectionActionClass, &TEraseIniFileSectionActionPages),
    PageRow("TCopyFilesAction", nullptr, nullptr),
    PageRow("TCreateDirectoryAction", nullptr, nullptr),
    PageRow("TRunDosCMDAction", &TRunDosCMDActionClass, &TRunDosCMDActionPages),
    PageRow("TRunProgramAction", &TRunProgramActionClass, &TRunProgramActionPages),
    PageRow("TRenameDirAction", nullptr, nullptr),
    PageRow("TLWGetFileSizeAction", nullptr, nullptr),
    PageRow("TConcatAction", nullptr, nullptr),
    PageRow("TDiskInfoAction", nullptr, nullptr),
    PageRow("TDateTimeAction", nullptr, nullptr),
    PageRow("TDateDiffAction", &TDateDiffActionClass, &TDateDiffActionPages),
    PageRow("TLWCreateTextFileAction", nullptr, nullptr),
    PageRow("TLWWriteToTextFileAction", nullptr, nullptr),
    PageRow("TLWXCopyAction", nullptr, nullptr),
    OptionPagesRow("TLWRobocopyOptions", nullptr),
    PageRow("TLWRobocopyCopyAction", nullptr, nullptr),
    PageRow("TLWRobocopyJobAction", nullptr, nullptr),
    PageRow("TLWRobocopyMoveAction", nullptr, nullptr),
    PageRow("TLWRobocopyMirrorAction", nullptr, nullptr),
    PageRow("TLWReadTextFileAction", nullptr, nullptr),
    PageRow("TReadTextFileIterator", nullptr, nullptr),
    PageRow("TIniFileIterator", nullptr, nullptr),
    PageRow("TLWExtractFileVerInfoAction", nullptr, nullptr),
    PageRow("TLWListIterator", nullptr, nullptr),
    PageRow("TLWFileCRCAction", &TLWFileCRCActionClass, &TLWFileCRCActionPages),
    PageRow("TLWFileMD5Action", &TLWFileMD5ActionClass, &TLWFileMD5ActionPages),
    PageRow("TLWShellExecute", &TLWShellExecuteClass, &TLWShellExecutePages),
    PageRow("TTextReplaceAction", nullptr, nullptr),
    PageRow("TLWVariablesSaveAction", nullptr, nullptr),
    PageRow("TLWVariablesLoadAction", nullptr, nullptr),
    PageRow("TLWLogVariablesAction", nullptr, nullptr),
    PageRow("TLWIfCOMClassRegistered", &TLWIfCOMClassRegisteredClass, &TLWIfCOMClassRegisteredPages),
    PageRow("TLWTextFindAction", nullptr, nullptr),
    PageRow("TLWFileCompareAction", &TLWFileCompareActionClass, &TLWFileCompareActionPages),
    PageRow("TLWCloseProcessAction", &TLWCloseProcessActionClass, &TLWCloseProcessActionPages),
    PageRow("TLWFileSetCopyMoveAction", nullptr, nullptr),
    PageRow("TLWReplaceVariablesAction", nullptr, nullptr),
    PageRow("TLWRandomNumberAction", &TLWRandomNumberActionClass, &TLWRandomNumberActionPages),
    PageRow("TLWSortAction", nullptr, nullptr),
    PageRow("TLWTextGetLineAction", nullptr, nullptr),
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
