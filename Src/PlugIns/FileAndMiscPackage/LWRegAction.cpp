/*
 * Runs three registry steps: reading a value into a variable, writing a value, and deleting a
 * value or a whole key. They share one path: Execute expands the key and value name, opens the key
 * with the rights GetRegAccess asks for, and hands the open registry to the InternalDoRegAction of
 * the concrete class. That override does the one operation and reports through SendMessage, and
 * its result becomes the result of the step. Validate checks the raw settings, so an expression
 * that fails to expand only shows up in Execute. The ClassInfo methods describe the properties
 * under which the settings are published.
 */
#include "PlugIns/FileAndMiscPackage/LWRegAction.h"

#include "PlugIns/FileAndMiscPackage/LWFileClasses.h"
#include "PlugIns/FileAndMiscPackage/LWValueText.h"

#include "Platform/Errors.h"
#include "Platform/Format.h"

namespace lw {
namespace {

// Listed in the order of TRegValueType, so position 2 is rtDWord; a new type has to be added at
// the same place in both.
const std::vector<std::string> kRegValueTypeNames = {"rtInteger", "rtString", "rtDWord", "rtBoolean", "rtExpandString"};

// Placeholder
template <class T>
void CommonProperties(TClassBuilder<T>& c) {
  // The defaults given here, HKEY_LOCAL_MACHINE and rtString, equal the initializers of the fields
  // in TCustomRegAction; change them together.
  c.Cardinal("RegRoot", &T::RegRoot, HKEY_LOCAL_MACHINE);
  c.String("RegKey", &T::RegKey);
  c.String("RegValueName", &T::RegValueName);
  c.template Enum<TRegValueType>("RegValType", &T::RegValType, kRegValueTypeNames, rtString);
  c.Boolean("Read64BitKey", &T::Read64BitKey);
}

}  // namespace

// The type is checked before the value is read, so a string value "5" raises the type error
// instead of being converted. Only after that check fails does ValueExists decide which of the two
// messages fits, since a missing value has no integer type either.
uint32_t TLWRegistry::ReadDWord(const std::string& name) const {
  if (GetDataType(name) != rdInteger) {
    if (!ValueExists(name)) throw ERegistryException("Failed to get data for '" + name + "'");
    throw ERegistryException("Invalid data type for '" + name + "'");
  }
  return ReadCardinal(name);
}

// Serves the description text only. The empty result for an unlisted root makes that text start
// with a bare backslash, as in "\Software".
std::string RegRootShortName(HKEY root) {
  switch (root) {
    case HKEY_CLASSES_ROOT: return "HKCR";
    case HKEY_CURRENT_USER: return "HKCU";
    case HKEY_LOCAL_MACHINE: return "HKLM";
    case HKEY_USERS: return "HKU";
    case HKEY_PERFORMANCE_DATA: return "HKPD";
    case HKEY_CURRENT_CONFIG: return "HKCC";
    case HKEY_DYN_DATA: return "HKD";
  }
  return "";
}

// ---------------------------------------------------------------- base

const TClassInfo& TCustomRegAction::ClassInfo() {
  // The static is built on the first call, and taking the parent's ClassInfo as an argument makes
  // sure the parent's description exists first. No properties are declared here: each concrete
  // class adds the common ones itself through CommonProperties.
  static const TClassInfo info = DefineClass<TCustomRegAction>("TCustomRegAction", "", &TLWAction::ClassInfo(),
                                                               [](TClassBuilder<TCustomRegAction>&) {});
  return info;
}

// Used by the set and delete actions, which change the registry. KEY_WOW64_64KEY selects the
// 64-bit view, so without it a 32-bit process is redirected to the 32-bit copy of keys such as
// HKLM\Software.
uint32_t TCustomRegAction::GetRegAccess() { return KEY_ALL_ACCESS | (Read64BitKey ? KEY_WOW64_64KEY : 0); }
// Asks for read rights only, so a key the user may read but not change can still be opened.
uint32_t TReadRegValueAction::GetRegAccess() { return KEY_READ | (Read64BitKey ? KEY_WOW64_64KEY : 0); }

// The inherited checks run first and their result is kept, so one pass can report several errors.
// An empty value name is accepted here; the delete action adds its own rule for it.
bool TCustomRegAction::Validate(ILWActionValidationError& errors) {
  bool ok = TLWAction::Validate(errors);
  if (RegKey.empty()) {
    errors.AddError("Registry Key", "Registry Key has not been set");
    ok = false;
  }
  return ok;
}

// A set action on root HKLM, key Software\App, value Version and new value 2 gives "Set Registry
// Value [ HKLM\Software\App Version => 2 ]". The settings appear unexpanded, because this text
// describes the step and not one run of it.
std::string TCustomRegAction::GetFormattedDescription() {
  return GetActionName() + " [ " + RegRootShortName(static_cast<HKEY>(RegRoot)) + "\\" + RegKey +
         GetExtraDescription() + " ]";
}

// Also holds the lines for AllowCreateKey, LWVariable and RegValue, which only some of the derived
// actions publish, so the three share one list. The inherited lines stay in front.
void TCustomRegAction::GetPropertyAlias(TStringVector& lines) {
  TLWAction::GetPropertyAlias(lines);
  lines.insert(lines.end(),
               {"[Registry]", "RegRoot=Root", "RegKey=Key Name", "RegValueName=Value Name", "RegValType=Value Type",
                "Read64BitKey=Read 64-bit Key", "AllowCreateKey=AllowCreate", "LWVariable=Variable", "RegValue=Value"});
}

void TCustomRegAction::GetPropertyHelp(TStringVector& lines) {
  TLWAction::GetPropertyHelp(lines);
  lines.insert(lines.end(), {"RegRoot=The root value in the registry", "RegKey=Registry Key containing the value",
                             "RegValueName=Registry Value to read", "RegValType=The Value Type, ie integer or string",
                             "Read64BitKey=Read the 64-bit key if running a 64-bit operating system",
                             "AllowCreateKey=Allow the Registry Key to be Created if it does not already Exist",
                             "LWVariable=Variable to set", "RegValue=The new value"});
}

// The fixed frame around the virtual InternalDoRegAction. A false result from an override fails
// the step, and an exception that an override lets out passes through here uncaught.
bool TCustomRegAction::Execute() {
  std::string key, valueName;
  try {
    // Both texts are expanded before the registry is touched, so a bad expression cannot leave a
    // newly created key behind.
    key = ExpandExpression(RegKey, true);
    valueName = ExpandExpression(RegValueName, true);
  } catch (const std::exception& e) {
    SendMessage(std::string("Error Expanding String property : ") + e.what(), stError);
    return false;
  }
  // A registry object per run, opened with the rights of the concrete class through the virtual
  // GetRegAccess.
  TLWRegistry registry(GetRegAccess());
  registry.SetRootKey(static_cast<HKEY>(RegRoot));
  bool opened = false;
  try {
    // With AllowCreateKey on, a missing key is created instead of reported. Only the set action
    // publishes that property, so in the other two it keeps its initial false.
    opened = registry.OpenKey(key, AllowCreateKey);
  } catch (const std::exception& e) {
    SendMessage(e.what(), stError);
  }
  // Also reached after an exception from OpenKey, in which case this message follows the one with
  // the reason.
  if (!opened) {
    SendMessage("Key does not exist : [" + key + "]", stError);
    return false;
  }
  return InternalDoRegAction(registry, valueName);
}

// ---------------------------------------------------------------- read

bool TReadRegValueAction::InternalDoRegAction(TLWRegistry& registry, const std::string& valueName) {
  // Tested before the value is read, so a wrong variable name is reported as such and not mixed up
  // with a registry error.
  if (!IsVariableDefined(LWVariable)) {
    SendMessage("Variable : " + LWVariable + " is not defined", stError);
    return false;
  }
  bool ok = false;
  std::string text;
  try {
    // Whatever the registry type, the value ends up as text, because that is what SetVariable is
    // given here.
    switch (RegValType) {
      case rtInteger: text = std::to_string(registry.ReadInteger(valueName)); break;
      case rtString:
      case rtExpandString: text = registry.ReadString(valueName); break;
      // Unsigned, unlike rtInteger: the stored bits 0xFFFFFFFF come out as "4294967295".
      case rtDWord: text = std::to_string(registry.ReadDWord(valueName)); break;
      // A stored number other than 0 counts as true, so 5 and 1 give the same text.
      case rtBoolean: text = BoolText(registry.ReadInteger(valueName) != 0); break;
      default: SendMessage("Invalid value type", stError); return false;
    }
    // Inside the try block, so a failure raised while assigning the variable is logged like a
    // failed read.
    ok = SetVariable(LWVariable, text);
  } catch (const std::exception& e) {
    SendMessage(e.what(), stError);
    return false;
  }
  if (ok) SendMessage("Read Value : " + text);
  return ok;
}

// ---------------------------------------------------------------- set

bool TSetRegValueAction::InternalDoRegAction(TLWRegistry& registry, const std::string& valueName) {
  std::string value;
  int32_t number = 0;
  bool boolean = false;
  // The text is expanded and converted completely before the write below, so an invalid value
  // leaves the old registry data as it was.
  try {
    value = ExpandExpression(RegValue, true);
    if (RegValType == rtInteger) {
      if (!TryStrToInt32(value, number)) throw std::invalid_argument("'" + value + "' is not a valid integer value");
    } else if (RegValType == rtDWord) {
      // Parsed in 64 bits because the upper half of the unsigned range does not fit an int32. Only
      // the low 32 bits are kept: "4294967295" and "-1" both become the bits 0xFFFFFFFF, held in
      // number as -1.
      int64_t wide = 0;
      if (!TryStrToInt64(value, wide)) throw std::invalid_argument("'" + value + "' is not a valid integer value");
      number = static_cast<int32_t>(static_cast<uint32_t>(wide & 0xFFFFFFFFLL));
    } else if (RegValType == rtBoolean) {
      boolean = StrToBoolText(value);
    }
  } catch (const std::exception& e) {
    SendMessage(std::string("Error expanding Value : ") + e.what(), stError);
    return false;
  }
  // A failed write leaves as an exception; the host logs it and fails the action.
  switch (RegValType) {
    case rtInteger: registry.WriteInteger(valueName, number); break;
    // The cast turns the carried bits back into the unsigned value, so -1 in number is written as
    // 4294967295.
    case rtDWord: registry.WriteDWord(valueName, static_cast<uint32_t>(number)); break;
    // A boolean is stored as the integer 1 or 0, which is the form the read action tests against
    // 0.
    case rtBoolean: registry.WriteInteger(valueName, boolean ? 1 : 0); break;
    case rtString: registry.WriteString(valueName, value); break;
    case rtExpandString: registry.WriteExpandString(valueName, value); break;
  }
  // Shows the expanded text as entered, not the converted number.
  SendMessage(Format("Set Value %s to : %s", {valueName, value}), stSuccess);
  return true;
}

// ---------------------------------------------------------------- delete

bool TDeleteRegValueAction::Validate(ILWActionValidationError& errors) {
  // A value name is needed only when a single value is deleted; with DeleteKey on, the key alone
  // is enough.
  bool ok = TCustomRegAction::Validate(errors);
  if (RegValueName.empty() && !DeleteKey) {
    errors.AddError("Registry Value", "Registry Value name has not been set");
    ok = false;
  }
  return ok;
}

bool TDeleteRegValueAction::InternalDoRegAction(TLWRegistry& registry, const std::string& valueName) {
  if (DeleteKey) {
    // Taken while the key is still open, because the deletion below works on the path after the
    // key has been closed.
    const std::string path = registry.CurrentPath();
    SendMessage("Deleting key " + path + "...");
    // Without Recursive a key with subkeys is refused here, before anything is removed. Values in
    // the key do not stop the deletion.
    if (registry.HasSubKeys() && !Recursive) {
      SendMessage(
          "The key cannot be deleted as it contains subkeys. Enable recursion to delete all child keys and values.",
          stError);
      return false;
    }
    // The handle is released first, so the key is not deleted while this object still holds it
    // open.
    registry.CloseKey();
    // Clears any error left by an earlier call, so a nonzero code read after the deletion belongs
    // to it.
    SetLastError(0);
    bool deleted = false;
    try {
      // The leading backslash makes the path count from the root key and not from a current key.
      deleted = registry.DeleteKey("\\" + path);
    } catch (const std::exception& e) {
      SendMessage(std::string("Failed to delete key. ") + e.what(), stError);
      return false;
    }
    if (deleted) {
      SendMessage("Key deleted", stSuccess);
      return true;
    }
    // Read before the next message is sent, since other calls may change the thread's last error.
    uint32_t error = GetLastError();
    SendMessage(error == 0 ? "Failed to delete key. An unknown error occurred."
                           : "Failed to delete key. " + SysErrorMessage(error),
                stError);
    return false;
  }
  // Checked up front so that a missing value gets its own message instead of a system error text.
  if (!registry.ValueExists(valueName)) {
    SendMessage("Error Deleting Value " + valueName + " - Value does not exist", stError);
    return false;
  }
  bool deleted = false;
  // Filled on either way of failing, by the system error after a false result or by the exception
  // text, so one message below serves both.
  std::string reason;
  try {
    deleted = registry.DeleteValue(valueName);
    if (!deleted) reason = SysErrorMessage(GetLastError());
  } catch (const std::exception& e) {
    reason = e.what();
  }
  if (deleted) SendMessage(Format("Deleted Value %s", {valueName}), stSuccess);
  else SendMessage(Format("Error Deleting Value %s : %s", {valueName, reason}), stError);
  return deleted;
}

// ---------------------------------------------------------------- registered classes

const TClassInfo& TReadRegValueAction::ClassInfo() {
  using T = TReadRegValueAction;
  // The second argument is the identifier of the action; the abstract base passes an empty one.
  // LWVariable is declared as a variable property, not as a plain string.
  static const TClassInfo info = DefineClass<T>("TReadRegValueAction", "action.registry.read",
                                                &TCustomRegAction::ClassInfo(), [](TClassBuilder<T>& c) {
                                                  CommonProperties(c);
                                                  c.Variable("LWVariable", &T::LWVariable);
                                                });
  return info;
}

const TClassInfo& TSetRegValueAction::ClassInfo() {
  using T = TSetRegValueAction;
  // AllowCreateKey is a field of the base class but is published only here, since creating a
  // missing key makes sense only when something is written to it.
  static const TClassInfo info = DefineClass<T>("TSetRegValueAction", "action.registry.write",
                                                &TCustomRegAction::ClassInfo(), [](TClassBuilder<T>& c) {
                                                  CommonProperties(c);
                                                  c.Boolean("AllowCreateKey", &T::AllowCreateKey);
                                                  c.String("RegValue", &T::RegValue);
                                                });
  return info;
}

const TClassInfo& TDeleteRegValueAction::ClassInfo() {
  using T = TDeleteRegValueAction;
  // DeleteKey switches the action from one value to the whole key, and Recursive has an effect
  // only together with it.
  static const TClassInfo info = DefineClass<T>("TDeleteRegValueAction", "action.registry.delete",
                                                &TCustomRegAction::ClassInfo(), [](TClassBuilder<T>& c) {
                                                  CommonProperties(c);
                                                  c.Boolean("DeleteKey", &T::DeleteKey);
                                                  c.Boolean("Recursive", &T::Recursive);
                                                });
  return info;
}

}  // namespace lw
