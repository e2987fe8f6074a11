// What the Visual Studio and C#Builder project loaders read out of a project
// file alike: a node by its name, paths as the project writes them, and the
// lists the compiler settings keep.
#pragma once

#include "Platform/Xml.h"

#include <string>

namespace lw {

// The first node whose "Name" attribute is name, ignoring case; a null node
// when none is.
XmlNode NodeNamed(const XmlNodeList& nodes, const std::string& name);
// "a\b" of a project file as a path below folder.
std::string ProjectRelativePath(const std::string& folder, const std::string& path);
// Appends entry to a list separated by separator.
void AppendListEntry(std::string& list, const std::string& entry, const char* separator);
// An assembly name with ".dll" unless it names one already.
std::string WithDllExtension(const std::string& name);

}  // namespace lw
