/*
 * Components form an ownership tree, and most of the work here is walking it: up through owner_
 * for the naming scope, the enabled and showing state and the outermost owner, down through
 * components_ to collect names. The outermost owner's focused_ serves the whole tree, so it is
 * cleared when the focused control is destroyed or extracted. A User* operation runs BeginUser,
 * which throws before anything has changed, then the handlers, then EndUser, which lets a modal
 * form close; an exception from a handler skips EndUser.
 */
#include "Platform/UI/Controls.h"

#include "Platform/StrUtils.h"
#include "Platform/UI/Actions.h"
#include "Platform/UI/Forms.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/Menus.h"

namespace lw {

// ---- TComponent ----

TComponent::~TComponent() {
  // Children go last added first, while this object's own fields are still alive: a child
  // control's destructor climbs owner_ to reach focused_.
  while (!components_.empty()) {
    components_.pop_back();
  }
}

TComponent& TComponent::Component(size_t index) const {
  if (index >= components_.size()) {
    throw EUIError("Component index " + std::to_string(index) + " out of range in " + Describe() + " (" +
                   std::to_string(components_.size()) + " components)");
  }
  return *components_[index];
}

const TComponent& TComponent::ScopeRoot() const {
  const TComponent* c = this;
  while (!c->IsNamingRoot() && c->owner_ != nullptr) {
    c = c->owner_;
  }
  return *c;
}

// A nested frame or form is listed itself but not entered: with a panel holding edt and a frame
// holding another edt, only the first edt is collected.
void TComponent::CollectScope(std::vector<const TComponent*>& out) const {
  for (const auto& child : components_) {
    out.push_back(child.get());
    if (!child->IsNamingRoot()) {
      child->CollectScope(out);
    }
  }
}

namespace {

void CheckNameFree(const std::vector<const TComponent*>& scope, const TComponent* self, const std::string& name,
                   const TComponent& root) {
  if (name.empty()) {
    return;
  }
  for (const TComponent* c : scope) {
    if (c != self && SameText(c->Name(), name)) {
      throw EUIError("A component named '" + name + "' already exists in " + root.Describe());
    }
  }
}

}  // namespace

void TComponent::SetName(const std::string& name) {
  if (owner_ != nullptr) {
    // The search starts at the owner, since a frame is its own scope root while its name belongs
    // to the scope around it.
    const TComponent& root = owner_->ScopeRoot();
    std::vector<const TComponent*> scope;
    root.CollectScope(scope);
    CheckNameFree(scope, this, name, root);
  }
  name_ = name;
}

void TComponent::Insert(std::unique_ptr<TComponent> component) {
  const TComponent& root = ScopeRoot();
  std::vector<const TComponent*> scope;
  root.CollectScope(scope);
  // The newcomer brings its own name and, unless it starts a scope of its
  // own, the names below it.
  std::vector<const TComponent*> incoming{component.get()};
  if (!component->IsNamingRoot()) {
    component->CollectScope(incoming);
  }
  // Names are checked before the tree is touched, so a clash leaves it unchanged and the newcomer
  // is destroyed with its unique_ptr.
  for (const TComponent* c : incoming) {
    CheckNameFree(scope, nullptr, c->Name(), root);
  }
  component->owner_ = this;
  components_.push_back(std::move(component));
  ComponentInserted(*components_.back());
}

std::unique_ptr<TComponent> TComponent::ExtractComponent(TComponent& child) {
  for (auto it = components_.begin(); it != components_.end(); ++it) {
    if (it->get() != &child) {
      continue;
    }
    TComponent& top = Outermost();
    // Climbs from the focused control to see whether it is child or lies below it. This has to
    // happen before owner_ is cut; OnExit is not run.
    for (const TComponent* c = top.focused_; c != nullptr; c = c->owner_) {
      if (c == &child) {
        top.focused_ = nullptr;
        break;
      }
    }
    std::unique_ptr<TComponent> extracted = std::move(*it);
    components_.erase(it);
    extracted->owner_ = nullptr;
    return extracted;
  }
  throw EUIError("Component " + child.Describe() + " is not a child of " + Describe());
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  if (name.empty()) {
    return nullptr;
  }
  std::vector<const TComponent*> scope;
  // Collects from this component, not from its scope root, so a panel finds only what is below it.
  CollectScope(scope);
  for (const TComponent* c : scope) {
    if (SameText(c->Name(), name)) {
      return const_cast<TComponent*>(c);
    }
  }
  return nullptr;
}

std::string TComponent::NamePath() const {
  std::string path;
  for (const TComponent* c = this; c != nullptr; c = c->owner_) {
    if (!c->name_.empty()) {
      path = path.empty() ? c->name_ : c->name_ + "." + path;
    }
  }
  return path.empty() ? "<unnamed>" : path;
}

std::string TComponent::Describe() const { return "'" + NamePath() + "'"; }

TComponent& TComponent::Outermost() {
  TComponent* c = this;
  while (c->owner_ != nullptr) {
    c = c->owner_;
  }
  return *c;
}

const TComponent& TComponent::Outermost() const { return const_cast<TComponent*>(this)->Outermost(); }

// ---- TControl ----

TControl::~TControl() {
  TComponent& top = Outermost();
  // focused_ is a plain pointer and would dangle once the focused control is gone.
  if (top.focused_ == this) {
    top.focused_ = nullptr;
  }
}

TControl* TControl::Parent() const { return dynamic_cast<TControl*>(Owner()); }

std::vector<TControl*> TControl::Controls() const {
  std::vector<TControl*> result;
  for (size_t i = 0; i < ComponentCount(); ++i) {
    if (auto* control = dynamic_cast<TControl*>(&Component(i))) {
      result.push_back(control);
    }
  }
  return result;
}

std::string TControl::Caption() const { return action_ != nullptr ? action_->Caption() : caption_; }

bool TControl::Enabled() const { return enabled_ && (action_ == nullptr || action_->Enabled()); }

bool TControl::IsEnabled() const {
  // The recursion ends at an owner that is not a control; up to there, one disabled parent is
  // enough to disable this control.
  const TControl* parent = Parent();
  return Enabled() && (parent == nullptr || parent->IsEnabled());
}

bool TControl::Visible() const { return visible_ && (action_ == nullptr || action_->Visible()); }

bool TControl::Showing() const {
  const TControl* parent = Parent();
  return Visible() && (parent == nullptr || parent->Showing());
}

bool TControl::Focused() const { return Outermost().focused_ == this; }

void TControl::SetFocus() {
  if (!Showing() || !IsEnabled()) {
    throw EUIError("Cannot focus " + Describe() + ": it is disabled or invisible");
  }
  TComponent& top = Outermost();
  if (top.focused_ == this) {
    return;
  }
  // The old control's OnExit runs while it still holds the focus, and an exception from it stops
  // the move.
  if (top.focused_ != nullptr) {
    const_cast<TControl*>(top.focused_)->DoExit();
  }
  top.focused_ = this;
  if (OnEnter) {
    OnEnter();
  }
}

std::string TControl::Describe() const {
  std::string text = TComponent::Describe();
  std::string caption = Caption();
  if (!caption.empty()) {
    text += " (\"" + caption + "\")";
  }
  return text;
}

TForm* TControl::ParentForm() const { return dynamic_cast<TForm*>(const_cast<TComponent*>(&Outermost())); }

void TControl::BeginUser(std::string_view operation) const {
  std::string what = "Cannot " + std::string(operation) + " " + Describe() + ": ";
  if (!Showing()) {
    throw EUIError(what + "it is not visible");
  }
  if (!IsEnabled()) {
    throw EUIError(what + "it is disabled");
  }
  TForm* form = ParentForm();
  // A form closed while shown modally can still exist as an object, but a user could no longer
  // reach its controls.
  if (form != nullptr && form->IsShowingModal() && form->IsClosed()) {
    throw EUIError(what + "its form is closed");
  }
  TForm* modal = Application().ModalForm();
  // A control without a form has a null form here, so an open modal form blocks it as well.
  if (modal != nullptr && modal != form) {
    throw EUIError(what + "the modal form " + modal->Describe() + " is in front of it");
  }
}

void TControl::EndUser() const {
  if (TForm* form = ParentForm()) {
    form->CheckModalClose();
  }
}

void TControl::Click() {
  // The control's own OnClick takes precedence; the linked action is executed only when there is
  // none.
  if (OnClick) {
    OnClick();
  } else if (action_ != nullptr) {
    action_->Execute();
  }
}

void TControl::DoExit() {
  if (OnExit) {
    OnExit();
  }
}

void TControl::UserClick() {
  BeginUser("click");
  Click();
  EndUser();
}

void TControl::UserDoubleClick() {
  BeginUser("double-click");
  Click();
  if (OnDblClick) {
    OnDblClick();
  }
  EndUser();
}

void TControl::UserFocus() {
  BeginUser("focus");
  SetFocus();
  EndUser();
}

void TControl::UserExit() {
  BeginUser("leave");
  TComponent& top = Outermost();
  // OnExit runs even when another control has the focus, which that control then keeps.
  if (top.focused_ == this) {
    top.focused_ = nullptr;
  }
  DoExit();
  EndUser();
}

void TControl::UserPressKey(uint16_t key) {
  BeginUser("press a key in");
  SetFocus();
  if (OnKeyDown) {
    // key is this method's own copy, so a change the handler makes to it goes no further.
    OnKeyDown(key, Keyboard().ShiftState());
  }
  EndUser();
}

void TControl::UserDragTo(TControl& target) {
  BeginUser("drag from");
  // Both ends are checked before the focus moves; a refusal by OnDragOver comes later and leaves
  // the source focused.
  target.BeginUser("drop onto");
  SetFocus();
  if (!target.OnDragOver || !target.OnDragOver(*this)) {
    throw EUIError("Cannot drop " + Describe() + " onto " + target.Describe() + ": it does not accept the drag");
  }
  if (target.OnDragDrop) {
    target.OnDragDrop(*this);
  }
  EndUser();
}

void TControl::UserMouseEnter() {
  BeginUser("move the mouse onto");
  if (OnMouseEnter) {
    OnMouseEnter();
  }
  EndUser();
}

void TControl::UserRightClick() {
  BeginUser("right-click");
  if (popup_menu_ != nullptr) {
    // The menu opens at the control's lower left corner: Top 10 and Height 20 give 30.
    popup_menu_->Popup(Left(), Top() + Height());
  }
  EndUser();
}

}  // namespace lw
