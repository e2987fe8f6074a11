/*
 * Carries an action's data into its property pages and back, and lets path properties be chosen in
 * a dialog. The container builds its pages from factories, Read fills them from the action, and
 * Apply writes them back once they all validate. The browse helpers work out a starting path by
 * expanding the current text through the action, and the two path editors store a result only when
 * the dialog reports a choice.
 */
#include "Host/Pages.h"

#include "Platform/StrUtils.h"
#include "Platform/UI/Dialogs.h"

namespace lw {

TPropertyPageContainer::TPropertyPageContainer(TLWAction& action)
    : TPropertyPageContainer(action, TRegistrations::Instance().PagesFor(action.GetClassInfo())) {}

TPropertyPageContainer::TPropertyPageContainer(TLWAction& action, std::vector<TPropertyPageFactory> factories)
    : action_(action) {
  for (auto& f : factories) {
    auto page = f();
    page->SetOwner(this);
    pages_.push_back(std::move(page));
  }
}

IPropertyPage* TPropertyPageContainer::GetPage(int index) {
  if (index < 0 || index >= GetPageCount()) return nullptr;
  return pages_[static_cast<size_t>(index)].get();
}

IPropertyPage* TPropertyPageContainer::FindPage(const std::string& name) {
  for (auto& p : pages_)
    if (SameText(p->PageName(), name)) return p.get();
  return nullptr;
}

void TPropertyPageContainer::Read() {
  for (auto& p : pages_) p->ReadActionData(&action_);
  // Activated after every page has read, so OnPageActivate finds the data of all pages in place.
  if (!pages_.empty()) Activate(0);
}

bool TPropertyPageContainer::Apply() {
  bool ok = true;
  // The loop goes on after a failure, so every page that can validate gets its turn, and writing
  // waits for the second loop. With three pages where only the second fails, all are checked and
  // none is written, so the action is never half updated.
  for (auto& p : pages_)
    if (auto* v = dynamic_cast<IPropertyPageValidation*>(p.get()))
      if (!v->Validate()) ok = false;
  if (!ok) return false;
  for (auto& p : pages_) p->WriteActionData(&action_);
  return true;
}

void TPropertyPageContainer::Activate(int index) {
  // The old page is told before active_ changes. An index out of range makes GetPage return
  // nullptr, so nothing is activated, and this check skips it next time.
  if (active_ >= 0 && active_ < GetPageCount())
    if (auto* a = dynamic_cast<IPropertyPageActivate*>(GetPage(active_))) a->OnPageDeActivate();
  active_ = index;
  if (auto* a = dynamic_cast<IPropertyPageActivate*>(GetPage(index))) a->OnPageActivate();
}

std::string BrowseStartText(ILWAction* action, const std::string& text) {
  auto* expand = dynamic_cast<IStringExpand*>(action);
  // A null action, or one that cannot expand strings, gives the text back unchanged.
  if (!expand) return text;
  try {
    return expand->ExpandString(text, true);
  } catch (const std::exception&) {
    // A failed expansion still lets the dialog open, just without a starting path.
    return "";
  }
}

// Casting to void gives the address of the whole object, so one action yields the same caller key
// through whichever of its interfaces it is reached.
const void* BrowseCaller(const ILWAction* action) { return action ? dynamic_cast<const void*>(action) : nullptr; }

bool BrowseForActionFile(ILWAction* action, const std::string& text, const std::string& title,
                         const std::string& filter, const std::string& defaultExt, unsigned options,
                         std::string& path) {
  return TUIFunctions::ActionBrowseForFile(BrowseCaller(action), BrowseStartText(action, text), title, filter,
                                           defaultExt, options, path);
}

bool BrowseForActionFolder(ILWAction* action, const std::string& text, const std::string& title, std::string& path) {
  return TUIFunctions::ActionBrowseForDirectory(BrowseCaller(action), BrowseStartText(action, text), title, path);
}

void TFileNameEdit::Edit() {
  // Null when the edited object is not an action; the browse helpers accept that.
  auto* action = dynamic_cast<ILWAction*>(Object());
  std::string chosen;
  if (BrowseForActionFile(action, GetValue(), DialogTitle(), DialogFilter(), DefaultExtension(), 0, chosen))
    SetValue(chosen);
}

void TSelectDirectoryEditor::Edit() {
  auto* action = dynamic_cast<ILWAction*>(Object());
  std::string chosen;
  if (BrowseForActionFolder(action, GetValue(), DialogTitle(), chosen)) SetValue(chosen);
}

int64_t TDCDsgnOrdinalProperty::GetOrdValue() {
  TValue v = Object()->GetPropertyValue(PropertyName());
  if (auto i = std::get_if<int64_t>(&v)) return *i;
  if (auto b = std::get_if<bool>(&v)) return *b ? 1 : 0;
  // A value that is neither integer nor boolean reads as 0.
  return 0;
}

void TDCDsgnOrdinalProperty::SetOrdValue(int64_t value) { Object()->SetPropertyValue(PropertyName(), value); }

}  // namespace lw
