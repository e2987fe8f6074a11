/*
 * Keeps a project's version data and writes it as a VERSIONINFO block. The string keys are plain
 * "Name=Value" lines, searched in order without regard to case, while numbers and flags are
 * separate fields. The two meet when a version text is asked for: depending on the update and link
 * settings it is built from the numbers or read from a key. GenerateVersionInfoRC reads everything
 * through the interface, lets the callback adjust the two texts, and only then appends lines.
 */
#include "Host/VersionInformation.h"

#include "Platform/DateTime.h"
#include "Platform/TextLines.h"

#include <cstdio>

namespace lw {
namespace {

// A line without "=" is all name, so it can still be found, replaced or removed.
std::string KeyName(const std::string& line) {
  const size_t eq = line.find('=');
  return eq == std::string::npos ? line : line.substr(0, eq);
}

// The first match wins; a later line with the same name is neither read nor changed while the
// first is there.
int FindKey(const TStringVector& keys, const std::string& key) {
  for (size_t i = 0; i < keys.size(); ++i)
    if (SameText(KeyName(keys[i]), key)) return static_cast<int>(i);
  return -1;
}

// Keeps the low 16 bits and pads with zeros: locale 3081 gives "0C09" and code page 1252 gives
// "04E4". digits is a minimum width, so a larger value is not cut to it.
std::string Hex(unsigned value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", digits, value & 0xFFFFu);
  return text;
}

}  // namespace

TStringVector TVersionInfoContainer::DefaultKeys() {
  return {"CompanyName=",     "FileDescription=",  "FileVersion=0.0.0.0", "InternalName=",          "LegalCopyright=",
          "LegalTrademarks=", "OriginalFilename=", "ProductName=",        "ProductVersion=0.0.0.0", "Comments="};
}

TVersionInfoContainer::TVersionInfoContainer() : keys_(DefaultKeys()) {}

void TVersionInfoContainer::SetVersionInfoKeys(const std::string& text) { keys_ = SplitLines(text); }

std::string TVersionInfoContainer::GetVersionInfoKeys() const {
  std::string text;
  for (const auto& line : keys_) text += line + "\r\n";
  return text;
}

std::string TVersionInfoContainer::GetVersionInfoKey(const std::string& key) const {
  const int i = FindKey(keys_, key);
  if (i < 0) return "";
  const std::string& line = keys_[static_cast<size_t>(i)];
  const size_t eq = line.find('=');
  return eq == std::string::npos ? "" : line.substr(eq + 1);
}

void TVersionInfoContainer::SetVersionInfoKey(const std::string& key, const std::string& value) {
  const int i = FindKey(keys_, key);
  if (value.empty()) {
    if (i >= 0) keys_.erase(keys_.begin() + i);
    return;
  }
  // The line keeps its place and the spelling of its name; only a new key uses the caller's
  // spelling.
  if (i >= 0) keys_[static_cast<size_t>(i)] = KeyName(keys_[static_cast<size_t>(i)]) + "=" + value;
  else keys_.push_back(key + "=" + value);
}

void TVersionInfoContainer::RemoveVersionInfoKey(const std::string& key) {
  const int i = FindKey(keys_, key);
  if (i >= 0) keys_.erase(keys_.begin() + i);
}

// Reads the clock at each call, so two calls can give different texts.
std::string TVersionInfoContainer::GetCompileDateText() const { return FormatDateTime("c", Now()); }

std::string TVersionInfoContainer::GetVersionNumberText() const {
  return IntToStr(major_) + "." + IntToStr(minor_) + "." + IntToStr(release_) + "." + IntToStr(build_);
}

std::string TVersionInfoContainer::GetFileVersionString() const {
  return autoUpdateFileVersion_ ? GetVersionNumberText() : GetVersionInfoKey("FileVersion");
}

std::string TVersionInfoContainer::GetProductVersionString() const {
  const std::string own = GetVersionInfoKey("ProductVersion");
  if (linkProductVersion_ || (autoUpdateProductVersion_ && own.empty())) return GetFileVersionString();
  return own;
}

void TVersionInfoContainer::LoadFromPropertySet(const ILWPropertySet& set) {
  auto number = [](const std::string& value, int current) {
    // A text that is not a number leaves the current value in place, whereas a flag with any text
    // other than "True" or "1" becomes false.
    return static_cast<int>(StrToInt64Def(Trim(value), current));
  };
  auto flag = [](const std::string& value) { return SameText(Trim(value), "True") || Trim(value) == "1"; };
  for (const auto& [name, value] : set.GetValues()) {
    if (SameText(name, "MajorVersion")) major_ = number(value, major_);
    else if (SameText(name, "MinorVersion")) minor_ = number(value, minor_);
    else if (SameText(name, "ReleaseVersion")) release_ = number(value, release_);
    else if (SameText(name, "BuildVersion")) build_ = number(value, build_);
    else if (SameText(name, "Locale")) locale_ = number(value, locale_);
    else if (SameText(name, "CodePage")) codePage_ = number(value, codePage_);
    else if (SameText(name, "IsDebug")) debug_ = flag(value);
    else if (SameText(name, "IsPreRelease")) preRelease_ = flag(value);
    else if (SameText(name, "IsSpecial")) special_ = flag(value);
    else if (SameText(name, "IsPrivate")) private_ = flag(value);
    else if (SameText(name, "IsDLL")) dll_ = flag(value);
    else SetVersionInfoKey(name, value);
  }
}

std::string ResourceStringLiteral(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '"') out += "\"\"";
    else if (c == '\\') out += "\\\\";
    else if (c == '\r' || c == '\n') out += ' ';
    else out += c;
  }
  return out;
}

bool GenerateVersionInfoRC(const IVersionInformation& info, TStringVector& lines,
                           const TVersionResourceCallback& callback) {
  std::string fileVersion = info.GetFileVersionString();
  std::string productVersion = info.GetProductVersionString();
  bool skip = false;
  // Runs before the first line is appended, so skipping or throwing leaves lines untouched. Its
  // changes reach the string keys only; FILEVERSION and PRODUCTVERSION come from the numbers.
  if (callback) callback(fileVersion, productVersion, skip);
  if (skip) return false;

  // The binary versions are the numbers; the texts go into the keys.
  const std::string numbers = IntToStr(info.GetMajorVersion()) + "," + IntToStr(info.GetMinorVersion()) + "," +
                              IntToStr(info.GetReleaseVersion()) + "," + IntToStr(info.GetBuildVersion());
  // These are the Windows file-flag bits, combined by or: debug and special together give 0x21.
  unsigned flags = 0;
  if (info.GetIsDebugFlag()) flags |= 0x1;
  if (info.GetIsPreReleaseFlag()) flags |= 0x2;
  if (info.GetIsPrivateFlag()) flags |= 0x8;
  if (info.GetIsSpecialFlag()) flags |= 0x20;

  lines.push_back("1 VERSIONINFO");
  lines.push_back("FILEVERSION " + numbers);
  lines.push_back("PRODUCTVERSION " + numbers);
  lines.push_back("FILEFLAGSMASK 0x3FL");
  lines.push_back("FILEFLAGS 0x" + Hex(flags, 1) + "L");
  lines.push_back("FILEOS 0x40004L");
  lines.push_back(std::string("FILETYPE ") + (info.GetIsDLLFileType() ? "0x2L" : "0x1L"));
  lines.push_back("FILESUBTYPE 0x0L");
  lines.push_back("BEGIN");
  lines.push_back("  BLOCK \"StringFileInfo\"");
  lines.push_back("  BEGIN");
  // The block is named by language and code page in hexadecimal, "0C0904E4" with the default
  // settings.
  lines.push_back("    BLOCK \"" + Hex(static_cast<unsigned>(info.GetLocale()), 4) +
                  Hex(static_cast<unsigned>(info.GetCodePage()), 4) + "\"");
  lines.push_back("    BEGIN");
  bool wroteCompileDate = false;
  for (const auto& line : info.GetVersionInfoKeyLines()) {
    const size_t eq = line.find('=');
    const std::string name = eq == std::string::npos ? line : line.substr(0, eq);
    if (Trim(name).empty()) continue;
    std::string value = eq == std::string::npos ? "" : line.substr(eq + 1);
    // Both version keys take the texts the callback saw, not the stored ones, but are written only
    // if the key list has them.
    if (SameText(name, "FileVersion")) value = fileVersion;
    else if (SameText(name, "ProductVersion")) value = productVersion;
    else if (SameText(name, "CompileDate") && info.GetIncludeCompileDate()) {
      value = info.GetCompileDateText();
      wroteCompileDate = true;
    }
    // The closing \0 is added after the escaping, which would otherwise double its backslash.
    lines.push_back("      VALUE \"" + ResourceStringLiteral(name) + "\", \"" + ResourceStringLiteral(value) + "\\0\"");
  }
  // Adds the date when no listed key took it, so the name is not written a second time.
  if (info.GetIncludeCompileDate() && !wroteCompileDate)
    lines.push_back("      VALUE \"CompileDate\", \"" + ResourceStringLiteral(info.GetCompileDateText()) + "\\0\"");
  lines.push_back("    END");
  lines.push_back("  END");
  lines.push_back("  BLOCK \"VarFileInfo\"");
  lines.push_back("  BEGIN");
  // Must name the same pair as the block above, since readers use it to find the strings. Here the
  // code page is decimal: 0x0C09, 1252.
  lines.push_back("    VALUE \"Translation\", 0x" + Hex(static_cast<unsigned>(info.GetLocale()), 4) + ", " +
                  IntToStr(info.GetCodePage()));
  lines.push_back("  END");
  lines.push_back("END");
  return true;
}

}  // namespace lw
