/*
 * Ties clicks on menu items to the popped-up state of the menu that owns them.
 */
#include "Platform/UI/Menus.h"

namespace lw {

bool TMenuItem::Showing() const {
  auto* menu = dynamic_cast<const TPopupMenu*>(Owner());
  return Visible() && (menu == nullptr || menu->IsPoppedUp()) && (Parent() == nullptr || Parent()->Showing());
}

void TMenuItem::UserClick() {
  // BeginUser comes before Close, as Showing turns false once the menu is closed.
  BeginUser("click the menu item");
  if (auto* menu = dynamic_cast<TPopupMenu*>(Owner())) {
    menu->Close();
  }
  Click();
  EndUser();
}

TMenuItem& TPopupMenu::AddItem(const std::string& name, const std::string& caption) {
  TMenuItem& item = AddComponent<TMenuItem>(name);
  item.SetCaption(caption);
  return item;
}

TMenuItem& TPopupMenu::Item(size_t index) const { return dynamic_cast<TMenuItem&>(Component(index)); }

void TPopupMenu::Popup(int x, int y) {
  popup_x_ = x;
  popup_y_ = y;
  if (OnPopup) {
    OnPopup();
  }
  // Set after OnPopup, so a closed menu's items are not yet showing while the handler runs.
  popped_up_ = true;
}

void TMenuButton::UserClick() {
  BeginUser("click");
  Click();
  if (drop_down_menu_ != nullptr) {
    drop_down_menu_->Popup(Left(), Top() + Height());
  }
  EndUser();
}

}  // namespace lw
