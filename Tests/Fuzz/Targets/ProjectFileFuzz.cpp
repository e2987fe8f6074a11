// Project files as lwrun loads them, with the actions of the host's test
// package registered (one of every kind of setting): loaded, saved, loaded
// and saved again to the same text.
#include "FuzzSupport.h"
#include "Host/ProjectFile.h"
#include "Host/Registration.h"

#include <stdexcept>

extern "C" void LWRegister(lw::IPackageLoadContext& context);

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  lwfuzz::ScratchFolder();
  lw::TPackageLoadContext context(false);
  LWRegister(context);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<lw::TProjectWarning> warnings;
  std::unique_ptr<lw::TProject> project;
  try {
    project = lw::TProjectFile::LoadFromText(lwfuzz::Text(data, size), "Fuzz.lwproj", warnings);
  } catch (const std::runtime_error&) {
    return 0;  // refused with an error
  }
  if (!project) return 0;
  const std::string saved = lw::TProjectFile::Serialize(*project);
  warnings.clear();
  std::unique_ptr<lw::TProject> reloaded;
  try {
    reloaded = lw::TProjectFile::LoadFromText(saved, "Fuzz.lwproj", warnings);
  } catch (const std::runtime_error& e) {
    lwfuzz::Fail(std::string("a saved project does not load: ") + e.what());
  }
  if (!reloaded) lwfuzz::Fail("a saved project does not load");
  lwfuzz::RequireSame(saved, lw::TProjectFile::Serialize(*reloaded), "project save, load and save");
  return 0;
}
