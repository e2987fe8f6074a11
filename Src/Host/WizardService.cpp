/*
 * Keeps one process-wide record of the registered wizards, the selected project and whether that
 * project was marked modified. Packages add factories to the list, the designer sets the
 * selection, and a wizard's calls then work on whatever project is selected at that moment.
 */
#include "Host/WizardService.h"

#include "Host/Project.h"

#include <mutex>

namespace lw {

namespace {

struct TWizardState {
  std::mutex mutex;
  std::vector<TWizardRegistration> wizards;
  TProject* selected = nullptr;
  bool modified = false;
};

// Built on the first call, so a registration made during static initialisation finds it ready.
TWizardState& State() {
  static TWizardState state;
  return state;
}

// Depth first, a parent before its children; children of an action that doesn't match are searched
// too. The pointers found don't own their actions.
void Collect(const std::vector<std::shared_ptr<TLWAction>>& actions, const TClassInfo& actionClass,
             std::vector<TLWAction*>& found) {
  for (const auto& action : actions) {
    if (action->GetClassInfo().InheritsFrom(actionClass)) found.push_back(action.get());
    Collect(action->Children(), actionClass, found);
  }
}

}  // namespace

void TCoreWizardService::RegisterWizardClass(TWizardFactory factory, const std::string& caption,
                                             const std::string& description, const std::string& imageName, bool flag) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().wizards.push_back({std::move(factory), caption, description, imageName, flag});
}

const std::vector<TWizardRegistration>& TCoreWizardService::Wizards() { return State().wizards; }

void TCoreWizardService::SetSelectedProject(TProject* project) {
  State().selected = project;
  // Selecting clears the mark, even when the same project is selected again.
  State().modified = false;
}

TProject* TCoreWizardService::SelectedProject() { return State().selected; }

std::vector<TLWAction*> TCoreWizardService::GetActionsOfType(const TClassInfo& actionClass) {
  std::vector<TLWAction*> found;
  if (TProject* project = State().selected) Collect(project->actions, actionClass, found);
  return found;
}

void TCoreWizardService::MarkSelectedProjectAsModified() {
  if (State().selected) State().modified = true;
}

bool TCoreWizardService::SelectedProjectModified() { return State().modified; }

}  // namespace lw
