// Seeds the JDK list from the JDKs the Java installer recorded in the
// registry, when no JDK has been configured yet.
#pragma once

#include <string>

namespace lw {

// Writes the "JDK" section of the settings file iniFileName (under its
// file lock) from HKEY_LOCAL_MACHINE\SOFTWARE\JavaSoft\Java Development Kit,
// unless the section already names a JDK. Returns the number of entries
// written. Missing keys or values yield fewer entries, never an error.
int DetectInstalledJDKs(const std::string& iniFileName);

}  // namespace lw
