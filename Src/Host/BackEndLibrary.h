// Libraries of the host that are opened on first use rather than linked:
// the script engine (liblwscript.so) and the encryption (liblwcrypto.so).
// Each lies beside liblwhost.so and exports one entry function; linking
// them would make every start load Duktape and libsodium.
#pragma once

namespace lw {

// Opens fileName in lwhost's own folder and returns its exported entryName.
// The library is never closed, since what it made may live until the
// process ends. Throws std::runtime_error ("Cannot load <what>: <reason>")
// when the library is missing, cannot be loaded or lacks the entry.
void* OpenBackEndEntry(const char* fileName, const char* entryName, const char* what);

}  // namespace lw
