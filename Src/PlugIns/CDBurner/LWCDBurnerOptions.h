// The global options of the disc actions: the burner aliases (each names a
// recorder of the build machine by its burner text), the default image
// size limit of new actions, and the debug-message switch.
#pragma once

#include "Host/Options.h"
#include "Host/Value.h"

#include <string>

namespace lw {

class TLWCDOptions;

class ILWCDOptions {
 public:
  virtual ~ILWCDOptions() = default;
  virtual TLWCDOptions& GetImplementation() = 0;
  // The owned lists; callers read them and do not keep them.
  virtual const TStringVector& GetBurnerAliases() const = 0;
  virtual const TStringVector& GetBurnerList() const = 0;
  virtual void SetBurnerAliases(const TStringVector& lines) = 0;
  virtual void SetBurnerList(const TStringVector& lines) = 0;
  virtual bool GetCaptureAllDebugMsgs() const = 0;
  virtual void SetCaptureAllDebugMsgs(bool value) = 0;
  virtual int GetDefaultMaxImageSize() const = 0;
  virtual void SetDefaultMaxImageSize(int value) = 0;
};

// Aliases and burner texts are parallel lists: entry i of BurnerList is the
// burner text of alias i. A burner text is the recorder's volume paths
// joined by ",", a blank, and its trimmed product identification.
class TLWCDOptions : public TLWOptionsObject, public ILWCDOptions {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  void SaveOptions(ILWOptionsWriter& writer) override;
  void LoadOptions(ILWOptionsReader& reader) override;
  std::string GetName() const override { return "CD/DVD Burning"; }
  std::string GetCategory() const override { return "Other"; }
  std::string GetOptionKey() const override { return "CDBurning"; }
  int GetOptionType() const { return 1; }

  TLWCDOptions& GetImplementation() override { return *this; }
  const TStringVector& GetBurnerAliases() const override { return aliases_; }
  const TStringVector& GetBurnerList() const override { return burners_; }
  // Both copy the lines and mark the options modified, whatever the lines.
  void SetBurnerAliases(const TStringVector& lines) override;
  void SetBurnerList(const TStringVector& lines) override;
  bool GetCaptureAllDebugMsgs() const override { return captureAllDebugMsgs_; }
  void SetCaptureAllDebugMsgs(bool value) override;
  int GetDefaultMaxImageSize() const override { return defaultMaxImageSize_; }
  void SetDefaultMaxImageSize(int value) override;

  // Property forms of the lists.
  TStringVector BurnerAliasesValue() const { return aliases_; }
  TStringVector BurnerListValue() const { return burners_; }

 private:
  bool captureAllDebugMsgs_ = false;
  TStringVector aliases_, burners_;
  int defaultMaxImageSize_ = 640;
};

// The registered options object, asked of the host afresh at each use;
// nullptr when none is registered.
ILWCDOptions* CDOptions();

// The burner text of an alias (found without regard to case), or one of
// the error texts "ERROR! ..." for an empty or undefined alias.
std::string AliasToBurner(const std::string& alias);

}  // namespace lw
