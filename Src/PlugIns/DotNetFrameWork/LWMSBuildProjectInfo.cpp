/*
 * Parses a project as XML and gathers the names of its targets and properties, following its
 * imports. The constructor finds the framework's MSBuild folder first, because import paths may
 * refer to it, then starts ReadFile, which calls itself for imported files. Names from the project
 * go to one set and those from imports to another, and the getters join the two on request.
 */
#include "PlugIns/DotNetFrameWork/LWMSBuildProjectInfo.h"

#include "Host/DotNetFrameworks.h"
#include "Platform/FileSystem.h"
#include "Platform/PathMapping.h"
#include "Platform/PathUtils.h"
#include "Platform/StrUtils.h"
#include "Platform/Xml.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace lw {

namespace {

// Imports nest this deep at most (a file importing itself ends sooner).
constexpr int kMaxImportDepth = 16;

// The first spelling stays; a later name that SameText finds equal is ignored, as are empty names.
void AddOnce(std::vector<std::string>& names, const std::string& name) {
  if (name.empty()) return;
  if (std::none_of(names.begin(), names.end(), [&](const std::string& n) { return SameText(n, name); }))
    names.push_back(name);
}

// Works on a copy, so the stored lists do not change. A, B joined with B, C gives A, B, C; a null
// second list gives the first alone.
std::string Joined(const std::vector<std::string>& first, const std::vector<std::string>* second) {
  std::vector<std::string> names = first;
  if (second)
    for (const auto& name : *second) AddOnce(names, name);
  std::string text;
  for (size_t i = 0; i < names.size(); ++i) text += (i ? "\n" : "") + names[i];
  return text;
}

std::vector<XmlNode> Elements(const XmlNode& parent) {
  std::vector<XmlNode> elements;
  for (const XmlNode& child : parent.ChildNodes())
    if (child.NodeType() == NODE_ELEMENT) elements.push_back(child);
  return elements;
}

// $(Name) references replaced from the known values; an unknown name
// becomes empty, as MSBuild treats an undefined property.
std::string Substitute(const std::string& text, const std::map<std::string, std::string>& values) {
  // One pass from left to right: inserted values are not searched again for references. With
  // "tools" known as /m, "$(Tools)/x.targets" becomes "/m/x.targets". A "$(" without a closing
  // bracket is copied unchanged with the rest.
  std::string out;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t start = text.find("$(", pos);
    if (start == std::string::npos) break;
    const size_t end = text.find(')', start + 2);
    if (end == std::string::npos) break;
    out += text.substr(pos, start - pos);
    const std::string name = LowerCase(Trim(text.substr(start + 2, end - start - 2)));
    auto it = values.find(name);
    if (it != values.end()) out += it->second;
    pos = end + 1;
  }
  return out + text.substr(pos);
}

}  // namespace

// An unknown version or missing tool gives an empty folder and the project is still read; only an
// exception from the lookup stops it.
std::string TMSBuildProjectInfo::GetMSBuildDir(const std::string& frameworkVersion) {
  std::string path;
  try {
    TDotNetFrameworkPtr framework = DotNetFrameWorkInfoService().GetFramework(frameworkVersion);
    if (!framework) return "";
    if (!framework->GetToolPath("msbuild.exe", TLWDotNetToolType::Framework, path, TLWDotNetArchitectureVer::dnArch32))
      return "";
  } catch (const std::exception& e) {
    throw std::runtime_error("Could not get Framework path for version " + frameworkVersion + " : " + e.what());
  }
  return ExcludeTrailingPathDelimiter(ExtractFilePath(path));
}

TMSBuildProjectInfo::TMSBuildProjectInfo(const std::string& frameworkVersion, const std::string& projectPath) {
  if (!FileExists(NativePath(projectPath))) throw std::runtime_error("File not found at project path.");
  msbuildDir_ = GetMSBuildDir(frameworkVersion);
  // One list serves the whole recursion, so a file reached by two import routes is read once.
  std::vector<std::string> visited;
  ReadFile(projectPath, own_, visited, 0);
}

void TMSBuildProjectInfo::ReadFile(const std::string& path, TNames& names, std::vector<std::string>& visited,
                                   int depth) {
  const std::string native = ExpandFileName(NativePath(path));
  if (depth > kMaxImportDepth || std::find(visited.begin(), visited.end(), native) != visited.end()) return;
  // Entered before the file is loaded, so an import leading back here finds it and ends.
  visited.push_back(native);
  XmlDocumentPtr document = NewXMLDocument();
  if (!document->LoadFromFile(native)) {
    // Only the project itself (depth 0) reports a failed load; an import that fails is skipped and
    // the names gathered so far remain.
    if (depth == 0) throw std::runtime_error("Cannot read the project " + path + ": " + document->ParseError().Reason);
    return;
  }
  XmlNode root = document->DocumentElement();
  if (!root) return;

  const std::string folder = ExtractFilePath(native);
  // Keys are in lower case because Substitute lowers the names it looks up. The map is built anew
  // for each file.
  std::map<std::string, std::string> values = {
      {"msbuildtoolspath", msbuildDir_},          {"msbuildbinpath", msbuildDir_},
      {"msbuildframeworktoolspath", msbuildDir_}, {"msbuildextensionspath", msbuildDir_},
      {"msbuildextensionspath32", msbuildDir_},   {"msbuildprojectdirectory", ExcludeTrailingPathDelimiter(folder)},
      {"msbuildthisfiledirectory", folder},
  };
  // Imports are followed after the loop, so this file's names precede those of the files it
  // imports.
  std::vector<std::string> imports;
  for (const XmlNode& element : Elements(root)) {
    const std::string kind = element.LocalName();
    if (kind == "Target") {
      AddOnce(names.Targets, element.GetAttribute("Name").value_or(""));
    } else if (kind == "PropertyGroup") {
      for (const XmlNode& property : Elements(element)) {
        AddOnce(names.Properties, property.LocalName());
        values[LowerCase(property.LocalName())] = Trim(property.Text());
      }
    } else if (kind == "Import") {
      // Resolved at this point in the file, so the path sees only properties defined above the
      // import.
      imports.push_back(Substitute(element.GetAttribute("Project").value_or(""), values));
    }
  }
  for (const std::string& import : imports) {
    if (import.empty() || import.find_first_of("*?") != std::string::npos) continue;
    std::string target = NativePath(import);
    // A relative path counts from the importing file: "common.props" in /src/app/ becomes
    // /src/app/common.props.
    if (target[0] != '/') target = folder + target;
    // The project's direct imports switch to the imported set; deeper ones stay in the set they
    // were given.
    if (FileExists(target)) ReadFile(target, depth == 0 ? imported_ : names, visited, depth + 1);
  }
}

std::string TMSBuildProjectInfo::GetTargetNames(bool includeImported) const {
  return Joined(own_.Targets, includeImported ? &imported_.Targets : nullptr);
}

std::string TMSBuildProjectInfo::GetPropertyNames(bool includeImported) const {
  return Joined(own_.Properties, includeImported ? &imported_.Properties : nullptr);
}

}  // namespace lw
