// The "Details" pages of Calculate File CRC32 and Calculate File MD5, and
// the "File Compare" page.

#include "PlugIns/FileAndMiscPackage/LWChecksumActions.h"
#include "PlugIns/FileAndMiscPackage/LWFileClasses.h"
#include "Forms/LWFramePage.h"

namespace lw {
namespace {

constexpr const char* kSelectFile = "Select File";

// One page for both checksum actions: kind is "CRC32" or "MD5"; only the
// CRC32 page has the number base.
class TFileChecksumFrame : public TLWFramePage {
 public:
  // Builds the controls and weaves kind into the captions. The control names are the same for both
  // actions, so the MD5 page also has a "txtCRC" and a "chkFailCRC".
  explicit TFileChecksumFrame(const std::string& kind) : TLWFramePage("Details") {
    auto& main = AddCaptioned<TGroupBox>(*this, "grpMainFile", "Main file");
    AddLabel(main, "lblFile", "Filename");
    file_ = &AddFileEdit(main, "txtFile", kSelectFile, "All Files|*.*");
    auto& save = AddCaptioned<TGroupBox>(*this, "grpVariable", "Save " + kind + " to variable");
    variable_ = &save.Add<TVariableCombo>("cbVar");
    // The chosen variable is one the action writes its checksum to, hence the restriction.
    variable_->SetUpdatableOnly(true);
    auto& options = AddCaptioned<TGroupBox>(*this, "grpOptions", "Options");
    failFile_ = &AddCaptioned<TCheckBox>(options, "chkFailCRCFile", "Fail if " + kind + " is different to file");
    file2_ = &AddFileEdit(options, "txtFile2", kSelectFile, "All Files|*.*");
    failValue_ = &AddCaptioned<TCheckBox>(options, "chkFailCRC", "Fail if " + kind + " is different to " + kind);
    value_ = &options.Add<TEdit>("txtCRC");
    // The MD5 page ends here and leaves hex_ and decimal_ null, which is why reading and writing
    // test decimal_ first.
    if (kind != "CRC32") return;
    auto& base = AddCaptioned<TGroupBox>(*this, "grpNumberBase", "Number base");
    hex_ = &AddCaptioned<TRadioButton>(base, "rbHex", "Hexidecimal");
    decimal_ = &AddCaptioned<TRadioButton>(base, "rbDecimal", "Decimal");
    hex_->SetChecked(true);
  }

  void ReadActionData(ILWAction* action) override {
    Remember(action);
    // Going through the shared base class lets one page serve both actions, whatever names their
    // properties are published under.
    auto& a = ActionAs<TLWChecksumAction>(action);
    file_->SetText(a.FileName);
    SelectVariable(*variable_, a.LWVariable);
    failFile_->SetChecked(a.FailIfDiffToFile);
    file2_->SetText(a.CompareToFile);
    failValue_->SetChecked(a.FailIfDiffToValue);
    value_->SetText(a.CompareToValue);
    // Applies only to a CRC32 action on a page that has the buttons. One button is checked and the
    // group is relied on to clear the other, because WriteActionData looks at decimal_ alone.
    if (auto* crc = dynamic_cast<TLWFileCRCAction*>(action); crc && decimal_)
      (crc->UseDecimal ? decimal_ : hex_)->SetChecked(true);
  }

  // Mirrors ReadActionData field by field, so a new setting has to be added to both. Texts are
  // stored as typed; expansion is left to Execute.
  void WriteActionData(ILWAction* action) override {
    auto& a = ActionAs<TLWChecksumAction>(action);
    a.FileName = file_->Text();
    a.LWVariable = variable_->Text();
    a.FailIfDiffToFile = failFile_->Checked();
    a.CompareToFile = file2_->Text();
    a.FailIfDiffToValue = failValue_->Checked();
    a.CompareToValue = value_->Text();
    if (auto* crc = dynamic_cast<TLWFileCRCAction*>(action); crc && decimal_) crc->UseDecimal = decimal_->Checked();
  }

 private:
  // Plain pointers to controls created in the constructor; this class does not delete them.
  TButtonEdit *file_, *file2_;
  TVariableCombo* variable_;
  TCheckBox *failFile_, *failValue_;
  TEdit* value_;
  TRadioButton* hex_ = nullptr;
  TRadioButton* decimal_ = nullptr;
};

// The behaviour radio buttons stand for the pairs (Fail, Inverted).
struct TCompareBehaviour {
  const char* name;
  const char* caption;
  bool fail;
  bool inverted;
};
// Holds each combination of the two flags exactly once, so any action matches one row. For
// example, (true, true) makes Execute return !different, which fails when the files differ, as the
// second caption says.
constexpr TCompareBehaviour kBehaviours[] = {
    {"rbFail", "Fail if files are the same", true, false},
    {"rbFailInverted", "Fail if files are different", true, true},
    {"rbChild", "Execute child actions only if files are different", false, false},
    {"rbChildInverted", "Execute child actions only if files are the same", false, true},
};

// Edits a File Compare action; the two flags Fail and Inverted appear as one choice of four radio
// buttons.
class TFileCompareFrame : public TLWFramePage {
 public:
  TFileCompareFrame() : TLWFramePage("File Compare") {
    auto& files = AddCaptioned<TGroupBox>(*this, "grpFiles", "Files to compare");
    AddLabel(files, "lblFileA", "File A:");
    fileA_ = &AddFileEdit(files, "txtFileA", kSelectFile, kFilter);
    AddLabel(files, "lblFileB", "File B:");
    fileB_ = &AddFileEdit(files, "txtFileB", kSelectFile, kFilter);
    auto& comparison = AddCaptioned<TGroupBox>(*this, "grpComparison", "Comparison");
    date_ = &AddCaptioned<TCheckBox>(comparison, "cbDate", "Compare file dates");
    size_ = &AddCaptioned<TCheckBox>(comparison, "cbSize", "Compare file sizes");
    md5_ = &AddCaptioned<TCheckBox>(comparison, "cbMD5", "Compare file checksums (MD5)");
    auto& behaviour = AddCaptioned<TGroupBox>(*this, "grpBehaviour", "Behaviour");
    // Button i belongs to row i of kBehaviours; reading and writing both rely on this shared
    // index.
    for (size_t i = 0; i < std::size(kBehaviours); ++i)
      behaviours_[i] = &AddCaptioned<TRadioButton>(behaviour, kBehaviours[i].name, kBehaviours[i].caption);
  }

  void ReadActionData(ILWAction* action) override {
    Remember(action);
    auto& a = ActionAs<TLWFileCompareAction>(action);
    fileA_->SetText(a.FileA);
    fileB_->SetText(a.FileB);
    date_->SetChecked(a.CompareDate);
    size_->SetChecked(a.CompareSize);
    md5_->SetChecked(a.CompareMD5);
    // Exactly one row can match, so one button is checked.
    for (size_t i = 0; i < std::size(kBehaviours); ++i)
      if (kBehaviours[i].fail == a.Fail && kBehaviours[i].inverted == a.Inverted) behaviours_[i]->SetChecked(true);
  }

  void WriteActionData(ILWAction* action) override {
    auto& a = ActionAs<TLWFileCompareAction>(action);
    a.FileA = fileA_->Text();
    a.FileB = fileB_->Text();
    a.CompareDate = date_->Checked();
    a.CompareSize = size_->Checked();
    a.CompareMD5 = md5_->Checked();
    // Turns the checked button back into its pair of flags. If no button is checked, the action
    // keeps the flags it had.
    for (size_t i = 0; i < std::size(kBehaviours); ++i)
      if (behaviours_[i]->Checked()) {
        a.Fail = kBehaviours[i].fail;
        a.Inverted = kBehaviours[i].inverted;
      }
  }

 private:
  static constexpr const char* kFilter = "All Files (*.*)|*.*";
  TButtonEdit *fileA_, *fileB_;
  TCheckBox *date_, *size_, *md5_;
  // Sized from the table, so a new row gets its button without a change here.
  TRadioButton* behaviours_[std::size(kBehaviours)];
};

}  // namespace

// The text becomes the frame's kind, and "CRC32" must match the constructor's test exactly for the
// number base to appear.
std::vector<TPropertyPageFactory> TLWFileCRCActionPages() { return {PageFactory<TFileChecksumFrame>("CRC32")}; }
std::vector<TPropertyPageFactory> TLWFileMD5ActionPages() { return {PageFactory<TFileChecksumFrame>("MD5")}; }
std::vector<TPropertyPageFactory> TLWFileCompareActionPages() { return {PageFactory<TFileCompareFrame>()}; }

}  // namespace lw
