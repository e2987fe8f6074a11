// Subversion Info: "svn info --xml" on a working copy or URL, nine fields
// of the answer stored in project variables.
#pragma once

#include "PlugIns/Subversion/LWSubversionBase.h"

namespace lw {

class TLWCustomSubversionInfo : public TLWSubversionBaseAction {
 public:
  TLWCustomSubversionInfo();
  std::string GetActionName() override { return "Subversion Info"; }
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  void BeforeExecute(ICommandLineBuilder& builder) override;
  void OnStdOutData(IProcess& process, const std::string& line) override;
  bool InterpretResult(uint32_t exitCode) override;

  std::string AuthorTargetVariable, ChangedRevisionTargetVariable, ChangedTargetVariable, NodeTargetVariable,
      RevisionTargetVariable, RootTargetVariable, PathTargetVariable, UUIDTargetVariable, URLTargetVariable;

 private:
  // Stores one field in its variable; false when the variable is not defined.
  bool StoreField(const std::string& caption, const std::string& variable, const std::string& value);
  std::string output_;
};

class TLWSubversionInfo : public TLWCustomSubversionInfo {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
};

}  // namespace lw
