/*
 * Points a COM reference in a project file at the newest registered version of its type library.
 * Execute expands and checks the inputs, FindTypeLib follows the registry from the ProgID to a
 * type library guid and version, and UpdateProject puts both into the project's XML. Two project
 * formats are handled: one keeps the values in attributes, the other in child elements. A failed
 * step logs an error and ends the run, and the file is written only as the last step.
 */
#include "PlugIns/DotNetFrameWork/LWDotNetComRefAction.h"

#include "Platform/AtomicFile.h"
#include "Platform/FileAttributes.h"
#include "Platform/FileSystem.h"
#include "Platform/PathMapping.h"
#include "Platform/PathUtils.h"
#include "Platform/Registry.h"
#include "Platform/StrUtils.h"
#include "Platform/Xml.h"

#include <cstdlib>

namespace lw {

namespace {

// The element under the project root of a Visual Studio 2002/2003 project
// file, by the file's extension; empty when the project type is unknown.
std::string ProjectLanguageElement(const std::string& projectFile) {
  // Lower-casing makes App.CSPROJ match too. Execute also relies on the empty answer to turn a
  // project away.
  const std::string ext = LowerCase(ExtractFileExt(projectFile));
  if (ext == ".csproj") return "CSHARP";
  if (ext == ".vbproj") return "VisualBasic";
  if (ext == ".vjsproj") return "VISUALJSHARP";
  return "";
}

// A hexadecimal number; 0 when the text is not one.
unsigned HexNumber(const std::string& text) {
  // Eight digits are the most that fit in 32 bits. Each character is then checked because strtoul
  // alone would accept a sign, leading blanks or a 0x prefix and stop quietly at the first bad
  // one. The text 1a gives 26.
  if (text.empty() || text.size() > 8) return 0;
  for (char c : text)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return 0;
  return static_cast<unsigned>(std::strtoul(text.c_str(), nullptr, 16));
}

// The child elements of node with the local name name (whatever their
// namespace, so MSBuild files with and without the MSBuild namespace are
// read alike).
std::vector<XmlNode> ChildElements(const XmlNode& node, const std::string& name) {
  std::vector<XmlNode> found;
  for (const XmlNode& child : node.ChildNodes())
    if (child.NodeType() == NODE_ELEMENT && child.LocalName() == name) found.push_back(child);
  return found;
}

// An empty XmlNode, which tests as false, stands for not found.
XmlNode FirstChildElement(const XmlNode& node, const std::string& name) {
  for (const XmlNode& child : node.ChildNodes())
    if (child.NodeType() == NODE_ELEMENT && child.LocalName() == name) return child;
  return XmlNode();
}

bool AttributeIs(const XmlNode& element, const std::string& name, const std::string& value) {
  // A missing attribute never matches, not even an empty value.
  std::optional<std::string> actual = element.GetAttribute(name);
  return actual && *actual == value;
}

// The tlbimp Reference element of that name in a Visual Studio 2002/2003
// project. Names are compared as they stand, never built into a query.
XmlNode FindStudioReference(XmlDocument& doc, const std::string& language, const std::string& name) {
  XmlNode root = doc.DocumentElement();
  // The root's name tells the two formats apart; with another root the empty result lets
  // UpdateProject try the MSBuild layout.
  if (!root || root.LocalName() != "VisualStudioProject") return XmlNode();
  for (const XmlNode& lang : ChildElements(root, language))
    for (const XmlNode& build : ChildElements(lang, "Build"))
      for (const XmlNode& references : ChildElements(build, "References"))
        for (const XmlNode& reference : ChildElements(references, "Reference"))
          if (AttributeIs(reference, "Name", name) && AttributeIs(reference, "WrapperTool", "tlbimp")) return reference;
  return XmlNode();
}

// The COMReference item of that name in an MSBuild project.
XmlNode FindMSBuildReference(XmlDocument& doc, const std::string& name) {
  // Goes through all the ItemGroup elements, as a project may have several; the first COMReference
  // whose Include is exactly the name wins.
  XmlNode root = doc.DocumentElement();
  if (!root || root.LocalName() != "Project") return XmlNode();
  for (const XmlNode& group : ChildElements(root, "ItemGroup"))
    for (const XmlNode& reference : ChildElements(group, "COMReference"))
      if (AttributeIs(reference, "Include", name)) return reference;
  return XmlNode();
}

}  // namespace

bool NewestTypeLibVersion(const std::vector<std::string>& keyNames, TTypeLibVersion& newest) {
  bool found = false;
  for (const std::string& name : keyNames) {
    size_t dot = name.find('.');
    if (dot == std::string::npos) continue;
    TTypeLibVersion v{name, HexNumber(name.substr(0, dot)), HexNumber(name.substr(dot + 1))};
    // HexNumber gives 0 for text it cannot read, so a name with nothing usable in either half is
    // passed over, and so is 0.0.
    if (v.major == 0 && v.minor == 0) continue;
    if (!found || v.major > newest.major || (v.major == newest.major && v.minor > newest.minor)) {
      newest = v;
      found = true;
    }
  }
  return found;
}

const TClassInfo& TLWDotNetComReferenceFixAction::ClassInfo() {
  static const TClassInfo info = DefineClass<TLWDotNetComReferenceFixAction>(
      "TLWDotNetComReferenceFixAction", "action.dotnet.comreference.fix", &TLWAction::ClassInfo(),
      [](TClassBuilder<TLWDotNetComReferenceFixAction>& c) {
        c.String("ProgID", &TLWDotNetComReferenceFixAction::ProgID);
        c.String("ReferenceName", &TLWDotNetComReferenceFixAction::ReferenceName);
        c.String("ProjectFile", &TLWDotNetComReferenceFixAction::ProjectFile);
      });
  return info;
}

std::string TLWDotNetComReferenceFixAction::GetFormattedDescription() {
  // Shows ProjectFile as entered; expressions in it are expanded only by Execute.
  return GetActionName() + " [ " + ProjectFile + " ]";
}

void TLWDotNetComReferenceFixAction::GetPropertyAlias(TStringVector& lines) {
  lines.push_back("[Reference]");
  lines.push_back("ProgID=ProgID");
  lines.push_back("ReferenceName=ReferenceName");
  lines.push_back("ProjectFile=ProjectFile");
}

// Walks three keys under HKEY_CLASSES_ROOT: the ProgID gives a CLSID, the CLSID gives a type
// library guid, and the subkeys of that guid are its versions. The guid may already be set when a
// later step fails, so the caller uses it only on true.
bool TLWDotNetComReferenceFixAction::FindTypeLib(const std::string& progID, std::string& guid,
                                                 TTypeLibVersion& version) {
  TRegistry reg(KEY_READ);
  reg.SetRootKey(HKEY_CLASSES_ROOT);
  SendMessage("Checking registry for CLSID...");
  if (!reg.OpenKeyReadOnly("\\" + progID + "\\Clsid")) {
    SendMessage("Unable to find ProgID : " + progID + " in Registry.", stError);
    return false;
  }
  const std::string clsid = reg.ReadString("");
  SendMessage("Found CLSID : " + clsid);
  reg.CloseKey();

  SendMessage("Checking for TypeLib Guid...");
  if (clsid.empty() || !reg.OpenKeyReadOnly("\\CLSID\\" + clsid + "\\TypeLib")) {
    SendMessage("Unable to find TypeLib Entry for : " + progID + " in Registry.", stError);
    return false;
  }
  guid = reg.ReadString("");
  SendMessage("Found typelib guid : " + guid);
  reg.CloseKey();

  const std::string key = "TypeLib\\" + guid;
  SendMessage("Checking for current version of TypeLib in registry  key : " + key);
  // With an empty guid the path would name the TypeLib key itself, whose subkeys are guids and not
  // versions.
  if (guid.empty() || !reg.OpenKeyReadOnly("\\" + key)) {
    SendMessage("Unable to open registry key : " + key, stError);
    SendMessage("Unable to update reference!", stError);
    return false;
  }
  const std::vector<std::string> names = reg.GetKeyNames();
  if (names.empty()) {
    SendMessage("No version keys found under : " + key, stError);
    SendMessage("Unable to update reference!", stError);
    return false;
  }
  for (const std::string& name : names) SendMessage("Processing Key : " + name);
  if (!NewestTypeLibVersion(names, version)) {
    SendMessage("Unable to determine current version of TypeLib...", stError);
    SendMessage("Unable to update reference!", stError);
    return false;
  }
  SendMessage("Found current version : " + version.keyName);
  return true;
}

bool TLWDotNetComReferenceFixAction::UpdateProject(const std::string& projectFile, const std::string& referenceName,
                                                   const std::string& guid, const TTypeLibVersion& version) {
  SendMessage("Found TypeLib information, updating project reference..");
  // The file is read twice: the raw bytes show its line ends and byte-order mark, while the parsed
  // document is the one edited. If the bytes cannot be read the parse is not tried; with no read
  // error to show, the parser's reason is logged.
  std::string bytes, error;
  XmlDocumentPtr doc = NewXMLDocument();
  if (!ReadFileBytes(NativePath(projectFile), bytes, &error) || !doc->LoadFromFile(projectFile)) {
    SendMessage("Error Loading project file", stError);
    SendMessage(error.empty() ? doc->ParseError().Reason : error, stError);
    return false;
  }
  // Hexadecimal in the registry, decimal in the project: key 1.a is written as major 1 and minor
  // 10.
  const std::string major = std::to_string(version.major);
  const std::string minor = std::to_string(version.minor);

  if (XmlNode reference = FindStudioReference(*doc, ProjectLanguageElement(projectFile), referenceName)) {
    reference.SetAttribute("Guid", guid);
    reference.SetAttribute("VersionMajor", major);
    reference.SetAttribute("VersionMinor", minor);
  } else {
    XmlNode item = FindMSBuildReference(*doc, referenceName);
    if (!item) {
      SendMessage("Unable to locate reference in project file!", stError);
      return false;
    }
    XmlNode guidNode = FirstChildElement(item, "Guid");
    XmlNode majorNode = FirstChildElement(item, "VersionMajor");
    XmlNode minorNode = FirstChildElement(item, "VersionMinor");
    // All missing elements are reported before giving up, and none is changed until the three are
    // found.
    bool complete = true;
    if (!guidNode) {
      SendMessage("Unable to locate guid key in reference!", stError);
      complete = false;
    }
    if (!majorNode) {
      SendMessage("Unable to locate VersionMajor key in reference!", stError);
      complete = false;
    }
    if (!minorNode) {
      SendMessage("Unable to locate VersionMinor key in reference!", stError);
      complete = false;
    }
    if (!complete) return false;
    guidNode.SetText(guid);
    majorNode.SetText(major);
    minorNode.SetText(minor);
  }

  // Written back as it was read: its byte-order mark and its line ends.
  std::string text = doc->SaveToString();
  // Expects bare line feeds from SaveToString. One CRLF anywhere in the old file makes the whole
  // new text use CRLF.
  if (bytes.find("\r\n") != std::string::npos) text = ReplaceAll(text, "\n", "\r\n");
  std::string encoded =
      bytes.starts_with("\xEF\xBB\xBF") || bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")
          ? "\xEF\xBB\xBF" + text
          : text;
  // This is the first write to disk, so any earlier failure leaves the project file as it was.
  if (!ReplaceFileContents(NativePath(projectFile), encoded, &error)) {
    SendMessage("Cannot write project file : " + error, stError);
    return false;
  }
  SendMessage("Project Reference for " + referenceName + " Updated OK.", stSuccess);
  return true;
}

bool TLWDotNetComReferenceFixAction::Execute() {
  std::string progID, referenceName, projectFile;
  if (!TryExpandExpression("ProgID", ProgID, progID, true)) return false;
  if (!TryExpandExpression("ReferenceName", ReferenceName, referenceName, true)) return false;
  if (!TryExpandExpression("ProjectFile", ProjectFile, projectFile, true)) return false;

  // The extension decides for both formats, although only the older one uses the element name.
  if (ProjectLanguageElement(projectFile).empty()) {
    SendMessage("Project type is not supported by this action!", stError);
    return false;
  }
  if (!FileExists(projectFile)) {
    SendMessage("Project file not found : " + projectFile, stError);
    return false;
  }
  uint32_t attributes = GetFileAttributes(projectFile);
  // INVALID_FILE_ATTRIBUTES has all bits set and would pass for read-only, so it is ruled out
  // first.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & faReadOnly) != 0) {
    SendMessage("Cannot update project file, file is read only", stError);
    return false;
  }
  std::string guid;
  TTypeLibVersion version;
  // The registry is searched only after the project file was found and is not known to be
  // read-only.
  if (!FindTypeLib(progID, guid, version)) return false;
  return UpdateProject(projectFile, referenceName, guid, version);
}

}  // namespace lw
