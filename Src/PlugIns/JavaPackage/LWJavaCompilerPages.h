// The two property pages of the Java compile action: "Options" edits the
// action's settings and its JDK; "Custom Settings" shows, inside itself, the
// settings page of the current JDK's compiler.
#pragma once

#include "Forms/LWFramePage.h"
#include "Host/Pages.h"
#include "PlugIns/JavaPackage/LWJavaCompiler.h"
#include "Platform/UI/Lists.h"
#include "Platform/UI/StdControls.h"

#include <string>

namespace lw {

// Implemented by the "Custom Settings" page, so the "Options" page can tell
// it about a change of JDK.
class ILWJavaCustomFrame {
 public:
  virtual ~ILWJavaCustomFrame() = default;
  // Shows fresh settings of another compiler (none for one without settings).
  virtual void CompilerChanged(const std::string& name) = 0;
  // Shows the action's own settings again.
  virtual void ReReadSettings(ILWAction* action) = 0;
};

class TLWJavaCustFrame : public TLWFramePage, public ILWJavaCustomFrame {
 public:
  TLWJavaCustFrame();
  ~TLWJavaCustFrame() override;

  // Shows the action's own settings object, which the page then edits.
  void ReadActionData(ILWAction* action) override;
  // Stores the shown page into the settings object and hands that object
  // (nullptr for a compiler without settings) to the action.
  void WriteActionData(ILWAction* action) override;
  void CompilerChanged(const std::string& name) override;
  void ReReadSettings(ILWAction* action) override;

  // The settings page shown, or nullptr.
  TFrame* SettingsPage() const { return FSettingsPage; }
  const TLWJavaCompilerSettingsPtr& CompilerSettings() const { return FCompilerSettings; }

  TLabel* lblNoOptions = nullptr;

 private:
  void CreateSettingsPage(const TLWJavaCompilerSettingsPtr& settings);
  void DropSettingsPage();

  TFrame* FSettingsPage = nullptr;  // owned as a child component
  ILWJavaCompilerSettingsPage* FSettingsIntf = nullptr;
  TLWJavaCompilerSettingsPtr FCompilerSettings;
  std::string FCurrentCompiler;
};

class TLWJavaCompFrame : public TLWFramePage {
 public:
  TLWJavaCompFrame();

  void ReadActionData(ILWAction* action) override;
  // Writes Target before Assertions: the action accepts Assertions only for
  // a target of 1.4 or later, so both must arrive in one edit.
  void WriteActionData(ILWAction* action) override;

  TComboBox* cboJDKs = nullptr;
  TLabel* lblCompiler = nullptr;
  TButtonEdit* edtBaseDir = nullptr;
  TButtonEdit* edtSourcePath = nullptr;
  TButtonEdit* edtDestDir = nullptr;
  TCheckBox* chkDisableWarnings = nullptr;
  TCheckBox* chkDeprecation = nullptr;
  TCheckBox* chkVerbose = nullptr;
  TCheckBox* chkAssertions = nullptr;
  TComboBox* cboTarget = nullptr;
  TEdit* edtEncoding = nullptr;
  TButtonEdit* edtClassPath = nullptr;
  TButtonEdit* edtBootClassPath = nullptr;
  TEdit* edtExtDirs = nullptr;
  TEdit* edtJVMOptions = nullptr;
  TEdit* edtAdditionalArgs = nullptr;
  TEdit* edtSourceFiles = nullptr;
  TCheckBox* chkDebug = nullptr;
  TCheckBox* chkDebugSource = nullptr;
  TCheckBox* chkDebugLines = nullptr;
  TCheckBox* chkDebugVars = nullptr;

 private:
  void JDKChanged();
  void TargetChanged();
  void DebugClicked();
  void BrowseDirectory(TButtonEdit& field, const std::string& title);
  void BrowsePath(TButtonEdit& field, const std::string& caption, const std::string& fileSpec);

  TCustomJavaCompilerAction* FAction = nullptr;
  std::string FCurrentCompiler;
  ILWJavaCustomFrame* FCustomPage = nullptr;
};

}  // namespace lw
