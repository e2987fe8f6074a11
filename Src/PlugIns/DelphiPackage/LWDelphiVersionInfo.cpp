/*
 * Moves version information between project settings files and version info objects, with one
 * filer class per file format: .dof ini files, .bdsproj and .dproj XML up to XE, and .dproj
 * property groups from XE2 on. ReadProjectVersionInfo and WriteProjectVersionInfo are the entry
 * points; they create a filer for the release, which swaps the project file's extension for that
 * of its settings file and then reads or writes. The XML filers share doc_, useAltXPath_ and
 * layout_, so a document has to be loaded before a value is looked up or saved. Writes change an
 * in-memory copy first and touch the disk as their last step. Failures inside a filer's try block
 * come back as false plus an error text.
 */
#include "PlugIns/DelphiPackage/LWDelphiVersionInfo.h"

#include "Platform/FileSystem.h"
#include "Platform/IniFile.h"
#include "Platform/PathUtils.h"
#include "Platform/StrUtils.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace lw {

namespace {

using V = TCompilerVersion;

// Section names in the .dof file; the XML formats build their own element paths in VersionSection
// and KeysSection.
const char* const kVersionInfo = "Version Info";
const char* const kVersionInfoKeys = "Version Info Keys";
// Passed to the settings loader with every XE2 lookup in this code, beside the short name, so
// "MajorVer" is asked for as prefix "VerInfo_" plus name "MajorVer".
const char* const kVerInfo = "VerInfo_";
// Used when an XE2 or later project has no Keys value. SplitVersionKeys turns it into nine lines;
// the semicolon at the end adds no tenth, because empty items are dropped.
const char* const kDefaultXE2Keys =
    "CompanyName=;FileDescription=;FileVersion=1.0.0.0;InternalName=;LegalCopyright=;LegalTrademarks=;"
    "OriginalFilename=;ProductName=;ProductVersion=1.0.0.0;";
const char* const kCrLf = "\r\n";

// Splits at the first '=', so "Comments=a=b" has the name "Comments" and the value "a=b". A line
// without '=' is taken as a name with an empty value.
std::string NameOf(const std::string& line) {
  const size_t eq = line.find('=');
  return eq == std::string::npos ? line : line.substr(0, eq);
}

std::string ValueOf(const std::string& line) {
  const size_t eq = line.find('=');
  return eq == std::string::npos ? "" : line.substr(eq + 1);
}

// Sets the value of the line called name, adding the line when missing.
void SetLine(TStringVector& lines, const std::string& name, const std::string& value) {
  // Only the first line with a matching name is changed; a later duplicate keeps its old value.
  for (std::string& line : lines)
    if (SameText(NameOf(line), name)) {
      line = NameOf(line) + "=" + value;
      return;
    }
  lines.push_back(name + "=" + value);
}

void RemoveLine(TStringVector& lines, const std::string& name) {
  for (auto it = lines.begin(); it != lines.end(); ++it)
    if (SameText(NameOf(*it), name)) {
      // The erase invalidates the iterator, so the loop has to end here. A second line of the same
      // name therefore stays.
      lines.erase(it);
      return;
    }
}

std::string NumbersText(const IVersionInformation& info) {
  return IntToStr(info.GetMajorVersion()) + "." + IntToStr(info.GetMinorVersion()) + "." +
         IntToStr(info.GetReleaseVersion()) + "." + IntToStr(info.GetBuildVersion());
}

std::string ReadMissingMessage(const std::string& fileName) {
  return std::string("Error loading Version numbers from settings file.") + kCrLf +
         "Settings File does not exist : " + fileName;
}

}  // namespace

// ------------------------------------------------------------ key lines

TStringVector VersionInfoKeyLinesToWrite(const IVersionInformation& info, const std::string& versionText,
                                         bool updateVersions) {
  // Works on a copy, so info keeps its own lines whatever is changed for the file.
  TStringVector lines = info.GetVersionInfoKeyLines();
  // Handled before the updateVersions test, so CompileDate is set or dropped even for a format
  // that leaves the version lines alone.
  if (info.GetIncludeCompileDate()) SetLine(lines, "CompileDate", info.GetCompileDateText());
  else RemoveLine(lines, "CompileDate");
  if (!updateVersions) return lines;
  if (info.GetAutoUpdateFileVersionString()) SetLine(lines, "FileVersion", versionText);
  std::string product = info.GetProductVersionString();
  if (info.GetLinkFileAndProductVersion() || product.empty()) product = versionText;
  if (info.GetAutoUpdateProductVersionString()) SetLine(lines, "ProductVersion", product);
  return lines;
}

// Packs the lines into one semicolon-separated text that SplitVersionKeys can take apart again. A
// line holding a semicolon or a quote is quoted as a whole, name included, with inner quotes
// doubled: Comments=a;b becomes "Comments=a;b", and Comments=5" becomes "Comments=5""". Change the
// quoting in both functions together. An empty line does not survive the round trip, since the
// split drops it.
std::string JoinVersionKeys(const TStringVector& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) text += ';';
    const std::string& line = lines[i];
    if (line.find_first_of(";\"") == std::string::npos) text += line;
    else text += "\"" + ReplaceAll(line, "\"", "\"\"") + "\"";
  }
  return text;
}

TStringVector SplitVersionKeys(const std::string& text) {
  TStringVector lines;
  size_t at = 0;
  // The bound includes text.size() so that the position just after a closing semicolon is still
  // visited; it yields an empty item, which is dropped. For "A=1;B=2" (7 characters) at goes 0, 4,
  // 8 and the loop ends. Empty text makes one pass and gives no lines.
  while (at <= text.size()) {
    std::string item;
    // Quotes are special only at the start of an item; a quote further on in an unquoted item is
    // kept as plain text.
    if (at < text.size() && text[at] == '"') {
      ++at;
      while (at < text.size()) {
        if (text[at] == '"') {
          // Two quotes in a row stand for one quote inside the item, while a single one closes it.
          // The length test comes first so that a quote at the very end of the text counts as
          // closing.
          if (at + 1 < text.size() && text[at + 1] == '"') {
            item += '"';
            at += 2;
            continue;
          }
          ++at;
          break;
        }
        // Semicolons are copied like other characters here, which is the purpose of the quoting.
        // If the closing quote is missing, the item runs to the end of the text.
        item += text[at++];
      }
    }
    // find gives npos when no semicolon is left, and min turns that into the text's length. For a
    // quoted item this picks up whatever stands between the closing quote and the next semicolon,
    // normally nothing.
    const size_t end = std::min(text.find(';', at), text.size());
    item += text.substr(at, end - at);
    if (!item.empty()) lines.push_back(item);
    at = end + 1;
  }
  return lines;
}

// ------------------------------------------------------------ factory

ILWDelphiVersionInfoFilerPtr CreateVersionInfoFiler(TCompilerVersion version, const std::string& platformName,
                                                    const std::string& configName, TExpandExpressionProc expand) {
  // Picks the filer by release, relying on the order of the TCompilerVersion ordinals: a release
  // inserted into the enumeration between two bounds falls into that range by itself, and one
  // added after Delphi13 gets no filer until the last bound is raised. A release outside these
  // cases gives a null pointer, which FilerOrError turns into an error text.
  const int ordinal = Ordinal(version);
  if (ordinal >= Ordinal(V::Delphi3) && ordinal <= Ordinal(V::Delphi7))
    return std::make_shared<TLWDOFVersionInfoFiler>(version, platformName, configName, std::move(expand));
  if (version == V::Delphi2005 || version == V::Delphi2006)
    return std::make_shared<TLWBDSProjVersionInfoFiler>(version, platformName, configName, std::move(expand));
  if (ordinal >= Ordinal(V::Delphi2007) && ordinal <= Ordinal(V::DelphiXE))
    return std::make_shared<TLWDProjVersionInfoFiler>(version, platformName, configName, std::move(expand));
  if (ordinal >= Ordinal(V::DelphiXE2) && ordinal <= Ordinal(V::Delphi13))
    return std::make_shared<TLWDProjVersionInfoFilerXE2>(version, platformName, configName, std::move(expand));
  return nullptr;
}

namespace {

// Shared by the read and the write entry points, so that an unsupported release is reported in the
// same words. error is left untouched when a filer is found.
ILWDelphiVersionInfoFilerPtr FilerOrError(TCompilerVersion version, const std::string& platformName,
                                          const std::string& configName, const TExpandExpressionProc& expand,
                                          std::string& error) {
  ILWDelphiVersionInfoFilerPtr filer = CreateVersionInfoFiler(version, platformName, configName, expand);
  if (!filer)
    error = "No version information filer registered for Delphi version : " + CompilerVersionToString(version);
  return filer;
}

}  // namespace

bool ReadProjectVersionInfo(TCompilerVersion version, const std::string& platformName, const std::string& configName,
                            const TExpandExpressionProc& expand, const std::string& projectFile,
                            IWritableVersionInformation& info, bool numbersOnly, std::string& error) {
  auto filer = FilerOrError(version, platformName, configName, expand, error);
  // A null filer stops the expression before the call, and error already holds the reason. An
  // empty expand callback is different: the filer's constructor throws, and that exception passes
  // through to the caller.
  return filer && filer->ReadVersionInfo(projectFile, info, numbersOnly, error);
}

bool WriteProjectVersionInfo(TCompilerVersion version, const std::string& platformName, const std::string& configName,
                             const TExpandExpressionProc& expand, const std::string& projectFile,
                             const IVersionInformation& info, bool numbersOnly, std::string& error) {
  auto filer = FilerOrError(version, platformName, configName, expand, error);
  // A new filer is created for each call, so nothing loaded by an earlier read is reused; the
  // write loads the settings file again.
  return filer && filer->WriteVersionInfo(projectFile, info, numbersOnly, error);
}

TLWBaseVersionInfoFiler::TLWBaseVersionInfoFiler(TCompilerVersion version, std::string platformName,
                                                 std::string configName, TExpandExpressionProc expand)
    : expand_(std::move(expand)),
      compilerVersion_(version),
      platform_(std::move(platformName)),
      configName_(std::move(configName)) {
  // Tests the member and not the parameter, which has already been moved from. Checking here lets
  // the write methods call expand_ without testing it.
  if (!expand_) throw std::invalid_argument("A version information filer needs an expansion callback");
}

// ------------------------------------------------------------ .dof

bool TLWDOFVersionInfoFiler::ReadVersionInfo(const std::string& projectFile, IWritableVersionInformation& info,
                                             bool numbersOnly, std::string& error) {
  // The caller passes the project file; the settings sit beside it under the same base name.
  const std::string fileName = ChangeFileExt(projectFile, ".dof");
  if (!FileExists(fileName)) {
    error = std::string("Error loading version numbers from dof file") + kCrLf +
            "Settings file does not exist : " + fileName;
    return false;
  }
  try {
    const TMemIniFile ini(fileName);
    info.SetMajorVersion(ini.ReadInteger(kVersionInfo, "MajorVer", 1));
    info.SetMinorVersion(ini.ReadInteger(kVersionInfo, "MinorVer", 0));
    info.SetReleaseVersion(ini.ReadInteger(kVersionInfo, "Release", 0));
    info.SetBuildVersion(ini.ReadInteger(kVersionInfo, "Build", 0));
    // With numbersOnly the flags, locale, code page and keys in info keep the values they had
    // before the call.
    if (!numbersOnly) {
      info.SetIncludeVerInfo(ini.ReadBool(kVersionInfo, "IncludeVerInfo", false));
      info.SetAutoIncBuild(ini.ReadBool(kVersionInfo, "AutoIncBuild", false));
      info.SetIsDebugFlag(ini.ReadBool(kVersionInfo, "Debug", false));
      info.SetIsPreReleaseFlag(ini.ReadBool(kVersionInfo, "PreRelease", false));
      info.SetIsSpecialFlag(ini.ReadBool(kVersionInfo, "Special", false));
      info.SetIsPrivateFlag(ini.ReadBool(kVersionInfo, "Private", false));
      info.SetIsDLLFileType(ini.ReadBool(kVersionInfo, "DLL", false));
      info.SetLocale(ini.ReadInteger(kVersionInfo, "Locale", 3081));
      info.SetCodePage(ini.ReadInteger(kVersionInfo, "CodePage", 1252));
      info.SetVersionInfoKeys(JoinStrings(ini.ReadSectionValues(kVersionInfoKeys), kCrLf));
    }
    return true;
  } catch (const std::exception& e) {
    error = std::string("Error loading version numbers from dof file : ") + e.what();
    return false;
  }
}

bool TLWDOFVersionInfoFiler::WriteVersionInfo(const std::string& projectFile, const IVersionInformation& info,
                                              bool numbersOnly, std::string& error) {
  const std::string fileName = ChangeFileExt(projectFile, ".dof");
  try {
    TMemIniFile ini(fileName);
    ini.WriteBool(kVersionInfo, "IncludeVerInfo", info.GetIncludeVerInfo());
    ini.WriteInteger(kVersionInfo, "MajorVer", info.GetMajorVersion());
    ini.WriteInteger(kVersionInfo, "MinorVer", info.GetMinorVersion());
    ini.WriteInteger(kVersionInfo, "Release", info.GetReleaseVersion());
    ini.WriteInteger(kVersionInfo, "Build", info.GetBuildVersion());
    if (info.GetAutoUpdateFileVersionString()) ini.WriteString(kVersionInfoKeys, "FileVersion", NumbersText(info));
    if (!numbersOnly) {
      ini.WriteBool(kVersionInfo, "AutoIncBuild", info.GetAutoIncBuild());
      ini.WriteBool(kVersionInfo, "Debug", info.GetIsDebugFlag());
      ini.WriteBool(kVersionInfo, "PreRelease", info.GetIsPreReleaseFlag());
      ini.WriteBool(kVersionInfo, "Special", info.GetIsSpecialFlag());
      ini.WriteBool(kVersionInfo, "Private", info.GetIsPrivateFlag());
      ini.WriteBool(kVersionInfo, "DLL", info.GetIsDLLFileType());
      // Emptied before the lines are written, so that a key no longer present in info does not
      // linger in the file.
      ini.EraseSection(kVersionInfoKeys);
      TStringVector lines = info.GetVersionInfoKeyLines();
      if (info.GetIncludeCompileDate()) SetLine(lines, "CompileDate", info.GetCompileDateText());
      // A line with a blank name, such as "=text", is skipped because it has no key to be stored
      // under. Only the value goes through expand_; the name is written as it stands.
      for (const std::string& line : lines)
        if (!Trim(NameOf(line)).empty())
          ini.WriteString(kVersionInfoKeys, NameOf(line), ExactIniValue(expand_(ValueOf(line))));
      ini.WriteInteger(kVersionInfo, "Locale", info.GetLocale());
      ini.WriteInteger(kVersionInfo, "CodePage", info.GetCodePage());
    }
    // The changes are held in memory until this call, so an exception raised above leaves the file
    // on disk as it was.
    ini.UpdateFile();
    return true;
  } catch (const std::exception& e) {
    error = std::string("Error saving changes to settings file : ") + e.what();
    return false;
  }
}

// ------------------------------------------------------------ XML formats

std::string TLWXMLVersionInfoFiler::BaseElement() const {
  // Gives the path of the personality element that holds both the version and the key sections. In
  // .bdsproj files it is at the top and has no namespace; in .dproj files it lies inside the
  // project extensions and takes the def: prefix.
  if (compilerVersion_ == V::Delphi2005 || compilerVersion_ == V::Delphi2006)
    return "/BorlandProject/Delphi.Personality";
  // Delphi 2007 projects come in two shapes: the inner BorlandProject element and its content are
  // either in the MSBuild namespace or in none. LoadDocument finds out which and sets
  // useAltXPath_.
  if (compilerVersion_ == V::Delphi2007)
    return useAltXPath_
               ? "/def:Project/def:ProjectExtensions/def:BorlandProject/BorlandProject/Delphi.Personality"
               : "/def:Project/def:ProjectExtensions/def:BorlandProject/def:BorlandProject/def:Delphi.Personality";
  if (Ordinal(compilerVersion_) >= Ordinal(V::Delphi2009) && Ordinal(compilerVersion_) <= Ordinal(V::DelphiXE))
    return "/def:Project/def:ProjectExtensions/def:BorlandProject/def:Delphi.Personality";
  // Reached for XE2 and later among others. The XE2 filer must therefore not use the path-based
  // helpers; it goes through settingsLoader_ instead.
  throw std::runtime_error("Invalid delphi version");
}

std::string TLWXMLVersionInfoFiler::VersionSection() const {
  // The prefix has to match the one BaseElement uses for the content below the personality
  // element, as the two paths are joined into one query. The element name appears twice because
  // the container and its entries share it; the entries differ by their Name attribute.
  const bool prefixed = Ordinal(compilerVersion_) >= Ordinal(V::Delphi2007) && !useAltXPath_;
  // The result is not needed; the call is made for its exception, so that an unsupported release
  // fails here and not in a later query.
  BaseElement();
  return prefixed ? "def:VersionInfo/def:VersionInfo" : "VersionInfo/VersionInfo";
}

std::string TLWXMLVersionInfoFiler::KeysSection() const {
  const bool prefixed = Ordinal(compilerVersion_) >= Ordinal(V::Delphi2007) && !useAltXPath_;
  // Called for the exception alone, as in VersionSection.
  BaseElement();
  return prefixed ? "def:VersionInfoKeys/def:VersionInfoKeys" : "VersionInfoKeys/VersionInfoKeys";
}

// Returns the first entry whose Name attribute equals name exactly, case included, unlike the key
// lines, whose names are compared without regard to case. An empty node means not found and tests
// as false. Needs a loaded document, since doc_ is used unchecked.
XmlNode TLWXMLVersionInfoFiler::FindValue(const std::string& section, const std::string& name) {
  for (const XmlNode& node : doc_->SelectNodes(BaseElement() + "/" + section))
    if (node.NodeType() == NODE_ELEMENT && node.GetAttribute("Name") == name) return node;
  return XmlNode();
}

bool TLWXMLVersionInfoFiler::ReadBoolValue(const std::string& section, const std::string& name, bool def) {
  return BooleanNodeText(FindValue(section, name), def);
}

int TLWXMLVersionInfoFiler::ReadIntValue(const std::string& section, const std::string& name, int def) {
  return IntNodeText(FindValue(section, name), def);
}

std::string TLWXMLVersionInfoFiler::ReadStringValue(const std::string& section, const std::string& name,
                                                    const std::string& def) {
  const XmlNode node = FindValue(section, name);
  // The default stands in for a missing element only; an element that is present but empty gives
  // an empty string.
  return node ? node.Text() : def;
}

void TLWXMLVersionInfoFiler::WriteIntValue(const std::string& section, const std::string& name, int value) {
  WriteStringValue(section, name, IntToStr(value));
}

void TLWXMLVersionInfoFiler::WriteBoolValue(const std::string& section, const std::string& name, bool value) {
  WriteStringValue(section, name, value ? "True" : "False");
}

// The integer and boolean writers end here too. Only an existing element is changed: a setting the
// file does not have is skipped without an error, and no element is created for it.
void TLWXMLVersionInfoFiler::WriteStringValue(const std::string& section, const std::string& name,
                                              const std::string& value) {
  if (XmlNode node = FindValue(section, name)) node.SetText(value);
}

// Replaces doc_ with a new document on each call, so nodes from an earlier load must not be used
// afterwards. layout_ goes to the load and again to SaveDocument, which is why a save has to
// follow a load made by the same filer.
bool TLWXMLVersionInfoFiler::LoadDocument(const std::string& fileName, std::string& error) {
  if (!FileExists(fileName)) {
    error = "File does not exist : " + fileName;
    return false;
  }
  doc_ = NewXMLDocument(true);
  std::string reason;
  if (!LoadXmlSettingsFile(*doc_, fileName, layout_, reason)) {
    error = "Error loading dproj file : " + reason;
    return false;
  }
  return true;
}

TStringVector TLWXMLVersionInfoFiler::ReadKeyLines() {
  TStringVector lines;
  for (const XmlNode& node : doc_->SelectNodes(BaseElement() + "/" + KeysSection()))
    if (node.NodeType() == NODE_ELEMENT) lines.push_back(node.GetAttribute("Name").value_or("") + "=" + node.Text());
  return lines;
}

void TLWXMLVersionInfoFiler::SaveDocument(const std::string& fileName) const {
  WriteDocumentToFile(*doc_, fileName, layout_);
}

bool TLWXMLVersionInfoFiler::ReadSections(const std::string& projectFile, const std::string& extension,
                                          IWritableVersionInformation& info, bool numbersOnly, std::string& error) {
  const std::string fileName = ChangeFileExt(projectFile, extension);
  // Tested here ahead of LoadDocument's own check so that a read reports its own, longer message.
  if (!FileExists(fileName)) {
    error = ReadMissingMessage(fileName);
    return false;
  }
  if (!LoadDocument(fileName, error)) return false;
  try {
    // Must come after the load, because loading a .dproj file decides useAltXPath_ and with it the
    // prefixes in this path. It stands inside the try block since it throws for an unsupported
    // release.
    const std::string v = VersionSection();
    info.SetMajorVersion(ReadIntValue(v, "MajorVer", 1));
    info.SetMinorVersion(ReadIntValue(v, "MinorVer", 0));
    info.SetReleaseVersion(ReadIntValue(v, "Release", 0));
    info.SetBuildVersion(ReadIntValue(v, "Build", 0));
    if (!numbersOnly) {
      info.SetIncludeVerInfo(ReadBoolValue(v, "IncludeVerInfo", false));
      info.SetAutoIncBuild(ReadBoolValue(v, "AutoIncBuild", false));
      info.SetIsDebugFlag(ReadBoolValue(v, "Debug", false));
      info.SetIsPreReleaseFlag(ReadBoolValue(v, "PreRelease", false));
      info.SetIsSpecialFlag(ReadBoolValue(v, "Special", false));
      info.SetIsPrivateFlag(ReadBoolValue(v, "Private", false));
      info.SetIsDLLFileType(ReadBoolValue(v, "DLL", false));
      info.SetLocale(ReadIntValue(v, "Locale", 3081));
      info.SetCodePage(ReadIntValue(v, "CodePage", 1252));
      info.SetVersionInfoKeys(JoinStrings(ReadKeyLines(), kCrLf));
    }
    return true;
  } catch (const std::exception& e) {
    error = std::string("Error loading Version numbers from settings file : ") + e.what();
    return false;
  }
}

bool TLWXMLVersionInfoFiler::WriteSections(const std::string& projectFile, const std::string& extension,
                                           const IVersionInformation& info, bool numbersOnly, bool updateKeyVersions,
                                           std::string& error) {
  const std::string fileName = ChangeFileExt(projectFile, extension);
  if (!LoadDocument(fileName, error)) return false;
  try {
    const std::string v = VersionSection();
    const std::string k = KeysSection();
    // These five values are written even when numbersOnly is set; the remaining flags, the locale
    // and the code page wait for a full write.
    WriteBoolValue(v, "IncludeVerInfo", info.GetIncludeVerInfo());
    WriteIntValue(v, "MajorVer", info.GetMajorVersion());
    WriteIntValue(v, "MinorVer", info.GetMinorVersion());
    WriteIntValue(v, "Release", info.GetReleaseVersion());
    WriteIntValue(v, "Build", info.GetBuildVersion());
    const std::string versionText = NumbersText(info);
    if (info.GetAutoUpdateFileVersionString()) WriteStringValue(k, "FileVersion", versionText);
    if (!numbersOnly) {
      WriteBoolValue(v, "AutoIncBuild", info.GetAutoIncBuild());
      WriteBoolValue(v, "Debug", info.GetIsDebugFlag());
      WriteBoolValue(v, "PreRelease", info.GetIsPreReleaseFlag());
      WriteBoolValue(v, "Special", info.GetIsSpecialFlag());
      WriteBoolValue(v, "Private", info.GetIsPrivateFlag());
      WriteBoolValue(v, "DLL", info.GetIsDLLFileType());
      // updateKeyVersions decides whether the FileVersion and ProductVersion lines are refreshed
      // from the numbers or copied from info as they are. Each value is expanded just before it is
      // stored.
      for (const std::string& line : VersionInfoKeyLinesToWrite(info, versionText, updateKeyVersions))
        WriteStringValue(k, NameOf(line), expand_(ValueOf(line)));
      WriteIntValue(v, "Locale", info.GetLocale());
      WriteIntValue(v, "CodePage", info.GetCodePage());
    }
    // Saving comes last, so an exception during the updates above leaves the file unchanged.
    SaveDocument(fileName);
    return true;
  } catch (const std::exception& e) {
    error = std::string("Error saving changes to settings file : ") + e.what();
    return false;
  }
}

// ------------------------------------------------------------ .bdsproj

bool TLWBDSProjVersionInfoFiler::ReadVersionInfo(const std::string& projectFile, IWritableVersionInformation& info,
                                                 bool numbersOnly, std::string& error) {
  return ReadSections(projectFile, ".bdsproj", info, numbersOnly, error);
}

bool TLWBDSProjVersionInfoFiler::WriteVersionInfo(const std::string& projectFile, const IVersionInformation& info,
                                                  bool numbersOnly, std::string& error) {
  // The false keeps the FileVersion and ProductVersion lines of a full write as info holds them;
  // the .dproj filer passes true.
  return WriteSections(projectFile, ".bdsproj", info, numbersOnly, false, error);
}

// ------------------------------------------------------------ .dproj 2007 to XE

bool TLWDProjVersionInfoFiler::LoadDocument(const std::string& fileName, std::string& error) {
  if (!TLWXMLVersionInfoFiler::LoadDocument(fileName, error)) return false;
  // Has to precede the query below and any later path with the def: prefix, which depends on the
  // namespace chosen here.
  SelectMSBuildNamespace(*doc_);
  // If the inner BorlandProject element is not found with the prefix, the file is taken to be of
  // the shape without a namespace. The test is repeated on each load, so the flag follows the file
  // last loaded.
  if (compilerVersion_ == V::Delphi2007)
    useAltXPath_ =
        doc_->SelectNodes("/def:Project/def:ProjectExtensions/def:BorlandProject/def:BorlandProject").empty();
  return true;
}

bool TLWDProjVersionInfoFiler::ReadVersionInfo(const std::string& projectFile, IWritableVersionInformation& info,
                                               bool numbersOnly, std::string& error) {
  return ReadSections(projectFile, ".dproj", info, numbersOnly, error);
}

bool TLWDProjVersionInfoFiler::WriteVersionInfo(const std::string& projectFile, const IVersionInformation& info,
                                                bool numbersOnly, std::string& error) {
  return WriteSections(projectFile, ".dproj", info, numbersOnly, true, error);
}

// ------------------------------------------------------------ .dproj XE2 on

TLWDProjVersionInfoFilerXE2::TLWDProjVersionInfoFilerXE2(TCompilerVersion version, std::string platformName,
                                                         std::string configName, TExpandExpressionProc expand)
    : TLWDProjVersionInfoFiler(version, std::move(platformName), std::move(configName), std::move(expand)) {
  // Uses the member because the platformName parameter was moved into the base class. The loader
  // has to know the platform before Open and the value lookups use it.
  settingsLoader_.SetCurrentPlatform(platform_);
}

// Common first step of reading and writing: loads the project and builds the key that names the
// property group, made of the configuration's key, an underscore and the platform. If the loader
// gives "Cfg_1" for the configuration and the platform is Win32, the key is "Cfg_1_Win32". key is
// set only on success.
bool TLWDProjVersionInfoFilerXE2::Open(const std::string& projectFile, std::string& key, std::string& error) {
  const std::string fileName = ChangeFileExt(projectFile, ".dproj");
  if (!FileExists(fileName)) {
    error = ReadMissingMessage(fileName);
    return false;
  }
  if (!LoadDocument(fileName, error)) return false;
  // The configurations come from this document, so they have to be loaded before the name can be
  // turned into a key.
  settingsLoader_.LoadConfigs(*doc_);
  key = settingsLoader_.GetConfigKeyFromName(configName_) + "_" + platform_;
  return true;
}

bool TLWDProjVersionInfoFilerXE2::ReadVersionInfo(const std::string& projectFile, IWritableVersionInformation& info,
                                                  bool numbersOnly, std::string& error) {
  std::string key;
  if (!Open(projectFile, key, error)) return false;
  try {
    XmlDocument& doc = *doc_;
    // These two helpers fix the document, prefix and key, so that each line below names just the
    // value and its default; for flags the default is false.
    auto number = [&](const char* name, int def) {
      return settingsLoader_.GetCGIntNodeValue(doc, kVerInfo, key, name, def);
    };
    auto flag = [&](const char* name) {
      return settingsLoader_.GetCGBooleanNodeValue(doc, kVerInfo, key, name, false);
    };
    info.SetMajorVersion(number("MajorVer", 1));
    info.SetMinorVersion(number("MinorVer", 0));
    info.SetReleaseVersion(number("Release", 0));
    info.SetBuildVersion(number("Build", 0));
    if (!numbersOnly) {
      info.SetIncludeVerInfo(flag("IncludeVerInfo"));
      info.SetAutoIncBuild(flag("AutoIncBuild"));
      info.SetIsDebugFlag(flag("Debug"));
      info.SetIsPreReleaseFlag(flag("PreRelease"));
      info.SetIsSpecialFlag(flag("Special"));
      info.SetIsPrivateFlag(flag("Private"));
      info.SetIsDLLFileType(flag("DLL"));
      info.SetLocale(number("Locale", 3081));
      info.SetCodePage(number("CodePage", 1252));
      // From XE2 on the keys are one semicolon-separated text instead of separate elements. It is
      // split into lines and joined with line breaks, the same form the other filers hand to info.
      const std::string keys = settingsLoader_.GetCGStringNodeValue(doc, kVerInfo, key, "Keys", kDefaultXE2Keys);
      info.SetVersionInfoKeys(JoinStrings(SplitVersionKeys(keys), kCrLf));
    }
    return true;
  } catch (const std::exception& e) {
    error = std::string("Error loading Version numbers from settings file : ") + e.what();
    return false;
  }
}

bool TLWDProjVersionInfoFilerXE2::WriteVersionInfo(const std::string& projectFile, const IVersionInformation& info,
                                                   bool numbersOnly, std::string& error) {
  std::string key;
  if (!Open(projectFile, key, error)) return false;
  try {
    XmlDocument& doc = *doc_;
    auto number = [&](const char* name, int value) {
      settingsLoader_.SetCGIntNodeValue(doc, kVerInfo, key, name, value);
    };
    auto flag = [&](const char* name, bool value) {
      settingsLoader_.SetCGBooleanNodeValue(doc, kVerInfo, key, name, value);
    };
    number("MajorVer", info.GetMajorVersion());
    number("MinorVer", info.GetMinorVersion());
    number("Release", info.GetReleaseVersion());
    number("Build", info.GetBuildVersion());
    // A numbers-only write stops at the four numbers here, whereas the older formats also write
    // IncludeVerInfo in that case.
    if (!numbersOnly) {
      flag("IncludeVerInfo", info.GetIncludeVerInfo());
      flag("AutoIncBuild", info.GetAutoIncBuild());
      flag("Debug", info.GetIsDebugFlag());
      flag("PreRelease", info.GetIsPreReleaseFlag());
      flag("Special", info.GetIsSpecialFlag());
      flag("Private", info.GetIsPrivateFlag());
      flag("DLL", info.GetIsDLLFileType());
      number("Locale", info.GetLocale());
      number("CodePage", info.GetCodePage());
      // The version text comes from info's own file version string, not from NumbersText. The
      // result is packed into the single Keys value, with quoting where a line needs it.
      const TStringVector lines = VersionInfoKeyLinesToWrite(info, info.GetFileVersionString(), true);
      settingsLoader_.SetCGNodeStringValue(doc, kVerInfo, key, "Keys", JoinVersionKeys(lines));
    }
    // Builds the same file name that Open loaded, so the document goes back to where it came from.
    SaveDocument(ChangeFileExt(projectFile, ".dproj"));
    return true;
  } catch (const std::exception& e) {
    error = std::string("Error saving changes to settings file : ") + e.what();
    return false;
  }
}

}  // namespace lw
