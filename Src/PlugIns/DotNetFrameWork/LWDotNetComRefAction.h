// "Fix TlbImp Project Reference": brings the COM reference of a Visual
// Studio project up to the type library registered on this machine. The
// COM class's type library is found through the registry, its newest
// registered version chosen, and its GUID and version written into the
// project's reference entry (a Visual Studio 2002/2003 Reference element,
// or an MSBuild COMReference item).
#pragma once

#include "Host/Action.h"

#include <string>
#include <vector>

namespace lw {

// A registered type-library version: a sub-key name "major.minor" of the
// library's registry key, both numbers written in hexadecimal.
struct TTypeLibVersion {
  std::string keyName;
  unsigned major = 0;
  unsigned minor = 0;
};

// The newest of the registered versions: the highest (major, minor) read as
// hexadecimal numbers, the first of equal ones; names without "." and the
// version 0.0 never win. False when none qualifies.
bool NewestTypeLibVersion(const std::vector<std::string>& keyNames, TTypeLibVersion& newest);

class TLWDotNetComReferenceFixAction : public TLWAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  bool Execute() override;
  std::string GetActionName() override { return "Fix TlbImp Project Reference"; }
  std::string GetFormattedDescription() override;
  void GetPropertyAlias(TStringVector& lines) override;
  int GetHelpTopicID() override { return 4220; }
  std::string GetQuickHelpFilename() override { return "Plugins\\ComRefAction.html"; }

  std::string ProgID;
  std::string ReferenceName;
  std::string ProjectFile;

 private:
  // The type library's GUID and newest version from the registry; false
  // after the error lines.
  bool FindTypeLib(const std::string& progID, std::string& guid, TTypeLibVersion& version);
  bool UpdateProject(const std::string& projectFile, const std::string& referenceName, const std::string& guid,
                     const TTypeLibVersion& version);
};

}  // namespace lw
