/*
 * Moves variable values between the host and three places: an INI section, the log, and text that
 * refers to the variables. Saving and loading share a base that expands the file and section names
 * and holds the key; a value must be enciphered and deciphered by matching rules, or it does not
 * survive the round trip. The run methods report progress and errors through SendMessage and
 * return false at the first failure that their settings do not tolerate. The ClassInfo methods
 * describe the same fields as properties, with defaults that repeat the member initialisers in the
 * header.
 */
#include "PlugIns/FileAndMiscPackage/LWVariableActions.h"

#include "PlugIns/FileAndMiscPackage/LWFileClasses.h"

#include "Host/Crypto.h"
#include "Platform/FileSystem.h"
#include "Platform/IniFile.h"
#include "Platform/PathUtils.h"
#include "Platform/StringList.h"
#include "Platform/Utf16Text.h"

#include <algorithm>

namespace lw {
namespace {

// An INI entry is one line of text, so a CR or LF in a value would push the rest onto a line that
// is read back as something else. Both writers of INI values test with this first.
bool HasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

// "True"/"False" in any case, or a number (non-zero is true).
bool TryTextToBool(const std::string& text, bool& value) {
  // Surrounding blanks do not count: " true " and "1" give true, "0" gives false.
  std::string t = Trim(text);
  if (SameText(t, "True")) value = true;
  else if (SameText(t, "False")) value = false;
  else {
    double number = 0;
    // On failure value keeps what the caller put there. The load action relies on this to keep its
    // fallback when the INI text is unreadable.
    if (!TryStrToFloat(t, number)) return false;
    value = number != 0;
  }
  return true;
}

// Works on a copy, so the host's own order is not disturbed. The stable sort keeps names that
// compare equal in the order the host gave them.
std::vector<TVariable> SortedVariables(TLWAction& action) {
  std::vector<TVariable> all = action.Host().Variables().ProjectVariables();
  std::stable_sort(all.begin(), all.end(),
                   [](const TVariable& a, const TVariable& b) { return CompareText(a.name, b.name) < 0; });
  return all;
}

// Each rename has the form "old=new" and is split at its first "="; a line without one is skipped.
// The lines are applied in turn over the whole list, so their order matters: "A=B" followed by
// "B=C" turns A into C.
void RenameIn(TStringVector& names, const TStringVector& renames) {
  for (const std::string& line : renames) {
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string from = line.substr(0, eq), to = line.substr(eq + 1);
    for (std::string& name : names)
      if (SameText(name, from)) name = to;
  }
}

std::string CommaList(const TStringVector& names) {
  TStringList list;
  for (const std::string& n : names) list.Add(n);
  return list.CommaText();
}

}  // namespace

// ------------------------------------------------------------ save and load

const TClassInfo& TLWVariablesSaveLoadAction::ClassInfo() {
  using T = TLWVariablesSaveLoadAction;
  // Built once, on the first call. The parent's ClassInfo() is an argument, so the parent's
  // description exists before this one is made.
  static const TClassInfo info =
      DefineClass<T>("TLWVariablesSaveLoadAction", "", &TLWAction::ClassInfo(), [](TClassBuilder<T>& c) {
        c.String("INIFile", &T::INIFile);
        c.List("Variables", &T::Variables);
        c.String("SectionName", &T::SectionName, "LWVariables");
        // Two properties share one field through the same accessors. EncryptionKey is marked as
        // not stored and Cookie as encrypted, so the key is kept under Cookie and not in plain
        // form. Dropping either flag changes how the key is written.
        TPropInfo& key = c.String("EncryptionKey", &T::GetEncryptionKey, &T::SetEncryptionKey);
        key.stored = false;
        key.hidden = true;
        TPropInfo& cookie = c.String("Cookie", &T::GetEncryptionKey, &T::SetEncryptionKey);
        cookie.encrypted = true;
        cookie.hidden = true;
      });
  return info;
}

// Shortens a description of more than 100 UTF-16 units by taking out the folder of the INI path,
// so "C:\Data\app.ini" is shown as "app.ini". Nothing else is cut, so a long variable list can
// still exceed the limit.
std::string TLWVariablesSaveLoadAction::GetFormattedDescription() {
  std::string text = GetActionName() + " [" + INIFile + ", Variables: " + CommaList(Variables) + "]";
  if (Utf16Length(text) > 100) {
    std::string folder = ExtractFilePath(INIFile);
    // A bare file name has no folder, and then the text stays as it is.
    size_t at = folder.empty() ? std::string::npos : text.find(folder);
    if (at != std::string::npos) text.erase(at, folder.size());
  }
  return text;
}

// Both checks run even after a failure, so the user sees the missing file and the missing section
// together. They test the texts as entered, before any variable reference in them is expanded.
bool TLWVariablesSaveLoadAction::Validate(ILWActionValidationError& errors) {
  bool ok = TLWAction::Validate(errors);
  if (INIFile.empty()) {
    errors.AddError("IniFile", "IniFile has not been set");
    ok = false;
  }
  if (SectionName.empty()) {
    errors.AddError("SectionName", "SectionName has not been set");
    ok = false;
  }
  return ok;
}

void TLWVariablesSaveLoadAction::GetHiddenProperties(TStringVector& names) {
  names.push_back("EncryptionKey");
  names.push_back("Cookie");
}

// Appends to the caller's list, which lets the save and load actions call this first and then add
// their own lines.
void TLWVariablesSaveLoadAction::GetPropertyHelp(TStringVector& lines) {
  lines.insert(lines.end(), {"INIFile=The name/path of the INI file", "Variables=Listing of the variables to load/save",
                             "SectionName=The INI file section name"});
}

void TLWVariablesSaveLoadAction::GetPropertyAlias(TStringVector& lines) {
  lines.insert(lines.end(), {"[INI File]", "INIFile=INI filename", "Variables=Variables", "SectionName=Section Name"});
}

void TLWVariablesSaveLoadAction::RenameVariableReferences(const TStringVector& renames) {
  RenameIn(Variables, renames);
}

// Names are compared without case. What remains in the list is what this action's Variables does
// not mention.
void TLWVariablesSaveLoadAction::SearchForUnusedVariables(TStringVector& names) const {
  std::erase_if(names, [this](const std::string& name) {
    return std::any_of(Variables.begin(), Variables.end(), [&](const std::string& v) { return SameText(v, name); });
  });
}

// Stops at the first failure, so section may be unset when file could not be expanded. Callers use
// the two results only after true.
bool TLWVariablesSaveLoadAction::ExpandFileAndSection(std::string& file, std::string& section) {
  return TryExpandExpression("IniFile", INIFile, file, true) &&
         TryExpandExpression("SectionName", SectionName, section, true);
}

// Decides by the variable's actual type: integers and Booleans are written in plain form even with
// a key. Loading decides by the type listed for the variable instead, so a string saved with a key
// must be listed as String to be deciphered again.
std::string TLWVariablesSaveLoadAction::StoredValue(const std::string& name, const std::string& value) {
  if (EncryptionKey.empty() || GetVariableType(name) != TVariableType::String) return value;
  return EncryptStringWithKey(value, EncryptionKey);
}

const TClassInfo& TLWVariablesSaveAction::ClassInfo() {
  using T = TLWVariablesSaveAction;
  static const TClassInfo info = DefineClass<T>("TLWVariablesSaveAction", "action.variables.savetoini",
                                                &TLWVariablesSaveLoadAction::ClassInfo(), [](TClassBuilder<T>& c) {
                                                  c.Boolean("EraseSection", &T::EraseSection, true);
                                                  c.Boolean("SaveAll", &T::SaveAll);
                                                });
  return info;
}

void TLWVariablesSaveAction::GetPropertyHelp(TStringVector& lines) {
  TLWVariablesSaveLoadAction::GetPropertyHelp(lines);
  lines.push_back(
      "EraseSection=Erase section in INI file before saving values - a good way to clean out the section of other "
      "variables");
}

void TLWVariablesSaveAction::GetPropertyAlias(TStringVector& lines) {
  TLWVariablesSaveLoadAction::GetPropertyAlias(lines);
  lines.push_back("EraseSection=Erase Section");
}

// The chosen list and the save-all mode differ in how they get a value, and share the writing
// step. The first value that cannot be written ends the run with false.
bool TLWVariablesSaveAction::Execute() {
  std::string file, section;
  if (!ExpandFileAndSection(file, section)) return false;
  SendMessage("Saving variables to INI file: " + file);
  try {
    TIniFile ini(file);
    // Must come before the first write, since it would otherwise remove the values just saved.
    // Without it, entries of variables no longer chosen stay in the section.
    if (EraseSection) ini.EraseSection(section);
    // The line-break test looks at the text that goes into the file, not at the raw value: with a
    // key set, a multi-line string passes if its enciphered form is a single line.
    auto write = [&](const std::string& name, const std::string& value) {
      std::string stored = StoredValue(name, value);
      if (HasLineBreak(stored)) {
        SendMessage("Variable \"" + name + "\" holds a line break, which an INI value cannot hold", stError);
        return false;
      }
      ini.WriteString(section, name, stored);
      SendMessage("Variable \"" + name + "\" value saved");
      return true;
    };
    if (SaveAll) {
      for (const TVariable& v : SortedVariables(*this)) {
        std::string value;
        try {
          value = GetVariableAsString(v.name);
        } catch (const std::exception&) {
          // In save-all mode a variable without a text form is saved as empty and the run goes on;
          // the chosen list below fails in the same situation.
          value.clear();
        }
        if (!write(v.name, value)) return false;
      }
    } else {
      for (const std::string& name : Variables) {
        std::string value;
        try {
          // The name is turned into a reference, so "Ver" is read by expanding "%Ver%". The true
          // asks for an error when the expansion fails, which leads to the catch below.
          value = ExpandExpression("%" + name + "%", true);
        } catch (const std::exception&) {
          SendMessage("Error expanding variable: " + name, stError);
          return false;
        }
        if (!write(name, value)) return false;
      }
    }
  } catch (const std::exception& e) {
    // Also reached when erasing or writing throws, because the try block covers the whole use of
    // the file.
    SendMessage(std::string("Error Opening Ini File : ") + e.what(), stError);
    return false;
  }
  SendMessage("Variables successfully saved");
  return true;
}

const TClassInfo& TLWVariablesLoadAction::ClassInfo() {
  using T = TLWVariablesLoadAction;
  static const TClassInfo info =
      DefineClass<T>("TLWVariablesLoadAction", "action.variables.loadfromini", &TLWVariablesSaveLoadAction::ClassInfo(),
                     [](TClassBuilder<T>& c) {
                       c.Boolean("FailIfVariableNotDefined", &T::FailIfVariableNotDefined, true);
                       c.Boolean("FailIfVariableNotInIniFile", &T::FailIfVariableNotInIniFile, true);
                       // Has no default: a variable without an entry here is loaded as String.
                       c.List("VariableTypes", &T::VariableTypes);
                       c.Boolean("CreateVarInINIifNotExists", &T::CreateVarInINIifNotExists);
                       c.Boolean("IgnoreFileNotFound", &T::IgnoreFileNotFound);
                     });
  return info;
}

void TLWVariablesLoadAction::GetPropertyHelp(TStringVector& lines) {
  TLWVariablesSaveLoadAction::GetPropertyHelp(lines);
  lines.insert(
      lines.end(),
      {"FailIfVariableNotDefined=Fail the action if the specified variable is not defined in the project or as a user "
       "variable",
       "FailIfVariableNotInIniFile=Fail the action if the specified Variable is not in the INI file",
       "VariableTypes=List of the variable types (string, integer, or boolean) that match up to the variable names",
       "CreateVarInINIifNotExists=Create the variable in the INI file if it's not found",
       "IgnoreFileNotFound=Do not fail the action if the INI file can't be found"});
}

void TLWVariablesLoadAction::GetPropertyAlias(TStringVector& lines) {
  TLWVariablesSaveLoadAction::GetPropertyAlias(lines);
  lines.insert(
      lines.end(),
      {"FailIfVariableNotDefined=Fail if Variable not defined",
       "FailIfVariableNotInIniFile=Fail if Variable not in INI file", "VariableTypes=Variable Types",
       "CreateVarInINIifNotExists=Create Var in INI if not exists", "IgnoreFileNotFound=Ignore INI file missing"});
}

// Takes each variable through the same steps: is it defined, is it in the file, then read it by
// its listed type and set it. The variable's current value serves as the fallback for the read, so
// a missing entry that is tolerated sets the variable to what it already held.
bool TLWVariablesLoadAction::Execute() {
  std::string file, section;
  if (!ExpandFileAndSection(file, section)) return false;
  if (FileExists(file)) {
    SendMessage("Loading variables from INI file: " + file);
  } else {
    SendMessage("File " + file + " does not exist.", stError);
    // Ignoring a missing file does not end the run. The loop goes on with no entries to find, so
    // the two settings for missing INI entries decide what happens to each variable.
    if (!IgnoreFileNotFound) return false;
  }
  try {
    TIniFile ini(file);
    for (size_t i = 0; i < Variables.size(); ++i) {
      const std::string& name = Variables[i];
      // Upper case makes "string" and "String" equal. If three variables have only one type
      // listed, the second and third are read as String.
      const std::string type = UpperCase(i < VariableTypes.size() ? VariableTypes[i] : "String");
      try {
        if (!IsVariableDefined(name)) {
          SendMessage("Variable not defined: " + name, stError);
          if (FailIfVariableNotDefined) return false;
        }
        // Asks again whether the variable is defined, because an undefined one gets this far when
        // FailIfVariableNotDefined is off; it then counts as empty.
        const std::string current = IsVariableDefined(name) ? GetVariableAsString(name) : "";
        if (!ini.ValueExists(section, name)) {
          // Tested before CreateVarInINIifNotExists, so creation is possible only when failing is
          // switched off.
          if (FailIfVariableNotInIniFile) {
            SendMessage("Variable not found in INI: " + name, stError);
            return false;
          }
          if (CreateVarInINIifNotExists) {
            // Enciphers by the listed type, the same rule the read below uses. A value created
            // here can therefore be deciphered a few lines later in the same pass.
            std::string stored =
                type == "STRING" && !EncryptionKey.empty() ? EncryptStringWithKey(current, EncryptionKey) : current;
            // The exception is caught inside the loop, which puts the variable's name in front of
            // this text.
            if (HasLineBreak(stored))
              throw std::runtime_error("its value holds a line break, which an INI value cannot hold");
            ini.WriteString(section, name, stored);
            SendMessage("Variable not found in INI, created: " + name);
          } else {
            SendMessage("Variable not found in INI: " + name, stError);
          }
        }
        // Has to be asked again, since the entry may just have been created. Only text from the
        // file is deciphered; the fallback is the variable's plain value, and deciphering that
        // would fail or spoil it.
        const bool present = ini.ValueExists(section, name);
        if (type == "STRING") {
          std::string value = ini.ReadString(section, name, current);
          if (!EncryptionKey.empty() && present) value = DecryptStringWithKey(value, EncryptionKey);
          if (!SetVariable(name, value)) throw std::runtime_error("the value was refused");
          // With a key set the value counts as secret, so the log gets a fixed mask that does not
          // show its length either.
          SendMessage("Set string variable \"" + name + "\" to: \"" +
                      (EncryptionKey.empty() ? value : std::string("********")) + "\"");
        } else if (type == "BOOLEAN") {
          // Two fallbacks in a row: an unreadable current value counts as false, and unreadable
          // INI text leaves the current value in force. With "True" in the variable and "maybe" in
          // the file, the result is "True".
          bool fallback = false;
          TryTextToBool(current, fallback);
          bool value = fallback;
          TryTextToBool(ini.ReadString(section, name, current), value);
          if (!SetVariable(name, value ? "True" : "False")) throw std::runtime_error("the value was refused");
          SendMessage("Set boolean variable \"" + name + "\" to: " + (value ? "True" : "False"));
        } else if (type == "INTEGER") {
          // A current value that is not a number, such as an empty one, gives 0 as the fallback.
          int64_t fallback = StrToInt64Def(Trim(current), 0);
          int value = ini.ReadInteger(section, name, static_cast<int>(fallback));
          if (!SetVariable(name, std::to_string(value))) throw std::runtime_error("the value was refused");
          SendMessage("Set integer variable \"" + name + "\" to: " + std::to_string(value));
        } else {
          // Shows the type as the user spelled it, not the upper-case copy used for comparing.
          SendMessage("Invalid value for variable type: " + (i < VariableTypes.size() ? VariableTypes[i] : type),
                      stError);
          return false;
        }
      } catch (const std::exception& e) {
        // Catches per variable so that the message can name it; the outer catch is left with
        // failures such as opening the file.
        SendMessage("Error setting variable " + name + " " + e.what(), stError);
        return false;
      }
    }
  } catch (const std::exception& e) {
    SendMessage(std::string("Error Opening Ini File : ") + e.what(), stError);
    return false;
  }
  SendMessage("Variables successfully loaded", stSuccess);
  return true;
}

// ---------------------------------------------------------------------- log

const TClassInfo& TLWLogVariablesAction::ClassInfo() {
  using T = TLWLogVariablesAction;
  static const TClassInfo info = DefineClass<T>(
      "TLWLogVariablesAction", "action.variables.logvalues", &TLWAction::ClassInfo(), [](TClassBuilder<T>& c) {
        // The list has no setter and is not stored. It persists through the hidden
        // VariableStorageString, whose setter rebuilds it.
        TPropInfo& list = c.List("VariablesToLog", &T::GetVariablesToLog, nullptr);
        list.stored = false;
        TPropInfo& storage =
            c.String("VariableStorageString", &T::GetVariableStorageString, &T::SetVariableStorageString);
        storage.hidden = true;
        c.Boolean("FailIfNotDefined", &T::FailIfNotDefined, true);
        c.Boolean("LogAllVariables", &T::LogAllVariables);
      });
  return info;
}

std::string TLWLogVariablesAction::GetVariableStorageString() const { return JoinStrings(VariablesToLog, "\r\n"); }

// Splits the text back into one entry per line. The old entries are cleared first, so setting the
// text twice does not double them.
void TLWLogVariablesAction::SetVariableStorageString(const std::string& text) {
  TStringList list;
  list.SetText(text);
  VariablesToLog.clear();
  for (int i = 0; i < list.Count(); ++i) VariablesToLog.push_back(list[i]);
}

std::string TLWLogVariablesAction::GetFormattedDescription() {
  if (LogAllVariables) return GetActionName() + " [All Variables]";
  return GetActionName() + " [Variables: " + CommaList(VariablesToLog) + "]";
}

void TLWLogVariablesAction::GetPropertyHelp(TStringVector& lines) {
  lines.insert(lines.end(),
               {"VariablesToLog=A list of all the variables to log",
                "FailIfNotDefined=Fail the action if a selected variable isn't defined when the action runs",
                "LogAllVariables=Log all variables that exist when the action runs"});
}

void TLWLogVariablesAction::GetPropertyAlias(TStringVector& lines) {
  lines.insert(lines.end(), {"[Log Variable Values]", "VariablesToLog=Variables To Log",
                             "FailIfNotDefined=Fail If Not Defined", "LogAllVariables=Log All Variables"});
}

void TLWLogVariablesAction::RenameVariableReferences(const TStringVector& renames) {
  RenameIn(VariablesToLog, renames);
}

// Does not fail over a single variable: a value without a text form is logged as a placeholder and
// the list goes on.
bool TLWLogVariablesAction::LogAllVariableValues() {
  SendMessage("All variable values : ");
  for (const TVariable& v : SortedVariables(*this)) {
    std::string text;
    try {
      text = GetVariableAsString(v.name);
    } catch (const std::exception&) {
      text = "(Cannot be represented as a string)";
    }
    SendMessage(v.name + " = " + text);
  }
  return true;
}

// Entries are expanded before they are used as names, so an entry can be built from other
// variables. One that expands to nothing is skipped without a message.
bool TLWLogVariablesAction::LogSelectedVariableValues() {
  SendMessage("Current variable values : ");
  for (const std::string& entry : VariablesToLog) {
    std::string name;
    if (!TryExpandExpression("Variable to Log", entry, name, false)) return false;
    if (name.empty()) continue;
    if (!IsVariableDefined(name)) {
      // One setting controls both the severity and the outcome: an undefined variable is an error
      // that ends the run, or a warning after which the next entry follows.
      SendMessage("Variable " + name + " not defined.", FailIfNotDefined ? stError : stWarning);
      if (FailIfNotDefined) return false;
      continue;
    }
    std::string text;
    try {
      text = GetVariableAsString(name);
    } catch (const std::exception&) {
      text = "(Cannot be represented as string)";
    }
    SendMessage(name + " = " + text);
  }
  return true;
}

bool TLWLogVariablesAction::Execute() {
  // Only the chosen mode runs, and the success message is sent only when it reached its end.
  if (!(LogAllVariables ? LogAllVariableValues() : LogSelectedVariableValues())) return false;
  SendMessage("Success", stSuccess);
  return true;
}

// ------------------------------------------------------------------ replace

const TClassInfo& TLWReplaceVariablesAction::ClassInfo() {
  using T = TLWReplaceVariablesAction;
  static const TClassInfo info = DefineClass<T>("TLWReplaceVariablesAction", "action.variable.replace",
                                                &TLWAction::ClassInfo(), [](TClassBuilder<T>& c) {
                                                  // The names stand in the order of the
                                                  // TLWReplaceDataType values, rfVariable as 0 and
                                                  // rfFile as 1. Change both together.
                                                  const std::vector<std::string> kinds = {"rfVariable", "rfFile"};
                                                  c.Enum("SourceType", &T::SourceType, kinds, rfFile);
                                                  c.String("SourceFile", &T::SourceFile);
                                                  c.Variable("SourceVariable", &T::SourceVariable);
                                                  c.Boolean("WriteBackToSource", &T::WriteBackToSource, true);
                                                  c.Enum("DestType", &T::DestType, kinds, rfFile);
                                                  c.String("DestFile", &T::DestFile);
                                                  c.Variable("DestVariable", &T::DestVariable);
                                                  c.Boolean("FailOnVariableErrors", &T::FailOnVariableErrors, true);
                                                  c.Boolean("WriteToLog", &T::WriteToLog);
                                                  c.Boolean("IgnoreDollarExpressions", &T::IgnoreDollarExpressions);
                                                  c.Boolean("IgnorePercentExpressions", &T::IgnorePercentExpressions);
                                                });
  return info;
}

std::string TLWReplaceVariablesAction::GetFormattedDescription() {
  std::string text = GetActionName() + " [ " +
                     (SourceType == rfVariable ? "Source Variable: " + SourceVariable : "Source File: " + SourceFile);
  // The destination is shown only when it is used; with write-back the result goes to the source.
  if (!WriteBackToSource) text += " => " + (DestType == rfVariable ? DestVariable : DestFile);
  return text + " ]";
}

// Turns the exceptions of Run into log messages and a false result, so Run can throw with a plain
// text wherever it has to give up.
bool TLWReplaceVariablesAction::Execute() {
  try {
    return Run();
  } catch (const std::exception& e) {
    SendMessage("An error occurred:", stError);
    SendMessage(e.what(), stError);
    return false;
  }
}

bool TLWReplaceVariablesAction::Run() {
  TStringList list;
  // Filled only for a file source. Writing back uses this expanded path again, so the result goes
  // to the very file that was read.
  std::string sourcePath;
  if (SourceType == rfVariable) {
    if (!IsVariableDefined(SourceVariable)) throw std::runtime_error("Variable not defined: " + SourceVariable);
    SendMessage("Loading data from variable " + SourceVariable);
    list.SetText(GetVariableAsString(SourceVariable));
  } else {
    if (!TryExpandExpression("Source File Path", SourceFile, sourcePath, true)) return false;
    if (!FileExists(sourcePath)) throw std::runtime_error("Source file not found: " + sourcePath);
    SendMessage("Loading data from file " + sourcePath + "...");
    list.LoadFromFile(sourcePath);
  }
  TExpandOptions options;
  // These leave $(Name) or %Name% references in the text as they are, for contents in which such
  // forms mean something else.
  options.ignoreDollar = IgnoreDollarExpressions;
  options.ignorePercent = IgnorePercentExpressions;
  try {
    // The whole text is expanded in one call and then split into lines again, so a value with line
    // breaks becomes several lines of the list.
    list.SetText(ExpandExpression(list.Text(), FailOnVariableErrors, options));
  } catch (const std::exception& e) {
    // Thrown again with a prefix, so the log tells an expansion failure from one in reading or
    // saving.
    throw std::runtime_error(std::string("Could not expand variables: ") + e.what());
  }
  std::string result = list.Text();
  // The list's text ends every line with CRLF, the last one too. One such ending is taken off for
  // a variable, so the value "a" comes back as "a" and not as "a" plus a line break. Files are
  // saved from the list itself.
  if (result.size() >= 2 && result.compare(result.size() - 2, 2, "\r\n") == 0) result.resize(result.size() - 2);
  // Logged before anything is written, so the text is in the log even when saving fails.
  if (WriteToLog) {
    SendMessage("Contents with Replaced Variables:");
    SendMessage(list.Text());
  }
  auto save = [&](const std::string& path) {
    try {
      list.SaveToFile(path);
    } catch (const std::exception& e) {
      throw std::runtime_error(std::string("Could not save file: ") + e.what());
    }
  };
  // Write-back takes precedence: the destination settings are not looked at.
  if (WriteBackToSource) {
    if (SourceType == rfVariable) {
      SendMessage("Writing result to source variable.");
      if (!SetVariable(SourceVariable, result)) return false;
    } else {
      SendMessage("Writing result back to source file.");
      save(sourcePath);
    }
    return true;
  }
  if (DestType == rfVariable) {
    // Checked only when the destination is a variable, and before the write, so a missing one gets
    // a message of its own.
    if (!IsVariableDefined(DestVariable)) throw std::runtime_error("Destination variable not defined: " + DestVariable);
    SendMessage("Writing result to variable " + DestVariable);
    if (!SetVariable(DestVariable, result)) return false;
  } else {
    std::string path;
    if (!TryExpandExpression("Destination File Path", DestFile, path, true)) return false;
    SendMessage("Writing result to file " + path);
    save(path);
  }
  return true;
}

}  // namespace lw
