/*
 * Loads the assembly attributes of a source file into an existing property set.
 * DoPropertySetOperation runs the reader over the file; the reader hands each entry back to
 * AssemblyInfoProcessEntry, which gathers names and values in collected_, with versions split into
 * four parts by CollectVersion. Only after the whole file has been read are the gathered values
 * assigned, and only to properties the set already has. Failures are raised as EFailAction.
 */
#include "PlugIns/DotNetFrameWork/LWAssemblyInfoToPropertySetAction.h"

#include "Platform/FileSystem.h"
#include "Platform/RegEx.h"

namespace lw {

namespace {

// In the order of the pattern's groups: CollectVersion pairs entry i with group i + 1.
const char* const kVersionParts[] = {"MajorVersion", "MinorVersion", "BuildVersion", "RevisionVersion"};

}  // namespace

const TClassInfo& TAssemblyInfoToPropSetAction::ClassInfo() {
  static const TClassInfo info = DefineClass<TAssemblyInfoToPropSetAction>(
      "TAssemblyInfoToPropSetAction", "action.propertyset.loadfrom.assemblyinfo", &TPropertySetBaseAction::ClassInfo(),
      [](TClassBuilder<TAssemblyInfoToPropSetAction>& c) {
        using T = TAssemblyInfoToPropSetAction;
        c.String("AssemblyInfoPath", &T::AssemblyInfoPath);
        c.Boolean("FailIncompleteVersion", &T::FailIncompleteVersion, true);
        c.Boolean("FailNoProperties", &T::FailNoProperties, true);
      });
  return info;
}

std::string TAssemblyInfoToPropSetAction::GetFormattedDescription() {
  return "Load [ " + AssemblyInfoPath + " ] to [ " + PropertySetName + " ]";
}

bool TAssemblyInfoToPropSetAction::Collected(const std::string& name) const {
  for (const auto& [n, v] : collected_)
    if (n == name) return true;
  return false;
}

// Splits one version into four entries. "1.2.*" in quotes becomes 1.2, giving 1, 2, 0 and 0, or a
// failure when FailIncompleteVersion is set. A file version gets the same parts under names such
// as FileMajorVersion.
void TAssemblyInfoToPropSetAction::CollectVersion(const std::string& value, bool fileVersion) {
  const std::string label = fileVersion ? "AssemblyFileVersion" : "AssemblyVersion";
  const std::string prefix = fileVersion ? "File" : "";
  std::string text = value;
  // The length test keeps a lone quote, which is both first and last character, from making the
  // substring length wrap around.
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
  for (size_t at; (at = text.find(".*")) != std::string::npos;) text.erase(at, 2);
  // At least two numbers joined by a dot are needed, so "7" does not match; the third and fourth
  // are optional.
  static const RegularExpressionPtr pattern =
      RegEx::NewRegularExpression(R"re((\d+)\.(\d+)\.?(\d+)?\.?(\d+)?)re", roIgnoreCase);
  RegExMatch match = pattern->Match(text);
  if (!match.Success()) throw EFailAction("Unable to parse " + label + " string : " + value);
  // Counts the leading groups that matched, from 2 to 4 after a successful match: "1.2.3" gives 3.
  size_t found = 0;
  while (found < 4 && match.Group(found + 1).Success) ++found;
  if (FailIncompleteVersion && found < 4)
    throw EFailAction("Failing because " + label + " string is not a complete version number : " + value);
  for (size_t i = 0; i < 4; ++i)
    collected_.emplace_back(prefix + kVersionParts[i], i < found ? match.Group(i + 1).Value : "0");
}

void TAssemblyInfoToPropSetAction::AssemblyInfoProcessEntry(const std::string&, const std::string& name,
                                                            std::string& value) {
  if (name.find("Assembly") == std::string::npos) return;
  // The lazy group leaves a trailing "Attribute" out of the name, so AssemblyTitle and
  // AssemblyTitleAttribute both give Title.
  static const RegularExpressionPtr shortName = RegEx::NewRegularExpression("^Assembly(.+?)(?:Attribute)?$");
  RegExMatch match = shortName->Match(name);
  if (!match.Success()) return;
  const std::string part = match.Group(1).Value;
  if (part == "Version" || part == "VersionAttribute") CollectVersion(value, false);
  else if (part == "FileVersion" || part == "FileVersionAttribute") CollectVersion(value, true);
  else collected_.emplace_back(part, value);
}

bool TAssemblyInfoToPropSetAction::DoPropertySetOperation(ILWPropertySet& propertySet) {
  // Empties collected_ on every way out, including the exceptions thrown below, so no entries are
  // carried into a later run.
  struct TClearCollected {
    std::vector<std::pair<std::string, std::string>>& lines;
    ~TClearCollected() { lines.clear(); }
  } clear{collected_};
  collected_.clear();

  std::string path;
  try {
    path = ExpandExpression(AssemblyInfoPath, true);
  } catch (const std::exception& e) {
    throw EFailAction(std::string("Could not expand AssemblyInfo Path : ") + e.what());
  }
  if (!FileExists(path)) throw EFailAction("AssemblyInfo file not found : " + path);
  SendMessage("Scanning AssemblyInfo file " + path);
  TCorvaneAssemblyInfo reader;
  // The callback has to be in place before ProcessFile, since the entries arrive through it during
  // that call.
  reader.SetCallBack(this);
  reader.ProcessFile(path, false, true, false);
  // A file version alone does not satisfy this test, because its parts are stored with the File
  // prefix.
  if (FailIncompleteVersion && !Collected("MajorVersion")) throw EFailAction("No AssemblyVersion attribute was found.");

  SendMessage("Assigning values to PropertySet " + propertySet.GetName());
  int assigned = 0;
  for (const auto& [name, value] : collected_) {
    std::string existing;
    // Names the set does not know are skipped, not created, and do not count as assigned.
    if (!propertySet.GetValue(name, existing)) continue;
    SendMessage("Setting " + name + " to \"" + value + "\"");
    try {
      propertySet.SetValue(name, value);
    } catch (const std::exception& e) {
      // Properties set earlier in the loop keep their new values when a later one fails.
      throw EFailAction(std::string("Failed to set property : ") + e.what());
    }
    ++assigned;
  }
  if (assigned == 0) {
    if (FailNoProperties) throw EFailAction("No properties were found to update.");
    SendMessage("Warning : No properties were found to update.", stWarning);
  }
  return true;
}

}  // namespace lw
