// Where the help compiler HelpMan.exe of each major version 3 to 9 lies:
// the one options object of the help build actions (option key "HM3").
// A location left empty in the store is looked for, when the options load,
// in the registry value that version's installer writes for the user.
#pragma once

#include "Host/ToolLocationOptions.h"

#include <string>

namespace lw {

class TLWHM3Options;

class ILWHM3Options {
 public:
  virtual ~ILWHM3Options() = default;
  virtual std::string GetHM3Location() const = 0;
  virtual void SetHM3Location(const std::string& value) = 0;
  virtual std::string GetHM4Location() const = 0;
  virtual void SetHM4Location(const std::string& value) = 0;
  virtual std::string GetHM5Location() const = 0;
  virtual void SetHM5Location(const std::string& value) = 0;
  virtual std::string GetHM6Location() const = 0;
  virtual void SetHM6Location(const std::string& value) = 0;
  virtual std::string GetHM7Location() const = 0;
  virtual void SetHM7Location(const std::string& value) = 0;
  virtual std::string GetHM8Location() const = 0;
  virtual void SetHM8Location(const std::string& value) = 0;
  virtual std::string GetHM9Location() const = 0;
  virtual void SetHM9Location(const std::string& value) = 0;
  virtual TLWHM3Options& GetImplementation() = 0;
};

// The seven locations are rows of a tool-location options object.
class TLWHM3Options : public TLWToolLocationOptions, public ILWHM3Options {
 public:
  TLWHM3Options();
  static constexpr const char* kName = "Help and Manual";
  static constexpr const char* kCategory = "Help Compilers";
  static constexpr const char* kOptionKey = "HM3";
  static constexpr int kFirstVersion = 3;
  static constexpr int kLastVersion = 9;

  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  std::string GetName() const override { return kName; }
  std::string GetCategory() const override { return kCategory; }
  std::string GetOptionKey() const override { return kOptionKey; }

  // The location of a major version 3 to 9; raises std::out_of_range for
  // another version.
  const std::string& Location(int version) const;
  // Stores it; a different value (compared with case) marks the options
  // modified.
  void SetLocation(int version, const std::string& value);

  std::string GetHM3Location() const override { return Location(3); }
  void SetHM3Location(const std::string& value) override { SetLocation(3, value); }
  std::string GetHM4Location() const override { return Location(4); }
  void SetHM4Location(const std::string& value) override { SetLocation(4, value); }
  std::string GetHM5Location() const override { return Location(5); }
  void SetHM5Location(const std::string& value) override { SetLocation(5, value); }
  std::string GetHM6Location() const override { return Location(6); }
  void SetHM6Location(const std::string& value) override { SetLocation(6, value); }
  std::string GetHM7Location() const override { return Location(7); }
  void SetHM7Location(const std::string& value) override { SetLocation(7, value); }
  std::string GetHM8Location() const override { return Location(8); }
  void SetHM8Location(const std::string& value) override { SetLocation(8, value); }
  std::string GetHM9Location() const override { return Location(9); }
  void SetHM9Location(const std::string& value) override { SetLocation(9, value); }
  TLWHM3Options& GetImplementation() override { return *this; }
};

// Where the registry says HelpMan.exe of a major version lies; empty when
// the version's key or value is missing. Never raises.
std::string RegistryHelpManLocation(int version);

// The registered options, looked up afresh at every call; nullptr when the
// host has none.
ILWHM3Options* HMOptions();

}  // namespace lw
