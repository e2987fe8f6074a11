/*
 * Turns the managed compiler settings into the lines of a response file and saves them.
 * AppendBaseResponseLines sets the order of the switches and hands values to the builder or to the
 * resource helpers, which expand expressions through the action before they split or quote. An
 * expansion that fails makes the helper return false, and this ends the whole run; lines added up
 * to then stay in the builder. Saving is a separate step that takes the finished lines.
 */
#include "PlugIns/DotNetFrameWork/CompilerResponseFile.h"

#include "Host/Action.h"
#include "Platform/AtomicFile.h"
#include "Platform/FileSystem.h"
#include "Platform/PathUtils.h"
#include "Platform/Quoting.h"
#include "Platform/StrUtils.h"

namespace lw {

namespace {

// The entries of a list separated by any of the given characters, each
// trimmed; empty entries are dropped.
TStringVector SplitEntries(const std::string& text, const std::string& separators) {
  // Quotes get no special treatment, so a separator inside a quoted entry still splits it. "a.cs;
  // ;b.cs" split at ";" gives two entries.
  TStringVector entries;
  std::string current;
  auto flush = [&] {
    std::string entry = Trim(current);
    if (!entry.empty()) entries.push_back(entry);
    current.clear();
  };
  for (char c : text) {
    if (separators.find(c) != std::string::npos) flush();
    else current += c;
  }
  // The last entry has no separator after it and would be lost without this call.
  flush();
  return entries;
}

// "name=value" becomes "name,value" (the compiler's file,identifier form),
// "name=" just the name; an entry without "=" stays as it is.
std::string ResourceWithIdentifier(const std::string& entry, bool& hasIdentifier) {
  // Splits at the first "=": "a.bmp=logo" gives "a.bmp,logo" and sets hasIdentifier. "a.bmp="
  // gives "a.bmp" with the flag off, so the caller may still add a logical name.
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
    // The trailing delimiter keeps a base of "/p" from matching "/proj/a.bmp". With base "/p",
    // "/p/img/a.bmp" becomes "img.a.bmp"; a file outside the base keeps its path as given, with
    // dots for the delimiters.
    std::string base = IncludeTrailingPathDelimiter(ExpandFileName(baseDir));
    std::string full = ExpandFileName(file);
    if (full.compare(0, base.size(), base) == 0) relative = full.substr(base.size());
  }
  for (char& c : relative) {
    if (c == '\\' || c == '/') c = '.';
  }
  return relative;
}

// ForNonResourceFiles leaves .resources files without a logical name, while Always gives them one
// too. An entry's own identifier wins under either rule.
enum class TLogicalName { ForNonResourceFiles, Always };

// Embedded resources: "/resource:" + the file, with a logical name below
// the root namespace where the rule asks for one.
bool AddResourceLines(TResponseFileBuilder& builder, const TManagedCompilerSettings& s, const std::string& baseDir,
                      const std::string& value, TLogicalName rule) {
  std::string expanded;
  if (!builder.Action().TryExpandExpression("Resource", value, expanded, false)) return false;
  for (const std::string& raw : SplitEntries(expanded, ",")) {
    bool hasIdentifier = false;
    // Quotes come off before the "=" is looked for, and the result is quoted anew below.
    std::string entry = ResourceWithIdentifier(StripQuotes(raw), hasIdentifier);
    if (entry.empty()) continue;
    // With root namespace "App", the entry "img/a.bmp" gets the logical name "App.img.a.bmp".
    bool logicalName = !hasIdentifier && !s.RootNameSpace.empty() &&
                       (rule == TLogicalName::Always || LowerCase(ExtractFileExt(entry)) != ".resources");
    std::string line = "/resource:" + DoubleQuoteString(entry, true);
    if (logicalName) {
      line += "," + DoubleQuoteString(s.RootNameSpace + "." + LogicalResourcePath(baseDir, entry), true);
    }
    builder.AddLine(line);
  }
  return true;
}

const char* TargetLine(TDotNetTarget target) {
  switch (target) {
    case TDotNetTarget::Exe: return "/target:exe";
    case TDotNetTarget::Lib: return "/target:library";
    case TDotNetTarget::Module: return "/target:module";
    case TDotNetTarget::WindowsExe: return "/target:winexe";
  }
  // Reached only by a value outside the enumeration, which is then built as a library.
  return "/target:library";
}

}  // namespace

std::string QuoteValueWithBlanks(const std::string& value) {
  if (value.find(' ') == std::string::npos || value.find('"') != std::string::npos) return value;
  size_t trailing = 0;
  while (trailing < value.size() && value[value.size() - 1 - trailing] == '\\') ++trailing;
  return "\"" + value + std::string(trailing, '\\') + "\"";
}

// Writes switch:value, followed by the separator and the second value when there is one. Without a
// first value the second is not written, and the bare switch appears only if asked for. Both
// values are expanded first, so a second value that does not expand fails the call either way.
bool TResponseFileBuilder::AddOption(const std::string& switchText, const std::string& caption,
                                     const std::string& separator, bool addBareSwitch, const std::string& secondValue,
                                     const std::string& value) {
  std::string expanded, second;
  if (!action_.TryExpandExpression(caption, Trim(value), expanded, false)) return false;
  if (!action_.TryExpandExpression(caption + " (2nd parameter)", Trim(secondValue), second, false)) return false;
  if (!expanded.empty()) {
    std::string text = QuoteValueWithBlanks(expanded);
    if (!second.empty()) text += separator + second;
    AddLine(switchText + ":" + text);
  } else if (addBareSwitch) {
    AddLine(switchText);
  }
  return true;
}

// Writes one switch line per entry, so "a.dll;b.dll" under "reference" gives two /reference lines.
// Both ";" and "," separate entries.
bool TResponseFileBuilder::AddMultiplePaths(const std::string& caption, const std::string& switchName,
                                            const std::string& value) {
  std::string expanded;
  if (!action_.TryExpandExpression(caption, value, expanded, false)) return false;
  for (const std::string& entry : SplitEntries(expanded, ";,")) {
    AddLine("/" + switchName + ":" + DoubleQuoteString(entry, true));
  }
  return true;
}

bool AppendBaseResponseLines(TResponseFileBuilder& b, const TManagedCompilerSettings& s, const std::string& baseDir) {
  TLWAction& action = b.Action();
  b.AddLine(TargetLine(s.Target));
  if (s.Optimize) b.AddLine("/optimize");
  if (!b.AddOption("/addmodule", "Modules", ",", false, "", s.Modules)) return false;
  if (!b.AddMultiplePaths("References", "reference", s.References)) return false;
  // The value is empty on purpose: with addBareSwitch set, this writes just "/nologo".
  if (s.NoLogo && !b.AddOption("/nologo", "Suppress Compiler Info", "", true, "", "")) return false;
  if (s.Debug == TDotNetDebugOptions::DebugFull) b.AddLine("/debug:full");
  else if (s.Debug == TDotNetDebugOptions::DebugPDBOnly) b.AddLine("/debug:pdbonly");
  if (!b.AddOption("/nowarn", "No warnings", ",", false, "", s.SupressWarnings)) return false;
  if (s.WarnAsError) b.AddLine("/warnaserror+");
  if (!b.AddOption("/define", "Define Preprocessor Symbols", ",", false, "", s.Defines)) return false;

  if (!s.LinkResources.empty()) {
    std::string expanded;
    if (!action.TryExpandExpression("Link Resource", s.LinkResources, expanded, false)) return false;
    // Linked resources never get a logical name from the root namespace; only an identifier given
    // with "=" is passed on.
    for (const std::string& raw : SplitEntries(expanded, ",")) {
      bool hasIdentifier = false;
      b.AddLine("/linkresource:" + DoubleQuoteString(ResourceWithIdentifier(raw, hasIdentifier), true));
    }
  }
  if (!s.Resources.empty() && !AddResourceLines(b, s, baseDir, s.Resources, TLogicalName::ForNonResourceFiles)) {
    return false;
  }
  if (!s.ExtraResources.empty() && !AddResourceLines(b, s, baseDir, s.ExtraResources, TLogicalName::Always)) {
    return false;
  }
  if (!s.LicenseFiles.empty()) {
    std::string expanded;
    if (!action.TryExpandExpression("Licenses", s.LicenseFiles, expanded, false)) return false;
    for (const std::string& raw : SplitEntries(expanded, ",")) {
      std::string entry = StripQuotes(raw);
      if (!entry.empty()) b.AddLine("/resource:" + DoubleQuoteString(entry, true));
    }
  }
  // Only libraries and modules get a base address; for executables the setting is ignored and not
  // even expanded.
  if (s.Target == TDotNetTarget::Lib || s.Target == TDotNetTarget::Module) {
    if (!b.AddOption("/baseaddress", "Base Address", ",", false, "", s.BaseAddress)) return false;
  }
  if (!b.AddOption("/codepage", "Code Page", ",", false, "", s.CodePage)) return false;
  if (!b.AddOption("/main", "Main Class", ",", false, "", s.MainClass)) return false;
  if (!b.AddOption("/out", "Output File", ",", false, "", s.OutputFile)) return false;

  if (!s.RecurseDir.empty()) {
    // Folder and mask are joined by one delimiter, composed as "/".
    bool joined = EndsText("\\", s.RecurseDir) || EndsText("/", s.RecurseDir) || StartsText("\\", s.RecurseFiles) ||
                  StartsText("/", s.RecurseFiles);
    if (!b.AddOption("/recurse", "Recurse Directory", joined ? "" : "/", false, s.RecurseFiles, s.RecurseDir)) {
      return false;
    }
  } else if (!s.RecurseFiles.empty()) {
    // Without a folder, the mask itself becomes the switch's value.
    if (!b.AddOption("/recurse", "Recurse Directory", ",", false, "", s.RecurseFiles)) return false;
  }
  if (s.OutputInUTF8) b.AddLine("/utf8output");

  std::string files;
  if (!action.TryExpandExpression("Files", s.Files, files, false)) return false;
  // An empty file list is accepted only when there is a recurse mask; a recurse folder alone is
  // not enough.
  if (files.empty() && s.RecurseFiles.empty()) {
    action.SendMessage("No Files to Compile!", stError);
    return false;
  }
  // Source files stand on lines of their own without a switch, after all options.
  for (const std::string& file : SplitEntries(files, ";")) b.AddLine(DoubleQuoteString(file, true));
  return true;
}

bool SaveResponseFile(const std::string& path, const TStringVector& lines) {
  if (FileExists(path) && !DeleteFile(path)) return false;
  // The UTF-8 byte order mark lets the compiler recognise the encoding, so paths beyond ASCII are
  // read correctly.
  std::string bytes = "\xEF\xBB\xBF";
  for (const std::string& line : lines) bytes += line + "\r\n";
  return ReplaceFileContents(path, bytes);
}

}  // namespace lw
