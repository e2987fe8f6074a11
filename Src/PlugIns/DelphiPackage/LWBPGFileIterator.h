// The "BPG File Iterator": runs its child actions once per project of a
// project-group file, the project's path in the loop variable.
#pragma once

#include "Host/Action.h"

#include <string>
#include <vector>

namespace lw {

class TCustomBPGFileIterator : public TLWBaseIterator {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  std::string GetActionName() override { return "BPG File Iterator"; }
  int GetHelpTopicID() override { return 7580; }
  std::string GetQuickHelpFilename() override { return "Plugins\\BPGIterator.html"; }
  void GetHiddenProperties(TStringVector& names) override;
  bool BeforeFirstIteration() override;
  std::string GetCurrentValue() override;

  std::string BPGFile;
  std::string GetVariable() const { return GetLWVariable(); }
  void SetVariable(const std::string& name) { SetLWVariable(name); }

 private:
  std::vector<std::string> entries_;
};

class TBPGFileIterator : public TCustomBPGFileIterator {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
};

}  // namespace lw
