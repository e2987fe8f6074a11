/*
 * Turns the settings of a managed compiler into command-line arguments and writes finished lines
 * to a response file. AppendBaseResponseArguments drives the work: it passes each setting, in a
 * fixed order, to AddResponseOption or to a helper for resources, licences and the recursive
 * search. These expand the text through the action and add the result to the builder. The first
 * failed expansion ends the run with false, and arguments added before it stay in the builder, so
 * the result must be checked before the builder is used. SaveResponseFile is a separate step that
 * takes lines already rendered.
 */
#include "PlugIns/DotNetFrameWork/LWCompilerResponseFile.h"

#include "Host/Action.h"
#include "Platform/AtomicFile.h"
#include "Platform/FileSystem.h"
#include "Platform/PathUtils.h"
#include "Platform/Quoting.h"
#include "Platform/StrUtils.h"

namespace lw {

namespace {

// SecondSeparator and BareWhenEmpty keep their defaults here, so an empty setting adds nothing.
constexpr TResponseOption kModules{ResponseOptionRow("/addmodule", "Modules")};
constexpr TToolArgument kReferences = QuotedListRow("/reference", "References");
// The banner switch stands alone; the caption names the setting.
constexpr TResponseOption kNoLogo{ResponseOptionRow("/nologo", "Suppress Compiler Info"), ",", true};
constexpr TResponseOption kNoWarnings{ResponseOptionRow("/nowarn", "No warnings")};
constexpr TResponseOption kDefines{ResponseOptionRow("/define", "Define Preprocessor Symbols")};
constexpr TResponseOption kBaseAddress{ResponseOptionRow("/baseaddress", "Base Address")};
constexpr TResponseOption kCodePage{ResponseOptionRow("/codepage", "Code Page")};
constexpr TResponseOption kMainClass{ResponseOptionRow("/main", "Main Class")};
constexpr TResponseOption kOutputFile{ResponseOptionRow("/out", "Output File")};
// The switch is empty because source files are given to the compiler without one.
constexpr TToolArgument kSources = QuotedListRow("", "Files");

// "name=value" becomes "name,value" (the compiler's file,identifier form),
// "name=" just the name; an entry without "=" stays as it is.
std::string ResourceWithIdentifier(const std::string& entry, bool& hasIdentifier) {
  // The first "=" splits the entry, so "a.png=b=c" becomes "a.png,b=c".
  size_t eq = entry.find('=');
  hasIdentifier = false;
  if (eq == std::string::npos) return entry;
  std::string name = entry.substr(0, eq);
  std::string value = entry.substr(eq + 1);
  if (value.empty()) return name;
  hasIdentifier = true;
  return name + "," + value;
}

// The path of file below folder, as the compiler names an embedded file
// without an identifier: folder delimiters become dots.
std::string LogicalResourcePath(const std::string& baseDir, const std::string& file) {
  std::string relative = file;
  if (!IsRelativePath(file) && !baseDir.empty()) {
    // The trailing delimiter makes the prefix test stop at a whole folder name: with base
    // "C:\App\" the file "C:\AppData\x.png" does not count as lying below it.
    std::string base = IncludeTrailingPathDelimiter(ExpandFileName(baseDir));
    std::string full = ExpandFileName(file);
    if (full.compare(0, base.size(), base) == 0) relative = full.substr(base.size());
  }
  // A file that is not below the base folder keeps the path it was given, so "..\img\a.png" ends
  // up as "...img.a.png".
  for (char& c : relative) {
    if (c == '\\' || c == '/') c = '.';
  }
  return relative;
}

// Decides whether a file that already has the extension .resources also gets a logical name:
// ForNonResourceFiles leaves it without one, Always does not look at the extension.
enum class TLogicalName { ForNonResourceFiles, Always };

// Embedded resources: "/resource:" + the file, with a logical name below
// the root namespace where the rule asks for one (the pair is the
// compiler's own form, so it is added as raw text).
bool AddResources(TLWAction& action, ICommandLineBuilder& b, const TManagedCompilerSettings& s,
                  const std::string& baseDir, const std::string& value, TLogicalName rule) {
  std::string expanded;
  // Expansion comes before the split, so one expression can yield several comma-separated entries.
  if (!action.TryExpandExpression("Resource", value, expanded, false)) return false;
  for (const std::string& raw : SplitToolArgumentList(expanded, ",")) {
    bool hasIdentifier = false;
    // Quotes are taken off before the "=" is looked for, because both branches below put their own
    // quotes around the finished text.
    std::string entry = ResourceWithIdentifier(StripQuotes(raw), hasIdentifier);
    if (entry.empty()) continue;
    // An identifier given by the user wins over a made-up name. With root namespace "App" and the
    // entry "img\a.png", the pair is "img\a.png" and "App.img.a.png"; the entry "img\a.png=Pic"
    // goes out as "img\a.png,Pic" instead.
    bool logicalName = !hasIdentifier && !s.RootNameSpace.empty() &&
                       (rule == TLogicalName::Always || LowerCase(ExtractFileExt(entry)) != ".resources");
    if (!logicalName) {
      b.AddArgument("/resource", entry, kArgQuoted);
      continue;
    }
    b.AddArgument("/resource",
                  DoubleQuoteString(entry, true) + "," +
                      DoubleQuoteString(s.RootNameSpace + "." + LogicalResourcePath(baseDir, entry), true),
                  kArgRaw);
  }
  return true;
}

// Linked resources, each in the file,identifier form.
bool AddLinkResources(TLWAction& action, ICommandLineBuilder& b, const std::string& value) {
  std::string expanded;
  if (!action.TryExpandExpression("Link Resource", value, expanded, false)) return false;
  for (const std::string& raw : SplitToolArgumentList(expanded, ",")) {
    bool hasIdentifier = false;
    b.AddArgument("/linkresource", ResourceWithIdentifier(raw, hasIdentifier), kArgQuoted);
  }
  return true;
}

// Licence files, each embedded as a resource.
bool AddLicenses(TLWAction& action, ICommandLineBuilder& b, const std::string& value) {
  std::string expanded;
  if (!action.TryExpandExpression("Licenses", value, expanded, false)) return false;
  for (const std::string& raw : SplitToolArgumentList(expanded, ",")) {
    std::string entry = StripQuotes(raw);
    if (!entry.empty()) b.AddArgument("/resource", entry, kArgQuoted);
  }
  return true;
}

// The recursive search: folder and mask are joined by one delimiter,
// composed as "/"; a mask alone is searched for from the project folder.
bool AddRecursiveSearch(TLWAction& action, ICommandLineBuilder& b, const TManagedCompilerSettings& s) {
  if (!s.RecurseDir.empty()) {
    bool joined = EndsText("\\", s.RecurseDir) || EndsText("/", s.RecurseDir) || StartsText("\\", s.RecurseFiles) ||
                  StartsText("/", s.RecurseFiles);
    const TResponseOption recurse{ResponseOptionRow("/recurse", "Recurse Directory"), joined ? "" : "/"};
    return AddResponseOption(action, b, recurse, s.RecurseDir, s.RecurseFiles);
  }
  if (s.RecurseFiles.empty()) return true;
  return AddResponseOption(action, b, {ResponseOptionRow("/recurse", "Recurse Directory")}, s.RecurseFiles);
}

const char* TargetSwitch(TDotNetTarget target) {
  switch (target) {
    case TDotNetTarget::Exe: return "/target:exe";
    case TDotNetTarget::Lib: return "/target:library";
    case TDotNetTarget::Module: return "/target:module";
    case TDotNetTarget::WindowsExe: return "/target:winexe";
  }
  // Reached only by a value outside the enumerators, which is then built as a library.
  return "/target:library";
}

}  // namespace

bool AddResponseOption(TLWAction& action, ICommandLineBuilder& builder, const TResponseOption& option,
                       const std::string& value, const std::string& secondValue) {
  const TToolArgument& row = option.Row;
  std::string expanded, second;
  // Both values are expanded before the builder is touched, so a failure in either adds nothing
  // for this option.
  if (!ExpandToolArgument(action, row, Trim(value), expanded)) return false;
  // Kept in a local of its own because the row only views its caption; the string has to outlive
  // secondRow.
  const std::string secondCaption = std::string(row.Caption) + " (2nd parameter)";
  const TToolArgument secondRow{row.Switch, secondCaption, row.Use, row.Kind};
  if (!ExpandToolArgument(action, secondRow, Trim(secondValue), second)) return false;
  // Without a first value the second is dropped too, even when it holds text.
  if (expanded.empty()) {
    if (option.BareWhenEmpty) builder.AddFlag(row.Switch);
    return true;
  }
  if (second.empty()) {
    AddExpandedToolArgument(builder, row, expanded);
    return true;
  }
  // The second value is the compiler's own text after the first; only the
  // first is quoted.
  builder.AddArgument(row.Switch, QuoteValueWithBlanks(expanded) + std::string(option.SecondSeparator) + second,
                      kArgRaw);
  return true;
}

bool AppendBaseResponseArguments(TLWAction& action, ICommandLineBuilder& b, const TManagedCompilerSettings& s,
                                 const std::string& baseDir) {
  b.AddFlag(TargetSwitch(s.Target));
  AddToolFlags(b, {{s.Optimize, "/optimize"}});
  if (!AddResponseOption(action, b, kModules, s.Modules)) return false;
  if (!AddToolArgumentList(action, b, kReferences, s.References, ";,")) return false;
  // The check on NoLogo is needed because kNoLogo has BareWhenEmpty set: the empty value passed
  // here is enough to add the switch.
  if (s.NoLogo && !AddResponseOption(action, b, kNoLogo, "")) return false;
  AddToolFlags(b, {{s.Debug == TDotNetDebugOptions::DebugFull, "/debug:full"},
                   {s.Debug == TDotNetDebugOptions::DebugPDBOnly, "/debug:pdbonly"}});
  if (!AddResponseOption(action, b, kNoWarnings, s.SupressWarnings)) return false;
  AddToolFlags(b, {{s.WarnAsError, "/warnaserror+"}});
  if (!AddResponseOption(action, b, kDefines, s.Defines)) return false;

  if (!s.LinkResources.empty() && !AddLinkResources(action, b, s.LinkResources)) return false;
  if (!s.Resources.empty() && !AddResources(action, b, s, baseDir, s.Resources, TLogicalName::ForNonResourceFiles)) {
    return false;
  }
  if (!s.ExtraResources.empty() && !AddResources(action, b, s, baseDir, s.ExtraResources, TLogicalName::Always)) {
    return false;
  }
  if (!s.LicenseFiles.empty() && !AddLicenses(action, b, s.LicenseFiles)) return false;
  // The base address is passed on only for libraries and modules; for the other targets the
  // setting is ignored without a message.
  if (s.Target == TDotNetTarget::Lib || s.Target == TDotNetTarget::Module) {
    if (!AddResponseOption(action, b, kBaseAddress, s.BaseAddress)) return false;
  }
  if (!AddResponseOption(action, b, kCodePage, s.CodePage)) return false;
  if (!AddResponseOption(action, b, kMainClass, s.MainClass)) return false;
  if (!AddResponseOption(action, b, kOutputFile, s.OutputFile)) return false;
  if (!AddRecursiveSearch(action, b, s)) return false;
  AddToolFlags(b, {{s.OutputInUTF8, "/utf8output"}});

  std::string files;
  // The sources are expanded apart from being added, so that the check below sees the final text:
  // an expression that expands to nothing counts as no files.
  if (!ExpandToolArgument(action, kSources, s.Files, files)) return false;
  // A recursive mask can stand in for listed sources, but a recurse folder without a mask cannot.
  if (files.empty() && s.RecurseFiles.empty()) {
    action.SendMessage("No Files to Compile!", stError);
    return false;
  }
  AddExpandedToolArgumentList(b, kSources, files, ";");
  return true;
}

bool SaveResponseFile(const std::string& path, const TStringVector& lines) {
  if (FileExists(path) && !DeleteFile(path)) return false;
  // The three bytes are the UTF-8 byte-order mark. The lines are appended byte for byte with no
  // conversion, so they must already be UTF-8; an empty list gives a file holding only the mark.
  std::string bytes = "\xEF\xBB\xBF";
  for (const std::string& line : lines) bytes += line + "\r\n";
  return ReplaceFileContents(path, bytes);
}

}  // namespace lw
