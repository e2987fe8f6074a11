// The page protocol of the designer: property pages of actions, option
// pages of options objects, and property editors of the inspector. Pages
// are frames of the headless UI kit that also answer these interfaces.
#pragma once

#include "Host/Action.h"
#include "Host/Options.h"
#include "Host/Registration.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace lw {

class IPropertyPageContainer;

// Implemented by every action page.
class IPropertyPage {
 public:
  virtual ~IPropertyPage() = default;
  virtual std::string PageName() = 0;
  virtual void ReadActionData(ILWAction* action) = 0;
  virtual void WriteActionData(ILWAction* action) = 0;

  // The container the page sits in (set when the container creates it), so
  // pages of one action can reach each other.
  IPropertyPageContainer* Owner() const { return owner_; }
  void SetOwner(IPropertyPageContainer* owner) { owner_ = owner; }

 private:
  IPropertyPageContainer* owner_ = nullptr;
};

// A page that vets its fields before they are accepted; it reports in a
// message box and answers false.
class IPropertyPageValidation {
 public:
  virtual ~IPropertyPageValidation() = default;
  virtual bool Validate() = 0;
};

class IPropertyPageActivate {
 public:
  virtual ~IPropertyPageActivate() = default;
  virtual void OnPageActivate() = 0;
  virtual void OnPageDeActivate() = 0;
};

// The host hands the hint text about to be shown; the page may replace it.
class IPropertyPageGetHint {
 public:
  virtual ~IPropertyPageGetHint() = default;
  virtual void GetHint(std::string& hint) = 0;
};

// Told when the project's variables changed (so variable lists refill).
class IPropertyPageVariableChange {
 public:
  virtual ~IPropertyPageVariableChange() = default;
  virtual void VariablesChanged() = 0;
};

// The owner of an action's pages: page count and page by index.
class IPropertyPageContainer {
 public:
  virtual ~IPropertyPageContainer() = default;
  virtual int GetPageCount() = 0;
  virtual IPropertyPage* GetPage(int index) = 0;
};
// The same interface under the name the tool packages use.
using IPropertyPageList = IPropertyPageContainer;

// The first page of a container that answers interface I, or nullptr.
template <class I>
I* FindPageInterface(IPropertyPageContainer* container) {
  if (!container) return nullptr;
  for (int i = 0; i < container->GetPageCount(); ++i)
    if (auto* found = dynamic_cast<I*>(container->GetPage(i))) return found;
  return nullptr;
}

// Creates all of an action's registered pages; Read fills them in tab
// order; Apply validates every page and, when all accept, writes every page
// back to the action.
class TPropertyPageContainer : public IPropertyPageContainer {
 public:
  explicit TPropertyPageContainer(TLWAction& action);
  TPropertyPageContainer(TLWAction& action, std::vector<TPropertyPageFactory> factories);

  int GetPageCount() override { return static_cast<int>(pages_.size()); }
  IPropertyPage* GetPage(int index) override;
  // The page with this name (without regard to case), or nullptr.
  IPropertyPage* FindPage(const std::string& name);

  void Read();
  bool Apply();
  void Activate(int index);

 private:
  TLWAction& action_;
  std::vector<std::unique_ptr<IPropertyPage>> pages_;
  int active_ = -1;
};

// Implemented by option pages of options objects.
class ILWOptionPage {
 public:
  virtual ~ILWOptionPage() = default;
  virtual std::string GetPageName() = 0;
  virtual void InitPage(TLWOptionsObject* options) = 0;
  virtual void ReadOptions(TLWOptionsObject* options) = 0;
  virtual void WriteOptions(TLWOptionsObject* options) = 0;
  virtual void OnPageActivate() = 0;
};

// Property editors of the inspector: edit one property of one object.
class IPropertyEditor {
 public:
  virtual ~IPropertyEditor() = default;
};

enum TPropertyEditorAttribute { paValueList = 1, paDialog = 2, paReadOnlyValue = 4, paSortList = 8 };

class TDCDsgnPropertyEditor : public IPropertyEditor {
 public:
  // The object and property being edited.
  void Attach(TSerializableObject* object, const std::string& propertyName) {
    object_ = object;
    propertyName_ = propertyName;
  }
  TSerializableObject* Object() const { return object_; }
  const std::string& PropertyName() const { return propertyName_; }

  virtual int GetAttributes() { return 0; }
  // The drop-down values of a value-list editor.
  virtual void GetValues(std::vector<std::string>& values) { (void)values; }
  virtual std::string GetValue() { return object_->GetPropertyText(propertyName_); }
  virtual void SetValue(const std::string& text) { object_->SetPropertyText(propertyName_, text); }
  // Opens the editor's dialog (paDialog).
  virtual void Edit() {}

 private:
  TSerializableObject* object_ = nullptr;
  std::string propertyName_;
};

// Inspector editor of a file name: an open dialog that starts from the
// expanded value (empty when it does not expand) and stores the chosen file.
class TFileNameEdit : public TDCDsgnPropertyEditor {
 public:
  int GetAttributes() override { return paDialog; }
  void Edit() override;

 protected:
  virtual std::string DialogTitle() { return "Select File"; }
  virtual std::string DialogFilter() { return "All Files (*.*)|*.*"; }
  virtual std::string DefaultExtension() { return ""; }
};

// A file editor whose dialog has a fixed title, filter and default extension.
class TFixedFileNameEdit : public TFileNameEdit {
 public:
  TFixedFileNameEdit(std::string title, std::string filter, std::string defaultExtension)
      : title_(std::move(title)), filter_(std::move(filter)), defaultExtension_(std::move(defaultExtension)) {}

 protected:
  std::string DialogTitle() override { return title_; }
  std::string DialogFilter() override { return filter_; }
  std::string DefaultExtension() override { return defaultExtension_; }

 private:
  std::string title_, filter_, defaultExtension_;
};

// Inspector editor of a folder: a folder dialog, as TFileNameEdit.
class TSelectDirectoryEditor : public TDCDsgnPropertyEditor {
 public:
  int GetAttributes() override { return paDialog; }
  void Edit() override;

 protected:
  virtual std::string DialogTitle() { return "Select Directory"; }
};

// The text a browse dialog starts from: text expanded through the action,
// or empty when it does not expand.
std::string BrowseStartText(ILWAction* action, const std::string& text);

// What a browse dialog records as the one that asked: the action object
// itself, whichever of its interfaces the caller holds (nullptr stays
// nullptr).
const void* BrowseCaller(const ILWAction* action);

// The browse dialogs for a setting of an action (nullptr for an options
// page): they start from the setting's text expanded through the action
// (BrowseStartText) and give the choice in path; false on Cancel.
bool BrowseForActionFile(ILWAction* action, const std::string& text, const std::string& title,
                         const std::string& filter, const std::string& defaultExt, unsigned options, std::string& path);
bool BrowseForActionFolder(ILWAction* action, const std::string& text, const std::string& title, std::string& path);

// Editor of an enumeration-valued property.
class TDCDsgnOrdinalProperty : public TDCDsgnPropertyEditor {
 public:
  int64_t GetOrdValue();
  void SetOrdValue(int64_t value);
};

}  // namespace lw
