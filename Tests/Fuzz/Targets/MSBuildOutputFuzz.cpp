// The tagged output of MSBuild's structured logger, line by line into the
// log of an MSBuild action, and the summary lines of untagged output.
#include "FuzzSupport.h"
#include "Host/Host.h"
#include "PlugIns/DotNetFrameWork/LWMSBuildAction.h"
#include "PlugIns/DotNetFrameWork/LWMSBuildStructuredOutput.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  lw::THost host{lw::THost::Mode::Run};
  lw::SetCurrentHost(&host);
  {
    lw::TMSBuildAction action;
    action.SetHost(&host);
    auto& output = const_cast<lw::TLWMSBuildStructuredOutputHelper&>(action.Output());
    output.Start("App.csproj", true);
    std::istringstream lines(lwfuzz::Text(data, size));
    std::string line;
    while (std::getline(lines, line)) {
      output.ProcessLine(line);
      output.CheckForErrorsAndWarnings(line);
    }
    output.WarningCount();
    output.ErrorCount();
  }
  lw::SetCurrentHost(nullptr);
  return 0;
}
