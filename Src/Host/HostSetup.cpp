#include "Host/HostSetup.h"

#include "Host/DuktapeScriptRunner.h"
#include "Host/Host.h"

namespace lw {

bool ApplyHostSettings(std::string& error) {
  (void)error;
  return true;
}

void InstallScriptRunner(THost& host) { host.SetScriptRunner(&TDuktapeScriptRunner::Process()); }

}  // namespace lw
