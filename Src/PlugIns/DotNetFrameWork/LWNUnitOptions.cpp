/*
 * Keeps the paths of two NUnit console runners as options and can work out the 2.x path from the
 * registry. The getter for that path first looks at the stored value; if it is empty, the "Open"
 * command registered for the NUnit program is cut down to a program path, and the console runner
 * is looked for in the same folder. Both paths are held by the base class in index order, so the
 * constants, the location table and the published properties have to agree on which index is
 * which. The functions at the end register the options with the host and look up the registered
 * object.
 */
#include "PlugIns/DotNetFrameWork/LWNUnitOptions.h"

#include "Host/Action.h"
#include "PlugIns/DotNetFrameWork/LWNUnitPages.h"
#include "Platform/FileSystem.h"
#include "Platform/PathUtils.h"
#include "Platform/Quoting.h"
#include "Platform/Registry.h"
#include "Platform/StrUtils.h"

#include <exception>

namespace lw {

namespace {

// Indexes into kNUnitLocations, and so into the base class's Location and SetLocation. The
// header's Stored accessors use the same 0 and 1 as literals, so reordering means changing all
// three places.
constexpr size_t kVersion26 = 0;
constexpr size_t kVersion30 = 1;

const TToolLocation kNUnitLocations[] = {
    {.Name = "NUnitLocation", .FoundMarksModified = false},
    {.Name = "NUnit30Location"},
};

// The default value of an "Open" command key, or empty.
std::string OpenCommand(const std::string& key) {
  // KEY_READ is enough because nothing is written here.
  TRegistry registry(KEY_READ);
  registry.SetRootKey(HKEY_CLASSES_ROOT);
  if (!registry.OpenKeyReadOnly(key)) return "";
  // An empty value name addresses the key's default value, which is where a shell command is kept.
  return registry.ReadString("");
}

// The program of a command such as "C:\NUnit\bin\nunit.exe" "%1".
std::string ProgramOfCommand(std::string command) {
  // For "C:\NUnit\bin\nunit.exe" "%1" this removes the five characters from the blank to the last
  // quote; StripQuotes then leaves C:\NUnit\bin\nunit.exe.
  const size_t arg = command.find(" \"%1\"");
  if (arg != std::string::npos) command.erase(arg, 5);
  const size_t doubled = command.find("\\\\");
  if (doubled != std::string::npos) command.erase(doubled, 1);
  return StripQuotes(Trim(command));
}

}  // namespace

TLWNUnitOptions::TLWNUnitOptions() : TLWToolLocationOptions(kNUnitLocations) {}

const TClassInfo& TLWNUnitOptions::ClassInfo() {
  static const TClassInfo info = DefineClass<TLWNUnitOptions>(
      "TLWNUnitOptions", "", &TLWOptionsObject::ClassInfo(), [](TClassBuilder<TLWNUnitOptions>& c) {
        // Published through the Stored accessors, not GetNUnitLocation, so reading the property
        // does not start a registry search or show a found path as a stored one.
        c.String("NUnitLocation", &TLWNUnitOptions::StoredNUnitLocation, &TLWNUnitOptions::SetNUnitLocation);
        c.String("NUnit30Location", &TLWNUnitOptions::StoredNUnit30Location, &TLWNUnitOptions::SetNUnit30Location);
      });
  return info;
}

std::string TLWNUnitOptions::AutodetectNUnitPath() {
  try {
    std::string command = OpenCommand("Applications\\nunit.exe\\shell\\Open\\command");
    // The project file type is asked only when the program's own entry gives no command.
    if (command.empty()) command = OpenCommand("NUnitTestProject\\shell\\Open\\command");
    if (command.empty()) return "";
    const std::string program = ProgramOfCommand(command);
    if (program.empty() || !FileExists(program)) return "";
    // The registry names the GUI program, but the console runner is wanted, so only the folder is
    // taken over: C:\NUnit\bin\nunit.exe gives C:\NUnit\bin\nunit-console.exe.
    const std::string console = IncludeTrailingPathDelimiter(ExtractFilePath(program)) + "nunit-console.exe";
    return FileExists(console) ? console : "";
  } catch (const std::exception&) {
    // A registry store that cannot be read finds nothing.
    return "";
  }
}

// Only the 2.x runner has a search; for the 3.0 index the answer is empty.
std::string TLWNUnitOptions::FindLocation(size_t index) const {
  return index == kVersion26 ? AutodetectNUnitPath() : std::string();
}

std::string TLWNUnitOptions::GetNUnitLocation() {
  if (Location(kVersion26).empty()) {
    const std::string found = AutodetectNUnitPath();
    // Kept without marking the options modified: a find is not a choice.
    if (!found.empty()) {
      const bool modified = IsModified();
      SetLocation(kVersion26, found);
      // Puts back the saved state instead of clearing it, so a change the user made earlier still
      // counts as modified.
      SetModified(modified);
    }
  }
  return Location(kVersion26);
}

void TLWNUnitOptions::SetNUnitLocation(const std::string& value) { SetLocation(kVersion26, value); }
std::string TLWNUnitOptions::GetNUnit30Location() { return Location(kVersion30); }
void TLWNUnitOptions::SetNUnit30Location(const std::string& value) { SetLocation(kVersion30, value); }

void RegisterNUnitOptions(IPackageLoadContext& context, bool designTime) {
  context.OptionsRegistration().RegisterOptionsClass([] { return std::make_shared<TLWNUnitOptions>(); }, "NUnit");
  if (designTime)
    context.OptionsRegistration().RegisterOptionPages(TLWNUnitOptions::ClassInfo().ClassName(),
                                                      {OptionPageFactory<TNUnitOptionsFrame>()});
}

TLWNUnitOptions* NUnitOptionsObject() {
  // The cast gives nullptr both when the host returns no object and when it returns one of another
  // class, so callers have to test the result.
  return dynamic_cast<TLWNUnitOptions*>(CurrentHostOptions(TLWNUnitOptions::kCategory, TLWNUnitOptions::kName));
}

ILWNUnitOptions* NUnitOptions() { return NUnitOptionsObject(); }

}  // namespace lw
