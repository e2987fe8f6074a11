// The tools a project load runs before the compiler: resgen for .resx files,
// lc for licence lists, tlbimp and aximp for COM references, and the lookup
// of a COM reference's primary interop assembly.

#include "PlugIns/DotNetFrameWork/LWManagedCompilerAction.h"

#include "Host/DotNetFrameworks.h"
#include "Host/ToolArguments.h"
#include "Platform/CommandLine.h"
#include "Platform/FileSystem.h"
#include "Platform/PathUtils.h"
#include "Platform/Process.h"
#include "Platform/Quoting.h"
#include "Platform/Registry.h"
#include "Platform/StrUtils.h"
#include "Platform/StringList.h"
#include "PlugIns/DotNetFrameWork/LWDotNetUtils.h"
#include "PlugIns/DotNetFrameWork/LWProjectFileValues.h"

namespace lw {

namespace {

// The arguments of the tools. Their values come from the project file and
// the load, not from settings, so nothing is expanded: the rows say the
// switch and the quoting.
// resgen: the .resx file and the .resources file it writes, both quoted.
constexpr TToolArgument kResxSource{"", "Resource file", TArgumentUse::Required, kArgQuoted};
// Both resgen rows have an empty switch, so the two paths are told apart by position alone: the
// source must be added before the output, as CompileResx does.
constexpr TToolArgument kResourcesOutput{"", "Compiled resource file", TArgumentUse::Required, kArgQuoted};
// lc, its switches joined to their values by ":".
constexpr TToolArgument kLicensedAssembly{"/target", "Target assembly", TArgumentUse::Required, kArgPath};
constexpr TToolArgument kLicenseList{"/complist", "Licenses file", TArgumentUse::Required, kArgPath};
// This row is used once for each distinct module that ProcessLicx gathers, so "/i" can occur
// several times on one command line.
constexpr TToolArgument kLicensedModule{"/i", "Module", TArgumentUse::Required, kArgPath};
constexpr TToolArgument kLicenseOutputFolder{"/outdir", "Output folder", TArgumentUse::Required, kArgPath};
// tlbimp and aximp: the type library first, then switches joined by ":".
constexpr TToolArgument kTypeLibrary{"", "Type library", TArgumentUse::Required, kArgPath};
constexpr TToolArgument kInteropAssembly{"/out", "Interop assembly", TArgumentUse::Required, kArgPath};
constexpr TToolArgument kInteropNamespace{"/namespace", "Namespace", TArgumentUse::Required, kArgPath};
// The one Optional row among the tool rows here, as a project need not sign its interop
// assemblies; both interop generators pass load.keyFile through it.
constexpr TToolArgument kInteropKeyFile{"/keyfile", "Key file", TArgumentUse::Optional, kArgPath};

// The path of file below folder with its delimiters as dots: how the
// compiler names a resource of a sub-folder.
std::string DottedRelativeName(const std::string& folder, const std::string& file) {
  // With folder "C:\App\" and file "C:\App\Forms\Main.resx" the result is "Forms.Main.resx". The
  // prefix is compared case-sensitively, and a file outside the folder keeps its whole path,
  // delimiters turned into dots.
  std::string relative = file;
  if (relative.compare(0, folder.size(), folder) == 0) relative = relative.substr(folder.size());
  for (char& c : relative) {
    if (c == '/' || c == '\\') c = '.';
  }
  return relative;
}

// A number of a project attribute, read in the given base; 0 when it is none.
int ProjectNumber(const XmlNode& node, const std::string& name, int base) {
  // Trimming comes first because the whole text must be consumed below: " 12 " gives 12, while
  // "12x" stops after two characters and gives 0. The exceptions std::stol throws for non-numeric
  // or out-of-range text also end as 0, so a caller cannot tell a bad value from a real zero.
  std::string text = Trim(ProjectAttribute(node, name));
  if (text.empty()) return 0;
  try {
    size_t used = 0;
    long value = std::stol(text, &used, base);
    return used == text.size() ? static_cast<int>(value) : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

// The registered type library of a COM reference. A path that names a
// resource index after the file ("...\x.tlb\2") is checked without it.
std::string ResolveTypeLibrary(const XmlNode& reference, int major, int minor, bool& exists) {
  // The lookup goes by the Guid, version and locale of the reference, not by its name. The caller
  // passes the version already parsed, because the interop generators read it in different number
  // bases.
  std::string path =
      FindTypLib(ProjectAttribute(reference, "Guid"), major, minor, ProjectNumber(reference, "Lcid", 10));
  std::string file = path;
  // For "C:\x.tlb\2" the second-last character is the delimiter, so "C:\x.tlb" is what gets
  // checked on disk. The returned path keeps the "\2", since the import tool needs it to pick the
  // right library in the file.
  if (file.size() >= 2 && (file[file.size() - 2] == '\\' || file[file.size() - 2] == '/')) {
    file = file.substr(0, file.size() - 2);
  }
  // An empty path means the lookup found nothing and counts as not existing without asking the
  // file system. Callers must test exists rather than the returned text, which can name a file
  // that is gone.
  exists = !path.empty() && FileExists(NativePath(file));
  return path;
}

}  // namespace

// Finds the 32-bit resgen of the framework that GetSDKVersion names. Each failure is logged here
// and returned as "", so a caller needs only to test for the empty string.
std::string TLWManagedCompilerAction::GetResgenPath() {
  const std::string version = GetSDKVersion();
  TDotNetFrameworkPtr framework = DotNetFrameWorkInfoService().GetFramework(version);
  if (!framework) {
    SendMessage(".NET Framework Version " + version + " - not detected on this machine", stError);
    return "";
  }
  std::string path;
  // The order matters: GetToolPath is asked only when an SDK folder is known, and path is tested
  // on disk only after GetToolPath has filled it in.
  if (framework->SDKPath().empty() ||
      !framework->GetToolPath("resgen.exe", TLWDotNetToolType::SDK, path, TLWDotNetArchitectureVer::dnArch32) ||
      !FileExists(path)) {
    SendMessage("SDK for .NET Framework " + framework->VersionName() + " - not detected on this machine", stError);
    return "";
  }
  return path;
}

// Sorts one embedded file of the project by kind: .resx and .licx files are run through a tool
// first, anything else goes straight onto a list for the compiler. False means the item failed and
// the reason has been logged.
bool TLWManagedCompilerAction::ProcessVSEmbeddedResource(TProjectLoadState& load, const XmlNode& node) {
  // The process object is shared by all items of the load, and ProcessLicx moves its starting
  // folder to the output folder, so the folder is set anew for each item.
  load.process->SetStartingDir(load.projectDir);
  // A linked file lies outside its place in the project tree, so Link, when present, says where to
  // read it and RelPath is only the fallback.
  std::string relPath = ProjectAttribute(node, "Link");
  if (relPath.empty()) relPath = ProjectAttribute(node, "RelPath");
  const std::string file = ProjectRelativePath(load.projectDir, relPath);
  if (!FileExists(file)) {
    SendMessage("Error - File : " + file + " - does not exist!", stError);
    return false;
  }

  // Called only on the .resx roads, so that a missing resource compiler does not stop licence
  // lists or files needing no compilation. For the Compact Framework the load's resgen is dropped
  // altogether, and a CFResGen setting that does not expand fails the item instead of falling back
  // to it.
  auto chooseCompiler = [&]() {
    std::string compiler = load.resgenPath;
    if (IsCompactFramework()) {
      compiler.clear();
      std::string expanded;
      if (TryExpandExpression("CFResGen", CFResGen, expanded, false)) compiler = Trim(expanded);
    }
    if (compiler.empty()) {
      SendMessage("Compact Framework resource compiler not specified!", stError);
      return false;
    }
    load.process->SetExecutable(compiler);
    return true;
  };

  // Tested before the extension: a resource that belongs to a source file takes its name from the
  // class in that source, not from its own path.
  std::string dependentUpon = ProjectAttribute(node, "DependentUpon");
  if (!dependentUpon.empty()) return chooseCompiler() && ProcessFormResx(load, file, dependentUpon);

  std::string ext = LowerCase(ExtractFileExt(file));
  if (ext == ".resx") return chooseCompiler() && ProcessResx(load, file);
  if (ext == ".licx") return ProcessLicx(load, file, GetSDKPath());
  if (ext == ".res") AppendListEntry(Win32Resources, file, ",");
  else if (ext == ".resources") AppendListEntry(ExtraResources, file, ",");
  else AppendListEntry(Resources, file, ",");
  return true;
}

// Runs the compiler already set on load.process, so chooseCompiler must have succeeded before. The
// exit code is the sole test of success; the callers add their own message naming the file and
// then leave the resource lists untouched.
bool TLWManagedCompilerAction::CompileResx(TProjectLoadState& load, const std::string& resxFile,
                                           const std::string& outputFile) {
  TCommandLine arguments;
  AddExpandedToolArgument(arguments, kResxSource, resxFile);
  AddExpandedToolArgument(arguments, kResourcesOutput, outputFile);
  load.process->SetArguments(arguments.GetArguments());
  uint32_t code = load.process->Execute();
  if (code != 0) {
    SendMessage("ResGen returned : " + IntToStr(code), stError);
    return false;
  }
  return true;
}

bool TLWManagedCompilerAction::ProcessResx(TProjectLoadState& load, const std::string& resxFile) {
  // With root namespace "App", "Forms\Main.resx" becomes "App.Forms.Main.resx" and then
  // "App.Forms.Main.resources". The compiler uses the file name as the resource's name by default,
  // so a change here changes what the program must ask for at run time.
  std::string name = DottedRelativeName(load.projectDir, resxFile);
  if (!RootNameSpace.empty()) name = RootNameSpace + "." + name;
  name = ChangeFileExt(name, ".resources");
  // The name is joined on directly, so intermediateDir must already end in a delimiter.
  const std::string output = load.intermediateDir + name;
  if (!CompileResx(load, resxFile, output)) {
    SendMessage("Error compiling resource : " + resxFile, stError);
    return false;
  }
  AppendListEntry(Resources, DoubleQuoteString(output, true), ",");
  return true;
}

bool TLWManagedCompilerAction::ProcessFormResx(TProjectLoadState& load, const std::string& resxFile,
                                               const std::string& dependentUpon) {
  // DependentUpon is relative to the folder of the .resx file, not to the project folder:
  // "Forms\Main.resx" depending on "Main.cs" means "Forms\Main.cs".
  const std::string source = ProjectRelativePath(ExtractFilePath(resxFile), dependentUpon);
  // The outcome is judged by whether the folder exists afterwards, so one that was there before
  // the call is as good as a new one.
  ForceDirectories(load.intermediateDir);
  if (!DirectoryExists(load.intermediateDir)) {
    SendMessage("Unable to create output directory : " + load.intermediateDir, stError);
    return false;
  }
  if (!FileExists(source)) {
    SendMessage("File : " + source + " - does not exist", stError);
    SendMessage("Unable to determine namespace for resource file", stError);
    return false;
  }
  std::string name;
  // A form looks its resources up by its full class name, so the name read from the source is
  // preferred. When detection fails, "Main.cs" under root namespace "App" gives "App.Main", which
  // holds only if the class is named like its file; hence a warning and not an error.
  if (!DetectNameSpace(source, name)) {
    SendMessage("Warning - unable to determine resource Namespace from file : " + dependentUpon, stWarning);
    SendMessage("          using RootNamespace + FileName", stWarning);
    std::string baseName = ChangeFileExt(ExtractFileName(source), "");
    if (!RootNameSpace.empty()) name = RootNameSpace + "." + baseName;
    // Without a detected class and a root namespace, the form's file name
    // keeps the resources of two forms apart.
    else if (name.empty()) name = baseName;
  }
  const std::string output = load.intermediateDir + name + ".resources";
  if (!CompileResx(load, resxFile, output)) {
    SendMessage("Error compiling resource : " + resxFile, stError);
    return false;
  }
  AppendListEntry(Resources, DoubleQuoteString(output, true), ",");
  return true;
}

bool TLWManagedCompilerAction::ProcessLicx(TProjectLoadState& load, const std::string& licxFile,
                                           const std::string& sdkDir) {
  const std::string licx = ProjectRelativePath(load.projectDir, licxFile);
  const std::string compiler = IncludeTrailingPathDelimiter(sdkDir) + "lc.exe";
  // The empty folder is tested by itself, because "lc.exe" joined to nothing could match a file
  // that is not part of an SDK.
  if (sdkDir.empty() || !FileExists(compiler)) {
    SendMessage("Error compiling licenses file : License Compiler not found at : " + compiler, stError);
    return false;
  }
  const std::string outputDir = IncludeTrailingPathDelimiter(load.outputDir);
  load.process->SetStartingDir(outputDir);

  TCommandLine arguments;
  arguments.SetSeparator(":");
  AddExpandedToolArgument(arguments, kLicensedAssembly, load.assemblyFileName);
  AddExpandedToolArgument(arguments, kLicenseList, licx);
  SendMessage("Processing Licenses file : " + licx, stInfo);

  TStringList lines;
  // A list that cannot be read ends here, before the tool has been copied, so there is nothing to
  // clean up on this road.
  try {
    lines.LoadFromFile(licx);
  } catch (const std::exception& e) {
    SendMessage("Error compiling licenses file : " + std::string(e.what()), stError);
    return false;
  }
  TStringVector modules;
  for (int i = 0; i < lines.Count(); ++i) {
    const std::string& line = lines[i];
    if (Trim(line).empty()) continue;
    SendMessage("Processing License string : " + line, stInfo);
    // A line "Ctl.Grid, Ctl, Version=1.0" gives class "Ctl.Grid" and assembly "Ctl"; the fields
    // after the second are ignored. The class leads to the check for "Ctl.Grid.lic", the assembly
    // to the module "Ctl.dll".
    TStringVector fields = SplitString(line, ",");
    std::string className = Trim(fields[0]);
    std::string assembly = fields.size() > 1 ? Trim(fields[1]) : "";
    std::string licFile = outputDir + className + ".lic";
    if (!FileExists(licFile)) {
      SendMessage("Warning : Unable to locate Lic file : " + licFile, stWarning);
      SendMessage(
          "Lic files need to be copied to the Bin\\<ConfigName> folder otherwise the license compiler will "
          "not find them!",
          stWarning);
      SendMessage("If the control does not use .lic files then ignore this warning.", stWarning);
    }
    // A line that names no assembly still had its .lic file checked but adds no module.
    if (assembly.empty()) continue;
    std::string module = assembly + ".dll";
    // Several controls often share one assembly, so each module is kept once, in order of first
    // appearance. The comparison is exact, letter case included.
    bool known = false;
    for (const std::string& m : modules) known = known || m == module;
    if (!known) modules.push_back(module);
  }
  for (const std::string& module : modules) {
    SendMessage("Adding Module : " + module, stInfo);
    AddExpandedToolArgument(arguments, kLicensedModule, module);
  }
  // The trailing delimiter is taken off because a backslash right before a closing quote is read
  // as an escaped quote by the usual Windows argument parsing, which would run this value into the
  // next one.
  AddExpandedToolArgument(arguments, kLicenseOutputFolder, ExcludeTrailingPathDelimiter(load.intermediateDir));

  // The licence compiler runs as a copy in the output folder, where it
  // finds the controls' assemblies; the copy goes again on every road.
  const std::string copy = outputDir + "lc.exe";
  // An lc.exe already in the output folder is overwritten, and the remover then deletes it as
  // well.
  if (!CopyFile(compiler, copy, false)) {
    SendMessage("Warning - unable to copy " + compiler + " to " + copy, stWarning);
    SendMessage("Error compiling licenses file : " + licx, stError);
    return false;
  }
  // Created only after the copy has succeeded, so a failed copy deletes nothing. The destructor
  // runs on return, when Execute has finished with the file.
  struct CopyRemover {
    std::string path;
    ~CopyRemover() { DeleteFile(path); }
  } remover{copy};

  load.process->SetExecutable(copy);
  load.process->SetArguments(arguments.GetArguments());
  uint32_t code = load.process->Execute();
  if (code != 0) {
    SendMessage("Error compiling licenses file : " + licx, stError);
    return false;
  }
  // lc names its result after the target, so "App.exe" yields "App.exe.licenses" in the folder
  // given as /outdir. The name here must stay in step with the values passed for /target and
  // /outdir.
  AppendListEntry(LicenseFiles, DoubleQuoteString(load.intermediateDir + load.assemblyFileName + ".licenses", true),
                  ",");
  return true;
}

// Turns a COM reference into "Interop.<Name>.dll" in the output folder and adds that to References
// for the compiler. References changes only after tlbimp exits with 0.
bool TLWManagedCompilerAction::GenerateInterop(TProjectLoadState& load, const XmlNode& reference) {
  const std::string name = ProjectAttribute(reference, "Name");
  SendMessage("Resolving Type Library for : " + name, stInfo);
  bool exists = false;
  std::string typeLib = ResolveTypeLibrary(reference, ProjectNumber(reference, "VersionMajor", 10),
                                           ProjectNumber(reference, "VersionMinor", 10), exists);
  if (!exists) {
    SendMessage("Unable to locate Type Library for : " + name, stError);
    return false;
  }
  SendMessage("Generating Interop for TypeLib : " + typeLib, stInfo);
  const std::string output = IncludeTrailingPathDelimiter(load.outputDir) + "Interop." + name + ".dll";

  TCommandLine arguments;
  AddExpandedToolArgument(arguments, kTypeLibrary, typeLib);
  arguments.SetSeparator(":");
  AddExpandedToolArgument(arguments, kInteropAssembly, output);
  arguments.AddFlag("/nologo");
  arguments.AddFlag("/silent");
  AddExpandedToolArgument(arguments, kInteropNamespace, name);
  AddExpandedToolArgument(arguments, kInteropKeyFile, load.keyFile);

  // A process of its own leaves the executable, folder and arguments of load.process alone. The
  // callback is set before Execute so that this action is there to receive the tool's output,
  // error text merged in.
  std::unique_ptr<IProcess> process = NewActionProcess();
  process->SetCallback(this);
  process->SetMergeStdErr(true);
  process->SetExecutable(ExcludeTrailingPathDelimiter(GetSDKPath()) + "/tlbimp.exe");
  process->SetArguments(arguments.GetArguments());
  if (process->Execute() != 0) {
    SendMessage("Interop Assembly Generation Failed!", stError);
    return false;
  }
  SendMessage("Interop Assembly Generated : " + output, stInfo);
  AppendListEntry(References, output, ",");
  SendMessage("Adding Reference : " + output, stInfo);
  return true;
}

bool TLWManagedCompilerAction::GenerateAxInterop(TProjectLoadState& load, const XmlNode& reference) {
  const std::string fullName = ProjectAttribute(reference, "Name");
  // "AxShell" gives "Shell", while a bare "Ax" stays whole, since stripping it would leave no
  // name. The short name serves only the messages; the type library is found by Guid.
  const std::string name = (fullName.size() > 2 && fullName.compare(0, 2, "Ax") == 0) ? fullName.substr(2) : fullName;
  SendMessage("Resolving Type Library for : " + name, stInfo);
  bool exists = false;
  // The version attributes are read as hexadecimal here, so "1a" means 26; a missing or unreadable
  // one counts as 0.
  std::string typeLib = ResolveTypeLibrary(reference, ProjectNumber(reference, "VersionMajor", 16),
                                           ProjectNumber(reference, "VersionMinor", 16), exists);
  if (!exists) {
    SendMessage("Unable to locate Type Library for : " + fullName, stError);
    return false;
  }
  SendMessage("Generating AxInterop for TypeLib : " + typeLib, stInfo);

  TCommandLine arguments;
  AddExpandedToolArgument(arguments, kTypeLibrary, typeLib);
  arguments.AddFlag("/nologo");
  arguments.AddFlag("/verbose");
  arguments.SetSeparator(":");
  AddExpandedToolArgument(arguments, kInteropKeyFile, load.keyFile);

  std::unique_ptr<IProcess> process = NewActionProcess();
  process->SetCallback(this);
  process->SetMergeStdErr(true);
  // No output path is passed, and aximp then writes into its current folder, so this starting
  // folder decides where the wrappers land.
  process->SetStartingDir(IncludeTrailingPathDelimiter(load.outputDir));
  process->SetExecutable(ExcludeTrailingPathDelimiter(GetSDKPath()) + "/aximp.exe");
  process->SetArguments(arguments.GetArguments());
  if (process->Execute() != 0) {
    SendMessage("Interop Assembly Generation Failed!", stError);
    return false;
  }
  SendMessage("Interop Assembly Generated : " + name, stInfo);
  return true;
}

// Works out where the primary interop assembly should lie, without checking that the file is
// there. No registered assembly gives ""; an unknown GAC folder or a project version other than
// the two handled throws EFailAction.
std::string TLWManagedCompilerAction::GetPrimaryInterop(TDotNetVSVersion version, const XmlNode& reference) {
  std::string gac = GetGACFolder();
  if (gac.empty()) throw EFailAction("Could not detect the location of the GAC!");
  if (version != TDotNetVSVersion::vs2002 && version != TDotNetVSVersion::vs2003) {
    throw EFailAction("Cannot detect primary interop");
  }
  int major = ProjectNumber(reference, "VersionMajor", 16);
  int minor = ProjectNumber(reference, "VersionMinor", 16);
  std::string key = "TypeLib\\" + ProjectAttribute(reference, "Guid") + "\\" + IntToStr(major) + "." + IntToStr(minor);
  TRegistry registry(KEY_READ);
  registry.SetRootKey(HKEY_CLASSES_ROOT);
  if (!registry.OpenKeyReadOnly(key)) return "";
  std::string value;
  bool found = registry.ValueExists("PrimaryInteropAssemblyName");
  if (found) value = registry.ReadString("PrimaryInteropAssemblyName");
  // The key is closed before the result is judged, so both outcomes leave it closed.
  registry.CloseKey();
  if (!found) return "";

  TStringList entries;
  entries.SetCommaText(value);
  if (entries.Count() == 0) return "";
  std::string assembly = entries[0];
  std::string assemblyVersion, token;
  for (int i = 1; i < entries.Count(); ++i) {
    // 8 and 15 are the lengths of "Version=" and "PublicKeyToken=". Other fields, such as Culture,
    // are skipped, and a field that is absent leaves its part of the path empty.
    if (StartsText("Version=", entries[i])) assemblyVersion = entries[i].substr(8);
    else if (StartsText("PublicKeyToken=", entries[i])) token = entries[i].substr(15);
  }
  return IncludeTrailingPathDelimiter(gac) + assembly + "/" + assemblyVersion + "__" + token + "/" + assembly + ".dll";
}

}  // namespace lw
