// The "Lock/Mutex" page of the Mutex/Lock File Action. The time-out is not
// here: the host edits it through the action's time-out interface.

#include "PlugIns/FileAndMiscPackage/LWFileClasses.h"
#include "Forms/LWFramePage.h"
#include "PlugIns/FileAndMiscPackage/LWMutexAction.h"

namespace lw {
namespace {

// Moves settings between the action and the controls. The control pointers have no initial values,
// so the constructor must set each one before anything calls UpdateControls.
class TMutexActionFrame : public TLWFramePage {
 public:
  TMutexActionFrame() : TLWFramePage("Lock/Mutex") {
    lockFile_ = &AddCaptioned<TRadioButton>(*this, "rbLockFile", "Lock a file against access:");
    fileLabel_ = &AddLabel(*this, "lblFileName", "File path:");
    fileName_ = &AddFileEdit(*this, "edtFileName", "Select Lock File", "All Files (*.*)|*.*");
    createFile_ = &AddCaptioned<TCheckBox>(*this, "chkCreateFile", "Create file if it does not exist");
    deleteFile_ = &AddCaptioned<TCheckBox>(*this, "chkDeleteFile", "Delete the file when releasing the lock");
    lockMutex_ = &AddCaptioned<TRadioButton>(*this, "rbLockMutex", "Acquire a global mutex:");
    mutexLabel_ = &AddLabel(*this, "lblMutexName", "Mutex name:");
    mutexName_ = &Add<TEdit>("edtMutexName");
    createMutex_ = &AddCaptioned<TCheckBox>(*this, "chkCreateMutex", "Create mutex if it does not exist");
    lockFile_->OnClick = [this] { UpdateControls(); };
    lockMutex_->OnClick = [this] { UpdateControls(); };
    lockFile_->SetChecked(true);
  }

  void ReadActionData(ILWAction* action) override {
    Remember(action);
    auto& a = ActionAs<TLWMutexAction>(action);
    (a.Mode == mmFileLock ? lockFile_ : lockMutex_)->SetChecked(true);
    fileName_->SetText(a.FileName);
    createFile_->SetChecked(a.CreateNewFile);
    deleteFile_->SetChecked(a.DeleteOnUnlock);
    mutexName_->SetText(a.MutexName);
    createMutex_->SetChecked(a.CreateNewMutex);
    // Called directly, so the enabled state is right whether or not setting a radio button from
    // code raises OnClick.
    UpdateControls();
  }

  void WriteActionData(ILWAction* action) override {
    auto& a = ActionAs<TLWMutexAction>(action);
    // One button settles the mode: if lockFile_ is not checked, the mutex is meant.
    a.Mode = lockFile_->Checked() ? mmFileLock : mmGlobalMutex;
    // Both groups are written whatever the mode is, so the names and options of the unused one
    // survive a switch and are there on switching back.
    a.FileName = fileName_->Text();
    a.CreateNewFile = createFile_->Checked();
    a.DeleteOnUnlock = deleteFile_->Checked();
    a.MutexName = mutexName_->Text();
    a.CreateNewMutex = createMutex_->Checked();
  }

 private:
  // Greys out the group that is not chosen but leaves its contents alone, which WriteActionData
  // relies on.
  void UpdateControls() {
    const bool file = lockFile_->Checked();
    // The casts give the braced list one element type; with mixed control pointers it could not be
    // deduced.
    for (TControl* c : {static_cast<TControl*>(fileLabel_), static_cast<TControl*>(fileName_),
                        static_cast<TControl*>(createFile_), static_cast<TControl*>(deleteFile_)})
      c->SetEnabled(file);
    for (TControl* c : {static_cast<TControl*>(mutexLabel_), static_cast<TControl*>(mutexName_),
                        static_cast<TControl*>(createMutex_)})
      c->SetEnabled(!file);
  }

  TRadioButton *lockFile_, *lockMutex_;
  TLabel *fileLabel_, *mutexLabel_;
  TButtonEdit* fileName_;
  TEdit* mutexName_;
  TCheckBox *createFile_, *deleteFile_, *createMutex_;
};

}  // namespace

// The page class is local to this source, so callers get it through this factory list.
std::vector<TPropertyPageFactory> TLWMutexActionPages() { return {PageFactory<TMutexActionFrame>()}; }

}  // namespace lw
