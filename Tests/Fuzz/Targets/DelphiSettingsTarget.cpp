#include "Targets/DelphiSettingsTarget.h"

#include "FuzzSupport.h"
#include "Host/VersionInformation.h"
#include "PlugIns/DelphiPackage/LWBuildDelphiOpt.h"
#include "PlugIns/DelphiPackage/LWDelphiSettingsLoader.h"
#include "PlugIns/DelphiPackage/LWDelphiVersionInfo.h"

#include <stdexcept>

namespace lwfuzz {

namespace {

std::string Identity(const std::string& text) { return text; }

void ReadSettings(const TDelphiRelease& release, const std::string& project) {
  lw::TDelphiCompilerOptions options;
  std::string error;
  lw::LoadProjectSettings(release.version, project, lw::AllProjectSettings, release.configName, release.platformName,
                          options, error);
  lw::TStringVector lines;
  lw::LoadProjectDPMSettings(release.version, project, release.platformName, lines, error);
}

// Writes what is read back, twice over: the second cycle must leave the
// file as the first left it. (The first may still change it: what is read
// is written in the writer's own form, so a key line is written trimmed, a
// carriage return inside one splits it in two, a value is written in
// quotes only where it needs them.)
void VersionInfoRoundTrip(const TDelphiRelease& release, const std::string& project, const std::string& settings,
                          const lw::TVersionInfoContainer& info, bool numbersOnly) {
  std::string error;
  auto write = [&](const lw::TVersionInfoContainer& values) {
    return lw::WriteProjectVersionInfo(release.version, release.platformName, release.configName, Identity, project,
                                       values, numbersOnly, error);
  };
  auto read = [&](lw::TVersionInfoContainer& values) {
    return lw::ReadProjectVersionInfo(release.version, release.platformName, release.configName, Identity, project,
                                      values, numbersOnly, error);
  };
  if (!write(info)) return;
  lw::TVersionInfoContainer once;
  if (!read(once)) Fail("version information written does not read back: " + error);
  if (!write(once)) Fail("version information read back cannot be written: " + error);
  const std::string first = ReadWholeFile(settings);
  lw::TVersionInfoContainer twice;
  if (!read(twice)) Fail("version information written does not read back: " + error);
  if (!write(twice)) Fail("version information read back cannot be written: " + error);
  RequireSame(first, ReadWholeFile(settings), "version information write, read and write");
}

}  // namespace

void FuzzDelphiSettings(const std::string& bytes, const std::string& extension,
                        const std::vector<TDelphiRelease>& releases) {
  const std::string project = WriteScratchFile("App.dpr", "program App;\r\nbegin\r\nend.\r\n");
  const std::string settings = project.substr(0, project.size() - 4) + extension;
  for (const TDelphiRelease& release : releases) {
    for (bool numbersOnly : {false, true}) {
      WriteScratchFile("App" + extension, bytes);
      try {
        ReadSettings(release, project);
        lw::TVersionInfoContainer info;
        std::string error;
        if (!lw::ReadProjectVersionInfo(release.version, release.platformName, release.configName, Identity, project,
                                        info, numbersOnly, error))
          continue;
        VersionInfoRoundTrip(release, project, settings, info, numbersOnly);
      } catch (const std::runtime_error&) {
        // refused with an error
      }
    }
  }
}

}  // namespace lwfuzz
