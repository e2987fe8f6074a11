// Loading a C#Builder project (.bdsproj) into the compiler settings: the
// chosen option set, the output folder, the sources, the referenced
// assemblies, embedded images and the .resx files, compiled with resgen.

#include "PlugIns/DotNetFrameWork/CSBuilderProjectLoading.h"

#include "PlugIns/DotNetFrameWork/ManagedCompilerAction.h"

#include "Platform/FileSystem.h"
#include "Platform/PathUtils.h"
#include "Platform/Process.h"
#include "Platform/StrUtils.h"

namespace lw {

namespace {

// The image kinds a C#Builder project embeds as resources, by container id.
bool IsEmbeddedImageContainer(const std::string& containerId) {
  // The entries must be lower case, since the id is lowered before the comparison.
  static const char* const kImages[] = {"jpg", "jpeg", "bmp", "gif", "png", "icon", "cur", "dib"};
  std::string id = LowerCase(containerId);
  for (const char* image : kImages) {
    if (id == image) return true;
  }
  return false;
}

// Project files hold Windows paths, so "src\Main.cs" is expanded against the folder as
// "src/Main.cs".
std::string ProjectRelativePath(const std::string& folder, const std::string& path) {
  return TPathUtils::ExpandRelativePath(folder, ReplaceAll(path, "\\", "/"));
}

void AppendListEntry(std::string& list, const std::string& entry, const char* separator) {
  if (!list.empty()) list += separator;
  list += entry;
}

}  // namespace

// A null option set, a missing option and an empty one all give "", so callers cannot tell them
// apart. Names are compared with case, and the first match wins.
std::string GetOptionValueString(const std::string& name, const XmlNode& optionSet) {
  if (!optionSet) return "";
  for (const XmlNode& option : optionSet.SelectNodes("Options/Options")) {
    if (ProjectAttribute(option, "Name") == name) return option.Text();
  }
  return "";
}

// Accepts "True" in any case; a missing option or another text such as "1" counts as false.
bool GetOptionValueBoolean(const std::string& name, const XmlNode& optionSet) {
  return UpperCase(GetOptionValueString(name, optionSet)) == "TRUE";
}

// Works in stages: pick the option set, settle the output file, prepare resgen, then sort the
// project's files into the settings by container id. The settings are reset before the document is
// read, so a load that returns false leaves them reset or partly filled.
bool TLWManagedCompilerAction::LoadBorlandProjectFile(const std::string& fileName) {
  std::string configName;
  if (!TryExpandExpression("ConfigName", ConfigName, configName, true)) return false;
  TProjectLoadState load;
  load.projectFile = ExpandFileName(fileName);
  load.projectDir = IncludeTrailingPathDelimiter(ExtractFileDir(load.projectFile));
  ResetOptions();

  XmlDocumentPtr doc = NewXMLDocument();
  if (!doc->LoadFromFile(load.projectFile)) {
    SendMessage("Error Loading Project File : " + fileName + "\r\nReason : " + doc->ParseError().Reason +
                    "\r\nLine   : " + IntToStr(doc->ParseError().Line),
                stError);
    return false;
  }
  XmlNode root = doc->DocumentElement();
  XmlNode options = root ? root.SelectSingleNode("CSharp.Personality/Options") : XmlNode();
  if (!options) {
    SendMessage("Unable to find Settings node in project document", stError);
    return false;
  }
  XmlNodeList sets = options.SelectNodes("OptionsSet");
  if (sets.empty()) {
    SendMessage("Unable to load Config Nodes in project document", stError);
    return false;
  }
  XmlNode optionSet;
  for (const XmlNode& candidate : sets) {
    // Option set names match without regard to case, and the first match is taken.
    if (SameText(ProjectAttribute(candidate, "Name"), configName)) {
      optionSet = candidate;
      break;
    }
  }
  if (!optionSet) {
    SendMessage("OptionSet : " + configName + " - not found in project file", stError);
    return false;
  }

  LoadConfigCompilerOptionsFromProjFile(optionSet);
  // For App.bdsproj with no output name this gives "App"; the next line makes it "App.exe" for the
  // two executable targets and "App.dll" for the others.
  if (OutputFile.empty()) OutputFile = ChangeFileExt(ExtractFileName(load.projectFile), "");
  OutputFile += (Target == TDotNetTarget::Exe || Target == TDotNetTarget::WindowsExe) ? ".exe" : ".dll";
  load.outputDir = ProjectRelativePath(load.projectDir, GetOptionValueString("OutputDirectory", optionSet));
  ForceDirectories(load.outputDir);
  OutputFile = IncludeTrailingPathDelimiter(load.outputDir) + OutputFile;

  XmlNodeList files = root.SelectNodes("CSharp.Personality/FileList/File");
  if (files.empty()) {
    SendMessage("No Files to compile!", stError);
    return false;
  }
  // Looked up before the files are walked, so an empty path ends the load even when the project
  // has no .resx file.
  load.resgenPath = GetResgenPath();
  if (load.resgenPath.empty()) return false;
  std::unique_ptr<IProcess> process = NewActionProcess();
  process->SetExecutable(load.resgenPath);
  process->SetCallback(this);
  process->SetMergeStdErr(true);
  process->SetWaitForExit(true);
  process->SetStartingDir(load.projectDir);
  // A borrowed pointer: the local process owns the object, so load.process is valid only until
  // this method returns. The one configured process serves all .resx files.
  load.process = process.get();

  // Uses the name as the project file spells it, which may differ in case from the expanded
  // ConfigName.
  load.intermediateDir = load.projectDir + "obj/" + ProjectAttribute(optionSet, "Name") + "/";
  ForceDirectories(load.intermediateDir);
  if (!DirectoryExists(load.intermediateDir)) {
    SendMessage("Unable to create output directory : " + load.intermediateDir, stError);
    return false;
  }

  // Container ids other than those tested here are skipped without a message. The separators
  // matter to the response file code, which splits Files at ";" only and Resources at "," only.
  for (const XmlNode& file : files) {
    const std::string containerId = ProjectAttribute(file, "ContainerId");
    const std::string name = ProjectAttribute(file, "FileName");
    if (containerId == "CSharpCompiler") {
      AppendListEntry(Files, ProjectRelativePath(load.projectDir, name), ";");
    } else if (containerId == "ResXCompiler") {
      std::string resx = ProjectRelativePath(load.projectDir, name);
      std::string parent = ProjectAttribute(file, "Parent");
      // A .resx with a parent file belongs to a form, so the parent's full path is passed along;
      // one without is compiled on its own.
      bool ok = parent.empty() ? ProcessResx(load, resx)
                               : ProcessFormResx(load, resx, ProjectRelativePath(load.projectDir, parent));
      if (!ok) return false;
    } else if (containerId == "DotNetAssemblyCompiler") {
      // "System.Data" becomes "System.Data.dll", while a name that already holds ".dll" in any
      // case is kept.
      AppendListEntry(References, UpperCase(name).find(".DLL") == std::string::npos ? name + ".dll" : name, ",");
    } else if (IsEmbeddedImageContainer(containerId)) {
      AppendListEntry(Resources, ProjectRelativePath(load.projectDir, name), ",");
    }
  }
  return true;
}

}  // namespace lw
