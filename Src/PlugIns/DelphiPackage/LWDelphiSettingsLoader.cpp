/*
 * Reads the compiler, linker, directory and package settings of a Delphi project from its .dof,
 * .bdsproj or .dproj file and pushes them into an IDelphiCompilerOptions. LoadProjectSettings gets
 * the loader for the compiler version from CreateSettingsLoader and calls its LoadSettings, which
 * derives the settings file name from the project name and reads the requested groups, using a
 * default where a value is absent. Groups that were not requested leave their options as they
 * were. Failures come back as false with a text in error, not as exceptions. The loaders here
 * share one numbered warning table, DelphiWarnings, filtered per file format.
 */
#include "PlugIns/DelphiPackage/LWDelphiSettingsLoader.h"

#include "Platform/FileSystem.h"
#include "Platform/IniFile.h"
#include "Platform/PathUtils.h"
#include "Platform/StrUtils.h"
#include "PlugIns/DelphiPackage/LWDelphi2009SettingsLoader.h"
#include "PlugIns/DelphiPackage/LWDelphiXMLUtils.h"

#include <algorithm>
#include <cctype>
#include <exception>

namespace lw {

namespace {

using V = TCompilerVersion;

// A warning's number is its position in this table, counted from 1, and FormatReadsWarning and
// WarningOnByDefault select by those numbers. Inserting, removing or reordering an entry would
// shift their ranges onto other warnings, so a new identifier belongs at the end, with the ranges
// extended to match. The last entry, IMPLICIT_INTEGER_CAST_LOSS, is number 79.
const char* const kWarningIdentifiers[] = {
    "SYMBOL_DEPRECATED",
    "SYMBOL_LIBRARY",
    "SYMBOL_PLATFORM",
    "SYMBOL_EXPERIMENTAL",
    "UNIT_LIBRARY",
    "UNIT_PLATFORM",
    "UNIT_DEPRECATED",
    "UNIT_EXPERIMENTAL",
    "HRESULT_COMPAT",
    "HIDING_MEMBER",
    "HIDDEN_VIRTUAL",
    "GARBAGE",
    "BOUNDS_ERROR",
    "ZERO_NIL_COMPAT",
    "STRING_CONST_TRUNCED",
    "FOR_LOOP_VAR_VARPAR",
    "TYPED_CONST_VARPAR",
    "ASG_TO_TYPED_CONST",
    "CASE_LABEL_RANGE",
    "FOR_VARIABLE",
    "CONSTRUCTING_ABSTRACT",
    "COMPARISON_FALSE",
    "COMPARISON_TRUE",
    "COMPARING_SIGNED_UNSIGNED",
    "COMBINING_SIGNED_UNSIGNED",
    "UNSUPPORTED_CONSTRUCT",
    "FILE_OPEN",
    "FILE_OPEN_UNITSRC",
    "BAD_GLOBAL_SYMBOL",
    "DUPLICATE_CTOR_DTOR",
    "INVALID_DIRECTIVE",
    "PACKAGE_NO_LINK",
    "PACKAGED_THREADVAR",
    "IMPLICIT_IMPORT",
    "HPPEMIT_IGNORED",
    "NO_RETVAL",
    "USE_BEFORE_DEF",
    "FOR_LOOP_VAR_UNDEF",
    "UNIT_NAME_MISMATCH",
    "NO_CFG_FILE_FOUND",
    "MESSAGE_DIRECTIVE",
    "IMPLICIT_VARIANTS",
    "UNICODE_TO_LOCALE",
    "LOCALE_TO_UNICODE",
    "IMAGEBASE_MULTIPLE",
    "SUSPICIOUS_TYPECAST",
    "PRIVATE_PROPACCESSOR",
    "UNSAFE_TYPE",
    "UNSAFE_CODE",
    "UNSAFE_CAST",
    "OPTION_TRUNCATED",
    "WIDECHAR_REDUCED",
    "DUPLICATES_IGNORED",
    "UNIT_INIT_SEQ",
    "LOCAL_PINVOKE",
    "TYPEINFO_IMPLICITLY_ADDED",
    "XML_WHITESPACE_NOT_ALLOWED",
    "XML_UNKNOWN_ENTITY",
    "XML_INVALID_NAME_START",
    "XML_INVALID_NAME",
    "XML_EXPECTED_CHARACTER",
    "XML_CREF_NO_RESOLVE",
    "XML_NO_PARM",
    "XML_NO_MATCHING_PARM",
    "RLINK_WARNING",
    "CVT_ACHAR_TO_WCHAR",
    "CVT_WIDENING_STRING_LOST",
    "CVT_NARROWING_STRING_LOST",
    "CVT_WCHAR_TO_ACHAR",
    "EXPLICIT_STRING_CAST",
    "EXPLICIT_STRING_CAST_LOSS",
    "IMPLICIT_STRING_CAST",
    "IMPLICIT_STRING_CAST_LOSS",
    "UNSAFE_VOID_POINTER",
    "UNKNOWN_CUSTOM_ATTRIBUTE",
    "COMBINING_SIGNED_UNSIGNED64",
    "IMPLICIT_CONVERSION_LOSS",
    "NON_PORTABLE_TYPECAST",
    "IMPLICIT_INTEGER_CAST_LOSS",
};

// Key names that are not the identifier's words run together.
const std::pair<const char*, const char*> kKeyNameExceptions[] = {
    {"HRESULT_COMPAT", "HResultCompat"},
    {"STRING_CONST_TRUNCED", "StringConstTruncated"},
    {"FOR_LOOP_VAR_VARPAR", "ForLoopVarVarPar"},
    {"TYPED_CONST_VARPAR", "TypedConstVarPar"},
    {"FILE_OPEN_UNITSRC", "FileOpenUnitSrc"},
    {"DUPLICATE_CTOR_DTOR", "DuplicateConstructorDestructor"},
    {"PACKAGED_THREADVAR", "PackageThreadVar"},
    {"HPPEMIT_IGNORED", "HPPEMITIgnored"},
    {"NO_RETVAL", "NoRetVal"},
    {"NO_CFG_FILE_FOUND", "NoCFGFileFound"},
    {"PRIVATE_PROPACCESSOR", "PrivatePropAccessor"},
    {"WIDECHAR_REDUCED", "WideCharReduced"},
    {"LOCAL_PINVOKE", "LocalPInvoke"},
};

// Derives the mixed-case key used by .dof and .bdsproj files from a warning identifier. The
// exception table is consulted first, because the general rule would turn HRESULT_COMPAT into
// HresultCompat instead of HResultCompat. Otherwise underscores are dropped and each word keeps
// only its first capital: UNIT_INIT_SEQ becomes UnitInitSeq.
std::string KeyName(const std::string& identifier) {
  for (const auto& [id, name] : kKeyNameExceptions)
    if (identifier == id) return name;
  std::string name;
  bool wordStart = true;
  for (char c : identifier) {
    if (c == '_') {
      wordStart = true;
      continue;
    }
    // The first character of a word is copied unchanged, which relies on identifiers being written
    // in capitals. The cast to unsigned char is needed because std::tolower is undefined for
    // negative char values.
    name += wordStart ? c : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    wordStart = false;
  }
  return name;
}

// Both ends of a range are inclusive, so a single number is written as a pair such as {74, 74}. An
// empty list matches nothing.
bool InRanges(int number, std::initializer_list<std::pair<int, int>> ranges) {
  return std::any_of(ranges.begin(), ranges.end(),
                     [number](const auto& r) { return number >= r.first && number <= r.second; });
}

const char* const kCompilerSection = "Compiler";
const char* const kLinkerSection = "Linker";
const char* const kDirectoriesSection = "Directories";

const char* const kDofUnitAliases = "WinTypes=Windows;WinProcs=Windows;DbiTypes=BDE;DbiProcs=BDE;DbiErrs=BDE;";
const char* const kBdsProjUnitAliases =
    "WinTypes=Borland.Vcl.Windows;WinProcs=Borland.Vcl.Windows;DbiTypes=BDE;DbiProcs=BDE;DbiErrs=BDE;";

std::string MissingSettingsFile(const std::string& fileName) { return "Settings file does not exist : " + fileName; }

}  // namespace

// The list is built on the first call and kept for the life of the program, so callers may hold
// the reference. C++ guarantees that the initialisation of the static runs once even when threads
// race for it.
const std::vector<TDelphiWarning>& DelphiWarnings() {
  static const std::vector<TDelphiWarning> warnings = [] {
    std::vector<TDelphiWarning> list;
    int number = 1;
    // Numbers are handed out in table order, which is what ties each entry to the ranges below.
    for (const char* id : kWarningIdentifiers) list.push_back({number++, id, KeyName(id)});
    return list;
  }();
  return warnings;
}

// Tells which warnings a loader should look up in a given file format. A number outside the ranges
// is skipped entirely, so it produces no line whatever the file contains.
bool FormatReadsWarning(TWarningFormat format, int number) {
  switch (format) {
    // This format leaves out 4 and 8, the two EXPERIMENTAL entries, and stops at UNSAFE_CAST,
    // number 50. The next two formats include 4 and 8 but leave out 48 to 50, the UNSAFE_ entries.
    case TWarningFormat::Dof: return InRanges(number, {{1, 3}, {5, 7}, {9, 50}});
    case TWarningFormat::BdsProj: return InRanges(number, {{1, 47}, {51, 55}});
    case TWarningFormat::DProj2007: return InRanges(number, {{1, 47}, {51, 64}});
    case TWarningFormat::DProj2009: return InRanges(number, {{1, 79}});
  }
  return false;
}

// Formats other than DProj2009 treat every warning as on by default. For DProj2009 the listed
// numbers start off, for example 66 to 71, which run from CVT_ACHAR_TO_WCHAR to
// EXPLICIT_STRING_CAST_LOSS.
bool WarningOnByDefault(TWarningFormat format, int number) {
  if (format != TWarningFormat::DProj2009) return true;
  return !InRanges(number, {{48, 50}, {66, 71}, {74, 74}, {76, 77}, {79, 79}});
}

// Parses plain hexadecimal digits without a prefix, in either case: "00400000" gives 4194304. Any
// unusable text gives 0, which a caller cannot tell apart from a real zero.
uint32_t HexTextToUInt32(const std::string& text) {
  // Eight digits fill 32 bits exactly, so this limit is what keeps the multiplication below from
  // overflowing.
  if (text.empty() || text.size() > 8) return 0;
  uint32_t value = 0;
  for (char c : text) {
    // One bad character discards the whole value, not just the tail. That includes the x of
    // "0x400000", which passes the length check but returns 0 here.
    if (!std::isxdigit(static_cast<unsigned char>(c))) return 0;
    const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10;
    // Shifts the digits read so far up one place and adds the new one: "1F" goes from 1 to 1 * 16
    // + 15 = 31.
    value = value * 16 + static_cast<uint32_t>(digit);
  }
  return value;
}

// Translates the CBuilderOutput text of a Delphi 2007 project into the output kind and its three
// flags. Text that matches no branch leaves all four options untouched.
void ApplyCBuilderOutput(const std::string& value, IDelphiCompilerOptions& options) {
  auto set = [&options](int output, bool namespaces, bool exportAll, bool hpp) {
    options.SetLinkerOutput(output);
    options.SetIncludeNamespaces(namespaces);
    options.SetExportAllSymbols(exportAll);
    options.SetGenerateHPP(hpp);
  };
  // Only "all" is matched in any case; the letter codes are case-sensitive. In a value containing
  // JP, the letters N, E and H each switch on one flag, so "JPHN" gives kind 2 with namespaces and
  // HPP generation but without exporting all symbols. A plain "J" is tested by equality and gives
  // kind 1 with the flags off.
  if (LowerCase(value) == "all") {
    set(3, true, true, true);
  } else if (value.empty()) {
    set(0, false, false, false);
  } else if (value == "J") {
    set(1, false, false, false);
  } else if (value.find("JP") != std::string::npos) {
    set(2, value.find('N') != std::string::npos, value.find('E') != std::string::npos,
        value.find('H') != std::string::npos);
  }
}

// Accepts just the four sizes below. Any other number, such as 16, keeps the alignment already in
// the options instead of falling back to a default.
void ApplyAlignment(int value, IDelphiCompilerOptions& options) {
  switch (value) {
    case 1: options.SetRecordFieldAlign(TFieldAlign::fa1); break;
    case 2: options.SetRecordFieldAlign(TFieldAlign::fa2); break;
    case 4: options.SetRecordFieldAlign(TFieldAlign::fa4); break;
    case 8: options.SetRecordFieldAlign(TFieldAlign::fa8); break;
    default: break;
  }
}

// Splits one three-way number into two flags: 0 turns both off, 1 asks for definitions only, and 2
// asks for full reference information. A number outside 0 to 2 changes neither flag, which the XML
// loaders depend on when they set the first flag beforehand.
void ApplyReferenceInfo(int value, IDelphiCompilerOptions& options) {
  switch (value) {
    case 0:
      options.SetReferenceInfo(false);
      options.SetDefinitionsOnly(false);
      break;
    case 1:
      options.SetReferenceInfo(true);
      options.SetDefinitionsOnly(true);
      break;
    case 2:
      options.SetReferenceInfo(true);
      options.SetDefinitionsOnly(false);
      break;
    default: break;
  }
}

// ------------------------------------------------------------ factories

ILWDelphiSettingsLoaderPtr CreateSettingsLoader(TCompilerVersion version) {
  // Version ranges are compared by ordinal, so they hold only while the enumeration keeps its
  // releases in order. A version inserted between two bounds is picked up by that range without a
  // change here.
  const int ordinal = Ordinal(version);
  if (ordinal >= Ordinal(V::Delphi3) && ordinal <= Ordinal(V::Delphi7))
    return std::make_shared<TLWDelphiSettingsLoaderDOF>(version);
  if (version == V::Delphi2005 || version == V::Delphi2006)
    return std::make_shared<TLWDelphiSettingsLoaderBDSPROJ>(version);
  if (version == V::Delphi2007) return std::make_shared<TLWDelphiSettingsLoaderCGPROJ>(version);
  if (ordinal >= Ordinal(V::Delphi2009) && ordinal <= Ordinal(V::Delphi13))
    return std::make_shared<TLWCodeGearDelphiSettingsLoader>(version);
  // An unsupported version yields a null pointer, not an exception, so callers have to test the
  // result.
  return nullptr;
}

// Unlike CreateSettingsLoader this throws for an unsupported version, so a returned pointer is
// usable without a test. The object is of the same class as the settings loader for Delphi 2009
// and later, seen through another interface, and is a new instance on each call.
std::shared_ptr<ILWDelphiRIDLLocator> CreateRIDLLocator(TCompilerVersion version) {
  if (Ordinal(version) < Ordinal(V::Delphi2009) || Ordinal(version) > Ordinal(V::Delphi13))
    throw EDelphiVersionError("No RIDL Locator registered for Delphi version");
  return std::make_shared<TLWCodeGearDelphiSettingsLoader>(version);
}

// Covers the same version range as CreateRIDLLocator and likewise throws EDelphiVersionError
// outside it.
std::shared_ptr<ILWDelphiProjectResourcesLoader> CreateProjectResourceLoader(TCompilerVersion version) {
  if (Ordinal(version) < Ordinal(V::Delphi2009) || Ordinal(version) > Ordinal(V::Delphi13))
    throw EDelphiVersionError("No Project Resource Locator registered for Delphi version");
  return std::make_shared<TLWCodeGearDelphiSettingsLoader>(version);
}

// Anything that is neither .bdsproj nor .dproj falls through to .dof, including versions for which
// CreateSettingsLoader returns null. A result from here therefore does not prove that a loader
// exists.
std::string SettingsFileExtension(TCompilerVersion version) {
  if (version == V::Delphi2005 || version == V::Delphi2006) return ".bdsproj";
  if (Ordinal(version) >= Ordinal(V::Delphi2007) && Ordinal(version) <= Ordinal(V::Delphi13)) return ".dproj";
  return ".dof";
}

// Settings go straight into options as they are read. If LoadSettings fails partway, the values
// applied before the failure stay in place, so a caller that needs all or nothing must work on a
// copy.
bool LoadProjectSettings(TCompilerVersion version, const std::string& projectFile, TLWUseProjectSettings groups,
                         const std::string& configName, const std::string& platformName,
                         IDelphiCompilerOptions& options, std::string& error) {
  ILWDelphiSettingsLoaderPtr loader = CreateSettingsLoader(version);
  if (!loader) {
    error = "No settings loader registered for Delphi version : " + CompilerVersionToString(version);
    return false;
  }
  return loader->LoadSettings(projectFile, groups, configName, platformName, options, error);
}

// A missing loader returns false here without a message in error, whereas LoadProjectSettings
// fills one in.
bool LoadProjectDPMSettings(TCompilerVersion version, const std::string& projectFile, const std::string& platformName,
                            TStringVector& list, std::string& error) {
  ILWDelphiSettingsLoaderPtr loader = CreateSettingsLoader(version);
  return loader && loader->LoadDPMSettings(projectFile, platformName, list, error);
}

// ------------------------------------------------------------ base

bool TLWDelphiSettingsLoaderBase::LoadDPMSettings(const std::string&, const std::string&, TStringVector&,
                                                  std::string&) {
  // Default for loaders without DPM settings: it reports false and leaves both the list and error
  // untouched.
  return false;
}

// Keeps two outcomes apart: a file that does not exist gives null, while one that exists but
// cannot be loaded throws with the reason. Each caller decides whether null is an error; the
// .bdsproj loader accepts it and the Delphi 2007 loader does not.
XmlDocumentPtr TLWDelphiSettingsLoaderBase::LoadXMLFile(const std::string& fileName) const {
  if (!FileExists(fileName)) return nullptr;
  XmlDocumentPtr doc = NewXMLDocument();
  TXmlFileLayout layout;
  std::string reason;
  if (!LoadXmlSettingsFile(*doc, fileName, layout, reason))
    throw std::runtime_error("Error loading settings file : " + reason);
  return doc;
}

// Records only the warnings that the file turns off. A key that is absent counts as on, so a file
// without warning keys yields an empty list.
void TLWDelphiSettingsLoaderBase::LoadWarnings(const TCustomIniFile& ini, IDelphiCompilerOptions& options) const {
  // Drops the previous list before reading, so that no earlier lines survive if a read below
  // throws.
  options.SetCompilerWarnings({});
  TStringVector lines;
  for (const TDelphiWarning& warning : DelphiWarnings()) {
    if (!FormatReadsWarning(TWarningFormat::Dof, warning.number)) continue;
    // Builds one line per disabled warning: SymbolDeprecated set to false gives
    // "-w-SYMBOL_DEPRECATED=0". The lookup uses the mixed-case key, the output the identifier.
    if (!ini.ReadBool(kCompilerSection, warning.keyName, true))
      lines.push_back(std::string("-w-") + warning.identifier + "=0");
  }
  options.SetCompilerWarnings(lines);
}

// ------------------------------------------------------------ .dof

bool TLWDelphiSettingsLoaderDOF::LoadSettings(const std::string& projectFile, TLWUseProjectSettings groups,
                                              const std::string&, const std::string&, IDelphiCompilerOptions& options,
                                              std::string& error) {
  // The try block spans the whole load, so an exception from any read becomes an error text and a
  // false result. On success error is not cleared, so callers should go by the return value.
  try {
    const TMemIniFile ini(ChangeFileExt(projectFile, ".dof"));
    if (HasProjectSetting(groups, TLWUseProjectSetting::usPackages)) {
      options.SetPackages(LowerCase(ini.ReadString(kDirectoriesSection, "Packages", "")));
      options.SetUsePackages(ini.ReadBool(kDirectoriesSection, "UsePackages", false));
    }
    const bool compiler = HasProjectSetting(groups, TLWUseProjectSetting::usCompiler);
    if (compiler) {
      options.SetRecordFieldAlign(TFieldAlign::fa8);
      // The meaning of key A depends on the version. Up to Delphi 5 it is a yes/no switch, mapped
      // to 8-byte or 1-byte alignment; later versions store the size itself.
      if (Ordinal(compilerVersion_) <= Ordinal(V::Delphi5)) {
        options.SetAlignFields(ini.ReadBool(kCompilerSection, "A", true));
        options.SetRecordFieldAlign(options.GetAlignFields() ? TFieldAlign::fa8 : TFieldAlign::fa1);
      } else {
        const int align = ini.ReadInteger(kCompilerSection, "A", 8);
        // Size 1 means unaligned fields, so it alone clears the flag. Sizes other than 1, 2 and 4
        // are taken as 8, unlike in ApplyAlignment, which ignores unknown sizes.
        options.SetAlignFields(align != 1);
        options.SetRecordFieldAlign(align == 1   ? TFieldAlign::fa1
                                    : align == 2 ? TFieldAlign::fa2
                                    : align == 4 ? TFieldAlign::fa4
                                                 : TFieldAlign::fa8);
      }
      auto flag = [&ini](const char* key, bool def) { return ini.ReadBool(kCompilerSection, key, def); };
      options.SetBoolEval(flag("B", false));
      options.SetAssertions(flag("C", true));
      options.SetDebugInfo(flag("D", true));
      options.SetHugeStrings(flag("H", true));
      options.SetIOChecking(flag("I", true));
      options.SetAssignableConst(flag("J", false));
      options.SetLocalSymbols(flag("L", true));
      options.SetOptimisation(flag("O", true));
      options.SetOpenStrings(flag("P", true));
      options.SetOverflowChecking(flag("Q", false));
      options.SetRangeChecking(flag("R", false));
      options.SetTypedPointers(flag("T", false));
      options.SetSafeDivide(flag("U", false));
      options.SetVarStringChecks(flag("V", true));
      options.SetStackFrames(flag("W", false));
      options.SetExtendedSyntax(flag("X", true));
      ApplyReferenceInfo(ini.ReadInteger(kCompilerSection, "Y", 1), options);
      options.SetShowHints(flag("Showhints", true));
      options.SetShowWarnings(flag("ShowWarnings", true));
    }
    const bool directories = HasProjectSetting(groups, TLWUseProjectSetting::usDirectories);
    // The aliases are stored in the Compiler section but belong to the directories group in this
    // loader. The .bdsproj and Delphi 2007 loaders read them with the compiler group instead.
    if (directories) options.SetUnitAliases(ini.ReadString(kCompilerSection, "UnitAliases", kDofUnitAliases));
    if (HasProjectSetting(groups, TLWUseProjectSetting::usLinker)) {
      options.SetMapfile(ini.ReadInteger(kLinkerSection, "MapFile", 0));
      options.SetConsoleApp(!ini.ReadBool(kLinkerSection, "ConsoleApp", true));
      // The output kind is a set of bits: 8 asks for object files, 4 for
      // namespaces in them, 16 for exported symbols, 32 for headers.
      const int linker = ini.ReadInteger(kLinkerSection, "Linker", 0);
      if ((linker & 0x2C) == 0) {
        options.SetLinkerOutput(3);
        options.SetIncludeNamespaces(false);
        options.SetExportAllSymbols(false);
      } else if ((linker & 8) == 0) {
        options.SetLinkerOutput(0);
        options.SetIncludeNamespaces(false);
        options.SetExportAllSymbols(false);
      } else if ((linker & (4 | 16 | 32)) == 0) {
        options.SetLinkerOutput(1);
        options.SetIncludeNamespaces(false);
        options.SetExportAllSymbols(false);
      } else {
        // The object file bit is set together with at least one modifier. For instance 12, which
        // is 8 + 4, turns on namespaces and leaves symbol export off, while 28 turns on both.
        options.SetLinkerOutput(2);
        options.SetIncludeNamespaces((linker & 4) != 0);
        options.SetExportAllSymbols((linker & 16) != 0);
      }
      options.SetIncludeTD32(ini.ReadBool(kLinkerSection, "DebugInfo", false));
      options.SetIncludeRemoteSymbols(ini.ReadBool(kLinkerSection, "RemoteSymbols", false));
      options.SetMinStackSize(static_cast<uint32_t>(ini.ReadInteger(kLinkerSection, "MinStackSize", 16384)));
      options.SetMaxStackSize(static_cast<uint32_t>(ini.ReadInteger(kLinkerSection, "MaxStackSize", 1048576)));
      options.SetImageBase(static_cast<uint32_t>(ini.ReadInteger(kLinkerSection, "ImageBase", 0x00400000)));
      options.SetExeDescription(ini.ReadString(kLinkerSection, "ExeDescription", ""));
    }
    if (directories) {
      options.SetSearchPath(ini.ReadString(kDirectoriesSection, "SearchPath", ""));
      options.SetConditionals(ini.ReadString(kDirectoriesSection, "Conditionals", ""));
      options.SetOutputDir(ini.ReadString(kDirectoriesSection, "OutputDir", ""));
      options.SetUnitOutputDir(ini.ReadString(kDirectoriesSection, "UnitOutputDir", ""));
      options.SetBPLOutputDir(ini.ReadString(kDirectoriesSection, "PackageDLLOutputDir", ""));
      options.SetDCPOutputDir(ini.ReadString(kDirectoriesSection, "PackageDCPOutputDir", ""));
    }
    if (compiler) LoadWarnings(ini, options);
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

// ------------------------------------------------------------ .bdsproj

namespace {

// A value of a .bdsproj section: the first element of the section path
// whose "Name" is the key, found without building XPath from the key.
class TBdsProjReader {
 public:
  // Keeps a reference, not ownership, so the document must outlive the reader. LoadSettings
  // satisfies this by holding the document pointer outside the try block.
  explicit TBdsProjReader(XmlDocument& doc) : doc_(doc) {}

  // With section "Compiler/Compiler" and key "A" this walks the inner Compiler elements and
  // returns the one whose Name is exactly "A", case included. If a name occurs twice, the first in
  // document order wins.
  XmlNode Find(const std::string& section, const std::string& key) const {
    for (const XmlNode& node : doc_.SelectNodes("/BorlandProject/Delphi.Personality/" + section))
      if (node.NodeType() == NODE_ELEMENT && node.GetAttribute("Name") == key) return node;
    // An empty node stands for "not found". The typed getters below pass it on with their default,
    // and String tests for it itself.
    return XmlNode();
  }
  bool Bool(const std::string& section, const std::string& key, bool def) const {
    return BooleanNodeText(Find(section, key), def);
  }
  int Int(const std::string& section, const std::string& key, int def) const {
    return IntNodeText(Find(section, key), def);
  }
  // The default applies only when the element is absent. An element that is present but empty
  // gives its own empty text, so a project can clear a setting that has a non-empty default.
  std::string String(const std::string& section, const std::string& key, const std::string& def = "") const {
    const XmlNode node = Find(section, key);
    return node ? node.Text() : def;
  }

 private:
  XmlDocument& doc_;
};

}  // namespace

// The configuration and platform names are unnamed parameters because this format is read without
// regard to either.
bool TLWDelphiSettingsLoaderBDSPROJ::LoadSettings(const std::string& projectFile, TLWUseProjectSettings groups,
                                                  const std::string&, const std::string&,
                                                  IDelphiCompilerOptions& options, std::string& error) {
  XmlDocumentPtr doc;
  try {
    doc = LoadXMLFile(ChangeFileExt(projectFile, ".bdsproj"));
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  error.clear();
  // A missing .bdsproj counts as success: the options stay as they were and error is empty. Code
  // that must know whether settings were really read has to check for the file itself.
  if (!doc) return true;
  try {
    const TBdsProjReader file(*doc);
    // Section paths are relative to the personality element that TBdsProjReader puts in front of
    // them. The doubled name is the container followed by its repeated child elements.
    const std::string c = "Compiler/Compiler";
    const bool compiler = HasProjectSetting(groups, TLWUseProjectSetting::usCompiler);
    if (compiler) {
      ApplyAlignment(file.Int(c, "A", 8), options);
      options.SetBoolEval(file.Bool(c, "B", false));
      options.SetAssertions(file.Bool(c, "C", true));
      options.SetDebugInfo(file.Bool(c, "D", true));
      options.SetHugeStrings(file.Bool(c, "H", true));
      options.SetIOChecking(file.Bool(c, "I", true));
      options.SetAssignableConst(file.Bool(c, "J", false));
      options.SetLocalSymbols(file.Bool(c, "L", true));
      options.SetOptimisation(file.Bool(c, "O", true));
      options.SetOpenStrings(file.Bool(c, "P", true));
      options.SetOverflowChecking(file.Bool(c, "Q", false));
      options.SetRangeChecking(file.Bool(c, "R", false));
      options.SetTypedPointers(file.Bool(c, "T", false));
      options.SetSafeDivide(file.Bool(c, "U", false));
      options.SetVarStringChecks(file.Bool(c, "V", true));
      options.SetStackFrames(file.Bool(c, "W", false));
      options.SetExtendedSyntax(file.Bool(c, "X", true));
      // Must come before ApplyReferenceInfo. The number decides for 0 to 2, but outside that range
      // ApplyReferenceInfo does nothing and this boolean reading is what remains.
      options.SetReferenceInfo(file.Bool(c, "Y", true));
      ApplyReferenceInfo(file.Int(c, "Y", 1), options);
      options.SetShowHints(file.Bool(c, "ShowHints", true));
      options.SetShowWarnings(file.Bool(c, "ShowWarnings", true));
      options.SetUnitAliases(file.String(c, "UnitAliases", kBdsProjUnitAliases));
      options.SetNamespacePrefix(file.String(c, "NamespacePrefix"));
      options.SetGenerateDocumentation(file.Bool(c, "GenerateDocumentation", false));
      options.SetDefaultNameSpace(file.String(c, "DefaultNamespace"));
    }
    const std::string l = "Linker/Linker";
    if (HasProjectSetting(groups, TLWUseProjectSetting::usLinker)) {
      options.SetMapfile(file.Int(l, "MapFile", 0));
      const int output = file.Int(l, "OutputObjs", 0);
      auto set = [&options](int kind, bool namespaces, bool exportAll, bool hpp) {
        options.SetLinkerOutput(kind);
        options.SetIncludeNamespaces(namespaces);
        options.SetExportAllSymbols(exportAll);
        options.SetGenerateHPP(hpp);
      };
      // Three exact values are singled out before the bits are examined: 0, 9 for kind 1 and 44
      // for kind 3 with every flag on. Other values become kind 2 with bits 4 and 16 read
      // separately, so 12 means namespaces without exported symbols. Only there does GenerateHpps
      // have a say.
      if (output == 0) {
        set(0, false, false, false);
      } else if (output == 9) {
        set(1, false, false, false);
      } else if (output == 44) {
        set(3, true, true, true);
      } else {
        set(2, (output & 4) != 0, (output & 16) != 0, file.Bool(l, "GenerateHpps", false));
      }
      options.SetIncludeTD32(file.Bool(l, "DebugInfo", false));
      options.SetIncludeRemoteSymbols(file.Bool(l, "RemoteSymbols", false));
      options.SetMinStackSize(static_cast<uint32_t>(file.Int(l, "MinStackSize", 16384)));
      options.SetMaxStackSize(static_cast<uint32_t>(file.Int(l, "MaxStackSize", 1048576)));
      options.SetImageBase(static_cast<uint32_t>(file.Int(l, "ImageBase", 0x00400000)));
      options.SetExeDescription(file.String(l, "ExeDescription"));
      options.SetConsoleApp(file.Int(l, "ConsoleApp", 0) != 1);
    }
    const std::string d = "Directories/Directories";
    if (HasProjectSetting(groups, TLWUseProjectSetting::usDirectories)) {
      options.SetSearchPath(file.String(d, "SearchPath"));
      options.SetConditionals(file.String(d, "Conditionals"));
      options.SetOutputDir(file.String(d, "OutputDir"));
      options.SetUnitOutputDir(file.String(d, "UnitOutputDir"));
      options.SetBPLOutputDir(file.String(d, "PackageDLLOutputDir"));
      options.SetDCPOutputDir(file.String(d, "PackageDCPOutputDir"));
    }
    if (HasProjectSetting(groups, TLWUseProjectSetting::usPackages)) {
      options.SetUsePackages(file.Bool(d, "UsePackages", false));
      options.SetPackages(LowerCase(file.String(d, "Packages")));
    }
    if (compiler) {
      // Same scheme as LoadWarnings, repeated because the values come from XML elements rather
      // than an ini file. The list is emptied first and then replaced by the lines for warnings
      // that are switched off.
      options.SetCompilerWarnings({});
      TStringVector lines;
      for (const TDelphiWarning& warning : DelphiWarnings())
        if (FormatReadsWarning(TWarningFormat::BdsProj, warning.number) && !file.Bool(c, warning.keyName, true))
          lines.push_back(std::string("-w-") + warning.identifier + "=0");
      options.SetCompilerWarnings(lines);
    }
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

// ------------------------------------------------------------ .dproj 2007

namespace {

// Values of a Delphi 2007 project: "DCC_" properties of the property
// group of one configuration, or of any property group.
class TDProj2007Reader {
 public:
  // Builds the exact text a property group's Condition must have. For "Debug" it is "
  // '$(Configuration)|$(Platform)' == 'Debug|AnyCPU' ", including the space at each end. Find
  // compares it as a plain string, so a condition with other spacing or another platform does not
  // match.
  TDProj2007Reader(XmlDocument& doc, const std::string& configName)
      : doc_(doc), condition_(" '$(Configuration)|$(Platform)' == '" + configName + "|AnyCPU' ") {}

  // Walks the direct children of the root and returns the first matching property in document
  // order. If several groups carry the same condition, a property missing from one is still looked
  // for in the next. With global set, conditions are ignored and any property group may supply the
  // value.
  XmlNode Find(const std::string& name, bool global) const {
    const XmlNode root = doc_.DocumentElement();
    if (!root) return XmlNode();
    // Callers pass names without the prefix, so "MapFile" finds DCC_MapFile and a warning
    // identifier finds, for example, DCC_UNIT_PLATFORM.
    const std::string element = "DCC_" + name;
    for (XmlNode group = root.FirstChild(); group; group = group.NextSibling()) {
      if (!IsMSBuildElement(group, "PropertyGroup")) continue;
      if (!global && group.GetAttribute("Condition") != condition_) continue;
      for (XmlNode n = group.FirstChild(); n; n = n.NextSibling())
        if (IsMSBuildElement(n, element)) return n;
    }
    return XmlNode();
  }
  bool Bool(const std::string& name, bool def, bool global = false) const {
    return BooleanNodeText(Find(name, global), def);
  }
  int Int(const std::string& name, int def) const { return IntNodeText(Find(name, false), def); }
  std::string String(const std::string& name, const std::string& def = "", bool global = false) const {
    const XmlNode node = Find(name, global);
    return node ? node.Text() : def;
  }

  // Checks the namespace as well as the local name, so a prefixed element is recognised while one
  // of the same name from another namespace is not. Text and comment nodes fail the first test.
  static bool IsMSBuildElement(const XmlNode& node, const std::string& localName) {
    return node.NodeType() == NODE_ELEMENT && node.LocalName() == localName && node.NamespaceURI() == kMSBuildNamespace;
  }

 private:
  // Refers to a document owned by the caller, which must stay alive while the reader is in use.
  XmlDocument& doc_;
  std::string condition_;
};

// Parses through 64 bits so that values beyond the unsigned 32-bit range are detected rather than
// wrapped. 4294967295 is accepted, while 4294967296, a negative number or non-numeric text gives
// the default.
uint32_t StackSizeValue(const std::string& text, uint32_t def) {
  int64_t value = 0;
  if (!TryStrToInt64(text, value) || value < 0 || value > UINT32_MAX) return def;
  return static_cast<uint32_t>(value);
}

}  // namespace

bool TLWDelphiSettingsLoaderCGPROJ::LoadSettings(const std::string& projectFile, TLWUseProjectSettings groups,
                                                 const std::string& configName, const std::string&,
                                                 IDelphiCompilerOptions& options, std::string& error) {
  const std::string fileName = ChangeFileExt(projectFile, ".dproj");
  XmlDocumentPtr doc;
  try {
    doc = LoadXMLFile(fileName);
    // Done inside this try so that a failure to set up the namespace is reported like a failure to
    // load.
    if (doc) SelectMSBuildNamespace(*doc);
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  // A missing .dproj is an error here, in contrast to the .bdsproj loader, and the message names
  // the file that was looked for.
  if (!doc) {
    error = MissingSettingsFile(fileName);
    return false;
  }
  error.clear();
  try {
    // Only the configuration name selects the property groups; the platform argument is not used,
    // since the reader's condition is fixed to AnyCPU.
    const TDProj2007Reader file(*doc, configName);
    const bool compiler = HasProjectSetting(groups, TLWUseProjectSetting::usCompiler);
    if (compiler) {
      ApplyAlignment(file.Int("Alignment", 8), options);
      options.SetBoolEval(file.Bool("FullBooleanEvaluations", false));
      options.SetAssertions(file.Bool("AssertionsAtRuntime", true));
      options.SetDebugInfo(file.Bool("DebugInformation", true));
      options.SetHugeStrings(file.Bool("LongStrings", true));
      options.SetIOChecking(file.Bool("IOChecking", true));
      options.SetAssignableConst(file.Bool("WriteableConstants", false));
      options.SetLocalSymbols(file.Bool("LocalDebugSymbols", true));
      options.SetOptimisation(file.Bool("Optimize", true));
      options.SetOpenStrings(file.Bool("OpenStringParams", true));
      options.SetOverflowChecking(file.Bool("IntegerOverflowCheck", false));
      options.SetRangeChecking(file.Bool("RangeChecking", false));
      options.SetTypedPointers(file.Bool("TypedAtParameter", false));
      options.SetSafeDivide(file.Bool("PentiumSafeDivide", false));
      options.SetVarStringChecks(file.Bool("StrictVarStrings", true));
      options.SetStackFrames(file.Bool("GenerateStackFrames", false));
      options.SetExtendedSyntax(file.Bool("ExtendedSyntax", true));
      // The order matters as in the .bdsproj loader: this reading survives only when the numeric
      // value is outside 0 to 2.
      options.SetReferenceInfo(file.Bool("SymbolReferenceInfo", true));
      ApplyReferenceInfo(file.Int("SymbolReferenceInfo", 1), options);
      options.SetShowHints(file.Bool("Hints", true));
      options.SetShowWarnings(file.Bool("Warnings", true));
      options.SetUnitAliases(file.String("UnitAlias", kDofUnitAliases));
      options.SetNamespacePrefix(file.String("Namespace"));
      options.SetGenerateDocumentation(file.Bool("OutputXMLDocumentation", false));
      options.SetDefaultNameSpace(file.String("DefaultNamespace"));
    }
    if (HasProjectSetting(groups, TLWUseProjectSetting::usLinker)) {
      options.SetMapfile(file.Int("MapFile", 0));
      ApplyCBuilderOutput(file.String("CBuilderOutput"), options);
      options.SetIncludeTD32(file.Bool("DebugInfoInExe", false));
      options.SetIncludeRemoteSymbols(file.Bool("RemoteDebug", false));
      // Both stack sizes share one value, minimum first: "16384,1048576" gives 16384 and 1048576.
      // Each half falls back to its own default when it does not parse.
      const std::string stack = file.String("StackSize", "16384,1048576");
      const size_t comma = stack.find(',');
      // Without a comma neither size is set, and the options keep what they held before.
      if (comma != std::string::npos) {
        options.SetMinStackSize(StackSizeValue(stack.substr(0, comma), 16384));
        options.SetMaxStackSize(StackSizeValue(stack.substr(comma + 1), 1048576));
      }
      // The image base is hexadecimal text in this format, whereas the two older formats read it
      // as an integer. The default text equals their 0x00400000, and text that does not parse sets
      // 0 rather than that default.
      options.SetImageBase(HexTextToUInt32(file.String("ImageBase", "00400000")));
      options.SetExeDescription(file.String("Description"));
      options.SetConsoleApp(file.Bool("ConsoleTarget", false));
    }
    if (HasProjectSetting(groups, TLWUseProjectSetting::usDirectories)) {
      options.SetSearchPath(file.String("UnitSearchPath"));
      options.SetConditionals(file.String("Define"));
      options.SetOutputDir(file.String("ExeOutput"));
      options.SetUnitOutputDir(file.String("DcuOutput"));
      options.SetBPLOutputDir(file.String("BplOutput"));
      options.SetDCPOutputDir(file.String("DcpOutput"));
    }
    if (HasProjectSetting(groups, TLWUseProjectSetting::usPackages)) {
      // Package settings are looked up in any property group, not just those of the chosen
      // configuration, hence the final true. Of several matches, the first in the document is
      // taken.
      options.SetUsePackages(file.Bool("EnabledPackages", false, true));
      options.SetPackages(LowerCase(file.String("UsePackage", "", true)));
    }
    if (compiler) {
      // Replaces the whole warning list, so lines from an earlier load do not accumulate.
      options.SetCompilerWarnings({});
      TStringVector lines;
      // Looks up the identifier itself, not the mixed-case key name, because in this format the
      // properties are named like DCC_SYMBOL_DEPRECATED. An absent property counts as on and adds
      // no line.
      for (const TDelphiWarning& warning : DelphiWarnings())
        if (FormatReadsWarning(TWarningFormat::DProj2007, warning.number) && !file.Bool(warning.identifier, true))
          lines.push_back(std::string("-w-") + warning.identifier + "=0");
      options.SetCompilerWarnings(lines);
    }
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

}  // namespace lw
