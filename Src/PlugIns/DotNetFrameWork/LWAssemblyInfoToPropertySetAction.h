// "PropertySet load from AssemblyInfo": reads the assembly attributes of
// one AssemblyInfo source file, without changing it, into a property set
// of the build project: the assembly version as four numbers
// (MajorVersion ... RevisionVersion), the file version as four File...
// numbers, and the other Assembly... attributes under their short names.
#pragma once

#include "Host/Action.h"
#include "PlugIns/DotNetFrameWork/LWCorvaneAssemblyInfo.h"

#include <string>
#include <utility>
#include <vector>

namespace lw {

class TAssemblyInfoToPropSetAction : public TPropertySetBaseAction, public ICorvaneAssemblyInfoCallBack {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  std::string GetActionName() override { return "PropertySet load from AssemblyInfo"; }
  std::string GetFormattedDescription() override;
  int GetHelpTopicID() override { return 4755; }
  // Raises EFailAction with the reason when the file cannot be read or its
  // values cannot be assigned.
  bool DoPropertySetOperation(ILWPropertySet& propertySet) override;

  void OnProcessFile(const std::string&, ICorvaneAssemblyInfoUpdater&) override {}
  void AssemblyInfoProcessMessage(const std::string& message) override { SendMessage(message); }
  // Collects the value of an Assembly... attribute; never changes it.
  void AssemblyInfoProcessEntry(const std::string& fileName, const std::string& name, std::string& value) override;

  std::string AssemblyInfoPath;
  bool FailIncompleteVersion = true;
  bool FailNoProperties = true;

 private:
  void CollectVersion(const std::string& value, bool fileVersion);
  bool Collected(const std::string& name) const;

  std::vector<std::pair<std::string, std::string>> collected_;  // during a run
};

}  // namespace lw
