// The "Registry" page shared by the three registry actions, and the
// registry actions' inspector editors.

#include "PlugIns/FileAndMiscPackage/LWFileClasses.h"
#include "Forms/LWFramePage.h"
#include "PlugIns/FileAndMiscPackage/LWRegAction.h"

namespace lw {
namespace {

// Parallel to kRoots: the same position in both lists means the same root. The combo box index is
// used directly on kRoots, so an entry added to one list must be added to the other.
const std::vector<std::string> kRootNames = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE",
                                             "HKEY_USERS", "HKEY_CURRENT_CONFIG"};
const HKEY kRoots[] = {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS, HKEY_CURRENT_CONFIG};

// Position of a root in the two lists, for instance 2 for HKEY_LOCAL_MACHINE, or -1 for a value
// not offered, such as HKEY_PERFORMANCE_DATA. The literal 5 has to follow the length of the lists.
int RootIndex(int64_t root) {
  for (int i = 0; i < 5; ++i)
    if (kRoots[i] == root) return i;
  return -1;
}

// One page for three actions: the controls for all of them are created up front, and
// ReadActionData shows those that fit the action at hand. The check box allowCreate_ has two
// roles, "Allow create key" for a set action and "Delete Key" for a delete action.
class TReadRegistryFrame : public TLWFramePage {
 public:
  TReadRegistryFrame() : TLWFramePage("Registry") {
    AddLabel(*this, "lblRegRoot", "Registry root:");
    root_ = &Add<TComboBox>("cbRegRoot");
    root_->SetStyle(csDropDownList);
    root_->SetItems(kRootNames);
    AddLabel(*this, "lblRegKey", "Registry key:");
    key_ = &Add<TEdit>("edtRegKey");
    AddLabel(*this, "lblRegValueName", "Registry value name:");
    valueName_ = &Add<TEdit>("edtRegValueName");
    typeLabel_ = &AddLabel(*this, "lblRegType", "Registry value type:");
    type_ = &Add<TComboBox>("cbRegType");
    type_->SetStyle(csDropDownList);
    // In the order of TRegValueType, because the position is cast to the enum and back.
    type_->SetItems({"Integer", "String", "DWord", "Boolean", "ExpandString"});
    bit64_ = &AddCaptioned<TCheckBox>(*this, "chk64Bit", "Use 64-bit registry");
    variableLabel_ = &AddLabel(*this, "lblVariables", "Read into variable:");
    variables_ = &Add<TVariableCombo>("cbVariables");
    variables_->SetStyle(csDropDownList);
    valueLabel_ = &AddLabel(*this, "lblRegValue", "New Value");
    value_ = &Add<TEdit>("edtRegValue");
    allowCreate_ = &AddCaptioned<TCheckBox>(*this, "chkAllowCreate", "Allow create key");
    recursive_ = &AddCaptioned<TCheckBox>(*this, "CheckBoxRecursive", "Recursive");
    // Both handlers may be attached for every action, since UpdateDeleteControls returns at once
    // unless a delete action is shown.
    allowCreate_->OnClick = [this] { UpdateDeleteControls(); };
    recursive_->OnClick = [this] { UpdateDeleteControls(); };
  }

  // Finds the concrete action type by dynamic_cast, fills the common controls, then adjusts
  // visibility and fills the controls of that type. At most one of the three flags is true, as the
  // three classes are siblings.
  void ReadActionData(ILWAction* action) override {
    Remember(action);
    auto& a = ActionAs<TCustomRegAction>(action);
    deleting_ = dynamic_cast<TDeleteRegValueAction*>(action) != nullptr;
    const bool reading = dynamic_cast<TReadRegValueAction*>(action) != nullptr;
    const bool setting = dynamic_cast<TSetRegValueAction*>(action) != nullptr;
    root_->SetItemIndex(std::max(0, RootIndex(a.RegRoot)));
    key_->SetText(a.RegKey);
    valueName_->SetText(a.RegValueName);
    type_->SetItemIndex(static_cast<int>(a.RegValType));
    bit64_->SetChecked(a.Read64BitKey);
    for (TControl* c : {static_cast<TControl*>(variableLabel_), static_cast<TControl*>(variables_)})
      c->SetVisible(reading);
    for (TControl* c : {static_cast<TControl*>(valueLabel_), static_cast<TControl*>(value_)}) c->SetVisible(setting);
    // A deletion does not depend on the type of the value, so the type choice is hidden for it.
    typeLabel_->SetVisible(!deleting_);
    type_->SetVisible(!deleting_);
    allowCreate_->SetVisible(setting || deleting_);
    recursive_->SetVisible(deleting_);
    if (reading) {
      // The list is reloaded before the lookup, so variables added since the page was last filled
      // can be found.
      variables_->Refresh();
      // The static_cast relies on the dynamic_cast above having succeeded; the same holds for the
      // two blocks below.
      auto& read = static_cast<TReadRegValueAction&>(a);
      int index = variables_->IndexOf(read.LWVariable);
      // The stored variable, else the first variable of the list.
      if (index < 0 && variables_->Count() > 1) index = 1;
      variables_->SetItemIndex(index);
    }
    if (setting) {
      auto& set = static_cast<TSetRegValueAction&>(a);
      value_->SetText(set.RegValue);
      allowCreate_->SetCaption("Allow create key");
      allowCreate_->SetChecked(set.AllowCreateKey);
    }
    if (deleting_) {
      auto& del = static_cast<TDeleteRegValueAction&>(a);
      // The caption is set on each load because the same box may have carried the other meaning
      // before.
      allowCreate_->SetCaption("Delete Key");
      allowCreate_->SetChecked(del.DeleteKey);
      recursive_->SetChecked(del.Recursive);
      // Called once both boxes hold their loaded values, so the enabled states are right before
      // the user clicks anything.
      UpdateDeleteControls();
    }
  }

  // The counterpart of ReadActionData. Type-specific fields are written only when the cast
  // succeeds, so a shared or hidden control cannot end up in the wrong property.
  void WriteActionData(ILWAction* action) override {
    auto& a = ActionAs<TCustomRegAction>(action);
    // Without a selection the index is -1; the stored root is then kept, and kRoots is not read
    // out of bounds.
    if (root_->ItemIndex() >= 0) a.RegRoot = kRoots[root_->ItemIndex()];
    a.RegKey = key_->Text();
    a.RegValueName = valueName_->Text();
    if (type_->ItemIndex() >= 0) a.RegValType = static_cast<TRegValueType>(type_->ItemIndex());
    a.Read64BitKey = bit64_->Checked();
    if (auto* read = dynamic_cast<TReadRegValueAction*>(action)) read->LWVariable = variables_->Text();
    if (auto* set = dynamic_cast<TSetRegValueAction*>(action)) {
      set->RegValue = value_->Text();
      set->AllowCreateKey = allowCreate_->Checked();
    }
    if (auto* del = dynamic_cast<TDeleteRegValueAction*>(action)) {
      // Here the shared box means DeleteKey, matching the caption set on loading.
      del->DeleteKey = allowCreate_->Checked();
      del->Recursive = recursive_->Checked();
    }
  }

 private:
  // Deleting the whole key makes the value name irrelevant and recursion meaningful; deleting a
  // single value is the reverse. The action's own Validate follows the same rule.
  void UpdateDeleteControls() {
    // For a set action the same box means "Allow create key", and ticking it must not disable the
    // value name.
    if (!deleting_) return;
    valueName_->SetEnabled(!allowCreate_->Checked());
    recursive_->SetEnabled(allowCreate_->Checked());
  }

  // Plain pointers to controls that Add and the label helpers created on this page; the
  // constructor assigns every one of them.
  TComboBox *root_, *type_;
  TEdit *key_, *valueName_, *value_;
  TLabel *typeLabel_, *variableLabel_, *valueLabel_;
  TCheckBox *bit64_, *allowCreate_, *recursive_;
  TVariableCombo* variables_;
  bool deleting_ = false;
};

// RegRoot as one of the five names; an unknown name changes nothing.
class TRegRootPropertyEditor : public TDCDsgnOrdinalProperty {
 public:
  int GetAttributes() override { return paValueList; }
  void GetValues(std::vector<std::string>& values) override { values = kRootNames; }
  // Shows an empty text for a root outside the five, so such a value is not displayed under a
  // wrong name.
  std::string GetValue() override {
    int index = RootIndex(GetOrdValue());
    return index < 0 ? "" : kRootNames[index];
  }
  void SetValue(const std::string& text) override {
    // The comparison ignores case, and as the names are distinct at most one of them sets the
    // value.
    for (size_t i = 0; i < kRootNames.size(); ++i)
      if (SameText(kRootNames[i], text)) SetOrdValue(kRoots[i]);
  }
};

// A variable name chosen from the project's variables.
class TVariablesListPropertyEditor : public TDCDsgnPropertyEditor {
 public:
  int GetAttributes() override { return paValueList | paSortList; }
  void GetValues(std::vector<std::string>& values) override {
    // Without a current host the list is left as it was passed in. Only variables that can be
    // updated are offered, since the read action assigns to the chosen one.
    if (IActionHost* host = CurrentHost()) values = host->Variables().UpdatableNames();
  }
};

}  // namespace

// A factory and not a page: each use creates its own frame, with its own controls and deleting_
// flag.
std::vector<TPropertyPageFactory> TReadRegistryFramePages() { return {PageFactory<TReadRegistryFrame>()}; }
std::unique_ptr<IPropertyEditor> NewTRegRootPropertyEditor() { return std::make_unique<TRegRootPropertyEditor>(); }
std::unique_ptr<IPropertyEditor> NewTVariablesListPropertyEditor() {
  return std::make_unique<TVariablesListPropertyEditor>();
}

}  // namespace lw
