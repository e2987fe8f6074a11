// Last-error codes for failed file operations.
#pragma once

#include <cstdint>
#include <string>

namespace lw {

// Sets the last error for a failed operation on a native path and returns
// it. A missing entry gives 3 (path not found) when its folder is missing
// too, as Windows tells the two apart, and 2 otherwise.
uint32_t SetFileError(int err, const std::string& nativePath);

}  // namespace lw
