// What the fuzz targets share: a scratch folder for the files a reader
// opens, the settings and registry kept inside it, and the checks that end
// a run with a report when a reader breaks a promise.
//
// A reader answers bad input with a std::runtime_error (its own error type
// derives from it); anything else that escapes it (std::logic_error from a
// number conversion or a bounds check, say) is a fault, and the targets let
// it through so that libFuzzer reports it as a crash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lwfuzz {

// The input as text.
inline std::string Text(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// The folder this process writes its inputs to: made on first use below
// $TMPDIR (or /tmp), removed when the process ends. The host's settings
// and the registry files are kept in it as well, so no target reads or
// changes the user's own.
const std::string& ScratchFolder();

// Writes bytes to name inside the scratch folder (replacing what was
// there) and answers the file's path.
std::string WriteScratchFile(const std::string& name, std::string_view bytes);

// The content of a file; empty when it cannot be read.
std::string ReadWholeFile(const std::string& path);

// Ends the run with a report on stderr (libFuzzer keeps the input).
[[noreturn]] void Fail(const std::string& what);

// Fails when a round trip changed the text.
void RequireSame(const std::string& first, const std::string& second, const std::string& what);

}  // namespace lwfuzz
