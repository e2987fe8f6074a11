// Replacing a file's whole content so that a failure leaves the old file.
#pragma once

#include <string>
#include <string_view>

namespace lw {

// Writes bytes to a new temporary file in the target's folder (created
// exclusively), flushes it, keeps the old file's permission bits, and
// renames it over the target. On failure the target is untouched, the
// temporary file is removed, and error receives "<what failed> <path>:
// <system message>". Path is a native path (see NativePath).
bool ReplaceFileContents(const std::string& path, std::string_view bytes, std::string* error = nullptr);

// Reads a whole file; false (with error as above) when it cannot be read.
bool ReadFileBytes(const std::string& path, std::string& bytes, std::string* error = nullptr);

}  // namespace lw
