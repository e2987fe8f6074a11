// Project-group files (.bpg): the make files in which the older Delphi IDEs
// kept a group of projects.
#pragma once

#include <string>
#include <vector>

namespace lw {

// The projects of a group file, in the order of its "PROJECTS" list (which
// may go on over lines ending with "\"). A project that the file has a rule
// for ("Name.exe: src\Name.dpr") is the rule's source as a full path under
// the group's folder; one without a rule stays the name as listed.
// Raises EFileError when the file cannot be read.
std::vector<std::string> GetGroupItems(const std::string& fileName);

}  // namespace lw
