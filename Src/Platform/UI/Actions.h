// Actions: a command with its caption and state that buttons and menu
// items link to. OnUpdate holds the enabling rule; the application runs it
// on idle (Application().Idle()), or a test calls UpdateActions directly.
#pragma once

#include "Platform/UI/Controls.h"

#include <string>

namespace lw {

class TAction : public TComponent {
 public:
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption) { caption_ = caption; }
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& hint) { hint_ = hint; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool Visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  bool Checked() const { return checked_; }
  void SetChecked(bool checked) { checked_ = checked; }
  int ImageIndex() const { return image_index_; }
  void SetImageIndex(int index) { image_index_ = index; }
  int HelpContext() const { return help_context_; }
  void SetHelpContext(int context) { help_context_ = context; }

  // Runs the enabling rule first, then OnExecute when the action is
  // enabled; true when OnExecute ran.
  bool Execute();
  // Runs OnUpdate; false when there is none.
  bool Update();

  TNotifyEvent OnExecute;
  TNotifyEvent OnUpdate;

 private:
  std::string caption_;
  std::string hint_;
  bool enabled_ = true;
  bool visible_ = true;
  bool checked_ = false;
  int image_index_ = -1;
  int help_context_ = 0;
};

// Owns its actions; every live list is updated by Application().Idle().
class TActionList : public TComponent {
 public:
  TActionList();
  ~TActionList() override;

  TAction& AddAction(const std::string& name, const std::string& caption = "");
  size_t ActionCount() const { return ComponentCount(); }
  TAction& Action(size_t index) const;

  // Runs every action's OnUpdate, in the order they were added.
  void UpdateActions();
};

}  // namespace lw
