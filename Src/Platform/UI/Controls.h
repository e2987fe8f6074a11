// The base of the headless UI kit: components with names, controls with
// the common visual state (caption, enabled, visible, ...) and containers.
// There is no window behind any of it: pages and dialogs are real objects
// that a test, or a front end, drives through the User* operations, which
// refuse what a user could not do (press a disabled or hidden control).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lw {

class TAction;
class TControl;
class TForm;
class TPopupMenu;

// Raised for every misuse of the kit: a duplicate name, a control that is
// not found, a user operation on a control a user could not operate.
class EUIError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using TNotifyEvent = std::function<void()>;

using TColor = uint32_t;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clGray = 0x808080;
constexpr TColor clWindow = 0xFF000005;
constexpr TColor clBtnFace = 0xFF00000F;
constexpr TColor clInfoBk = 0xFF000018;

// Something with a name that may hold other components. A component owns
// the components added to it and destroys them, last added first. Names are
// unique (without regard to case) within a naming scope: a frame or a form
// and everything below it except nested frames and forms. An empty name is
// allowed and never clashes.
class TComponent {
 public:
  TComponent() = default;
  virtual ~TComponent();
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(const std::string& name);
  TComponent* Owner() const { return owner_; }
  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }

  size_t ComponentCount() const { return components_.size(); }
  TComponent& Component(size_t index) const;

  // Searches the naming scope below this component; nullptr when absent.
  TComponent* FindComponent(std::string_view name) const;
  template <class T>
  T& Find(std::string_view name) const {
    TComponent* found = FindComponent(name);
    if (found == nullptr) {
      throw EUIError("No component named '" + std::string(name) + "' in " + Describe());
    }
    T* typed = dynamic_cast<T*>(found);
    if (typed == nullptr) {
      throw EUIError("Component " + found->Describe() + " is not of the requested kind");
    }
    return *typed;
  }

  // The owner chain's names joined by dots, for messages: "Form.pnl.edtPath".
  std::string NamePath() const;
  // NamePath plus the caption where there is one, quoted for messages.
  virtual std::string Describe() const;
  // The outermost owner (this when it has none).
  TComponent& Outermost();
  const TComponent& Outermost() const;

 protected:
  // Frames and forms start a scope of their own.
  virtual bool IsNamingRoot() const { return false; }

  template <class T, class... Args>
  T& AddComponent(const std::string& name, Args&&... args) {
    auto created = std::make_unique<T>(std::forward<Args>(args)...);
    created->name_ = name;
    T& result = *created;
    Insert(std::move(created));
    return result;
  }
  // Takes ownership of a component made elsewhere (a frame placed on a form).
  template <class T>
  T& AdoptComponent(std::unique_ptr<T> component) {
    T& result = *component;
    Insert(std::move(component));
    return result;
  }
  // Called after a component was added below this one.
  virtual void ComponentInserted(TComponent&) {}
  // Hands back ownership of a direct child, which leaves this component (a
  // focus inside it is dropped first); raises EUIError for another component.
  std::unique_ptr<TComponent> ExtractComponent(TComponent& child);

 private:
  void Insert(std::unique_ptr<TComponent> component);
  const TComponent& ScopeRoot() const;
  void CollectScope(std::vector<const TComponent*>& out) const;

  std::string name_;
  TComponent* owner_ = nullptr;
  int tag_ = 0;
  std::vector<std::unique_ptr<TComponent>> components_;
  friend class TControl;
  const TControl* focused_ = nullptr;  // on the outermost owner: its focused control
};

// A control: the state every visual element has. Enabled and Visible are the
// control's own values; IsEnabled and Showing also take the parents (and a
// linked action) into account, as a user sees it.
class TControl : public TComponent {
 public:
  TControl() = default;
  ~TControl() override;

  // The parent control (the owner when it is a control).
  TControl* Parent() const;
  std::vector<TControl*> Controls() const;

  virtual std::string Caption() const;
  virtual void SetCaption(const std::string& caption) { caption_ = caption; }
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& hint) { hint_ = hint; }
  int HelpContext() const { return help_context_; }
  void SetHelpContext(int context) { help_context_ = context; }

  bool Enabled() const;
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool IsEnabled() const;
  bool Visible() const;
  void SetVisible(bool visible) { visible_ = visible; }
  virtual bool Showing() const;

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int v) { left_ = v; }
  void SetTop(int v) { top_ = v; }
  void SetWidth(int v) { width_ = v; }
  void SetHeight(int v) { height_ = v; }
  TColor Color() const { return color_; }
  void SetColor(TColor color) { color_ = color; }
  int TabOrder() const { return tab_order_; }
  void SetTabOrder(int order) { tab_order_ = order; }

  // A linked action lends the control its caption, enabled and visible
  // state, and a click executes it. The action must outlive the link.
  TAction* Action() const { return action_; }
  void SetAction(TAction* action) { action_ = action; }
  TPopupMenu* PopupMenu() const { return popup_menu_; }
  void SetPopupMenu(TPopupMenu* menu) { popup_menu_ = menu; }

  // Focus is kept per outermost owner: one focused control per window.
  bool Focused() const;
  void SetFocus();

  std::string Describe() const override;

  // User operations. Each refuses a control that is hidden, disabled or on
  // a form that a modal form blocks, by raising EUIError.
  virtual void UserClick();
  void UserDoubleClick();
  // Moves the focus here (OnExit of the control that had it, then OnEnter).
  void UserFocus();
  // The focus leaves the control: OnExit.
  void UserExit();
  // Opens the control's popup menu.
  void UserRightClick();
  // The mouse pointer moves onto the control: OnMouseEnter (a hint that
  // depends on the control's state is set there, before it shows).
  void UserMouseEnter();
  // A key pressed in the control (which takes the focus first): OnKeyDown
  // with the modifier keys Keyboard() holds.
  void UserPressKey(uint16_t key);
  // Drags from this control onto target: the drag focuses this control,
  // the target's OnDragOver decides whether it accepts (no handler: it
  // does not), then its OnDragDrop runs. A refused drop raises EUIError.
  void UserDragTo(TControl& target);

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TNotifyEvent OnMouseEnter;
  std::function<void(uint16_t& key, unsigned shift)> OnKeyDown;
  std::function<bool(TControl& source)> OnDragOver;
  std::function<void(TControl& source)> OnDragDrop;

 protected:
  // Throws unless a user could perform the operation (a verb: "click").
  void BeginUser(std::string_view operation) const;
  // Ends a user operation: a modal form whose result was set closes.
  void EndUser() const;
  // Runs the linked action, or OnClick without one.
  void Click();
  virtual void DoExit();
  TForm* ParentForm() const;

 private:
  std::string caption_;
  std::string hint_;
  int help_context_ = 0;
  bool enabled_ = true;
  bool visible_ = true;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  TColor color_ = clBtnFace;
  int tab_order_ = 0;
  TAction* action_ = nullptr;
  TPopupMenu* popup_menu_ = nullptr;
};

// A control that holds other controls and components.
class TWinControl : public TControl {
 public:
  template <class T, class... Args>
  T& Add(const std::string& name, Args&&... args) {
    return AddComponent<T>(name, std::forward<Args>(args)...);
  }
  template <class T>
  T& Adopt(std::unique_ptr<T> component) {
    return AdoptComponent(std::move(component));
  }
  // Takes a child out again (a page that is swapped for another).
  std::unique_ptr<TComponent> Extract(TComponent& child) { return ExtractComponent(child); }
};

// A frame: the container a property page or option page is; it starts a
// naming scope of its own.
class TFrame : public TWinControl {
 protected:
  bool IsNamingRoot() const override { return true; }
};

class TPanel : public TWinControl {};
class TGroupBox : public TWinControl {};

class TLabel : public TControl {
 public:
  TControl* FocusControl() const { return focus_control_; }
  void SetFocusControl(TControl* control) { focus_control_ = control; }

 private:
  TControl* focus_control_ = nullptr;
};

class TBevel : public TControl {};

// An image shows a picture; here the picture is its resource name or file.
class TImage : public TControl {
 public:
  const std::string& Picture() const { return picture_; }
  void SetPicture(const std::string& picture) { picture_ = picture; }

 private:
  std::string picture_;
};

}  // namespace lw
