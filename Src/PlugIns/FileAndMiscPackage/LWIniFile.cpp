/*
 * Reads one INI value into a variable, writes one value, or erases one section. Each Execute
 * expands the settings it needs, path first, and stops at the first that fails, so the INI file is
 * not touched until every setting is resolved. The file work then runs through a TIniFile inside
 * Guarded, which turns an exception into two error messages and a false result. The custom classes
 * hold the behaviour, and the registered classes at the end add the tables of published
 * properties.
 */
#include "PlugIns/FileAndMiscPackage/LWIniFile.h"

#include "PlugIns/FileAndMiscPackage/LWFileClasses.h"
#include "PlugIns/FileAndMiscPackage/LWValueText.h"

#include "Platform/FileAttributes.h"
#include "Platform/FileSystem.h"
#include "Platform/IniFile.h"
#include "Platform/PathUtils.h"
#include "Platform/StrUtils.h"

namespace lw {
namespace {

// The order follows the values of TIniValueType: entry 2, vtInteger, belongs to the enum value 2.
// The read and write property tables share this list, so a new type needs its name at the matching
// position.
const std::vector<std::string> kValueTypeNames = {"vtString", "vtBool", "vtInteger"};

// A failed query gives INVALID_FILE_ATTRIBUTES, which on Windows has all bits set, so without the
// first comparison a missing file would look read-only. Such a file counts as not read-only here.
bool IsReadOnly(const std::string& path) {
  uint32_t attributes = GetFileAttributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & faReadOnly) != 0;
}

}  // namespace

// ---------------------------------------------------------------- base

const TClassInfo& TCustomIniFileAction::ClassInfo() {
  // The static is built on the first call, and evaluating the parent's ClassInfo() as an argument
  // makes sure the parent's record exists first. The empty lambda publishes nothing at this level.
  static const TClassInfo info = DefineClass<TCustomIniFileAction>("TCustomIniFileAction", "", &TLWAction::ClassInfo(),
                                                                   [](TClassBuilder<TCustomIniFileAction>&) {});
  return info;
}

// The inherited lines come first, and the derived overrides keep to the same pattern, so a read
// action lists the general entries, then these, then its own.
void TCustomIniFileAction::GetPropertyAlias(TStringVector& lines) {
  TLWAction::GetPropertyAlias(lines);
  lines.push_back("[Ini File]");
  lines.push_back("IniFile=Ini File");
  lines.push_back("Section=Section");
  lines.push_back("ValueName=Value Name");
  lines.push_back("ValueType=Value Type");
}

void TCustomIniFileAction::GetPropertyHelp(TStringVector& lines) {
  TLWAction::GetPropertyHelp(lines);
  lines.push_back("IniFile=The fully qualified path to the ini file.");
  lines.push_back("Section=The ini file section to read or write");
  lines.push_back("ValueName=The name of the value to read/write");
  lines.push_back("ValueType=The type of the value to read/write");
}

// Shows IniFile as it was typed, with variables left unexpanded.
std::string TCustomIniFileAction::GetFormattedDescription() { return GetActionName() + " [ " + IniFile + " ]"; }

// Does not stop at the first problem, so a missing file and a missing section are reported
// together. It tests the raw text: a section of two spaces passes here and is refused by
// ExpandSection when the action runs.
bool TCustomIniFileAction::Validate(ILWActionValidationError& errors) {
  bool ok = TLWAction::Validate(errors);
  if (IniFile.empty()) {
    errors.AddError("Ini File", "Ini file has not been set");
    ok = false;
  }
  if (Section.empty()) {
    errors.AddError("Section", "The section has not been set");
    ok = false;
  }
  return ok;
}

// A false returned by step is passed on without a further message, so a step that fails without
// throwing has to report its own reason. Exceptions not derived from std::exception go through to
// the caller. The template body lives in this source file, so it can be instantiated only here.
template <class F>
bool TCustomIniFileAction::Guarded(const std::string& failureLine, F step) {
  try {
    return step();
  } catch (const std::exception& e) {
    SendMessage(failureLine, stError);
    SendMessage(e.what(), stError);
    return false;
  }
}

// If the expansion throws, the assignment never happens and expanded keeps its former content.
bool TCustomIniFileAction::ExpandGuarded(const std::string& failureLine, const std::string& text,
                                         std::string& expanded) {
  return Guarded(failureLine, [&] {
    expanded = ExpandExpression(text, true);
    return true;
  });
}

bool TCustomIniFileAction::ExpandIniPath(const std::string& failureLine, std::string& path) {
  if (!ExpandGuarded(failureLine, IniFile, path)) return false;
  if (ExtractFileDir(path).empty()) {
    // Windows would take the Windows folder; here a bare name is refused.
    SendMessage("No path to the Ini File specified!", stError);
    return false;
  }
  return true;
}

bool TCustomIniFileAction::ExpandSection(const std::string& failureLine, std::string& section) {
  return Guarded(failureLine, [&] {
    section = Trim(ExpandExpression(Section, true));
    // Throwing instead of returning false sends a blank section through the same report as a
    // failed expansion: the caller's failure line, then this text.
    if (section.empty()) throw std::runtime_error("Section Name not specified");
    return true;
  });
}

// ---------------------------------------------------------------- read

const TClassInfo& TCustomReadIniFileAction::ClassInfo() {
  static const TClassInfo info =
      DefineClass<TCustomReadIniFileAction>("TCustomReadIniFileAction", "", &TCustomIniFileAction::ClassInfo(),
                                            [](TClassBuilder<TCustomReadIniFileAction>&) {});
  return info;
}

// The clearing works one way: going back to vtString does not restore the flag. Code that sets
// both must therefore set the type first and the flag afterwards.
void TCustomReadIniFileAction::SetValueType(TIniValueType value) {
  TCustomIniFileAction::SetValueType(value);
  if (value != vtString) ExpandVariablesInValue = false;
}

void TCustomReadIniFileAction::GetPropertyAlias(TStringVector& lines) {
  TCustomIniFileAction::GetPropertyAlias(lines);
  lines.push_back("[Ini File]");
  lines.push_back("VariableName=Variable Name");
  lines.push_back("DefaultValue=Default Value");
}

void TCustomReadIniFileAction::GetPropertyHelp(TStringVector& lines) {
  TCustomIniFileAction::GetPropertyHelp(lines);
  lines.push_back("VariableName=Name of the Variable which will store the ini file value");
  lines.push_back("DefaultValue=The default value to apply if the value is not present in the ini file.");
}

// The value name is checked here and in the write action, not in the common base, because erasing
// a section needs no value name.
bool TCustomReadIniFileAction::Validate(ILWActionValidationError& errors) {
  bool ok = TCustomIniFileAction::Validate(errors);
  if (ValueName.empty()) {
    errors.AddError("Value Name", "The value name has not been set");
    ok = false;
  }
  if (VariableName.empty()) {
    errors.AddError("Variable", "The variable name has not been set");
    ok = false;
  }
  return ok;
}

// The default is expanded and checked before the file is opened, so an unusable default fails the
// action even when the file holds the value.
bool TCustomReadIniFileAction::Execute() {
  std::string path, valueName, section, defaultValue;
  if (!ExpandIniPath("Unable to Read from Ini File : " + IniFile, path)) return false;
  if (!ExpandGuarded("Unable to Read Value from Ini File : " + ValueName, ValueName, valueName)) return false;
  if (!ExpandSection("Unable to Read from Section : " + Section, section)) return false;
  if (!ExpandGuarded("Unable to use default Value  : " + DefaultValue, DefaultValue, defaultValue)) return false;

  // The default is parsed for real, so every 32-bit number is accepted.
  bool defaultBool = false;
  int32_t defaultInt = 0;
  // For a Boolean, case and outer spaces do not matter: " TRUE " becomes true, while 1 or an empty
  // default is refused. For an integer, the test itself fills defaultInt, which is then ready for
  // ReadInteger.
  if (valueType_ == vtBool) {
    std::string t = LowerCase(Trim(defaultValue));
    if (t != "true" && t != "false") {
      SendMessage("Default Value is not True or False and the Value Type is Boolean", stError);
      return false;
    }
    defaultBool = t == "true";
  } else if (valueType_ == vtInteger && !TryStrToInt32(defaultValue, defaultInt)) {
    SendMessage("Default Value : " + defaultValue + " : is not an integer and the Value Type is Integer", stError);
    return false;
  }

  // The TIniFile is created inside the step so that a failure to open it is reported too. Unlike
  // writing and erasing, reading does not test whether the file exists; the default covers a value
  // that is not found.
  return Guarded("Unable to Read from Ini File : " + path, [&] {
    TIniFile ini(path);
    SendMessage("Reading from IniFile: " + path + " Section : " + section + " ValueName: " + valueName +
                " Default Value : " + defaultValue);
    switch (valueType_) {
      case vtString: {
        std::string text = ini.ReadString(section, valueName, defaultValue);
        // Works on whatever ReadString returned. When the default was used, it has already been
        // expanded once above and is expanded again here.
        if (ExpandVariablesInValue) text = ExpandExpression(text, true);
        SendMessage("New Value : " + text);
        // The result of SetVariable becomes the result of the whole action.
        return SetVariable(VariableName, text);
      }
      case vtBool: {
        bool value = ini.ReadBool(section, valueName, defaultBool);
        SendMessage(std::string("New Value : ") + BoolText(value));
        // The variable receives the BoolText form, however the file spells the value.
        return SetVariable(VariableName, BoolText(value));
      }
      case vtInteger: {
        int value = ini.ReadInteger(section, valueName, defaultInt);
        SendMessage("New Value : " + std::to_string(value));
        return SetVariable(VariableName, std::to_string(value));
      }
    }
    // Reached only if valueType_ holds none of the three enumerators.
    return false;
  });
}

// ---------------------------------------------------------------- write

const TClassInfo& TCustomWriteIniFileAction::ClassInfo() {
  static const TClassInfo info =
      DefineClass<TCustomWriteIniFileAction>("TCustomWriteIniFileAction", "", &TCustomIniFileAction::ClassInfo(),
                                             [](TClassBuilder<TCustomWriteIniFileAction>&) {});
  return info;
}

void TCustomWriteIniFileAction::GetPropertyAlias(TStringVector& lines) {
  TCustomIniFileAction::GetPropertyAlias(lines);
  lines.push_back("[Ini File]");
  lines.push_back("NewValue=New Value");
  lines.push_back("AllowCreate=AllowCreate");
}

void TCustomWriteIniFileAction::GetPropertyHelp(TStringVector& lines) {
  TCustomIniFileAction::GetPropertyHelp(lines);
  lines.push_back("NewValue=New Value to write to the ini file. Can include loomwright variables");
  lines.push_back("AllowCreate=Allow the Ini File to be created if it does not exist.");
}

// An empty NewValue is accepted, since a blank string is a legitimate value to write and is what
// DeleteIfBlank acts on.
bool TCustomWriteIniFileAction::Validate(ILWActionValidationError& errors) {
  bool ok = TCustomIniFileAction::Validate(errors);
  if (ValueName.empty()) {
    errors.AddError("Value Name", "The value name has not been set");
    ok = false;
  }
  return ok;
}

bool TCustomWriteIniFileAction::Execute() {
  std::string path, value, valueName, section;
  if (!ExpandIniPath("Unable to Write to Ini File : " + IniFile, path)) return false;
  if (!ExpandGuarded("Unable to Write Value to Ini File : " + NewValue, NewValue, value)) return false;
  if (!ExpandGuarded("Unable to Write Value to Ini File : " + ValueName, ValueName, valueName)) return false;
  if (!ExpandSection("Unable to Write to Section : " + Section, section)) return false;

  // Asked once and used for both tests below, so a missing file is judged by AllowCreate alone and
  // the read-only test applies to an existing one.
  const bool exists = FileExists(path);
  if (!exists && !AllowCreate) {
    SendMessage("Unable to Write to Ini File : " + path, stError);
    SendMessage("File does not Exist!", stError);
    return false;
  }
  if (exists && IsReadOnly(path)) {
    SendMessage("File : " + path + " is marked as Read Only!", stError);
    return false;
  }

  // The common part of the log line; each case appends the value in the form in which it is
  // written.
  const std::string line =
      "Writing to IniFile: " + path + " Section : " + section + " ValueName: " + valueName + " Value: ";
  return Guarded("Unable to Write to Ini File : " + path, [&] {
    TIniFile ini(path);
    switch (valueType_) {
      case vtString:
        SendMessage(line + value);
        // The test is on the expanded value, so a variable that expands to nothing deletes the key
        // as well. A value of spaces is not empty and is written, and without the flag an empty
        // value is written as such. The other two types ignore the flag.
        if (DeleteIfBlank && value.empty()) ini.DeleteKey(section, valueName);
        else ini.WriteString(section, valueName, value);
        return true;
      case vtBool: {
        // Converted before the message is sent, so if the conversion throws, the log does not
        // claim that a value was being written.
        bool b = StrToBoolText(value);
        SendMessage(line + BoolText(b));
        ini.WriteBool(section, valueName, b);
        return true;
      }
      case vtInteger: {
        int32_t number = 0;
        // The false goes through Guarded unchanged, so this message is the only error line for a
        // bad number.
        if (!TryStrToInt32(value, number)) {
          SendMessage("New Value is not an integer : " + value, stError);
          return false;
        }
        SendMessage(line + std::to_string(number));
        ini.WriteInteger(section, valueName, number);
        return true;
      }
    }
    return false;
  });
}

// ---------------------------------------------------------------- erase

const TClassInfo& TCustomEraseIniSectionAction::ClassInfo() {
  static const TClassInfo info =
      DefineClass<TCustomEraseIniSectionAction>("TCustomEraseIniSectionAction", "", &TCustomIniFileAction::ClassInfo(),
                                                [](TClassBuilder<TCustomEraseIniSectionAction>&) {});
  return info;
}

// Validation is inherited unchanged, as the path and the section are all this action uses. There
// is no option to create the file: a missing one is an error.
bool TCustomEraseIniSectionAction::Execute() {
  std::string path, section;
  if (!ExpandIniPath("Unable to Write to Ini File : " + IniFile, path)) return false;
  if (!ExpandSection("Unable to Write to Section : " + Section, section)) return false;
  if (!FileExists(path)) {
    SendMessage("File does not Exist!", stError);
    return false;
  }
  // Has to follow the existence test, because IsReadOnly also answers false for a missing file.
  if (IsReadOnly(path)) {
    SendMessage("File : " + path + " is marked as Read Only!", stError);
    return false;
  }
  return Guarded("Unable to Write to Ini File : " + path, [&] {
    TIniFile ini(path);
    SendMessage("Writing to IniFile: " + path + " - Erasing Section : " + section);
    ini.EraseSection(section);
    return true;
  });
}

// ---------------------------------------------------------------- registered classes

const TClassInfo& TReadIniFileAction::ClassInfo() {
  using T = TReadIniFileAction;
  static const TClassInfo info = DefineClass<T>(
      "TReadIniFileAction", "action.ini.read", &TCustomReadIniFileAction::ClassInfo(), [](TClassBuilder<T>& c) {
        c.String("IniFile", &T::IniFile);
        c.String("Section", &T::Section);
        c.String("ValueName", &T::ValueName);
        // The setter is inherited, so its address has a base class member type, and the cast turns
        // it into a member of T. The call stays virtual and reaches the override that clears
        // ExpandVariablesInValue. That flag is listed after the type, so setting the properties in
        // this order keeps it.
        c.Enum<TIniValueType>("ValueType", &T::GetValueType, static_cast<void (T::*)(TIniValueType)>(&T::SetValueType),
                              kValueTypeNames, vtString);
        c.Variable("VariableName", &T::VariableName);
        c.String("DefaultValue", &T::DefaultValue);
        c.Boolean("ExpandVariablesInValue", &T::ExpandVariablesInValue);
      });
  return info;
}

const TClassInfo& TWriteIniFileAction::ClassInfo() {
  using T = TWriteIniFileAction;
  static const TClassInfo info = DefineClass<T>(
      "TWriteIniFileAction", "action.ini.write", &TCustomWriteIniFileAction::ClassInfo(), [](TClassBuilder<T>& c) {
        c.String("IniFile", &T::IniFile);
        c.String("Section", &T::Section);
        c.String("ValueName", &T::ValueName);
        // Here the setter is the plain one of the common base, so the order of the type and the
        // flags does not matter.
        c.Enum<TIniValueType>("ValueType", &T::GetValueType, static_cast<void (T::*)(TIniValueType)>(&T::SetValueType),
                              kValueTypeNames, vtString);
        c.String("NewValue", &T::NewValue);
        c.Boolean("AllowCreate", &T::AllowCreate);
        c.Boolean("DeleteIfBlank", &T::DeleteIfBlank);
      });
  return info;
}

const TClassInfo& TEraseIniFileSectionAction::ClassInfo() {
  using T = TEraseIniFileSectionAction;
  // ValueName and ValueType are inherited too but are not published, since erasing does not use
  // them.
  static const TClassInfo info = DefineClass<T>("TEraseIniFileSectionAction", "action.ini.section.erase",
                                                &TCustomEraseIniSectionAction::ClassInfo(), [](TClassBuilder<T>& c) {
                                                  c.String("IniFile", &T::IniFile);
                                                  c.String("Section", &T::Section);
                                                });
  return info;
}

}  // namespace lw
