// The page lists, property editors and robocopy options that LWFile's frame
// and editor modules define for the registration tables (LWFileReg.cpp,
// LWRegistryReg.cpp); the tables name action classes by their ClassInfo.
#pragma once

#include "Host/RegistrationTables.h"

#include <memory>
#include <vector>

namespace lw {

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
