// Back-end libraries opened on first use rather than linked: the image,
// disc and PDF back ends, the script engine and the encryption. Each lies
// beside the library that uses it and exports one entry function giving
// its interface; linking them would make every start load the heavy
// libraries they link.
#pragma once

namespace lw {

// Opens fileName in the folder of the library holding `anchor` (an address
// of the caller's own library) and returns its exported entryName. The
// library is never closed, since what it made may live until the process
// ends. Throws std::runtime_error ("Cannot load <what>: <reason>") when the
// library is missing, cannot be loaded or lacks the entry.
void* OpenBackEndEntry(const void* anchor, const char* fileName, const char* entryName, const char* what);

// The interface that the entry function `const Interface* entryName()` of
// fileName gives. Callers keep it in a function-local static, so the
// library is opened once; a failed opening throws and the next call tries
// again.
template <class Interface>
const Interface& OpenBackEnd(const void* anchor, const char* fileName, const char* entryName, const char* what) {
  auto entry = reinterpret_cast<const Interface* (*)()>(OpenBackEndEntry(anchor, fileName, entryName, what));
  return *entry();
}

}  // namespace lw
