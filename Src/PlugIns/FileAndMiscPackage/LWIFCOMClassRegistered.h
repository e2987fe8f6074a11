// If COM Class Registered: a decision action that runs its children only
// when a COM class, named by class ID or programmatic ID, is registered.
#pragma once

#include "Host/Action.h"

#include <functional>
#include <memory>
#include <string>

namespace lw {

// "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}" (hexadecimal digits in either
// case); gives the upper-case braced form.
bool TryParseGuid(const std::string& text, std::string& canonical);

// The COM run time of this platform. A class is registered when the
// registry stand-in has HKCR\CLSID\{clsid} with an InprocServer32 or
// LocalServer32 key (a ProgID leads there through HKCR\<ProgID>\CLSID).
// Creating an instance asks the factory registered for the class ID, when
// there is one; a factory that fails or gives nothing means the class
// cannot be created.
class TComClasses {
 public:
  using Factory = std::function<std::shared_ptr<void>()>;
  // The class ID of a ProgID; false when the ProgID is not registered.
  static bool CLSIDFromProgID(const std::string& progId, std::string& clsid);
  static bool CanCreate(const std::string& clsid);
  // Tests and hosts register instance factories by class ID (braced).
  static void RegisterFactory(const std::string& clsid, Factory factory);
  static void UnregisterFactory(const std::string& clsid);
};

class TLWIfCOMClassRegistered : public TLWAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "If COM Class Registered"; }
  int GetHelpTopicID() override { return 5080; }
  std::string GetQuickHelpFilename() override { return "Plugins\\IfCOMReg.html"; }
  // A decision action owning child actions.
  int GetActionType() { return 6; }
  bool Execute() override;
  bool TestResult() const { return Invert ? !registered_ : registered_; }
  void GetNextActionSource(TLWNextActionSourceState state, TLWNextAction& next) override;
  // The status the host shows for the action; 9 after a test that did not pass.
  int GetActionStatus() const { return status_; }

  std::string CLSID, ProgID;
  bool UseProgID = true;
  bool Invert = false;
  bool FailIfNotRegistered = false;

 private:
  bool registered_ = false;
  int status_ = 0;
};

}  // namespace lw
