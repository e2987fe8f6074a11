/*
 * TAction runs its OnUpdate rule before deciding whether OnExecute may run, and a TActionList
 * keeps itself in the application's list for as long as it lives, so that idle updates reach its
 * actions.
 */
#include "Platform/UI/Actions.h"

#include "Platform/UI/Forms.h"

#include <algorithm>

namespace lw {

bool TAction::Execute() {
  Update();
  if (!enabled_ || !OnExecute) {
    return false;
  }
  // Calls a copy, so a handler that reassigns OnExecute does not destroy itself while running.
  TNotifyEvent handler = OnExecute;
  handler();
  return true;
}

bool TAction::Update() {
  if (!OnUpdate) {
    return false;
  }
  TNotifyEvent handler = OnUpdate;
  handler();
  return true;
}

TActionList::TActionList() { Application().action_lists_.push_back(this); }

TActionList::~TActionList() {
  auto& lists = Application().action_lists_;
  lists.erase(std::remove(lists.begin(), lists.end(), this), lists.end());
}

TAction& TActionList::AddAction(const std::string& name, const std::string& caption) {
  TAction& action = AddComponent<TAction>(name);
  action.SetCaption(caption);
  return action;
}

TAction& TActionList::Action(size_t index) const { return dynamic_cast<TAction&>(Component(index)); }

void TActionList::UpdateActions() {
  for (size_t i = 0; i < ActionCount(); ++i) {
    Action(i).Update();
  }
}

}  // namespace lw
