/*
 * Publishes the robocopy path as a stored property and supplies the fallback used when no path has
 * been entered. The single entry in the location table is the index 0 that the path getter and
 * setter work with.
 */
#include "PlugIns/FileAndMiscPackage/LWRobocopyOptions.h"

#include "Host/HostSetup.h"
#include "PlugIns/FileAndMiscPackage/LWFileClasses.h"
#include "PlugIns/FileAndMiscPackage/LWXcopyAction.h"
#include "Platform/FileSystem.h"
#include "Platform/PathMapping.h"

namespace lw {

namespace {
const TToolLocation kRobocopyLocations[] = {{.Name = "Location"}};
}  // namespace

TLWRobocopyOptions::TLWRobocopyOptions() : TLWToolLocationOptions(kRobocopyLocations) {}

const TClassInfo& TLWRobocopyOptions::ClassInfo() {
  using T = TLWRobocopyOptions;
  static const TClassInfo info =
      DefineClass<T>("TLWRobocopyOptions", "options.robocopy", &TLWOptionsObject::ClassInfo(),
                     [](TClassBuilder<T>& c) { c.String("RobocopyPath", &T::GetRobocopyPath, &T::SetRobocopyPath); });
  return info;
}

std::string TLWRobocopyOptions::FindLocation(size_t /*index*/) const {
  std::string candidate = WithTrailingDelimiter(SystemFolder()) + "robocopy.exe";
  // The existence test needs the mapped native path, but the unmapped spelling is what gets
  // returned.
  return FileExists(NativePath(candidate)) ? candidate : std::string();
}

ILWRobocopyOptions* RobocopyOptions(IOptionsService& service) {
  // The two strings must match GetCategory and GetName of the class. The cast also turns a missing
  // object, or one of another type, into nullptr, so callers have to check.
  return dynamic_cast<ILWRobocopyOptions*>(service.FindOptions("Archivers", "Robocopy"));
}

std::shared_ptr<TLWOptionsObject> NewTLWRobocopyOptions() { return std::make_shared<TLWRobocopyOptions>(); }

}  // namespace lw
