// Windows file attributes on a POSIX file system.
//
// Read-only is the owner's write bit. Hidden is a name starting with "." or
// the stored hidden flag. Hidden, system and archive are stored in the
// extended attribute "user.DOSATTRIB" as a hex text such as "0x22", the
// convention Samba uses, so the flags survive and Samba shares show them.
// The directory and link bits come from the file type.
#pragma once

#include <cstdint>
#include <string>

namespace lw {

// The attribute bits, numbered as Windows and Delphi number them.
constexpr uint32_t faReadOnly = 0x00000001;
constexpr uint32_t faHidden = 0x00000002;
constexpr uint32_t faSysFile = 0x00000004;
constexpr uint32_t faVolumeID = 0x00000008;
constexpr uint32_t faDirectory = 0x00000010;
constexpr uint32_t faArchive = 0x00000020;
constexpr uint32_t faNormal = 0x00000080;
constexpr uint32_t faTemporary = 0x00000100;
constexpr uint32_t faSymLink = 0x00000400;
constexpr uint32_t faCompressed = 0x00000800;
constexpr uint32_t faEncrypted = 0x00004000;
constexpr uint32_t faVirtual = 0x00010000;
constexpr uint32_t faAnyFile = 0x000001FF;

constexpr uint32_t INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;

// The name of the extended attribute holding hidden, system and archive.
inline constexpr const char* kDosAttribXattr = "user.DOSATTRIB";

// The attributes of a file or folder (a link reports faSymLink, plus
// faDirectory when it points at a folder). faNormal when no other bit is
// set. INVALID_FILE_ATTRIBUTES with the last error set on failure.
uint32_t GetFileAttributes(const std::string& path);

// Sets read-only through the owner's write bit and stores hidden, system
// and archive; other bits are ignored, as Windows ignores them. When the
// file system refuses extended attributes, the call still sets read-only
// and fails (error 50) only when a flag that was asked for could not be
// kept; a hidden flag is kept by a name starting with ".".
bool SetFileAttributes(const std::string& path, uint32_t attributes);

// Reads the stored flags of a file; 0 when none are stored.
uint32_t ReadStoredDosAttributes(const std::string& nativePath);

// The hidden, system and archive bits that are stored in the extended attribute.
constexpr uint32_t kStoredDosAttributes = faHidden | faSysFile | faArchive;

// True for a name that Windows callers see as hidden because it starts
// with "." ("." and ".." themselves are not).
bool IsDotHiddenName(const std::string& name);

}  // namespace lw
