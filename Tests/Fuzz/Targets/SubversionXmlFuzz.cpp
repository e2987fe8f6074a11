// Subversion's XML answers: "svn info --xml" read by the Info action into
// its variables, and the "svn:externals" and revision answers the Pin
// Externals action reads.
#include "FuzzSupport.h"
#include "Host/Host.h"
#include "Host/Registration.h"
#include "Platform/Process.h"
#include "PlugIns/Subversion/LWSubversionInfo.h"
#include "PlugIns/Subversion/LWSubversionPinExternals.h"

#include <cstdlib>

extern "C" void LWRegister(lw::IPackageLoadContext& context);

// libFuzzer calls this once before the first input, so the package is registered a single time.
// The key variable is set before LWRegister, so code that reads the environment while registering
// already finds it.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  lwfuzz::ScratchFolder();
  ::setenv("LOOMWRIGHT_KEY", "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff", 1);
  lw::TPackageLoadContext context(false);
  LWRegister(context);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = lwfuzz::Text(data, size);
  // A new host for each input keeps variables set by one input from reaching the next.
  lw::THost host;
  for (const char* name : {"Path", "Kind", "Rev", "Url", "Uuid", "Root", "Who", "When", "Changed"})
    host.Variables().Define(name, lw::TVariableType::String, "");
  {
    // The calls follow the order of a real run, but no program is started: the process object only
    // fills the parameter, the input arrives as one chunk and exit code 0 is reported. Nothing
    // here catches exceptions, so one that escapes ends the fuzz run as a crash.
    lw::TLWSubversionInfo info;
    info.SetHost(&host);
    info.PathTargetVariable = "Path";
    info.NodeTargetVariable = "Kind";
    info.RevisionTargetVariable = "Rev";
    info.URLTargetVariable = "Url";
    info.UUIDTargetVariable = "Uuid";
    info.RootTargetVariable = "Root";
    info.AuthorTargetVariable = "Who";
    info.ChangedTargetVariable = "When";
    info.ChangedRevisionTargetVariable = "Changed";
    lw::TCommandLine builder;
    info.BeforeExecute(builder);
    std::unique_ptr<lw::IProcess> process = lw::TProcess::NewProcess();
    info.OnStdOutData(*process, text);
    info.InterpretResult(0);
  }
  {
    lw::TLWSubversionPinExternal pin;
    pin.SetHost(&host);
    for (lw::TSVNExternal& external : pin.ExternalsFromXML(text)) {
      // The line is a copy, so whatever the two calls do to it leaves external.Lines as it was.
      for (std::string line : external.Lines) {
        int revision = -1;
        std::string localPath;
        if (!lw::TLWSubversionPinExternal::ExtractExternalAndRevURLFrom(line, revision, localPath)) continue;
        std::string url;
        lw::TLWSubversionPinExternal::ExpandRelativeExternalUrl("https://host/repo/trunk", "https://host/repo", url,
                                                                line);
      }
    }
    lw::TLWSubversionPinExternal::RevisionFromXML(text);
  }
  return 0;
}
