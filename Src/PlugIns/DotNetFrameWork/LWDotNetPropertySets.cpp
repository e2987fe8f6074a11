#include "PlugIns/DotNetFrameWork/LWDotNetPropertySets.h"

#include "Host/Project.h"
#include "Platform/StrUtils.h"
#include "Platform/StringList.h"

namespace lw {

std::string GetDotNetPropertySetStrs() { return "\".Net Assembly Numbers\",\".Net Assembly Info\""; }

std::vector<std::string> FindPropertySets(ILWAction* action, const std::string& kinds) {
  TStringList wanted;
  wanted.SetCommaText(kinds);
  std::vector<std::string> names;
  auto* lwAction = dynamic_cast<TLWAction*>(action);
  IActionHost* host = CurrentHost();
  if (!lwAction && !host) return names;
  try {
    IProjectObjectService& service = lwAction ? lwAction->GetProjectObjectService() : host->ProjectObjects();
    for (const std::string& name : service.GetObjectNames(kPropertySetObject)) {
      auto object = service.AcquireProjectObject(name, kPropertySetObject);
      auto* set = dynamic_cast<TProjectPropertySet*>(object.get());
      if (set && wanted.IndexOf(set->Kind()) >= 0) names.push_back(name);
      service.ReleaseProjectObject(object);
    }
  } catch (const std::exception&) {
    return {};
  }
  return names;
}

}  // namespace lw
