// The "COM Class" page of If COM Class Registered.

#include "PlugIns/FileAndMiscPackage/LWFileClasses.h"
#include "Forms/LWFramePage.h"
#include "PlugIns/FileAndMiscPackage/LWIFCOMClassRegistered.h"

#include "Platform/UI/Timers.h"

namespace lw {
namespace {

// Two radio buttons choose which of the two edits identifies the class. Typing into an edit checks
// its button, and a change of the class ID also runs CheckGuid, which either hides the warning or
// leaves it to timer_ to show it.
class TLWIfCOMClassRegFrame : public TLWFramePage {
 public:
  TLWIfCOMClassRegFrame() : TLWFramePage("COM Class") {
    byClassId_ = &AddCaptioned<TRadioButton>(*this, "btnClassID", "Identify by class ID (GUID)");
    classId_ = &Add<TEdit>("txtClassID");
    byProgId_ = &AddCaptioned<TRadioButton>(*this, "btnProgID", "Identify by programmatic ID (ie word.document)");
    progId_ = &Add<TEdit>("txtProgID");
    invert_ =
        &AddCaptioned<TCheckBox>(*this, "boxInvert", "Invert behaviour (ie check if COM class is not registered)");
    fail_ = &Add<TCheckBox>("boxDoFail");
    warning_ = &AddLabel(*this, "lblWarning", "Warning : This does not appear to be a valid GUID");
    warning_->SetColor(clRed);
    warning_->SetVisible(false);
    timer_ = &Add<TTimer>("tmrWarning");
    timer_->SetEnabled(false);
    timer_->SetInterval(500);
    // One shot: the timer switches itself off, so the warning is raised once per start.
    timer_->SetOnTimer([this] {
      timer_->SetEnabled(false);
      warning_->SetVisible(true);
    });
    classId_->OnChange = [this] {
      // Only a non-empty text moves the choice; clearing the field leaves the buttons as they are.
      if (!classId_->Text().empty()) byClassId_->SetChecked(true);
      CheckGuid();
    };
    progId_->OnChange = [this] {
      if (!progId_->Text().empty()) byProgId_->SetChecked(true);
    };
    invert_->OnClick = [this] { UpdateFailCaption(); };
    UpdateFailCaption();
  }

  void ReadActionData(ILWAction* action) override {
    Remember(action);
    auto& a = ActionAs<TLWIfCOMClassRegistered>(action);
    // Both texts go in before the radio button is set, so the stored UseProgID has the last word
    // even if an OnChange handler checks the button of a non-empty field.
    classId_->SetText(a.CLSID);
    progId_->SetText(a.ProgID);
    (a.UseProgID ? byProgId_ : byClassId_)->SetChecked(true);
    invert_->SetChecked(a.Invert);
    fail_->SetChecked(a.FailIfNotRegistered);
    UpdateFailCaption();
  }

  void WriteActionData(ILWAction* action) override {
    auto& a = ActionAs<TLWIfCOMClassRegistered>(action);
    // Both texts are stored whichever button is checked, so the unused one is still there when the
    // user switches back.
    a.CLSID = classId_->Text();
    a.ProgID = progId_->Text();
    a.UseProgID = byProgId_->Checked();
    a.Invert = invert_->Checked();
    a.FailIfNotRegistered = fail_->Checked();
  }

 private:
  void UpdateFailCaption() {
    fail_->SetCaption(invert_->Checked() ? "Action fails if COM class registered"
                                         : "Action fails if COM class not registered");
  }
  // The warning shows half a second after a text that is no GUID, and
  // hides at once for a GUID, an empty text or a variable reference.
  void CheckGuid() {
    // A change drops a pending warning first, so steady typing keeps pushing it back.
    timer_->SetEnabled(false);
    std::string text = classId_->Text();
    if (text.empty() || text.find('%') != std::string::npos) {
      warning_->SetVisible(false);
      return;
    }
    // The braces go onto this copy, not into the edit, and only when both are missing; a text with
    // just one goes to TryParseGuid unchanged. front() and back() need the non-empty text that the
    // return above ensures.
    if ((text.front() != '{') && (text.back() != '}')) text = "{" + text + "}";
    std::string canonical;
    if (TryParseGuid(text, canonical)) warning_->SetVisible(false);
    else if (!warning_->Visible()) timer_->SetEnabled(true);
  }

  TRadioButton *byClassId_, *byProgId_;
  TEdit *classId_, *progId_;
  TCheckBox *invert_, *fail_;
  TLabel* warning_;
  TTimer* timer_;
};

}  // namespace

std::vector<TPropertyPageFactory> TLWIfCOMClassRegisteredPages() { return {PageFactory<TLWIfCOMClassRegFrame>()}; }

}  // namespace lw
