// .dproj files (MSBuild XML) of Delphi 2007, 2009 and XE2 on, read and
// written as a build does, with the RIDL and resource look-ups of the later
// releases.
#include "FuzzSupport.h"
#include "PlugIns/DelphiPackage/LWDelphiSettingsLoader.h"
#include "Targets/DelphiSettingsTarget.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using V = lw::TCompilerVersion;
  const std::string bytes = lwfuzz::Text(data, size);
  lwfuzz::FuzzDelphiSettings(bytes, ".dproj",
                             {{V::Delphi2007, "", "Debug"},
                              {V::Delphi2009, "", "Release"},
                              {V::DelphiXE2, "Win32", "Debug"},
                              {V::Delphi12, "Win64", "Release"}});
  const std::string project = lwfuzz::WriteScratchFile("App.dpr", "program App;\r\nbegin\r\nend.\r\n");
  lwfuzz::WriteScratchFile("App.dproj", bytes);
  try {
    std::string ridl, error;
    lw::CreateRIDLLocator(V::Delphi12)->GetRIDLFileName(project, ridl, error);
    lw::TStringVector resources;
    lw::CreateProjectResourceLoader(V::Delphi12)->GetProjectResources(project, resources, error);
  } catch (const std::runtime_error&) {
  }
  return 0;
}
