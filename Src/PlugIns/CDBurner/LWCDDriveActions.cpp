// Burn ISO Image, Check CD Ready and Erase CD/DVD RW disc: the actions that
// work on a recorder without building an image.

#include "PlugIns/CDBurner/LWCDBurnerActions.h"
#include "Platform/Disc/DiscStreams.h"
#include "Platform/Errors.h"
#include "Platform/FileSystem.h"
#include "Platform/PathMapping.h"

#include <cmath>

namespace lw {

namespace {

// Runs the three recorder jobs that need no image built: burning an existing ISO file, waiting for
// a usable disc and erasing a rewritable one. Each class describes its settings in ClassInfo,
// gives labels and help as "Name=text" lines, refuses an empty burner alias in Validate and does
// its work in DoAction, where false means failure. Inherited helpers supply the recorder, the
// prepared burn format and the write itself. A stop request reaches a burn through stop_, which
// TerminateAction sets and BurnStream is given.
const std::vector<std::string> kVerificationNames = {"None", "Quick", "Full"};
// The list carries no numbers, so a name can be matched to its enumerator only by position; a new
// step must take the same place here as in the enumeration.
const std::vector<std::string> kCheckDiscNames = {"cdatNothing",
                                                  "cdatEject",
                                                  "cdatLoad",
                                                  "cdatWait5sec",
                                                  "cdatWait10sec",
                                                  "cdatWait30sec",
                                                  "cdatWait60sec",
                                                  "cdatCheckDiscReady_Fail",
                                                  "cdatCheckDiscReady_NoFail"};

// Tests only that an alias was entered, not that the options define it. The error is added here,
// so callers just combine the result with their own checks.
bool ValidateBurner(const std::string& burner, ILWActionValidationError& errors) {
  if (!burner.empty()) return true;
  errors.AddError("CD/DVD Burner", "A CD/DVD Burner has not been selected");
  return false;
}

}  // namespace

// ---- Burn ISO Image ----

const TClassInfo& TLWCDBurnISOAction::ClassInfo() {
  using T = TLWCDBurnISOAction;
  // Built on the first call and kept for the life of the program; the base class's description is
  // made first because it is an argument.
  static const TClassInfo info = DefineClass<T>(
      "TLWCDBurnISOAction", "action.burner.burniso", &TLWCDBurnerBaseAction::ClassInfo(), [](TClassBuilder<T>& c) {
        c.String("CDBurner", &T::CDBurner).readOnly = true;
        c.Boolean("CloseDisc", &T::CloseDisc);
        c.Boolean("TestWrite", &T::TestWrite);
        c.Boolean("EjectAfter", &T::EjectAfter);
        c.String("ISOFile", &T::ISOFile);
        c.Enum("BurnVerificationLevel", &T::BurnVerificationLevel, kVerificationNames, bvlNone);
      });
  return info;
}

void TLWCDBurnISOAction::TerminateAction() {
  TLWCDBurnerBaseAction::TerminateAction();
  // exchange returns the previous value, so a second stop request in the same run sets nothing new
  // and logs no second line. DoAction clears the flag for the next run.
  if (stop_.exchange(true)) return;
  SendMessage("Waiting to abort...", stInfo);
}

void TLWCDBurnISOAction::GetPropertyAlias(TStringVector& lines) {
  // The part before "=" is the property name used in ClassInfo, so renaming a property there means
  // changing its line here and in GetPropertyHelp.
  for (const char* line : {"[Burn ISO]", "CloseDisc=Close Disc", "TestWrite=Test Write", "EjectAfter=Eject After Burn",
                           "CDBurner=CD/DVD Burner Alias", "ISOFile=ISO Filename"})
    lines.push_back(line);
}

void TLWCDBurnISOAction::GetPropertyHelp(TStringVector& lines) {
  for (const char* line : {
           "CloseDisc=Closes the disc after writing - this prevents further session being added",
           "TestWrite=Simulates the write process - the laser is not turned on to burn to the disc.  Useful for "
           "testing.",
           "EjectAfter=Ejects the CD after writing has finished",
           "CDBurner=The alias of the CD/DVD Burner, see the CD Burner options",
           "ISOFile=The filename of the ISO image to burn",
       })
    lines.push_back(line);
}

bool TLWCDBurnISOAction::Validate(ILWActionValidationError& errors) {
  // The burner result is kept rather than returned at once, so an action lacking both settings
  // reports both errors in one pass.
  bool ok = ValidateBurner(CDBurner, errors);
  if (ISOFile.empty()) {
    errors.AddError("ISO File", "A ISO file has not been selected");
    ok = false;
  }
  return ok;
}

bool TLWCDBurnISOAction::DoAction() {
  // The flag outlives a run, so a stop of the last run would otherwise end this one as well.
  stop_ = false;
  SendProgress("", 0);
  std::string isoFile;
  if (!TryExpandExpression("ISOFile", ISOFile, isoFile, false)) return false;
  // The file is opened by its native path, while the messages show the expanded path as the user
  // wrote it.
  std::string native = NativePath(isoFile);
  if (!FileExists(native)) {
    SendMessage("ISO file not found: " + isoFile, stError);
    return false;
  }
  uint32_t code = 0;
  std::unique_ptr<disc::TFileReadStream> file = disc::TFileReadStream::Open(native, code);
  if (!file) {
    // Only the low 16 bits are looked up: a system error wrapped as 0x80070002 becomes 2, and a
    // plain code below 65536 stays as it is.
    SendMessage("Unable to open iso file : " + isoFile + "\r\n" + SysErrorMessage(code & 0xFFFF), stError);
    return false;
  }
  disc::TDiscFormat2Data format;
  // The format has to be prepared before the media check and the verification level, which both
  // work on it.
  if (!PrepareBurnFormat(format)) return false;
  if (!CheckMediaToBurn(format)) return false;
  SetBurnVerification(format, BurnVerificationLevel);
  // The callback destroys the very stream that is passed by reference, so BurnStream must not
  // touch the stream once it has called it.
  return BurnStream(format, *file, stop_, [&file] { file.reset(); });
}

// ---- Check CD Ready ----

const TClassInfo& TLWCDCheckReadyAction::ClassInfo() {
  using T = TLWCDCheckReadyAction;
  static const TClassInfo info = DefineClass<T>("TLWCDCheckReadyAction", "action.burner.checkready",
                                                &TLWCDBurnerBaseAction::ClassInfo(), [](TClassBuilder<T>& c) {
                                                  c.String("CDBurner", &T::CDBurner).readOnly = true;
                                                  c.Enum("Action1", &T::Action1, kCheckDiscNames, cdatNothing);
                                                  c.Enum("Action2", &T::Action2, kCheckDiscNames, cdatNothing);
                                                  c.Enum("Action3", &T::Action3, kCheckDiscNames, cdatNothing);
                                                  c.Enum("Action4", &T::Action4, kCheckDiscNames, cdatNothing);
                                                  c.Enum("Action5", &T::Action5, kCheckDiscNames, cdatNothing);
                                                  c.Enum("Action6", &T::Action6, kCheckDiscNames, cdatNothing);
                                                  c.Enum("Action7", &T::Action7, kCheckDiscNames, cdatNothing);
                                                  c.Enum("Action8", &T::Action8, kCheckDiscNames, cdatNothing);
                                                });
  return info;
}

// Maps 0 to 7 onto Action1 to Action8, which lets DoAction loop over separately named properties.
// The index is not checked, and the pointer leads into this object, so writing through it changes
// the setting.
TCheckDiscActionType* TLWCDCheckReadyAction::Step(int index) {
  TCheckDiscActionType* steps[] = {&Action1, &Action2, &Action3, &Action4, &Action5, &Action6, &Action7, &Action8};
  return steps[index];
}

void TLWCDCheckReadyAction::GetPropertyAlias(TStringVector& lines) {
  lines.push_back("[Check Ready]");
  lines.push_back("CDBurner=CD/DVD Burner Alias");
  // For i = 1 this gives "Action1=Action 1", in step with the property names of ClassInfo.
  for (int i = 1; i <= 8; ++i) lines.push_back("Action" + std::to_string(i) + "=Action " + std::to_string(i));
}

void TLWCDCheckReadyAction::GetPropertyHelp(TStringVector& lines) {
  lines.push_back("CDBurner=The alias of the CD/DVD Burner, see the CD/DVD Burner options");
}

bool TLWCDCheckReadyAction::Validate(ILWActionValidationError& errors) { return ValidateBurner(CDBurner, errors); }

// Runs the steps in order until one settles the result. With Eject, Wait10sec, Load,
// CheckDiscReady_NoFail, Wait30sec, CheckDiscReady_Fail, a disc found by the first check ends the
// action with success and the last two steps are skipped; otherwise the second check decides.
// Eight steps of cdatNothing succeed.
bool TLWCDCheckReadyAction::DoAction() {
  for (int i = 0; i < 8; ++i) {
    switch (RunStep(*Step(i))) {
      case TStep::Fail: return false;
      case TStep::StopWithSuccess: return true;
      // This break leaves the switch only, so the loop goes on to the next step.
      case TStep::Continue: break;
    }
  }
  return true;
}

TLWCDCheckReadyAction::TStep TLWCDCheckReadyAction::RunStep(TCheckDiscActionType step) {
  // Blocks the calling thread for the whole time and returns Continue, so that a wait case can
  // return its result directly.
  auto wait = [this](int seconds) {
    SendMessage("Waiting " + std::to_string(seconds) + " seconds...", stInfo);
    Sleep(seconds * 1000);
    return TStep::Continue;
  };
  switch (step) {
    case cdatNothing: return TStep::Continue;
    case cdatEject:
      CurrentRecorder()->EjectMedia();
      SendMessage("Disc ejected", stSuccess);
      return TStep::Continue;
    case cdatLoad:
      CurrentRecorder()->CloseTray();
      SendMessage("Disc loaded", stSuccess);
      return TStep::Continue;
    case cdatWait5sec: return wait(5);
    case cdatWait10sec: return wait(10);
    case cdatWait30sec: return wait(30);
    case cdatWait60sec: return wait(60);
    // The two check steps differ only when no disc is found: this one fails the action, the next
    // lets the following steps run. A disc that is found ends the action with success in both.
    case cdatCheckDiscReady_Fail: return CheckDiscReady(10000) ? TStep::StopWithSuccess : TStep::Fail;
    case cdatCheckDiscReady_NoFail: return CheckDiscReady(10000) ? TStep::StopWithSuccess : TStep::Continue;
  }
  // Reached only by a value that no case names, which then counts as a step that does nothing.
  return TStep::Continue;
}

// Asks the drive about once a second whether it holds supported media and gives up when the budget
// is spent. Failure and a drive error both return false with a message logged; the caller decides
// whether that fails the action.
bool TLWCDCheckReadyAction::CheckDiscReady(int budgetMs) {
  auto format = std::make_unique<disc::TDiscFormat2Data>();
  std::shared_ptr<disc::TDiscRecorder2> recorder = CurrentRecorder();
  format->SetRecorder(recorder);
  SendMessage("Waiting for media..", stInfo);
  try {
    bool seen = false;
    while (!seen && budgetMs > 0) {
      seen = format->IsCurrentMediaSupported(*recorder);
      // The pause follows a successful query too. Only these pauses are charged to the budget, so
      // 10000 allows at most ten queries, and slow queries make the real wait longer.
      Sleep(1000);
      budgetMs -= 1000;
    }
    if (seen) {
      SendMessage("Media in drive is : [" + TIMAPI2Utils::GetMediaTypeString(format->CurrentPhysicalMediaType()) + "]",
                  stSuccess);
      return true;
    }
    SendMessage("Disc not ready", stError);
    ReportDriveMedia();
  } catch (const disc::EDiscError& e) {
    SendMessage(
        std::string("Error checking disc status : ") + e.what() + "\r\n" + TIMAPI2Utils::GetIMAPIErrorString(e.Code()),
        stError);
  }
  return false;
}

// ---- Erase CD/DVD RW disc ----

TLWCDEraseCDRWAction::TLWCDEraseCDRWAction() { SetCanTerminate(false); }

const TClassInfo& TLWCDEraseCDRWAction::ClassInfo() {
  using T = TLWCDEraseCDRWAction;
  static const TClassInfo info = DefineClass<T>("TLWCDEraseCDRWAction", "action.cd-dvd.erase",
                                                &TLWCDBurnerBaseAction::ClassInfo(), [](TClassBuilder<T>& c) {
                                                  c.Boolean("EjectAfter", &T::EjectAfter);
                                                  c.String("CDBurner", &T::CDBurner).readOnly = true;
                                                  c.Boolean("QuickErase", &T::QuickErase, true);
                                                });
  return info;
}

void TLWCDEraseCDRWAction::TerminateAction() {
  TLWCDBurnerBaseAction::TerminateAction();
  SendMessage("Waiting to abort...", stInfo);
}

void TLWCDEraseCDRWAction::GetPropertyAlias(TStringVector& lines) {
  for (const char* line : {"[Erase CDRW]", "CDBurner=CD/DVD Burner Alias", "QuickErase=Quick Erase"})
    lines.push_back(line);
}

void TLWCDEraseCDRWAction::GetPropertyHelp(TStringVector& lines) {
  lines.push_back("CDBurner=The alias of the CD/DVD Burner, see the CD/DVD Burner options");
  lines.push_back(
      "QuickErase=Quick erase will erase the media quickly i.e., data is still on the media, just the File and "
      "Directory descriptor information is deleted.");
}

bool TLWCDEraseCDRWAction::Validate(ILWActionValidationError& errors) { return ValidateBurner(CDBurner, errors); }

bool TLWCDEraseCDRWAction::DoAction() {
  std::shared_ptr<disc::TDiscRecorder2> recorder = CurrentRecorder();
  auto erase = std::make_unique<disc::TDiscFormat2Erase>();
  erase->SetRecorder(recorder);
  erase->SetClientName(kDiscClientName);
  erase->OnUpdate = [this](int elapsed, int expected) {
    // Both times must be positive, which also rules out a division by zero: 30 of 120 seconds
    // gives 25, and an unknown total gives 0.
    int percent = elapsed > 0 && expected > 0 ? static_cast<int>(std::lround(100.0 * elapsed / expected)) : 0;
    SendProgress("Erasing..", percent);
  };
  // The library is told about a full erase, the setting about a quick one, hence the negation.
  erase->SetFullErase(!QuickErase);
  // The recorder is tested before the media, so an unsupported drive is not reported as a missing
  // disc.
  if (!erase->IsRecorderSupported(*recorder)) {
    SendMessage("Selected recorder is not supported by IMAPI2!", stError);
    return false;
  }
  if (!erase->IsCurrentMediaSupported(*recorder)) {
    SendMessage("No supported media loaded in drive!", stError);
    ReportDriveMedia();
    return false;
  }
  SendMessage("Media in drive is : [" + TIMAPI2Utils::GetMediaTypeString(erase->CurrentPhysicalMediaType()) + "]",
              stInfo);
  // Taken only after both checks, so their early returns have nothing to release.
  recorder->AcquireExclusiveAccess(true, kDiscClientName);
  // Gives the drive back on every way out, including an exception from EraseMedia. It holds a
  // plain reference, which stays valid because the shared pointer is declared earlier and so
  // destroyed later.
  struct Release {
    disc::TDiscRecorder2& recorder;
    ~Release() { recorder.ReleaseExclusiveAccess(); }
  } release{*recorder};
  SendMessage("Erasing...", stInfo);
  erase->EraseMedia();
  SendMessage("Erasing done.", stSuccess);
  return true;
}

}  // namespace lw
