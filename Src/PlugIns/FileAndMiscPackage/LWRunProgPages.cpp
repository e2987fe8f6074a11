/*
 * Lays out the settings page for running a program and moves its values between the controls and
 * the action. ReadActionData fills the controls from a TCustomRunProgramAction and WriteActionData
 * stores them back, while UpdateControls keeps dependent controls in step with the wait box, the
 * exit code box and the code page list. The DOS command page inherits all of this and only hides
 * or relabels controls. The functions at the end hand out the page factories for each action.
 */
#include "PlugIns/FileAndMiscPackage/LWRunProgPages.h"

#include "PlugIns/FileAndMiscPackage/LWRunProg.h"
#include "PlugIns/FileAndMiscPackage/LWFileClasses.h"

#include "Platform/UI/Dialogs.h"

#include <algorithm>

namespace lw {

namespace {

// Returns a reference so that the constructor can bind its reference members in the initialiser
// list, the only place where C++ allows it.
template <class T>
T& Placed(TFrame& frame, const std::string& name, const std::string& caption, const std::string& hint = "") {
  auto& control = static_cast<TWinControl&>(frame).Add<T>(name);
  control.SetCaption(caption);
  control.SetHint(hint);
  return control;
}

}  // namespace

// Members are initialised in the order the class declares them, whatever the order written here,
// so that declaration order is also the order in which the controls are created.
TRunProgramFrame::TRunProgramFrame()
    : TLWFramePage("Program"),
      lblProgramFile(Placed<TLabel>(*this, "lblProgramFile", "Program file")),
      edtProgram(Placed<TButtonEdit>(*this, "edtProgram", "", "Program File")),
      lblExecuteParams(Placed<TLabel>(*this, "lblExecuteParams", "Execute parameters")),
      lblParams(Placed<TLabel>(*this, "lblParams", "Parameters:")),
      edtParams(Placed<TButtonEdit>(*this, "edtParams", "", "Command Line Parameters")),
      lblStartIn(Placed<TLabel>(*this, "lblStartIn", "Start in:")),
      edtStartIn(Placed<TButtonEdit>(*this, "edtStartIn", "", "Starting Directory")),
      lblOptions(Placed<TLabel>(*this, "lblOptions", "Options")),
      chkWait(Placed<TCheckBox>(*this, "chkWait", "Wait for completion")),
      chkLogOutput(Placed<TCheckBox>(*this, "chkLogOutput", "Log output")),
      chkHideWindow(Placed<TCheckBox>(*this, "chkHideWindow", "Hide window")),
      chkCheckReturnCode(Placed<TCheckBox>(*this, "chkCheckReturnCode", "Program exit code must be")),
      cboComparator(Placed<TComboBox>(*this, "cboComparator", "")),
      spnReturnCode(Placed<TSpinEdit>(*this, "spnReturnCode", "")),
      lblCodePage(Placed<TLabel>(*this, "lblCodePage", "Output Codepage")),
      cboCodePage(Placed<TComboBox>(*this, "cboCodePage", "")),
      edtCustomCodePage(Placed<TNumericEdit>(*this, "edtCustomCodePage", "")) {
  SetCaption("Program");
  lblParams.SetFocusControl(&edtParams);
  lblStartIn.SetFocusControl(&edtStartIn);
  edtParams.SetButtonVisible(false);
  edtProgram.OnButtonClick = [this] { BrowseProgram(); };
  edtStartIn.OnButtonClick = [this] { BrowseStartDir(); };

  cboComparator.SetStyle(csDropDownList);
  // The item index is cast straight to TLWRunReturnCodeComparator on reading and back on writing,
  // so this order must match that enum.
  cboComparator.SetItems(
      {"less than", "less than or equal to", "equal to", "not equal to", "greater than or equal to", "greater than"});
  spnReturnCode.SetMinValue(0);
  spnReturnCode.SetMaxValue(4294967295LL);

  cboCodePage.SetStyle(csDropDownList);
  cboCodePage.SetItems({"Default (OEM)", "Ansi", "UTF8", "Custom"});
  edtCustomCodePage.SetIntegerOnly(true);
  edtCustomCodePage.SetMin(0);
  edtCustomCodePage.SetMax(65535);
  edtCustomCodePage.SetCheckRange(true);

  chkWait.OnClick = [this] { UpdateControls(); };
  chkCheckReturnCode.OnClick = [this] { UpdateControls(); };
  cboCodePage.OnSelect = [this] { UpdateControls(); };
  UpdateControls();
}

// Logging and the exit code check depend on waiting for the program, so both boxes follow the wait
// box, and the comparator and number also need the check ticked. Disabling leaves the ticks in
// place, so ticking the wait box again brings the earlier choices back.
void TRunProgramFrame::UpdateControls() {
  const bool wait = chkWait.Checked();
  chkLogOutput.SetEnabled(wait);
  chkCheckReturnCode.SetEnabled(wait);
  const bool check = wait && chkCheckReturnCode.Checked();
  cboComparator.SetEnabled(check);
  spnReturnCode.SetEnabled(check);
  edtCustomCodePage.SetVisible(cboCodePage.ItemIndex() == cpCustom);
}

void TRunProgramFrame::ReadActionData(ILWAction* action) {
  TCustomRunProgramAction& run = PageAction<TCustomRunProgramAction>(action, PageName());
  Remember(&run);
  edtProgram.SetText(run.GetProgramName());
  edtParams.SetText(run.GetParams());
  edtStartIn.SetText(run.GetStartInDir());
  chkWait.SetChecked(run.WaitForCompletion);
  // Logging counts only together with waiting, here and in WriteActionData, so the box is not
  // ticked and disabled after a read.
  chkLogOutput.SetChecked(run.GetLogOutput() && run.WaitForCompletion);
  chkHideWindow.SetChecked(run.HideWindow);
  chkCheckReturnCode.SetChecked(run.GetEnableReturnCodeCheck());
  cboComparator.SetItemIndex(static_cast<int>(run.GetReturnCodeComparator()));
  spnReturnCode.SetValue(run.GetReturnCodeToCheck());
  // WriteActionData holds the reverse of this mapping, and the two must change together. 1252
  // matches no case, so it shows as Custom with 1252 in the edit; 65001 typed under Custom comes
  // back as UTF8.
  switch (run.OutputCodePage) {
    case 1: cboCodePage.SetItemIndex(cpDefault); break;
    case 0: cboCodePage.SetItemIndex(cpAnsi); break;
    case 65001: cboCodePage.SetItemIndex(cpUtf8); break;
    default:
      cboCodePage.SetItemIndex(cpCustom);
      edtCustomCodePage.SetValue(run.OutputCodePage);
      break;
  }
  // Has to come last, because it works from the boxes and the list index set above.
  UpdateControls();
}

void TRunProgramFrame::WriteActionData(ILWAction* action) {
  TCustomRunProgramAction& run = PageAction<TCustomRunProgramAction>(action, PageName());
  run.SetProgramName(edtProgram.Text());
  run.SetParams(edtParams.Text());
  run.SetStartInDir(edtStartIn.Text());
  run.WaitForCompletion = chkWait.Checked();
  run.SetLogOutput(chkLogOutput.Checked() && chkWait.Checked());
  run.HideWindow = chkHideWindow.Checked();
  run.SetEnableReturnCodeCheck(chkCheckReturnCode.Checked());
  // The index is -1 while nothing is chosen; the action then keeps its comparator.
  if (cboComparator.ItemIndex() >= 0)
    run.SetReturnCodeComparator(static_cast<TLWRunReturnCodeComparator>(cboComparator.ItemIndex()));
  // Clamping comes before the cast because a larger number would wrap: 4294967296 would become 0,
  // but is stored as 4294967295.
  run.SetReturnCodeToCheck(
      static_cast<uint32_t>(std::clamp(spnReturnCode.Value(), spnReturnCode.MinValue(), spnReturnCode.MaxValue())));
  switch (cboCodePage.ItemIndex()) {
    case cpDefault: run.OutputCodePage = 1; break;
    case cpAnsi: run.OutputCodePage = 0; break;
    case cpUtf8: run.OutputCodePage = 65001; break;
    case cpCustom: run.OutputCodePage = static_cast<int>(edtCustomCodePage.IntValue()); break;
    default: break;
  }
}

void TRunProgramFrame::BrowseProgram() {
  std::string path;
  // The path is used only when the dialog reports success, so the typed text stays otherwise.
  if (BrowseForActionFile(action_, edtProgram.Text(), "Select Program File", kProgramFilter, "",
                          ofHideReadOnly | ofFileMustExist | ofEnableSizing, path))
    edtProgram.SetText(path);
}

void TRunProgramFrame::BrowseStartDir() {
  std::string path;
  if (BrowseForActionFolder(action_, edtStartIn.Text(), "Select Start Directory", path)) edtStartIn.SetText(path);
}

// ---------------------------------------------------------- TRunDosCmdFrame

TRunDosCmdFrame::TRunDosCmdFrame() {
  // The base constructor has already built the controls, so they can be changed here. The hidden
  // program edit still takes part in reading and writing, which carries the action's program name
  // through.
  edtProgram.SetVisible(false);
  lblExecuteParams.SetVisible(false);
  lblProgramFile.SetCaption("DOS command");
  lblParams.SetCaption("Command:");
  edtParams.SetHint("Command");
}

// ------------------------------------------------------------ TRunDOSReadme

TRunDOSReadme::TRunDOSReadme()
    : TLWFramePage("Read Me"), lblHeading(Add<TLabel>("lblHeading")), memReadMe(Add<TMemo>("memReadMe")) {
  SetCaption("Read Me");
  lblHeading.SetCaption("Important - Read Me");
  memReadMe.SetReadOnly(true);
  memReadMe.SetLines({
      "This action is meant for the commands built into the command shell, such as DIR, CD or TREE "
      "(HELP lists them all).",
      "Batch files (*.bat) should also be run with this action.",
      "To run an executable program, use the \"Execute Program\" action instead.",
  });
}

// ------------------------------------------- what the registration refers to

std::vector<TPropertyPageFactory> TRunProgramActionPages() { return {PageFactory<TRunProgramFrame>()}; }

std::vector<TPropertyPageFactory> TRunDosCMDActionPages() {
  return {PageFactory<TRunDosCmdFrame>(), PageFactory<TRunDOSReadme>()};
}

}  // namespace lw
