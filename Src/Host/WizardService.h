// Wizards of the designer: one-step tools a package offers for the project
// selected in the designer (registered only when the designer runs), and
// the service through which they reach that project's actions.
#pragma once

#include "Host/Action.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lw {

class TProject;

class ILWWizard {
 public:
  virtual ~ILWWizard() = default;
  virtual void Execute() = 0;
};

using TWizardFactory = std::function<std::unique_ptr<ILWWizard>()>;

struct TWizardRegistration {
  TWizardFactory factory;
  std::string caption;
  std::string description;
  std::string imageName;
  bool flag = false;
};

class TCoreWizardService {
 public:
  static void RegisterWizardClass(TWizardFactory factory, const std::string& caption, const std::string& description,
                                  const std::string& imageName, bool flag);
  static const std::vector<TWizardRegistration>& Wizards();

  // The project the designer has selected (nullptr: none); the designer
  // sets it, and saves the project when a wizard marked it modified.
  static void SetSelectedProject(TProject* project);
  static TProject* SelectedProject();
  // The actions of the selected project, children included, in project
  // order, that are of actionClass or a class derived from it.
  static std::vector<TLWAction*> GetActionsOfType(const TClassInfo& actionClass);
  static void MarkSelectedProjectAsModified();
  static bool SelectedProjectModified();
};

}  // namespace lw
