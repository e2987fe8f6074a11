// What each LWFile module hands the registration module: the class of every
// action, the pages of every action, the property editors and the robocopy
// options. Each function is defined by the module of its class; the
// registration tables (LWFileReg.cpp, LWRegistryReg.cpp) refer to a function
// only once its module is part of the package, so adding an action is one
// changed table row: `nullptr` becomes `&T<Class>Class` (or `&T<Class>Pages`,
// `&New<Editor>`).
#pragma once

#include "Host/Registration.h"

#include <memory>
#include <vector>

namespace lw {

using TClassInfoFunction = const TClassInfo& (*)();
using TPageListFunction = std::vector<TPropertyPageFactory> (*)();
using TEditorFunction = std::unique_ptr<IPropertyEditor> (*)();
using TOptionsFunction = std::shared_ptr<TLWOptionsObject> (*)();
using TOptionPageListFunction = std::vector<TOptionPageFactory> (*)();

// ---- action classes: each returns T<Class>::ClassInfo() ----
const TClassInfo& TFileExistsActionClass();
const TClassInfo& TCreateDirectoryActionClass();
const TClassInfo& TDeleteDirectoryActionClass();
const TClassInfo& TLWMoveDirectoryActionClass();
const TClassInfo& TCleanDirectoryActionClass();
const TClassInfo& TDeleteFilesActionClass();
const TClassInfo& TCopyFilesActionClass();
const TClassInfo& TMoveFilesActionClass();
const TClassInfo& TSetFileAttributesActionClass();
const TClassInfo& TFileIteratorClass();
const TClassInfo& TFolderIteratorClass();
const TClassInfo& TReadIniFileActionClass();
const TClassInfo& TWriteIniFileActionClass();
const TClassInfo& TEraseIniFileSectionActionClass();
const TClassInfo& TLWScriptActionClass();
const TClassInfo& TTouchFilesActionClass();
const TClassInfo& TRunProgramActionClass();
const TClassInfo& TRunDosCMDActionClass();
const TClassInfo& TConcatActionClass();
const TClassInfo& TDiskInfoActionClass();
const TClassInfo& TDateTimeActionClass();
const TClassInfo& TDateDiffActionClass();
const TClassInfo& TReadRegValueActionClass();
const TClassInfo& TSetRegValueActionClass();
const TClassInfo& TDeleteRegValueActionClass();
const TClassInfo& TCustomRegActionClass();
const TClassInfo& TRenameDirActionClass();
const TClassInfo& TLWCreateTextFileActionClass();
const TClassInfo& TLWWriteToTextFileActionClass();
const TClassInfo& TLWGetFileSizeActionClass();
const TClassInfo& TLWIfCOMClassRegisteredClass();
const TClassInfo& TLWXCopyActionClass();
const TClassInfo& TLWRobocopyCopyActionClass();
const TClassInfo& TLWRobocopyJobActionClass();
const TClassInfo& TLWRobocopyMoveActionClass();
const TClassInfo& TLWRobocopyMirrorActionClass();
const TClassInfo& TLWReadTextFileActionClass();
const TClassInfo& TReadTextFileIteratorClass();
const TClassInfo& TIniFileIteratorClass();
const TClassInfo& TLWExtractFileVerInfoActionClass();
const TClassInfo& TLWListIteratorClass();
const TClassInfo& TLWFileCRCActionClass();
const TClassInfo& TLWFileMD5ActionClass();
const TClassInfo& TLWShellExecuteClass();
const TClassInfo& TTextReplaceActionClass();
const TClassInfo& TLWVariablesSaveActionClass();
const TClassInfo& TLWVariablesLoadActionClass();
const TClassInfo& TLWTextFindActionClass();
const TClassInfo& TLWFileCompareActionClass();
const TClassInfo& TLWLogVariablesActionClass();
const TClassInfo& TLWCloseProcessActionClass();
const TClassInfo& TLWFileSetCopyMoveActionClass();
const TClassInfo& TLWReplaceVariablesActionClass();
const TClassInfo& TLWRandomNumberActionClass();
const TClassInfo& TLWSortActionClass();
const TClassInfo& TLWTextGetLineActionClass();
const TClassInfo& TLWImagesActionClass();
const TClassInfo& TLWJPEGLosslessTransformActionClass();
const TClassInfo& TLWMutexActionClass();

// ---- pages: each returns a fresh list of the action's page factories in tab order ----
std::vector<TPropertyPageFactory> TFileExistsActionPages();
std::vector<TPropertyPageFactory> TLWMoveDirectoryActionPages();
std::vector<TPropertyPageFactory> TDeleteDirectoryActionPages();
std::vector<TPropertyPageFactory> TDeleteFilesActionPages();
std::vector<TPropertyPageFactory> TCleanDirectoryActionPages();
std::vector<TPropertyPageFactory> TSetFileAttributesActionPages();
std::vector<TPropertyPageFactory> TFileIteratorPages();
std::vector<TPropertyPageFactory> TFolderIteratorPages();
std::vector<TPropertyPageFactory> TMoveFilesActionPages();
std::vector<TPropertyPageFactory> TReadIniFileActionPages();
std::vector<TPropertyPageFactory> TTouchFilesActionPages();
std::vector<TPropertyPageFactory> TWriteIniFileActionPages();
std::vector<TPropertyPageFactory> TEraseIniFileSectionActionPages();
std::vector<TPropertyPageFactory> TCopyFilesActionPages();
std::vector<TPropertyPageFactory> TCreateDirectoryActionPages();
std::vector<TPropertyPageFactory> TRunDosCMDActionPages();
std::vector<TPropertyPageFactory> TRunProgramActionPages();
std::vector<TPropertyPageFactory> TRenameDirActionPages();
std::vector<TPropertyPageFactory> TLWGetFileSizeActionPages();
std::vector<TPropertyPageFactory> TConcatActionPages();
std::vector<TPropertyPageFactory> TDiskInfoActionPages();
std::vector<TPropertyPageFactory> TDateTimeActionPages();
std::vector<TPropertyPageFactory> TDateDiffActionPages();
std::vector<TPropertyPageFactory> TLWCreateTextFileActionPages();
std::vector<TPropertyPageFactory> TLWWriteToTextFileActionPages();
std::vector<TPropertyPageFactory> TLWXCopyActionPages();
std::vector<TPropertyPageFactory> TLWRobocopyCopyActionPages();
std::vector<TPropertyPageFactory> TLWRobocopyJobActionPages();
std::vector<TPropertyPageFactory> TLWRobocopyMoveActionPages();
std::vector<TPropertyPageFactory> TLWRobocopyMirrorActionPages();
std::vector<TPropertyPageFactory> TLWReadTextFileActionPages();
std::vector<TPropertyPageFactory> TReadTextFileIteratorPages();
std::vector<TPropertyPageFactory> TIniFileIteratorPages();
std::vector<TPropertyPageFactory> TLWExtractFileVerInfoActionPages();
std::vector<TPropertyPageFactory> TLWListIteratorPages();
std::vector<TPropertyPageFactory> TLWFileCRCActionPages();
std::vector<TPropertyPageFactory> TLWFileMD5ActionPages();
std::vector<TPropertyPageFactory> TLWShellExecutePages();
std::vector<TPropertyPageFactory> TTextReplaceActionPages();
std::vector<TPropertyPageFactory> TLWVariablesSaveActionPages();
std::vector<TPropertyPageFactory> TLWVariablesLoadActionPages();
std::vector<TPropertyPageFactory> TLWLogVariablesActionPages();
std::vector<TPropertyPageFactory> TLWIfCOMClassRegisteredPages();
std::vector<TPropertyPageFactory> TLWTextFindActionPages();
std::vector<TPropertyPageFactory> TLWFileCompareActionPages();
std::vector<TPropertyPageFactory> TLWCloseProcessActionPages();
std::vector<TPropertyPageFactory> TLWFileSetCopyMoveActionPages();
std::vector<TPropertyPageFactory> TLWReplaceVariablesActionPages();
std::vector<TPropertyPageFactory> TLWRandomNumberActionPages();
std::vector<TPropertyPageFactory> TLWSortActionPages();
std::vector<TPropertyPageFactory> TLWTextGetLineActionPages();
std::vector<TPropertyPageFactory> TLWMutexActionPages();
std::vector<TPropertyPageFactory> TLWImagesActionPages();
std::vector<TPropertyPageFactory> TLWJPEGLosslessTransformActionPages();
// The registry pages (one page shared by the three registry actions).
std::vector<TPropertyPageFactory> TReadRegistryFramePages();

// ---- property editors of the inspector ----
std::unique_ptr<IPropertyEditor> NewTFileNameEdit();
std::unique_ptr<IPropertyEditor> NewTFileNameEditEx();
std::unique_ptr<IPropertyEditor> NewTSelectDirectoryEditor();
std::unique_ptr<IPropertyEditor> NewTFileAttributeEditor();
std::unique_ptr<IPropertyEditor> NewTIniFileNameEdit();
std::unique_ptr<IPropertyEditor> NewTIniVariableEditor();
std::unique_ptr<IPropertyEditor> NewTTouchFilesDateEditor();
std::unique_ptr<IPropertyEditor> NewTRunProgEditor();
std::unique_ptr<IPropertyEditor> NewTStartDirectoryEditor();
std::unique_ptr<IPropertyEditor> NewTVariablesListPropertyEditor();
std::unique_ptr<IPropertyEditor> NewTRegRootPropertyEditor();

// ---- the robocopy options class and its option page ----
std::shared_ptr<TLWOptionsObject> NewTLWRobocopyOptions();
std::vector<TOptionPageFactory> TLWRobocopyOptionsPages();

// The registry actions, their script constants and (in the designer) their
// editors and pages; called by LWRegister's action step after row 22.
namespace LWRegistryReg {
void RegisterActions(IPackageLoadContext& context, bool designTime);
}

}  // namespace lw
