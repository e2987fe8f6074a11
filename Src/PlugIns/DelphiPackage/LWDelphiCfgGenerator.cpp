/*
 * Translates Delphi compiler options into the lines of a compiler configuration file, one switch
 * to a line, and writes that file. GenerateCFG runs a short-lived TCfgBuilder whose writers append
 * to the caller's list in a fixed order, with release and platform deciding which switches appear
 * and how they are spelled. On the way it may run the action's script, read the project's settings
 * file and create output folders. Failures in the script or in creating a folder are thrown, and
 * lines added before that stay in the list. SaveCFGFile then encodes the finished lines and
 * replaces the file.
 */
#include "PlugIns/DelphiPackage/LWDelphiCfgGenerator.h"

#include "Host/Action.h"
#include "Platform/AtomicFile.h"
#include "Platform/Encoding.h"
#include "Platform/FileSystem.h"
#include "Platform/PathMapping.h"
#include "Platform/PathUtils.h"
#include "Platform/Quoting.h"
#include "Platform/StrUtils.h"
#include "Platform/StringList.h"
#include "Platform/TextFile.h"
#include "Platform/Utf16Text.h"
#include "PlugIns/DelphiPackage/LWBuildDelphiOpt.h"
#include "PlugIns/DelphiPackage/LWDelphiOptions.h"
#include "PlugIns/DelphiPackage/LWDelphiRegistryPaths.h"
#include "PlugIns/DelphiPackage/LWDelphiSettingsLoader.h"
#include "PlugIns/DelphiPackage/LWPlatformSDKSupport.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace lw {

namespace {

// A path group line ends in ";" after at most this many characters, a
// define group line after at most the second; a run-time package line
// holds at most the third.
constexpr size_t kPathGroupLimit = 999;
// All three limits are compared with UTF-16 lengths, not with the byte length of the string, and
// do not count the switch itself.
constexpr size_t kDefineGroupLimit = 250;
constexpr size_t kPackageLineLimit = 1020;

using V = TCompilerVersion;

bool AtLeast(TCompilerVersion version, TCompilerVersion first) { return Ordinal(version) >= Ordinal(first); }
// Both ends belong to the range.
bool Between(TCompilerVersion version, TCompilerVersion first, TCompilerVersion last) {
  return Ordinal(version) >= Ordinal(first) && Ordinal(version) <= Ordinal(last);
}

std::string Sign(bool value) { return value ? "+" : "-"; }

// Path entries and output folders in double quotes; from XE3 on the
// compiler takes the folder between the quotes as it stands, before that
// the command-line rules apply. Both leave a quoted entry as it is.
std::string QuoteEntry(const std::string& entry, TCompilerVersion version) {
  if (!AtLeast(version, V::DelphiXE3)) return DoubleQuoteString(entry, true);
  // The size test keeps a lone quote from passing as a quoted entry, since it is the first and the
  // last character at once.
  if (entry.size() >= 2 && entry.front() == '"' && entry.back() == '"') return entry;
  return "\"" + entry + "\"";
}

// The entries of a ";"-separated list: an empty text between two ";" is
// an entry, a ";" at the end adds none.
TStringVector SplitPathEntries(const std::string& path) {
  // Must come first, as back() may not be called on an empty string.
  if (path.empty()) return {};
  TStringVector entries = SplitString(path, ";");
  // "a;b;" splits into "a", "b" and an empty text, which is dropped here; in "a;;b" the empty one
  // in the middle stays.
  if (path.back() == ';') entries.pop_back();
  return entries;
}

// Existing quotes are stripped before new ones are set, so every entry is quoted by the rule of
// this release. From XE3 on, C:\A;C:\B becomes "C:\A";"C:\B".
std::string QuotePathList(const std::string& path, TCompilerVersion version) {
  TStringVector quoted;
  for (const std::string& entry : SplitPathEntries(path)) quoted.push_back(QuoteEntry(StripQuotes(entry), version));
  return JoinStrings(quoted, ";");
}

// An empty text would become ";", which adds an empty entry to a path, so the callers test for
// empty first.
std::string EnsureTrailingSemicolon(const std::string& text) {
  return !text.empty() && text.back() == ';' ? text : text + ";";
}

std::string RemoveAllText(const std::string& text, const std::string& part) {
  return part.empty() ? text : ReplaceAllText(text, part, "");
}

// Holds the inputs of one run. Most members are references to the caller's objects, so a builder
// must not outlive the call that made it.
class TCfgBuilder {
 public:
  TCfgBuilder(const IDelphiCompilerOptions& options, TLWAction& action, const std::string& projectFile,
              const std::string& settingsFile, TStringVector& cfg, TCompilerVersion version, TPlatform platform,
              const std::string& configName)
      : options_(options),
        action_(action),
        projectFile_(projectFile),
        settingsFile_(settingsFile),
        cfg_(cfg),
        version_(version),
        platform_(platform),
        configName_(configName),
        platformName_(AtLeast(version, V::DelphiXE2) ? PlatformToString(platform) : "") {}

  // The order of the calls is the order of the lines. The library path is complete before the
  // first line is added, so a failed expansion or script there leaves the list as it was.
  void Generate() {
    WritePathLines(QuotePathList(LibraryPathForBuild(), version_));
    WriteAlignment();
    WriteSwitchDirectives();
    WriteMessagesAndLinking();
    WriteOutputFolders();
    WritePackages();
    WriteDefines();
    WritePackageFolders();
    if (AtLeast(version_, V::DelphiXE5))
      GeneratePlatformSDKOptions(action_, projectFile_, settingsFile_, cfg_, version_, platform_, configName_);
    WriteMapAndLinkerOutput();
    WriteWarnings();
    WriteNamespaces();
  }

 private:
  void Add(const std::string& line) { AppendCfgLine(cfg_, line); }

  // The library path with the project's search path in front, the IDE's
  // debug and translated unit folders where asked for, expanded and seen
  // by the "OnGenerateCFG" script.
  std::string LibraryPathForBuild() {
    std::string path;
    // Each later step puts its folders in front, so the finished path reads search path,
    // translated units, debug units, library path.
    if (options_.GetAlwaysUseDelphiLibraryPath()) {
      path = UseRegistryForLibraryPath() ? GetLibraryPathFromRegistry(version_, platform_)
                                         : GetDelphiLibraryPath(version_, platform_);
    } else {
      path = options_.GetLibraryPath();
    }

    if (options_.GetUseDebugDCU()) {
      const std::string debugPath = GetDebugDCUPathFromRegistry(version_, platform_);
      if (!debugPath.empty()) {
        // The release folders the debug folders stand in for leave the path.
        const std::string releasePath = ReplaceAllText(debugPath, "debug", "release") + ";";
        // With the debug folder C:\Lib\debug the text C:\Lib\release; is cut out, so
        // C:\Lib\release;C:\X ends up as C:\Lib\debug;C:\X. The ";" belongs to the removed text so
        // that no empty entry stays behind.
        path = RemoveAllText(path, action_.ExpandExpression(releasePath, true));
        path = EnsureTrailingSemicolon(debugPath) + path;
      }
    }

    // The translated units are wanted only when %LANGDIR% expands to something; an expansion error
    // counts as not wanted.
    if (!ExpandedOrEmpty("%LANGDIR%").empty()) {
      const std::string translated = GetTranslatedLibraryPathFromRegistry(version_, TPlatform::Win32);
      if (!translated.empty()) path = EnsureTrailingSemicolon(translated) + path;
    }

    std::string searchPath;
    if (options_.GetAlwaysUseDOFSearchPath()) {
      // When the project cannot be read the search path stays empty and the build goes on.
      if (auto loaded = LoadFromProject()) searchPath = loaded->GetSearchPath();
    } else {
      searchPath = options_.GetSearchPath();
    }
    // A blank search path is skipped, because a ";" at the very front would count as an empty
    // entry.
    if (!Trim(searchPath).empty()) path = Trim(searchPath) + ";" + path;

    // Expanding after the parts are joined resolves variables from all sources at once and gives
    // the script the final folders.
    try {
      path = action_.ExpandExpression(path, true);
    } catch (const std::exception& e) {
      throw std::runtime_error(std::string("Error expanding variables in Library Path : ") + e.what());
    }

    path = RunGenerateCFGScript(path);
    // The path may come back from the script with line breaks and quotes. A break is removed
    // without a replacement, so entries on separate lines need their own ";". Quotes go because
    // QuotePathList adds them again.
    return ReplaceAll(ReplaceAll(path, "\r\n", ""), "\"", "");
  }

  // A text that does not expand counts as empty.
  std::string ExpandedOrEmpty(const std::string& text) {
    try {
      return action_.ExpandExpression(text, true);
    } catch (const std::exception&) {
      return "";
    }
  }

  std::string RunGenerateCFGScript(const std::string& path) {
    if (!action_.GetScriptByName(kGenerateCFGEvent)) return path;
    TScriptParams& params = action_.ScriptParams(kGenerateCFGEvent);
    // A script without parameters could not hand back a path, so it is not run.
    if (params.All().empty()) return path;
    if (params.Find("Action")) params.SetObject("Action", &action_);
    TScriptParam* libraryPath = params.Find("LibraryPath");
    if (libraryPath) libraryPath->value = path;
    bool result = true;
    // The script's error is in the log already; the build must not go on
    // with a path the script did not get to set.
    if (!action_.ExecuteScript(kGenerateCFGEvent, result))
      throw std::runtime_error(std::string("The ") + kGenerateCFGEvent + " script failed");
    // Looked up again, as the script may have changed the parameters and the earlier pointer need
    // not be valid any more.
    libraryPath = params.Find("LibraryPath");
    if (!libraryPath) return path;
    // A parameter that no longer holds a string is ignored and the path passed in is used.
    if (const auto* changed = std::get_if<std::string>(&libraryPath->value)) return *changed;
    return path;
  }

  // The directories group of the project's settings file in a fresh
  // options object; none when it could not be read.
  std::unique_ptr<TCustomDelphiCompilerOptions> LoadFromProject() {
    auto loaded = std::make_unique<TCustomDelphiCompilerOptions>();
    // The settings groups are bits, so this mask asks for the directories group alone. Both the
    // search path and the conditionals are taken from it.
    const TLWUseProjectSettings directories = 1u << static_cast<int>(TLWUseProjectSetting::usDirectories);
    std::string error;  // a project that cannot be read leaves the value empty
    if (!LoadProjectSettings(version_, settingsFile_, directories, configName_, platformName_, *loaded, error))
      return nullptr;
    // Nothing is cached: a run that wants both the search path and the conditionals from the
    // project reads the file twice.
    return loaded;
  }

  void WritePathLines(const std::string& quotedPath) {
    const TStringVector entries = SplitPathEntries(quotedPath);
    if (entries.empty()) {
      // Without entries the four switches are still written, with nothing behind them.
      for (const char* sw : {"-U", "-O", "-I", "-R"}) Add(sw);
      return;
    }
    // Every group is repeated for all four switches, so a path that needs two groups gives eight
    // lines.
    for (const std::string& group : GroupEntries(entries, kPathGroupLimit)) {
      const std::string closed = Trim(group + ";");
      for (const char* sw : {"-U", "-O", "-I", "-R"}) Add(sw + closed);
    }
  }

  void WriteAlignment() {
    const TFieldAlign align = options_.GetRecordFieldAlign();
    // These releases know alignment only as on or off, so every setting other than fa1 becomes
    // "+".
    if (Between(version_, V::Delphi3, V::Delphi5) || Between(version_, V::BCB3, V::BCB5)) {
      Add(align == TFieldAlign::fa1 ? "-$A-" : "-$A+");
      return;
    }
    // Indexed by the value of the enum, so the table and TFieldAlign must keep the same order.
    static const char* const kForms[] = {"-$A1", "-$A2", "-$A4", "-$A8", "-$A16"};
    Add(kForms[static_cast<int>(align)]);
  }

  void WriteSwitchDirectives() {
    const IDelphiCompilerOptions& o = options_;
    Add("-$B" + Sign(o.GetBoolEval()));
    Add("-$C" + Sign(o.GetAssertions()));
    Add("-$D" + Sign(o.GetDebugInfo()));
    // Directives with a fixed sign, such as this one, do not depend on the options.
    Add("-$E-");
    Add("-$F-");
    Add("-$G+");
    Add("-$H" + Sign(o.GetHugeStrings()));
    Add("-$I" + Sign(o.GetIOChecking()));
    Add("-$J" + Sign(o.GetAssignableConst()));
    Add("-$K-");
    Add("-$L" + Sign(o.GetLocalSymbols()));
    // The option counts from Delphi 2010 to XE2; other releases get the fixed "-$M-". The stack
    // sizes written later use the same letter but are followed by two numbers.
    Add(Between(version_, V::Delphi2010, V::DelphiXE2) ? "-$M" + Sign(o.GetEmitRuntimeTypeInformation()) : "-$M-");
    Add("-$N+");
    Add("-$O" + Sign(o.GetOptimisation()));
    Add("-$P" + Sign(o.GetOpenStrings()));
    Add("-$Q" + Sign(o.GetOverflowChecking()));
    Add("-$R" + Sign(o.GetRangeChecking()));
    Add("-$S-");
    Add("-$T" + Sign(o.GetTypedPointers()));
    Add("-$U" + Sign(o.GetSafeDivide()));
    Add("-$V" + Sign(o.GetVarStringChecks()));
    Add("-$W" + Sign(o.GetStackFrames()));
    Add("-$X" + Sign(o.GetExtendedSyntax()));
    // Three outcomes: off, definitions only, or full reference information. GetDefinitionsOnly has
    // no effect while reference information is off.
    if (!o.GetReferenceInfo()) Add("-$Y-");
    else Add(o.GetDefinitionsOnly() ? "-$YD" : "-$Y");
    if (version_ != V::Delphi3 && version_ != V::BCB3) Add("-$Z1");
  }

  void WriteMessagesAndLinking() {
    const IDelphiCompilerOptions& o = options_;
    Add(o.GetConsoleApp() ? "-cc" : "-cg");
    const bool windows =
        platform_ == TPlatform::Win32 || platform_ == TPlatform::Win64 || platform_ == TPlatform::Win64x;
    if (windows && o.GetIncludeTD32()) {
      Add("-vn");
      // An external debug file is asked for only along with "-vn", and only from XE on.
      if (AtLeast(version_, V::DelphiXE) && o.GetExternalTD32()) Add("-vt");
    }
    if (platform_ != TPlatform::Linux64 && o.GetIncludeRemoteSymbols()) Add("-vr");
    Add("-A" + o.GetUnitAliases());
    Add("-H" + Sign(o.GetShowHints()));
    // Treating warnings as errors takes the place of the plain on or off switch, so
    // GetShowWarnings is not consulted then.
    if (AtLeast(version_, V::Delphi2009) && o.GetWarningsLevel() == TCodeGearTriState::wsError)
      Add(UpperCase(PrefixFromTriState(TCodeGearTriState::wsError)));
    else Add("-W" + Sign(o.GetShowWarnings()));
    Add("-$M" + std::to_string(o.GetMinStackSize()) + "," + std::to_string(o.GetMaxStackSize()));
    WriteImageBase();
    if (Between(version_, V::Delphi2009, V::DelphiXE)) {
      static const char* const kInlining[] = {"on", "off", "auto"};
      // The table is indexed by the inlining setting and has to follow the order of its enum.
      Add(std::string("--inline:") + kInlining[static_cast<int>(o.GetInlining())]);
      if (version_ != V::DelphiXE) Add(std::string("--string-checks:") + (o.GetStringChecks() ? "on" : "off"));
    }
  }

  void WriteImageBase() {
    if (platform_ != TPlatform::Win32) return;
    const uint32_t base = options_.GetImageBase();
    // The same address is written in two notations: 4194304 gives -K4194304 here and -K$00400000
    // in the branch below.
    if (Between(version_, V::Delphi3, V::Delphi5) || version_ == V::BCB5) {
      Add("-K" + std::to_string(base));
    } else if (Between(version_, V::Delphi6, V::Delphi7) || version_ == V::BCB6 || AtLeast(version_, V::Delphi2005)) {
      char hex[16];
      std::snprintf(hex, sizeof hex, "%08X", base);
      Add(std::string("-K$") + hex);
    }
  }

  // The expanded folder made absolute against the project's folder.
  std::string ProjectRelative(const std::string& setting, bool excludeTrailingDelimiter) {
    std::string folder = action_.ExpandExpression(setting, true);
    if (excludeTrailingDelimiter) folder = ExcludeTrailingPathDelimiter(folder);
    // An empty result is returned as it is and not resolved against the project's folder; the
    // callers take it as a sign that there is nothing to create.
    if (folder.empty()) return folder;
    return TPathUtils::ExpandRelativePath(ExtractFilePath(projectFile_), folder);
  }

  // A false result and an exception end in the same error, which names the folder as configured
  // and not its native form.
  static void CreateFolder(const std::string& folder, const char* failureFormat) {
    bool created = false;
    try {
      created = ForceDirectories(NativePath(folder));
    } catch (const std::exception&) {
      created = false;
    }
    if (!created) throw std::runtime_error(ReplaceAll(failureFormat, "%s", folder));
  }

  void WriteOutputFolders() {
    if (!Trim(options_.GetOutputDir()).empty()) {
      // The folder is created before its switch is added, so a failure leaves no line for it. A
      // setting that expands to nothing creates no folder but still gets its switch.
      const std::string folder = ProjectRelative(options_.GetOutputDir(), false);
      if (!folder.empty()) CreateFolder(folder, "Unable to create the output directory [%s].");
      Add("-E" + QuoteEntry(Trim(folder), version_));
    }
    if (!Trim(options_.GetUnitOutputDir()).empty()) {
      const std::string folder = ProjectRelative(options_.GetUnitOutputDir(), false);
      if (!folder.empty()) CreateFolder(folder, "Unable to create the unit output directory [%s].");
      // The switch changed its name twice: -N before Delphi 2007, -N0 from there to XE2, and -NU
      // from XE3 on.
      const char* sw = !AtLeast(version_, V::Delphi2007) ? "-N" : !AtLeast(version_, V::DelphiXE3) ? "-N0" : "-NU";
      Add(sw + QuoteEntry(Trim(folder), version_));
    }
  }

  void WritePackages() {
    if (!options_.GetUsePackages()) return;
    std::string text = options_.GetPackages();
    try {
      text = action_.ExpandExpression(text, true);
    } catch (const std::exception&) {
      // Packages that cannot be expanded are written as they were entered instead of stopping the
      // build.
      text = options_.GetPackages();
    }
    // SplitLongString takes at least one character off the text in each pass, so the loop ends. A
    // part can be empty, for example when the text begins with ";", and then gives no line.
    while (Utf16Length(text) > kPackageLineLimit) {
      const std::string part = Trim(SplitLongString(text, ';', kPackageLineLimit));
      if (!part.empty()) Add("-LU" + part);
    }
    if (!Trim(text).empty()) Add("-LU" + Trim(text));
  }

  void WriteDefines() {
    std::string defines;
    if (options_.GetAlwaysUseConditionalsFromDOF()) {
      // Conditionals from the project are used as they were loaded; only those set in the action
      // are expanded here.
      if (auto loaded = LoadFromProject()) defines = loaded->GetConditionals();
    } else if (!Trim(options_.GetConditionals()).empty()) {
      defines = action_.ExpandExpression(options_.GetConditionals(), true);
    }
    if (Trim(defines).empty()) return;
    TStringList list;
    // Both separators become commas first, so "DEBUG;TRACE" and "DEBUG,TRACE" both end as
    // -D"DEBUG;TRACE".
    list.SetCommaText(ReplaceAll(defines, ";", ","));
    TStringVector entries;
    for (int i = 0; i < list.Count(); ++i)
      if (!list[i].empty()) entries.push_back(list[i]);
    for (const std::string& group : GroupEntries(entries, kDefineGroupLimit)) Add("-D\"" + Trim(group) + "\"");
  }

  void WritePackageFolders() {
    if (!Trim(options_.GetBPLOutputDir()).empty()) {
      // The true drops a trailing path delimiter before the folder is made absolute and put in
      // quotes.
      const std::string folder = ProjectRelative(options_.GetBPLOutputDir(), true);
      if (!folder.empty()) CreateFolder(folder, kOutputFolderFailure);
      Add("-LE\"" + Trim(folder) + "\"");
    }
    std::string dcpFolder;
    if (!Trim(options_.GetDCPOutputDir()).empty()) {
      dcpFolder = ProjectRelative(options_.GetDCPOutputDir(), true);
      Add("-LN\"" + Trim(dcpFolder) + "\"");
      if (!dcpFolder.empty()) CreateFolder(dcpFolder, kOutputFolderFailure);
    }
    if (!AtLeast(version_, V::Delphi2006)) return;
    // Folders left blank inherit: object and BPI files go to the DCP folder, and header files go
    // to the BPI folder, inherited or not. With only C:\P\dcp set, all three switches name it;
    // with nothing set, none is written.
    const std::string objFolder = FolderOr(options_.GetOBJOutputDir(), dcpFolder);
    WriteCppFolder("-NO", objFolder);
    const std::string bpiFolder = FolderOr(options_.GetBPIOutputDir(), dcpFolder);
    WriteCppFolder("-NB", bpiFolder);
    WriteCppFolder("-NH", FolderOr(options_.GetHPPOutputDir(), bpiFolder));
  }

  std::string FolderOr(const std::string& setting, const std::string& fallback) {
    // The fallback has already been expanded and made absolute, so only the setting goes through
    // ProjectRelative.
    return Trim(setting).empty() ? fallback : ProjectRelative(setting, true);
  }

  void WriteCppFolder(const char* sw, const std::string& folder) {
    if (folder.empty()) return;
    // The parentheses build a std::string first; without them two character pointers would be
    // added, which does not compile.
    Add(sw + ("\"" + Trim(folder) + "\""));
    CreateFolder(folder, kOutputFolderFailure);
  }

  void WriteMapAndLinkerOutput() {
    switch (static_cast<TMapFileType>(options_.GetMapfile())) {
      case TMapFileType::mfSegments: Add("-GS"); break;
      case TMapFileType::mfPublics: Add("-GP"); break;
      case TMapFileType::mfDetailed: Add("-GD"); break;
      default: break;
    }
    switch (static_cast<TLinkerOutputType>(options_.GetLinkerOutput())) {
      case TLinkerOutputType::loGenerateCOBJ: Add("-J"); break;
      case TLinkerOutputType::loGenerateCPlusObj: {
        // The letters are appended in the order H, N, E, so all three options together give
        // -JPHNE. They have no effect on the other kinds of output.
        std::string sw = "-JP";
        if (options_.GetGenerateHPP()) sw += "H";
        if (options_.GetIncludeNamespaces()) sw += "N";
        if (options_.GetExportAllSymbols()) sw += "E";
        Add(sw);
        break;
      }
      case TLinkerOutputType::loGenerateAllCBuilder:
        if (AtLeast(version_, V::Delphi2006)) Add("-JL");
        // Added to -JL and not in its place, for Win64x in Delphi 12 and 13 only.
        if (Between(version_, V::Delphi12, V::Delphi13) && platform_ == TPlatform::Win64x) Add("-JF:COFFI");
        break;
      default: break;
    }
  }

  // One line per listed warning: its state's prefix and its identifier
  // (the listed name without its own three-character prefix).
  void WriteWarnings() {
    if (version_ != V::Delphi7 && !AtLeast(version_, V::Delphi2005)) return;
    for (const std::string& line : options_.GetCompilerWarnings()) {
      const size_t equals = line.find('=');
      // A line needs "=" and at least one character between the prefix and it.
      // "ws_SYMBOL_PLATFORM=0" has it at 18, which leaves the 15 characters of SYMBOL_PLATFORM and
      // state 0.
      if (equals == std::string::npos || equals <= 3) continue;
      int64_t state = 1;
      // Text that is no number, or a number outside 0 to 2, falls back to 1, so the cast below
      // gets a value in that range.
      if (!TryStrToInt64(Trim(line.substr(equals + 1)), state) || state < 0 || state > 2) state = 1;
      Add(PrefixFromTriState(static_cast<TCodeGearTriState>(state)) + line.substr(3, equals - 3));
    }
  }

  void WriteNamespaces() {
    if (!AtLeast(version_, V::Delphi2005)) return;
    std::string names =
        options_.GetNamespacePrefix().empty() ? "" : action_.ExpandExpression(options_.GetNamespacePrefix(), false);
    // From XE2 on the list is completed even when no prefix is set, so these releases get an -NS
    // line in every case.
    if (AtLeast(version_, V::DelphiXE2)) names = EnsureNamespaces(names, options_.GetFrameworkType(), platform_);
    if (!names.empty()) Add("-NS" + names);
    std::string defaultNamespace;
    // A default namespace that cannot be expanded only loses its line and does not stop the run.
    if (!options_.GetDefaultNamespace().empty() &&
        action_.TryExpandExpression("Default Namespace", options_.GetDefaultNamespace(), defaultNamespace, false))
      Add("--default-namespace:" + defaultNamespace);
  }

  static constexpr const char* kOutputFolderFailure = "Unable to create the output directory [%s].";

  const IDelphiCompilerOptions& options_;
  // Not const, since running the script changes the action's script parameters.
  TLWAction& action_;
  const std::string& projectFile_;
  const std::string& settingsFile_;
  TStringVector& cfg_;
  const TCompilerVersion version_;
  const TPlatform platform_;
  const std::string& configName_;
  // Empty before XE2; it tells LoadProjectSettings which platform's settings to read.
  const std::string platformName_;
};

}  // namespace

// Line breaks inside an option's value are dropped, as they would split one switch over two lines
// of the file.
void AppendCfgLine(TStringVector& cfg, const std::string& line) {
  std::string clean;
  clean.reserve(line.size());
  for (char c : line)
    if (c != '\r' && c != '\n') clean += c;
  cfg.push_back(std::move(clean));
}

// Appends to cfg without clearing it, so lines the caller put there stay in front.
void GenerateCFG(const IDelphiCompilerOptions& options, TLWAction& action, const std::string& projectFile,
                 const std::string& settingsFile, TStringVector& cfg, TCompilerVersion version, TPlatform platform,
                 const std::string& configName) {
  TCfgBuilder(options, action, projectFile, settingsFile, cfg, version, platform, configName).Generate();
}

std::string CfgFileBytes(const TStringVector& lines) {
  std::string text;
  // Every line is closed with CR LF, the last one included; an empty list gives an empty text.
  for (const std::string& line : lines) text += line + "\r\n";
  return EncodeText(text, TEncoding::Ansi());
}

void SaveCFGFile(const std::string& fileName, const TStringVector& lines) {
  std::string error;
  // The native form is used only to reach the file, while the error names the file as the caller
  // gave it.
  if (!ReplaceFileContents(NativePath(fileName), CfgFileBytes(lines), &error))
    throw EFileError("Cannot write " + fileName + ": " + error);
}

// Names already in the list keep their place and missing ones are added behind them.
// "MyApp;System" for Linux64 without a framework becomes
// MyApp;System;Xml;Data;Datasnap;Web;Soap;Posix.
std::string EnsureNamespaces(const std::string& namespaces, TFrameWorkType framework, TPlatform platform) {
  TStringList list;
  list.SetDelimiter(';');
  list.SetDelimitedText(namespaces);
  auto addMissing = [&list](std::initializer_list<const char*> names) {
    for (const char* name : names)
      if (list.IndexOf(name) < 0) list.Add(name);
  };
  addMissing({"System", "Xml", "Data", "Datasnap", "Web", "Soap"});
  switch (platform) {
    case TPlatform::Win32: addMissing({"Winapi", "System.Win", "Data.Win", "Web.Win", "Soap.Win", "Bde"}); break;
    case TPlatform::Win64: addMissing({"Winapi", "System.Win", "Data.Win", "Web.Win", "Soap.Win"}); break;
    case TPlatform::OSX32:
    case TPlatform::OSX64: addMissing({"System.Mac", "Macapi", "Posix"}); break;
    case TPlatform::Linux64: addMissing({"Posix"}); break;
    default: break;
  }
  if (framework == TFrameWorkType::VCL) addMissing({"Vcl", "Vcl.Imaging", "Vcl.Touch", "Vcl.Samples", "Vcl.Shell"});
  if (framework == TFrameWorkType::FMX) addMissing({"FMX"});
  return list.DelimitedText();
}

// Joins entries with ";" into as few groups as their order allows, none longer than limit unless a
// single entry is. With limit 10, "abcd", "efgh" and "ij" give "abcd;efgh" and "ij", since 9 + 2
// reaches the limit.
TStringVector GroupEntries(const TStringVector& entries, size_t limit) {
  TStringVector groups;
  std::string group;
  size_t groupLength = 0;
  for (const std::string& entry : entries) {
    const size_t length = Utf16Length(entry);
    // The sum leaves out the joining ";". A sum of limit - 1 still fits, and the joined group is
    // then exactly limit long.
    if (!group.empty() && length + groupLength >= limit) {
      groups.push_back(group);
      group.clear();
      groupLength = 0;
    }
    if (group.empty()) {
      group = entry;
      groupLength = length;
    } else {
      group += ";" + entry;
      groupLength += 1 + length;
    }
  }
  if (!group.empty()) groups.push_back(group);
  return groups;
}

// Cuts the first part off text and returns it, so text shrinks with every call. With maxLength 9,
// "rtl;vcl;dbrtl" is searched up to "rtl;vcl;d"; the last ";" is at 7, so "rtl;vcl" is returned
// and "dbrtl" remains.
std::string SplitLongString(std::string& text, char delimiter, size_t maxLength) {
  const std::string reach = Utf16Left(text, maxLength);
  const size_t cut = reach.rfind(delimiter);
  std::string part;
  if (reach.empty()) {
    // Not even one character fits: take one, so the caller's loop ends.
    part = FirstCharacter(text);
    text.erase(0, std::min(part.size(), text.size()));
  } else if (cut != std::string::npos) {
    part = text.substr(0, cut);
    // The delimiter is removed with the part and belongs to neither side.
    text.erase(0, cut + 1);
  } else {
    // With no delimiter in reach the entry is cut in the middle, and its rest starts the next
    // part.
    part = reach;
    text.erase(0, reach.size());
  }
  return part;
}

}  // namespace lw
