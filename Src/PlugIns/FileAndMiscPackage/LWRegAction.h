// Read Registry Value, Set Registry Value and Delete Registry Key/Value on
// the platform's registry stand-in.
#pragma once

#include "Host/Action.h"
#include "Platform/Registry.h"

#include <cstdint>
#include <string>

namespace lw {

// The numbers are fixed by use elsewhere: the page casts them to and from combo box positions, the
// script constants repeat them, and the list of names follows the same order. Append new members
// instead of renumbering.
enum TRegValueType { rtInteger = 0, rtString = 1, rtDWord = 2, rtBoolean = 3, rtExpandString = 4 };

// These two roots get a short name in descriptions but are not among the five that the page and
// the property editor offer.
constexpr HKEY HKEY_PERFORMANCE_DATA = 0x80000004u;
constexpr HKEY HKEY_DYN_DATA = 0x80000006u;

// The registry class with unsigned 32-bit reads and writes.
class TLWRegistry : public TRegistry {
 public:
  using TRegistry::TRegistry;
  // Only a REG_DWORD value; another type raises ERegistryException.
  uint32_t ReadDWord(const std::string& name) const;
  // Accepts the full unsigned range up to 4294967295, which the signed WriteInteger cannot express
  // directly.
  void WriteDWord(const std::string& name, uint32_t value) { WriteCardinal(name, value); }
};

// "HKCR", "HKCU", ... for the seven predefined roots; "" for another value.
std::string RegRootShortName(HKEY root);

// Common settings and the Execute frame of the registry actions. A derived class supplies
// InternalDoRegAction and may narrow the access rights or extend the description.
class TCustomRegAction : public TLWAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  bool Execute() override;
  bool Validate(ILWActionValidationError& errors) override;
  std::string GetFormattedDescription() override;
  int GetHelpTopicID() override { return 1260; }
  void GetPropertyAlias(TStringVector& lines) override;
  void GetPropertyHelp(TStringVector& lines) override;

  // Called once per run, before the key is opened.
  virtual uint32_t GetRegAccess();
  // Called with the key already open and the value name already expanded. The base result is
  // false, so a derived class that forgets to override it fails instead of appearing to succeed.
  virtual bool InternalDoRegAction(TLWRegistry& registry, const std::string& valueName) {
    (void)registry;
    (void)valueName;
    return false;
  }
  // Inserted directly after the key in the description, so an override brings its own leading
  // blank.
  virtual std::string GetExtraDescription() { return ""; }

  // Wider than 32 bits because the predefined roots start at 0x80000000: HKEY_LOCAL_MACHINE is
  // 2147483650, beyond the int32 maximum of 2147483647.
  int64_t RegRoot = HKEY_LOCAL_MACHINE;
  std::string RegKey, RegValueName;
  TRegValueType RegValType = rtString;
  bool Read64BitKey = false;
  bool AllowCreateKey = false;
};

class TReadRegValueAction : public TCustomRegAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "Read Registry Value"; }
  std::string GetQuickHelpFilename() override { return "Plugins\\ReadRegValue.html"; }
  uint32_t GetRegAccess() override;
  bool InternalDoRegAction(TLWRegistry& registry, const std::string& valueName) override;
  std::string GetExtraDescription() override { return " " + RegValueName + " into " + LWVariable; }

  // Name of the variable that receives the value; it must already be defined when the action runs.
  std::string LWVariable;
};

class TSetRegValueAction : public TCustomRegAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "Set Registry Value"; }
  std::string GetQuickHelpFilename() override { return "Plugins\\SetRegValue.html"; }
  bool InternalDoRegAction(TLWRegistry& registry, const std::string& valueName) override;
  std::string GetExtraDescription() override { return " " + RegValueName + " => " + RegValue; }

  // Kept as unexpanded text for every value type and converted according to RegValType only during
  // the run.
  std::string RegValue;
};

class TDeleteRegValueAction : public TCustomRegAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "Delete Registry Key/Value"; }
  std::string GetQuickHelpFilename() override { return "Plugins\\DeleteRegValue.html"; }
  bool Validate(ILWActionValidationError& errors) override;
  bool InternalDoRegAction(TLWRegistry& registry, const std::string& valueName) override;
  // With DeleteKey on, the value name plays no part, so the description stops at the key.
  std::string GetExtraDescription() override { return DeleteKey ? "" : " - " + RegValueName; }

  bool DeleteKey = false;
  bool Recursive = false;
};

}  // namespace lw
