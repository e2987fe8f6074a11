// A project file set held for the length of one operation: acquired by
// name through the action's project-object service and given back when the
// holder goes, also when the operation raises.
#pragma once

#include "Host/Action.h"

#include <memory>
#include <string>
#include <vector>

namespace lw {

class TAcquiredFileSet {
 public:
  TAcquiredFileSet(TLWAction& action, const std::string& name)
      : service_(action.GetProjectObjectService()), object_(service_.AcquireProjectObject(name, kFileSetObject)) {}
  ~TAcquiredFileSet() { service_.ReleaseProjectObject(object_); }
  TAcquiredFileSet(const TAcquiredFileSet&) = delete;
  TAcquiredFileSet& operator=(const TAcquiredFileSet&) = delete;

  // The set, or nullptr when the project has none of that name.
  ILWFileSet* Get() const { return dynamic_cast<ILWFileSet*>(object_.get()); }
  // The listed files (full paths), as the set joins them with CRLF.
  std::vector<std::string> Files() const;

 private:
  IProjectObjectService& service_;
  std::shared_ptr<ILWProjectObject> object_;
};

}  // namespace lw
