#include "LWRobocopyOptions.h"

#include "Host/HostSetup.h"
#include "LWFileClasses.h"
#include "LWXcopyAction.h"
#include "Platform/FileSystem.h"
#include "Platform/PathMapping.h"

namespace lw {

const TClassInfo& TLWRobocopyOptions::ClassInfo() {
  using T = TLWRobocopyOptions;
  static const TClassInfo info =
      DefineClass<T>("TLWRobocopyOptions", "options.robocopy", &TLWOptionsObject::ClassInfo(),
                     [](TClassBuilder<T>& c) { c.String("RobocopyPath", &T::GetRobocopyPath, &T::SetRobocopyPath); });
  return info;
}

void TLWRobocopyOptions::LoadOptions(ILWOptionsReader& reader) {
  std::string path = reader.ReadString("Location", "");
  if (path.empty()) {
    std::string candidate = WithTrailingDelimiter(SystemFolder()) + "robocopy.exe";
    if (FileExists(NativePath(candidate))) path = candidate;
  }
  SetRobocopyPath(path);
}

void TLWRobocopyOptions::SaveOptions(ILWOptionsWriter& writer) { writer.WriteString("Location", robocopyPath_); }

void TLWRobocopyOptions::SetRobocopyPath(const std::string& path) {
  if (path == robocopyPath_) return;
  robocopyPath_ = path;
  SetModified();
}

ILWRobocopyOptions* RobocopyOptions(IOptionsService& service) {
  return dynamic_cast<ILWRobocopyOptions*>(service.FindOptions("Archivers", "Robocopy"));
}

std::shared_ptr<TLWOptionsObject> NewTLWRobocopyOptions() { return std::make_shared<TLWRobocopyOptions>(); }

}  // namespace lw
