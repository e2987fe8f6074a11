// Managed assemblies: programs that hold CLI code (a PE file with a CLI
// header, as every .NET tool is) run through a managed runtime, "mono" on
// PATH unless the host's settings name another. The process layer starts
// such a program as `<runtime> <program> <arguments>`, so every caller of
// TProcess and RunProcess runs .NET tools without code of its own.
#pragma once

#include <string>

namespace lw {

// True when the file is a PE image whose CLI header directory is set.
// Files that cannot be read, or are too short, are not.
bool IsManagedAssembly(const std::string& path);

// The program that runs managed assemblies: a path or a name searched on
// PATH. An empty name puts back "mono".
constexpr const char* kDefaultManagedRuntime = "mono";
void SetManagedRuntime(const std::string& program);
std::string ManagedRuntime();

}  // namespace lw
