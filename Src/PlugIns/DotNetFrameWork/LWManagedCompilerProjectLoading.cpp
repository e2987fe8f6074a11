// Loading a Visual Studio 2002/2003 project into the compiler settings: the
// chosen configuration, the output, the references, the sources and the
// embedded resources, and the configuration list of the project page.

#include "PlugIns/DotNetFrameWork/LWManagedCompilerAction.h"
#include "PlugIns/DotNetFrameWork/LWProjectFileValues.h"

#include "Platform/FileSearch.h"
#include "Platform/FileSystem.h"
#include "Platform/PathUtils.h"
#include "Platform/StrUtils.h"
#include "Platform/TextFile.h"
#include "PlugIns/DotNetFrameWork/LWDotNetUtils.h"

#include <cctype>

namespace lw {

namespace {

constexpr const char* kMSBuildNamespace = "http://schemas.microsoft.com/developer/msbuild/2003";

// Tells whether the "&" at `amp` opens a complete reference, by scanning to the first character
// that cannot belong to one and requiring a ";" there. It checks the form only, so an undeclared
// entity name passes as well.
bool IsEntityStart(const std::string& text, size_t amp) {
  size_t i = amp + 1;
  if (i < text.size() && text[i] == '#') {
    ++i;
    bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
    if (hex) ++i;
    size_t digits = i;
    while (i < text.size() && (hex ? std::isxdigit(static_cast<unsigned char>(text[i]))
                                   : std::isdigit(static_cast<unsigned char>(text[i])))) {
      ++i;
    }
    // At least one digit is needed: "&#65;" and "&#x41;" pass, while "&#;" and "&#x;" do not.
    return i > digits && i < text.size() && text[i] == ';';
  }
  size_t name = i;
  while (i < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // Digits, "." and "-" may follow the first character but not be it, so "&a1;" passes and
    // "&1a;" fails. Bytes from 0x80 up count as letters, which lets UTF-8 names through without
    // decoding them.
    bool ok = std::isalpha(c) || c == '_' || c >= 0x80 || (i > name && (std::isdigit(c) || c == '.' || c == '-'));
    if (!ok) break;
    ++i;
  }
  return i > name && i < text.size() && text[i] == ';';
}

}  // namespace

// Project files write "\" between folders; it becomes "/" before the path is expanded against the
// folder, so "..\Lib\A.dll" is expanded as "../Lib/A.dll".
std::string ProjectRelativePath(const std::string& folder, const std::string& path) {
  return TPathUtils::ExpandRelativePath(folder, ReplaceAll(path, "\\", "/"));
}

// The separator goes in only before a second or later entry: "a", then "b" with ";" gives "a;b".
// Duplicates are kept.
void AppendListEntry(std::string& list, const std::string& entry, const char* separator) {
  if (!list.empty()) list += separator;
  list += entry;
}

std::string WithDllExtension(const std::string& name) {
  // The search ignores case, so "Lib.DLL" stays as it is and "Lib" becomes "Lib.dll".
  return UpperCase(name).find(".DLL") == std::string::npos ? name + ".dll" : name;
}

XmlNode NodeNamed(const XmlNodeList& nodes, const std::string& name) {
  for (const XmlNode& candidate : nodes) {
    // The first match wins, and case is ignored. The node returned when nothing matches tests as
    // false, which callers use as "not found".
    if (SameText(ProjectAttribute(candidate, "Name"), name)) return candidate;
  }
  return XmlNode();
}

// Call this after the project's settings and configuration have been read, since it builds on
// OutputFile and Target. With both left to the project "App.csproj" and an executable target, the
// name goes from "App" to "App.exe" and then gets the output folder in front. OutputFile must come
// in without folder or extension, because both are added unconditionally; the reset at the start
// of a load clears the previous result.
void TLWManagedCompilerAction::PlaceOutputFile(TProjectLoadState& load, const std::string& outputFolder) {
  load.outputDir = ProjectRelativePath(load.projectDir, outputFolder);
  ForceDirectories(load.outputDir);
  if (OutputFile.empty()) OutputFile = ChangeFileExt(ExtractFileName(load.projectFile), "");
  OutputFile += (Target == TDotNetTarget::Exe || Target == TDotNetTarget::WindowsExe) ? ".exe" : ".dll";
  OutputFile = IncludeTrailingPathDelimiter(load.outputDir) + OutputFile;
}

std::unique_ptr<IProcess> TLWManagedCompilerAction::NewResourceProcess(TProjectLoadState& load) {
  load.resgenPath = GetResgenPath();
  if (load.resgenPath.empty()) return nullptr;
  std::unique_ptr<IProcess> process = NewActionProcess();
  process->SetCallback(this);
  process->SetMergeStdErr(true);
  process->SetWaitForExit(true);
  // A bare pointer: the caller owns the process and must keep it alive for as long as `load` is
  // used to run resources.
  load.process = process.get();
  return process;
}

// An absent attribute and an empty one look the same here; code that has to tell them apart asks
// the node's GetAttribute directly.
std::string ProjectAttribute(const XmlNode& node, const std::string& name) {
  if (!node) return "";
  return node.GetAttribute(name).value_or("");
}

bool ProjectBoolean(const XmlNode& node, const std::string& name) {
  // An absent attribute gives an empty value and so counts as false, as do "Yes" and "1".
  std::string value = UpperCase(ProjectAttribute(node, name));
  return value == "TRUE" || value == "ON";
}

std::string RepairBareAmpersands(const std::string& text) {
  std::string result;
  result.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Only the "&" itself is replaced and the scan goes on with the next character of the source,
    // so inserted text is never examined again: "A&B" becomes "A&amp;B".
    if (text[i] == '&' && !IsEntityStart(text, i)) result += "&amp;";
    else result += text[i];
  }
  return result;
}

bool TLWManagedCompilerAction::LoadProjectFile(const std::string& fileName) {
  if (UpperCase(ExtractFileExt(fileName)) == ".BDSPROJ") return LoadBorlandProjectFile(fileName);
  return LoadVisualStudioProjectFile(fileName);
}

namespace {

// Reads a Visual Studio project file with its bare ampersands repaired.
// False with the reason when the file cannot be read or parsed.
bool ReadVisualStudioProject(const std::string& fileName, XmlDocumentPtr& doc, std::string& reason, long& line) {
  doc = NewXMLDocument();
  std::string text;
  try {
    text = TFileReader::LoadFromFile(fileName);
  } catch (const std::exception& e) {
    reason = e.what();
    // A file that could not be read has no parse position, so the line is reported as 0.
    line = 0;
    return false;
  }
  if (!doc->LoadXML(RepairBareAmpersands(text))) {
    reason = doc->ParseError().Reason;
    line = doc->ParseError().Line;
    return false;
  }
  return true;
}

}  // namespace

// Loads in a fixed order, each step using what earlier ones put into `load` or the settings:
// version, general settings, configuration, output folder, references, files, then the compiler's
// other settings. The first failing step returns false and leaves the settings filled so far in
// place, so a caller must not compile after a false result.
bool TLWManagedCompilerAction::LoadVisualStudioProjectFile(const std::string& fileName) {
  std::string configName;
  // Expanded first, so a bad expression ends the load before any folder is made or setting
  // cleared.
  if (!TryExpandExpression("ConfigName", ConfigName, configName, true)) return false;

  TProjectLoadState load;
  load.projectFile = ExpandFileName(fileName);
  load.projectDir = IncludeTrailingPathDelimiter(ExtractFileDir(load.projectFile));
  ForceDirectories(load.projectDir + "obj/");

  // References and Files are built by appending, so entries of an earlier load would otherwise
  // remain in the lists.
  ResetOptions();
  if (IsCompactFramework() && !SDKPath.empty()) load.deviceSdkDir = IncludeTrailingPathDelimiter(SDKPath);

  XmlDocumentPtr doc;
  std::string reason;
  long line = 0;
  if (!ReadVisualStudioProject(load.projectFile, doc, reason, line)) {
    SendMessage(
        "Error Loading Project File : " + fileName + "\r\nReason : " + reason + "\r\nLine   : " + IntToStr(line),
        stError);
    return false;
  }
  XmlNode root = doc->DocumentElement();

  load.version = DetectVSVersion(root);
  if (load.version == TDotNetVSVersion::vsInvalid) {
    // A project in the MSBuild namespace gets its own message naming the action to use. A document
    // without a root element falls through to the general one.
    if (root && StartsText(kMSBuildNamespace, root.NamespaceURI())) {
      SendMessage(ExtractFileName(fileName) +
                      " is a Visual Studio 2005 project file (MSBuild.) It needs to be compiled with the MSBuild "
                      "action.",
                  stError);
    } else {
      SendMessage("Invalid Visual Studio Project Version", stError);
    }
    return false;
  }

  const std::string lang = GetCompilerTypeInProjectFile(fileName);
  XmlNode settings = root.SelectSingleNode(lang + "/Build/Settings");
  if (!settings) {
    SendMessage("Unable to find Settings node in project document", stError);
    return false;
  }
  // Any output type other than "Library" gives ".exe". CopyConfigFilesToOutput relies on this
  // ending to decide how to name the application's configuration file.
  load.assemblyFileName = ProjectAttribute(settings, "AssemblyName") +
                          (SameText(ProjectAttribute(settings, "OutputType"), "Library") ? ".dll" : ".exe");
  std::string keyFile = ProjectAttribute(settings, "AssemblyOriginatorKeyFile");
  if (!keyFile.empty()) load.keyFile = ProjectRelativePath(load.projectDir, keyFile);
  // Without a platform, `load.platform` stays empty and LoadReference filters out no reference.
  if (XmlNode platform = settings.SelectSingleNode("Platform")) load.platform = ProjectAttribute(platform, "Name");
  LoadSettingsFromProjFile(settings);

  XmlNodeList configs = settings.SelectNodes("Config");
  if (configs.empty()) {
    SendMessage("Unable to load Config Nodes in project document", stError);
    return false;
  }
  XmlNode config = NodeNamed(configs, configName);
  if (!config) {
    SendMessage("Configuration : " + configName + " - not found in project file", stError);
    return false;
  }

  LoadConfigCompilerOptionsFromProjFile(config);
  // Has to come before the references, which are looked up in the output folder first.
  PlaceOutputFile(load, ProjectAttribute(config, "OutputPath"));

  SendMessage("Resolving References....", stInfo);
  for (const XmlNode& reference : root.SelectNodes(lang + "/Build/References/Reference")) {
    if (!LoadReference(load, reference)) return false;
  }

  XmlNodeList files = root.SelectNodes(lang + "/Files/Include/File");
  if (files.empty()) {
    SendMessage("No Files to compile!", stError);
    return false;
  }
  // Made once before the loop and held in this local to the end of the load, because
  // `load.process` only points to it.
  std::unique_ptr<IProcess> process = NewResourceProcess(load);
  if (!process) return false;
  // Named as the project names the configuration, which the file system
  // here tells apart from other spellings.
  load.intermediateDir = load.projectDir + "obj/" + UnMangleConfigName(ProjectAttribute(config, "Name")) + "/";
  ForceDirectories(load.intermediateDir);

  for (const XmlNode& file : files) {
    std::string buildAction = ProjectAttribute(file, "BuildAction");
    // Files with any other build action, such as "None" or "Content", are passed over without a
    // message.
    if (buildAction == "Compile") {
      std::string path = ProjectAttribute(file, "Link");
      // "Link" comes first because a linked file lies elsewhere than its place in the project
      // tree; "RelPath" serves the ordinary files.
      if (path.empty()) path = ProjectAttribute(file, "RelPath");
      AppendListEntry(Files, ProjectRelativePath(load.projectDir, path), ";");
    } else if (buildAction == "EmbeddedResource") {
      if (!ProcessVSEmbeddedResource(load, file)) return false;
    }
  }

  if (!LoadCompilerOtherSettings(root)) {
    SendMessage("Error loading compiler setttings!", stError);
    return false;
  }
  // Left to the end, so a load that fails earlier copies nothing.
  if (CopyConfigFiles) CopyConfigFilesToOutput(load);
  return true;
}

// Turns one project reference into entries of References. A project reference is first rewritten
// as an assembly reference, which the second block then handles; references without an assembly
// name are COM ones and go by their wrapper tool. True also covers a reference that was skipped;
// false stops the whole load.
bool TLWManagedCompilerAction::LoadReference(TProjectLoadState& load, XmlNode reference) {
  std::string refPlatform = ProjectAttribute(reference, "Platform");
  // Skipped only if both sides name a platform and they differ: a "Smartphone" reference is left
  // out of a "Pocket PC" project, while one without the attribute applies to every platform.
  if (!load.platform.empty() && reference.GetAttribute("Platform") && refPlatform != load.platform) return true;

  const std::string name = ProjectAttribute(reference, "Name");
  const std::string outputDir = IncludeTrailingPathDelimiter(load.outputDir);
  const bool isPrivate = ProjectAttribute(reference, "Private") == "True";

  if (reference.GetAttribute("Project") && reference.GetAttribute("Name")) {
    SendMessage("Warning! - Attempting to resolve project reference : " + name, stWarning);
    std::string candidate = WithDllExtension(name);
    std::string path = outputDir + candidate;
    // An assembly already in the output folder wins, and the script is asked only when there is
    // none.
    if (!FileExists(path)) path = ResolveProjectReference(candidate);
    if (!FileExists(path)) {
      // With library folders set, the bare file name is passed on for the compiler to search for;
      // without them nothing could find it, so the load stops.
      if (LibLocations.empty()) {
        SendMessage("Unable to resolve project reference: " + name, stError);
        return false;
      }
      path = ExtractFileName(path);
    }
    reference.SetAttribute("AssemblyName", ExtractFileName(path));
    // A bare name has no folder to hint at, so HintPath is set only for a path that has one.
    if (!ExtractFilePath(path).empty()) reference.SetAttribute("HintPath", path);
  }

  if (reference.GetAttribute("AssemblyName")) {
    std::string file = WithDllExtension(ProjectAttribute(reference, "AssemblyName"));
    std::string hintPath = ProjectAttribute(reference, "HintPath");
    std::string path;
    // A private reference is one copied to the output folder, so an existing copy there goes
    // before the registered folder and the hint.
    if (isPrivate && FileExists(outputDir + file)) {
      path = outputDir + file;
    } else if (reference.GetAttribute("AssemblyFolderKey")) {
      std::string folder = FindAssemblyKeyFolder(ProjectAttribute(reference, "AssemblyFolderKey"));
      path = folder.empty() ? "" : IncludeTrailingPathDelimiter(folder) + file;
      if (path.empty() || !FileExists(path)) {
        // The folder key led to no file, so the hint is tried next; the bare name remains if that
        // is missing too.
        path = file;
        if (!hintPath.empty()) {
          std::string hinted = ProjectRelativePath(load.projectDir, hintPath);
          if (FileExists(hinted)) path = hinted;
        }
      }
    } else if (!hintPath.empty()) {
      std::string hinted = ProjectRelativePath(load.projectDir, hintPath);
      path = FileExists(hinted) ? hinted : file;
    } else if (IsCompactFramework() && !load.deviceSdkDir.empty() && file.compare(0, 7, "System.") == 0) {
      path = load.deviceSdkDir + file;
    } else {
      path = file;
    }
    AppendListEntry(References, path, ",");
    SendMessage("Adding Reference : " + path, stInfo);
    return true;
  }

  std::string wrapper = LowerCase(ProjectAttribute(reference, "WrapperTool"));
  if (wrapper == "primary") {
    std::string path = GetPrimaryInterop(load.version, reference);
    // An empty path adds no reference but does not stop the load.
    if (!path.empty()) {
      AppendListEntry(References, path, ",");
      SendMessage("Adding Reference : " + path, stInfo);
    }
  } else if (wrapper == "tlbimp") {
    std::string interop = outputDir + "Interop." + WithDllExtension(name);
    if (isPrivate && FileExists(interop)) {
      AppendListEntry(References, interop, ",");
      SendMessage("Adding Reference : " + interop, stInfo);
    } else if (!GenerateInterop(load, reference)) {
      return false;
    }
  } else if (wrapper == "aximp") {
    // Strips the "Ax" prefix to get the common base: "AxCtl" gives "AxCtl.dll" for the control
    // wrapper and "Ctl.dll" for the interop assembly. A name of just "Ax" is kept whole, as
    // nothing would be left of it.
    std::string base = (name.size() > 2 && name.compare(0, 2, "Ax") == 0) ? name.substr(2) : name;
    base += ".dll";
    std::string axFile = outputDir + "Ax" + base;
    std::string interopFile = outputDir + base;
    // The two assemblies are used as a pair, so both must exist to be reused; if either is
    // missing, generation runs for the reference.
    if (!(isPrivate && FileExists(axFile) && FileExists(interopFile)) && !GenerateAxInterop(load, reference)) {
      return false;
    }
    for (const std::string& path : {axFile, interopFile}) {
      AppendListEntry(References, path, ",");
      SendMessage("Adding Reference : " + path, stInfo);
    }
  }
  return true;
}

void TLWManagedCompilerAction::CopyConfigFilesToOutput(const TProjectLoadState& load) {
  TSearchRec rec;
  const std::string outputDir = IncludeTrailingPathDelimiter(load.outputDir);
  if (FindFirst(load.projectDir + "*.config", 0, rec) != 0) return;
  do {
    std::string target;
    // The .NET runtime looks for an executable's settings under the program's full name, so
    // "App.config" of "Tool.exe" is copied as "Tool.exe.config". For a library, and for other
    // .config files, the name stays.
    if (LowerCase(rec.Name) == "app.config" && EndsText(".exe", load.assemblyFileName)) {
      target = outputDir + load.assemblyFileName + ".config";
      SendMessage("Copying : " + rec.Name + " to " + target, stInfo);
    } else {
      target = outputDir + rec.Name;
      SendMessage("Copying : " + rec.Name + " to Output Folder : " + load.outputDir, stInfo);
    }
    // A failed copy is only a warning; the remaining files are still tried and the load succeeds.
    if (!CopyFile(load.projectDir + rec.Name, target, false)) {
      SendMessage("Warning - unable to copy " + load.projectDir + rec.Name + " to " + target, stWarning);
    }
  } while (FindNext(rec) == 0);
  FindClose(rec);
}

bool TLWManagedCompilerAction::LoadConfigListFromProject(const std::string& fileName, TStringVector& list) {
  // Cleared before the first check, so no failure leaves names of another project in the list.
  list.clear();
  if (!FileExists(fileName)) return false;
  if (UpperCase(ExtractFileExt(fileName)) == ".BDSPROJ") {
    XmlDocumentPtr doc = NewXMLDocument();
    if (!doc->LoadFromFile(fileName)) return false;
    XmlNode root = doc->DocumentElement();
    if (!root) return true;
    for (const XmlNode& set : root.SelectNodes("CSharp.Personality/Options/OptionsSet")) {
      list.push_back(ProjectAttribute(set, "Name"));
    }
    return true;
  }
  XmlDocumentPtr doc;
  std::string reason;
  long line = 0;
  if (!ReadVisualStudioProject(fileName, doc, reason, line)) return false;
  XmlNode root = doc->DocumentElement();
  std::string lang = GetCompilerTypeInProjectFile(fileName);
  // A readable file without a root or a known language is no failure: the result is true with an
  // empty list.
  if (!root || lang.empty()) return true;
  for (const XmlNode& config : root.SelectNodes(lang + "/Build/Settings/Config")) {
    list.push_back(ProjectAttribute(config, "Name"));
  }
  return true;
}

}  // namespace lw
