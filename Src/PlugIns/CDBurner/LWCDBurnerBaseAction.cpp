/*
 * Runs a disc action in three stages: the burner alias is resolved to a recorder, the derived
 * class does its work in DoAction, and the recorder and disc clock are let go. The recorder sits
 * in recorder_, which InitBurner fills and the burn helpers dereference without a check, so they
 * need a successful InitBurner with UseDrive true. The helpers pass one format along:
 * PrepareBurnFormat gives it the recorder, CheckMediaToBurn tests the medium and BurnStream
 * writes.
 */
#include "PlugIns/CDBurner/LWCDBurnerBaseAction.h"

#include "Host/Host.h"
#include "PlugIns/CDBurner/LWCDBurnerActions.h"
#include "PlugIns/CDBurner/LWCDBurnerOptions.h"
#include "PlugIns/CDBurner/LWIMAPI2Utils.h"
#include "Platform/RegEx.h"
#include "Platform/StrUtils.h"

#include <algorithm>

namespace lw {

// The recorder entries (simulated recorders and device entries) keep the
// file name they always had, so existing settings folders keep working.
void PrepareDiscPlatform() { disc::SetRecorderFile(SettingsFolder() + "/SimulatedRecorders.ini"); }

TLWCDBurnerBaseAction::TLWCDBurnerBaseAction() { SetCanTerminate(true); }

const TClassInfo& TLWCDBurnerBaseAction::ClassInfo() {
  static const TClassInfo info = DefineClass<TLWCDBurnerBaseAction>(
      "TLWCDBurnerBaseAction", "", &TLWAction::ClassInfo(), [](TClassBuilder<TLWCDBurnerBaseAction>&) {});
  return info;
}

bool TLWCDBurnerBaseAction::Execute() {
  // The destructor does the clean-up, so it also runs when DoAction throws. Warnings are collected
  // first because DoneWithBurner drops the recorder that holds them.
  struct Done {
    TLWCDBurnerBaseAction& action;
    ~Done() {
      action.LogDriveWarnings();
      action.DoneWithBurner();
    }
  };
  if (!InitBurner()) {
    DoneWithBurner();
    return false;
  }
  Done done{*this};
  return DoAction();
}

// Runs inside a destructor, possibly while another exception is unwinding, where a second one
// escaping would end the program; hence the swallowed errors. Without a recorder, as when UseDrive
// is false, it logs nothing.
void TLWCDBurnerBaseAction::LogDriveWarnings() noexcept {
  try {
    if (recorder_)
      for (const std::string& warning : recorder_->TakeDriveWarnings()) SendMessage(warning, stWarning);
  } catch (const std::exception&) {
  }
}

void TLWCDBurnerBaseAction::DoneWithBurner() {
  recorder_.reset();
  // The installed clock function holds a pointer to the host's clock; an empty function takes its
  // place once the action is done.
  disc::SetDiscClock({});
}

bool TLWCDBurnerBaseAction::RefuseUdf() {
  if (!UDFFS) return false;
  SendMessage("Error : the UDF file system is not supported by this system", stError);
  return true;
}

bool TLWCDBurnerBaseAction::PrepareBurnFormat(disc::TDiscFormat2Data& format) {
  format.SetClientName(kDiscClientName);
  format.SetRecorder(recorder_);
  format.SetForceMediaToBeClosed(CloseDisc);
  if (!format.IsRecorderSupported(*recorder_)) {
    SendMessage("Selected recorder is not supported by IMAPI2!", stError);
    return false;
  }
  return true;
}

bool TLWCDBurnerBaseAction::CheckMediaToBurn(disc::TDiscFormat2Data& format) {
  if (!format.IsCurrentMediaSupported(*recorder_)) {
    SendMessage("No supported media loaded in drive!", stError);
    ReportDriveMedia();
    return false;
  }
  SendMessage("Media in drive is : [" + TIMAPI2Utils::GetMediaTypeString(format.CurrentPhysicalMediaType()) + "]",
              stInfo);
  return true;
}

void TLWCDBurnerBaseAction::ReportDriveMedia() {
  std::string report;
  try {
    // A report that cannot be read yields its error text instead, so the caller's own failure
    // result still stands.
    report = recorder_->MediaReport();
  } catch (const std::exception& e) {
    report = e.what();
  }
  if (!report.empty()) SendMessage(report, stInfo);
}

void TLWCDBurnerBaseAction::SetBurnVerification(disc::TDiscFormat2Data& format, int level) {
  if (format.SupportsBurnVerification()) format.SetBurnVerificationLevel(TIMAPI2Utils::GetBurnVerificationLevel(level));
  else
    SendMessage("BurnVerification Level could not be set - Is \"Windows Feature Pack for Storage 1.0\" installed?",
                stWarning);
}

// A test write leaves out just the Write call: the stop check, the success messages and the
// ejecting still happen. A write that throws is reported as a burn error even when stop is set;
// one that returns normally after a stop counts as aborted.
bool TLWCDBurnerBaseAction::BurnStream(disc::TDiscFormat2Data& format, disc::IDiscDataStream& stream,
                                       const std::atomic<bool>& stop, const std::function<void()>& closeStream) {
  format.OnUpdate = TBurnUpdateHandler(*this, format, stop);
  SendProgress("Starting Burn...", 0);
  SendMessage("Starting Burn....", stInfo);
  if (TestWrite) {
    SendMessage("Test Write mode active.. not actually burning.", stInfo);
  } else {
    try {
      format.Write(stream);
    } catch (const std::exception& e) {
      // The stream is let go first: what it has to tell precedes the failure.
      closeStream();
      SendMessage(std::string("Error burning : ") + e.what(), stError);
      return false;
    }
  }
  closeStream();
  if (stop) {
    SendMessage("Aborted.", stError);
    return false;
  }
  SendProgress("Burn successful.", 100);
  SendMessage("Burn successful.", stSuccess);
  if (EjectAfter) {
    Sleep(2000);
    SendMessage("Ejecting media...", stInfo);
    // A failed eject is logged as an error but does not change the result, which stays true.
    try {
      recorder_->EjectMedia();
      SendMessage("Media Ejected.", stSuccess);
    } catch (const disc::EDiscError& e) {
      SendMessage("Error ejecting media : " + TIMAPI2Utils::GetIMAPIErrorString(e.Code()), stError);
    }
  }
  return true;
}

bool TLWCDBurnerBaseAction::InitBurner() {
  // An action without a drive succeeds here with recorder_ still empty.
  if (!UseDrive()) return true;
  std::string burner = AliasToBurner(CDBurner);
  RegExMatch match = RegEx::Match(burner, "([A-Za-z]{1}\\:\\\\)\\s(.*)");
  if (!match.Success()) {
    SendMessage("Error : invalid Burner Alias format - please redefine your alias", stError);
    return false;
  }
  std::string root = match.Group(1).Value;
  std::string product = Trim(match.Group(2).Value);

  // Media arrival is measured on the build's clock.
  IClock* clock = &Host().Clock();
  disc::SetDiscClock([clock] { return clock->Now(); });
  PrepareDiscPlatform();
  // A recorder entry is found without libburn: the machine's drives are
  // scanned only for an alias that no entry answers.
  bool found = false;
  for (disc::TRecorderListing listing :
       {disc::TRecorderListing::RecorderEntries, disc::TRecorderListing::AllRecorders}) {
    std::unique_ptr<disc::TDiscMaster2> master;
    try {
      master = std::make_unique<disc::TDiscMaster2>(listing);
    } catch (const std::exception&) {
      SendMessage("Error creating IMAPI2 objects - check the help for info on IMAP2 support!", stError);
      return false;
    }
    for (const std::string& warning : master->ScanWarnings()) SendMessage(warning, stWarning);
    if ((found = FindRecorder(*master, root, product))) break;
  }
  if (!found) {
    // FindRecorder leaves the last recorder it examined in recorder_, which must not pass for a
    // match.
    recorder_.reset();
    SendMessage("Unabled to match Burner Alias : [" + CDBurner +
                    "] to a burner on this machine! Check your configured burner aliases in the options.",
                stError);
    return false;
  }
  SendMessage("Using burner [" + burner + "]", stInfo);
  return true;
}

bool TLWCDBurnerBaseAction::FindRecorder(const disc::TDiscMaster2& master, const std::string& root,
                                         const std::string& product) {
  // The loop works in recorder_ itself, so a match needs no further assignment, and the first
  // match wins. A recorder with no volume paths is skipped, because none_of is true for an empty
  // range.
  for (int i = 0; i < master.Count(); ++i) {
    recorder_ = std::make_shared<disc::TDiscRecorder2>();
    recorder_->InitializeDiscRecorder(master.Item(i));
    std::vector<std::string> paths = recorder_->VolumePathNames();
    // A recorder with several volume paths has a burner text that lists
    // them all, of which the pattern takes the last: any of its paths names
    // it (one path: its first).
    if (std::none_of(paths.begin(), paths.end(), [&](const std::string& p) { return SameText(p, root); })) continue;
    if (SameText(Trim(recorder_->ProductId()), product)) return true;
  }
  return false;
}

}  // namespace lw
