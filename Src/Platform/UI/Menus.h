// Popup menus, their items and the menu button that drops one down. An item
// can be clicked only while its menu is popped up; the click closes it.
#pragma once

#include "Platform/UI/StdControls.h"

#include <string>

namespace lw {

class TMenuItem : public TControl {
 public:
  bool Checked() const { return checked_; }
  void SetChecked(bool checked) { checked_ = checked; }
  // Visible, and its popup menu (when it is in one) is popped up.
  bool Showing() const override;
  // Closes the menu, then runs the item's action or OnClick.
  void UserClick() override;

 private:
  bool checked_ = false;
};

class TPopupMenu : public TComponent {
 public:
  TMenuItem& AddItem(const std::string& name, const std::string& caption);
  size_t ItemCount() const { return ComponentCount(); }
  TMenuItem& Item(size_t index) const;

  // Shows the menu at a position (recorded; there is no screen) after OnPopup.
  void Popup(int x, int y);
  void Close() { popped_up_ = false; }
  bool IsPoppedUp() const { return popped_up_; }
  int PopupX() const { return popup_x_; }
  int PopupY() const { return popup_y_; }

  TNotifyEvent OnPopup;

 private:
  bool popped_up_ = false;
  int popup_x_ = 0;
  int popup_y_ = 0;
};

// A button whose click (after OnClick) drops down its menu under it.
class TMenuButton : public TButton {
 public:
  TPopupMenu* DropDownMenu() const { return drop_down_menu_; }
  void SetDropDownMenu(TPopupMenu* menu) { drop_down_menu_ = menu; }
  void UserClick() override;

 private:
  TPopupMenu* drop_down_menu_ = nullptr;
};

}  // namespace lw
