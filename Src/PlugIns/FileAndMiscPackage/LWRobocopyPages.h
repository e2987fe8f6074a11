// The pages of the robocopy actions and the option page of the "Robocopy"
// options.
#pragma once

#include "Forms/LWFileAndDirListFrame.h"
#include "Host/Pages.h"
#include "Forms/LWSettingBindings.h"
#include "Forms/LWFramePage.h"
#include "PlugIns/FileAndMiscPackage/LWRobocopyAction.h"

#include <array>

namespace lw {

// "Settings": source, destination, retries and extra switches (all four actions).
class TRobocopyMainFrame : public TLWFramePage {
 public:
  TRobocopyMainFrame();
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

  TButtonEdit* edtSourceDir = nullptr;
  TButtonEdit* edtDestDir = nullptr;
  TSpinEdit* seRetries = nullptr;
  TSpinEdit* seRetryWait = nullptr;
  TMemo* memExtraCmdLine = nullptr;

 private:
  void Browse(TButtonEdit& edit);
};

// "Options" of the copy action.
class TRobocopyCopyOptionsFrame : public TLWFramePage {
 public:
  TRobocopyCopyOptionsFrame();
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

  TCheckBox* chkIncludeSubDirs = nullptr;
  TCheckBox* chkIncludeEmptyDirs = nullptr;
  // Three-state: checked sets the attribute, unchecked clears it, grayed leaves it.
  std::array<TCheckBox*, aTemporary + 1> chkSetAttrib{};
  TCheckBox* chkOnlyListFiles = nullptr;
  TCheckBox* chkWaitForShares = nullptr;
  TCheckBox* chkRestartable = nullptr;
  TSpinEdit* seDelay = nullptr;

 private:
  TSetBoxes copyFlags_;
  TSettingBindings<TLWRobocopyCopyAction> bindings_;
};

class TRobocopyMoveOptionsFrame : public TLWFramePage {
 public:
  TRobocopyMoveOptionsFrame();
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;
  TCheckBox* chkPreserveSourceDirTree = nullptr;
};

// "Options" of the mirror action: one box for "/S" and "/E" together.
class TRobocopyMirrorOptionsFrame : public TLWFramePage {
 public:
  TRobocopyMirrorOptionsFrame();
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;
  TCheckBox* chkIncludeEmptyDirs = nullptr;
};

class TRobocopyIncludeFrame : public TLWFramePage {
 public:
  TRobocopyIncludeFrame();
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

  TCheckBox* chkDoIncludeUsingAttrib = nullptr;
  TSetBoxes includeAttrib;

 private:
  TSettingBindings<TLWRobocopyMainAction> bindings_;
};

// One age row of the exclude page: a check box and the panel it enables.
struct TRobocopyAgeRow {
  TCheckBox* check = nullptr;
  TPanel* panel = nullptr;
  TRadioButton* rbDays = nullptr;
  TSpinEdit* seDays = nullptr;
  TRadioButton* rbDate = nullptr;
  TDateTimePicker* dtDate = nullptr;
};

class TRobocopyExcludeFrame : public TLWFramePage {
 public:
  TRobocopyExcludeFrame();
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

  TSetBoxes excludeAttrib;
  TCheckBox* chkExcludeLarge = nullptr;
  TSpinEdit* seMaxSize = nullptr;
  TCheckBox* chkExcludeSmall = nullptr;
  TSpinEdit* seMinSize = nullptr;
  // Older and newer by modification date, older and newer by access date.
  std::array<TRobocopyAgeRow, 4> ages;

 private:
  void EnableAgeRows();
  TSettingBindings<TLWRobocopyMainAction> bindings_;
};

// The list pages: a string-list setting of the action in the frame's list.
class TRobocopyListFrame : public TFilesAndDirListFrame {
 public:
  using TList = TStringVector TLWRobocopyMainAction::*;
  TRobocopyListFrame(const std::string& name, const std::string& heading, const std::string& caption, TList list);
  // Copies the list in; keeps no action.
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

 private:
  TList list_;
};

class TLWRobocopyIncludeFilesFrame : public TRobocopyListFrame {
 public:
  TLWRobocopyIncludeFilesFrame();
};
class TLWRobocopyExcludeFilesFrame : public TRobocopyListFrame {
 public:
  TLWRobocopyExcludeFilesFrame();
};
class TLWRobocopyExcludeDirFrame : public TRobocopyListFrame {
 public:
  TLWRobocopyExcludeDirFrame();
};

class TRobocopyJobsFrame : public TFilesAndDirListFrame {
 public:
  TRobocopyJobsFrame();
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;
};

class TRobocopyLogOptionsFrame : public TLWFramePage {
 public:
  TRobocopyLogOptionsFrame();
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

  TButtonEdit* edtLogFile = nullptr;
  TCheckBox* chkAppendToLogFile = nullptr;

 private:
  TSettingBindings<TLWRobocopyAction> bindings_;
};

// The option page "Robocopy": where robocopy.exe is.
class TRobocopyOptionsFrame : public TLWFrameOptionPage {
 public:
  TRobocopyOptionsFrame();
  void ReadOptions(TLWOptionsObject* options) override;
  void WriteOptions(TLWOptionsObject* options) override;

  TButtonEdit* edtLocation = nullptr;
};

}  // namespace lw
