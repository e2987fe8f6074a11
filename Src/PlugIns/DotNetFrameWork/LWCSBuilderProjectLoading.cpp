// Loading a C#Builder project (.bdsproj) into the compiler settings: the
// chosen option set, the output folder, the sources, the referenced
// assemblies, embedded images and the .resx files, compiled with resgen.

#include "PlugIns/DotNetFrameWork/LWCSBuilderProjectLoading.h"

#include "PlugIns/DotNetFrameWork/LWManagedCompilerAction.h"
#include "PlugIns/DotNetFrameWork/LWProjectFileValues.h"

#include "Platform/FileSystem.h"
#include "Platform/PathUtils.h"
#include "Platform/Process.h"
#include "Platform/StrUtils.h"

namespace lw {

namespace {

// The image kinds a C#Builder project embeds as resources, by container id.
bool IsEmbeddedImageContainer(const std::string& containerId) {
  static const char* const kImages[] = {"jpg", "jpeg", "bmp", "gif", "png", "icon", "cur", "dib"};
  // Container ids are compared without regard to case, so PNG and png both match.
  std::string id = LowerCase(containerId);
  for (const char* image : kImages) {
    if (id == image) return true;
  }
  return false;
}

}  // namespace

std::string GetOptionValueString(const std::string& name, const XmlNode& optionSet) {
  // A null option set reads like a missing option, so callers can pass on a failed lookup.
  if (!optionSet) return "";
  for (const XmlNode& option : optionSet.SelectNodes("Options/Options")) {
    // The first option with this exact name wins. A missing option and one with empty text both
    // give an empty string.
    if (ProjectAttribute(option, "Name") == name) return option.Text();
  }
  return "";
}

bool GetOptionValueBoolean(const std::string& name, const XmlNode& optionSet) {
  // Only the word true, in any case, counts as true. A missing option is therefore false.
  return UpperCase(GetOptionValueString(name, optionSet)) == "TRUE";
}

bool TLWManagedCompilerAction::LoadBorlandProjectFile(const std::string& fileName) {
  std::string configName;
  if (!TryExpandExpression("ConfigName", ConfigName, configName, true)) return false;
  TProjectLoadState load;
  load.projectFile = ExpandFileName(fileName);
  // The folder comes from the expanded path and ends with a delimiter, so names can be appended to
  // it directly below.
  load.projectDir = IncludeTrailingPathDelimiter(ExtractFileDir(load.projectFile));
  // The reset has to come before the project's values are loaded and before the lists are appended
  // to. It follows the expansion of the configuration name, so a failure there returns before the
  // reset.
  ResetOptions();

  XmlDocumentPtr doc = NewXMLDocument();
  if (!doc->LoadFromFile(load.projectFile)) {
    SendMessage("Error Loading Project File : " + fileName + "\r\nReason : " + doc->ParseError().Reason +
                    "\r\nLine   : " + IntToStr(doc->ParseError().Line),
                stError);
    return false;
  }
  XmlNode root = doc->DocumentElement();
  // A document without a root yields an empty node, so the one test below covers both cases.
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
  // The expanded configuration name picks the option set. There is no fallback to another set if
  // it isn't found.
  XmlNode optionSet = NodeNamed(sets, configName);
  if (!optionSet) {
    SendMessage("OptionSet : " + configName + " - not found in project file", stError);
    return false;
  }

  LoadConfigCompilerOptionsFromProjFile(optionSet);
  PlaceOutputFile(load, GetOptionValueString("OutputDirectory", optionSet));

  XmlNodeList files = root.SelectNodes("CSharp.Personality/FileList/File");
  if (files.empty()) {
    SendMessage("No Files to compile!", stError);
    return false;
  }
  std::unique_ptr<IProcess> process = NewResourceProcess(load);
  // A missing process ends the load even for a project without .resx files, because this comes
  // before the file list is examined.
  if (!process) return false;
  process->SetExecutable(load.resgenPath);
  process->SetStartingDir(load.projectDir);

  // For the folder /src/App/ and the option set Debug this gives /src/App/obj/Debug/.
  load.intermediateDir = load.projectDir + "obj/" + ProjectAttribute(optionSet, "Name") + "/";
  ForceDirectories(load.intermediateDir);
  // Success is judged by whether the folder exists afterwards, so one left from an earlier build
  // is accepted.
  if (!DirectoryExists(load.intermediateDir)) {
    SendMessage("Unable to create output directory : " + load.intermediateDir, stError);
    return false;
  }

  // The container id decides where each file goes. Files with an id not handled here are skipped
  // without a message.
  for (const XmlNode& file : files) {
    const std::string containerId = ProjectAttribute(file, "ContainerId");
    const std::string name = ProjectAttribute(file, "FileName");
    if (containerId == "CSharpCompiler") {
      // Sources are joined with ";", while references and resources below use ",".
      AppendListEntry(Files, ProjectRelativePath(load.projectDir, name), ";");
    } else if (containerId == "ResXCompiler") {
      std::string resx = ProjectRelativePath(load.projectDir, name);
      std::string parent = ProjectAttribute(file, "Parent");
      // A .resx file with a parent belongs to a source file, whose path is passed along as well.
      // One without a parent is processed by itself.
      bool ok = parent.empty() ? ProcessResx(load, resx)
                               : ProcessFormResx(load, resx, ProjectRelativePath(load.projectDir, parent));
      // The first .resx failure ends the load, and entries appended before it remain in the lists.
      if (!ok) return false;
    } else if (containerId == "DotNetAssemblyCompiler") {
      // References are not resolved against the project folder, unlike the other entries. The name
      // is used with a DLL extension.
      AppendListEntry(References, WithDllExtension(name), ",");
    } else if (IsEmbeddedImageContainer(containerId)) {
      AppendListEntry(Resources, ProjectRelativePath(load.projectDir, name), ",");
    }
  }
  return true;
}

}  // namespace lw
