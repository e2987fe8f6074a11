/*
 * Turns a compile action's settings into a compiler command line, runs the compiler and collects
 * its output, and keeps the table that links compiler names to adapters, settings and pages.
 * Compilers are registered first; CreateAdapter then binds an adapter to one action. The adapter's
 * Execute calls GetCommandLine, moves an overlong class path into an argument file and starts the
 * program found below the JDK's folder. The JDK is looked up by name at each run, and a setting
 * that cannot be expanded raises an error that names it.
 */
#include "PlugIns/JavaPackage/LWJavaCompilerSupport.h"

#include "Host/ToolArguments.h"
#include "PlugIns/JavaPackage/LWJDKOptions.h"
#include "PlugIns/JavaPackage/LWJavaCompiler.h"
#include "Platform/CommandLine.h"
#include "Platform/FileInfo.h"
#include "Platform/Process.h"
#include "Platform/Quoting.h"
#include "Platform/StrUtils.h"
#include "Platform/TempFiles.h"

#include <stdexcept>

namespace lw {

std::string JavaTargetVersionText(TJavaTarget target) {
  // The enum's number doubles as the minor version, so the order of TJavaTarget must not change:
  // jt15 is 5 and gives "1.5". A value cast from outside the range gives an empty text, as
  // jtDefault does.
  if (target <= jtDefault || target > jt18) return "";
  return "1." + std::to_string(static_cast<int>(target));
}

// ------------------------------------------------------ compiler settings

const TClassInfo& TLWJavaCompilerSettings::ClassInfo() {
  static const TClassInfo info("TLWJavaCompilerSettings", "java.compilersettings.default", nullptr, nullptr);
  return info;
}

void TLWJavaCompilerSettings::CopyPropertiesTo(TSerializableObject& copy) const {
  // GetClassInfo is virtual, so the properties of the derived settings class are the ones walked.
  // A property lacking a getter or a setter is skipped.
  for (const TPropInfo* p : GetClassInfo().Properties())
    if (p->get && p->set) p->set(copy, p->get(*this));
}

// ------------------------------------------------------------ the adapter

std::string TLWDefaultCompilerAdapter::Expand(const std::string& text, const std::string& errorPrefix) const {
  try {
    return action_.ExpandExpression(text, true);
  } catch (const std::exception& e) {
    // The prefix tells the user which setting failed, as the expression's own message need not say
    // so.
    throw EFailAction(errorPrefix + e.what());
  }
}

namespace {

// The entries of a ";"-separated class path, empty ones dropped.
std::vector<std::string> ClassPathEntries(const std::string& classPath) {
  std::vector<std::string> entries;
  // Empty entries arise when the JDK or the action has no class path: ".;;" is reduced to ".".
  for (auto& e : SplitString(classPath, ";"))
    if (!e.empty()) entries.push_back(e);
  return entries;
}

}  // namespace

std::string TLWDefaultCompilerAdapter::GetCommandLine(ILWJavaCompilerSettings* /*settings*/,
                                                      std::vector<std::string>& configFile) {
  TCustomJavaCompilerAction& a = action_;
  // The compiler's own settings are taken from the action; the settings parameter is not used
  // here.
  ILWJavaCompilerSettings* own = a.GetCompilerSettings().get();
  ILWJDKOptions* options = JDKOptions();
  IJDKInfoPtr jdk = options ? options->getJDKInfoByName(a.GetJDK()) : nullptr;
  if (!jdk) throw EFailAction("JDK : " + a.GetJDK() + " : not found - check JDK Settings");

  // javac's command line keeps the spacing it has always had in the log:
  // a blank after "-g", two blanks before the sources, and one more where
  // the compiler's own settings add nothing.
  TCommandLine args;
  TCommandLine fileArgs;
  // The order decides which class wins a lookup: the current directory, then the JDK's entries,
  // then the action's, and the destination last.
  std::string cp = Expand(".;" + jdk->getClassPath() + ";" + a.GetClassPath(), "Error expanding ClassPath : ");
  std::string dest = Trim(Expand(a.GetDestDirectory(), "Error Expanding Destination Directory : "));
  if (!dest.empty()) cp += ";" + dest;
  // Measured after expansion, but before empty entries are dropped and backslashes doubled. A path
  // of 255 characters stays on the command line; one of 256 goes to the argument file.
  const bool longPath = cp.size() > 255;

  std::vector<std::string> entries = ClassPathEntries(cp);
  if (longPath) {
    // The argument file is read with backslash escapes: double them, unless
    // the entry was written that way already.
    for (auto& e : entries)
      if (e.find("\\\\") == std::string::npos) e = ReplaceAll(e, "\\", "\\\\");
  }
  // Entries are kept with ";" in the settings; javac here separates them by ":".
  std::string joined = JoinStrings(entries, ":");
  // The argument file's line starts with a blank and quotes the path plainly.
  if (longPath) fileArgs.AddArgument(" -classpath", "\"" + joined + "\"", kArgRaw);
  else args.AddArgument("-classpath", joined, kArgQuoted);

  if (!dest.empty()) args.AddArgument("-d", dest, kArgQuoted);
  AddToolFlags(args, {{a.GetDeprication(), "-deprecation"}});
  // The encoding is only trimmed, not expanded as the paths are.
  if (IsValid(coEncoding) && !Trim(a.GetEncoding()).empty()) {
    args.AddArgument("-encoding", Trim(a.GetEncoding()), kArgRaw);
  }

  TJavaDebugOptions debug = a.GetDebugOptions();
  // All three kinds shorten to plain "-g". A part of them is listed, so source and lines give
  // "-g:source,lines". With no kind set, "-g:none" appears only if the adapter allows coDebugNone;
  // the default options leave it out, and the compiler then applies its own default.
  if ((debug & kAllDebugOptions) == kAllDebugOptions) {
    args.AddFlag("-g ");
  } else if (IsValid(coDebugOptions) && debug != 0) {
    std::vector<std::string> kinds;
    if (debug & DebugOptionBit(doSource)) kinds.push_back("source");
    if (debug & DebugOptionBit(doLines)) kinds.push_back("lines");
    if (debug & DebugOptionBit(doVars)) kinds.push_back("vars");
    args.AddFlag("-g:" + JoinStrings(kinds, ","));
  } else if (IsValid(coDebugNone)) {
    args.AddFlag("-g:none");
  }

  AddToolFlags(args, {{a.GetWarnings(), "-nowarn"}});
  TJavaTarget target = a.GetTarget();
  // Assertions need "-source" because javac 1.4 treats assert as a keyword only with "-source
  // 1.4". The other case is a target older than the adapter's default: with a default of jt15,
  // target jt13 (3 < 5) adds "-source 1.3", while jt16 without assertions gets only "-target 1.6".
  // The base default, jtDefault, is 0 and never triggers this second case.
  if ((a.GetAssertions() && target >= jt14) || (target != jtDefault && target < DefaultSDKVersion())) {
    args.AddArgument("-source", JavaTargetVersionText(target), kArgRaw);
  }
  if (IsValid(coTarget) && target != jtDefault) args.AddArgument("-target", JavaTargetVersionText(target), kArgRaw);

  std::string sp = Trim(Expand(a.GetSourcePath(), "Error Expanding Source Path : "));
  if (!sp.empty()) args.AddArgument("-sourcepath", sp, kArgQuoted);
  AddToolFlags(args, {{a.GetVerbose(), "-verbose"}});
  std::string bcp = Trim(Expand(a.GetBootClassPath(), "Error expanding BootClassPath : "));
  if (!bcp.empty()) args.AddArgument("-bootclasspath", bcp, kArgQuoted);
  std::string ext = Trim(Expand(a.GetExtDirs(), "Error Expanding Extension Dirs : "));
  if (!ext.empty()) args.AddArgument("-extdirs", ext, kArgQuoted);
  std::string jvm = Expand(a.GetJVMOptions(), "Error expanding JVM Options : ");
  if (!Trim(a.GetJVMOptions()).empty()) args.AddFlag("-J" + Trim(jvm));
  // A blank that the next argument carries in front of its text.
  std::string pendingBlank;
  if (own) {
    std::string ownArgs = Trim(own->GetCommandLine());
    // An existing settings object that yields no switches leaves one blank for whichever argument
    // comes next. Without a settings object there is none.
    if (ownArgs.empty()) pendingBlank = " ";
    else args.AddArgument("", ownArgs, kArgRaw);
  }
  std::string extra = Trim(Expand(a.GetAdditionalArgs(), "Error expanding Additional Args : "));
  if (!extra.empty()) {
    args.AddArgument("", pendingBlank + extra, kArgRaw);
    pendingBlank.clear();
  }
  // The sources come last and unquoted, so several files can be given in one setting. For A.java
  // the text has one leading blank, or two if the pending blank was not used up by the additional
  // arguments.
  args.AddArgument("", pendingBlank + " " + Expand(a.GetSourceFiles(), "Error expanding Source Files : "), kArgRaw);
  // Yields something to write only when the class path was too long for the command line.
  for (std::string& line : RenderArgumentLines(fileArgs)) configFile.push_back(std::move(line));
  return Trim(args.GetCommandText());
}

std::string TLWDefaultCompilerAdapter::GetStartingDir() {
  return Expand(action_.GetBaseDirectory(), "Error Expanding BaseDirectory : ");
}

// Errors raised while the command line or the program path is built go to the caller as
// exceptions. Later ones, such as a failed expansion of the base directory or a failed start,
// become lines in output and a false result.
bool TLWDefaultCompilerAdapter::Execute(ILWJavaCompilerSettings* settings, std::vector<std::string>& output,
                                        TEvent* stopEvent) {
  std::vector<std::string> configFile;
  std::string commandLine = GetCommandLine(settings, configFile);

  ILWJDKOptions* options = JDKOptions();
  IJDKInfoPtr jdk = options ? options->getJDKInfoByName(action_.GetJDK()) : nullptr;
  // The GetCommandLine above already throws for an unknown JDK; this check covers an adapter that
  // overrides it without looking the JDK up.
  if (!jdk) {
    output.push_back("Could not get JDK info for : " + action_.GetJDK());
    return false;
  }
  // Paths this system composes use "/"; a JDK folder written with "\" still
  // works, as every path function takes both.
  std::string exe = Expand(jdk->getJDKDir() + "/" + CompilerExe(), "Error expanding JDKDir : ");

  // Declared outside the try so that the guard stays in scope until the compiler, which reads the
  // file, has ended.
  TTempFileGuard argumentFile;
  bool ok = false;
  try {
    if (!Trim(JoinStrings(configFile, "\n")).empty()) {
      argumentFile.Reset(TFileInfo::GetTemporaryFileName("lwt"));
      std::string bytes;
      for (const auto& line : configFile) bytes += line + "\n";
      WriteExistingFile(argumentFile.Path(), bytes);
      // javac reads further arguments from a file named after "@".
      commandLine += " @" + argumentFile.Path();
    }
    output.push_back("Using compiler : " + exe);
    output.push_back("  with command line  : " + commandLine);
    // Relies on RunProcess replacing the contents of output: the lines so far, including those the
    // caller had in it, are saved here and put back in front afterwards.
    std::vector<std::string> kept = output;
    std::string startDir = GetStartingDir();
    uint32_t code = RunProcess(exe, commandLine, startDir, output, stopEvent);
    ok = code == 0;
    output.insert(output.begin(), kept.begin(), kept.end());
  } catch (const std::exception& e) {
    output.push_back("An error occurred while running the compiler");
    output.push_back(e.what());
    ok = false;
  }
  return ok;
}

// ------------------------------------------------------------ the factory

void TLWJavaCompilerFactory::RegisterCompiler(const std::string& name, TLWCompilerAdapterClass adapterClass,
                                              TLWJavaCompilerSettingsClass settingsClass,
                                              const std::string& settingsClassName,
                                              TLWJavaCompilerSettingsPageClass settingsPageClass) {
  // A known compiler is replaced in place and keeps its position and the spelling of its name.
  // Position matters, because the prefix search and GetSettingsPageClass both take the first
  // match.
  for (auto& def : defs_)
    if (SameText(def.name, name)) {
      def.adapterClass = std::move(adapterClass);
      def.settingsClass = std::move(settingsClass);
      def.settingsClassName = settingsClassName;
      def.settingsPageClass = std::move(settingsPageClass);
      return;
    }
  defs_.push_back(
      {name, std::move(adapterClass), std::move(settingsClass), settingsClassName, std::move(settingsPageClass)});
}

void TLWJavaCompilerFactory::GetCompilerNames(std::vector<std::string>& names) const {
  names.clear();
  for (const auto& def : defs_) names.push_back(def.name);
}

// The pointer leads into defs_, so it is good only until the next registration, which may move the
// entries.
const TLWJavaCompilerDef* TLWJavaCompilerFactory::FindExact(const std::string& name) const {
  for (const auto& def : defs_)
    if (SameText(def.name, name)) return &def;
  return nullptr;
}

std::shared_ptr<TLWDefaultCompilerAdapter> TLWJavaCompilerFactory::CreateAdapter(
    const std::string& name, TCustomJavaCompilerAction& action) const {
  const TLWJavaCompilerDef* def = FindExact(name);
  // The first registered prefix wins, not the longest: with "JDK 1" registered before "JDK 1.5",
  // the name "JDK 1.5.0" gets the adapter of "JDK 1". A specific name must therefore be registered
  // before a general one.
  if (!def)
    for (const auto& each : defs_)
      if (name.compare(0, each.name.size(), each.name) == 0) {
        def = &each;
        break;
      }
  if (!def || !def->adapterClass) return nullptr;
  // The adapter keeps a reference to the action, so the action must outlive it.
  return def->adapterClass(action);
}

TLWJavaCompilerSettingsPtr TLWJavaCompilerFactory::CreateSettings(const std::string& name) const {
  // A name that CreateAdapter matches only by prefix therefore gets an adapter but no settings
  // object.
  const TLWJavaCompilerDef* def = FindExact(name);
  if (!def || !def->settingsClass) return nullptr;
  return def->settingsClass();
}

TLWJavaCompilerSettingsPageClass TLWJavaCompilerFactory::GetSettingsPageClass(const std::string& className) const {
  // Entries without a settings class are passed over. The first match ends the search even if it
  // has no page, so callers must test the result before calling it.
  for (const auto& def : defs_)
    if (def.settingsClass && def.settingsClassName == className) return def.settingsPageClass;
  return nullptr;
}

TLWJavaCompilerFactory& LWJavaCompilerFactory() {
  // Created on first use, so code that registers compilers during static initialisation in another
  // source file finds it ready.
  static TLWJavaCompilerFactory factory;
  return factory;
}

}  // namespace lw
