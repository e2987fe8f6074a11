// File and folder functions with the Windows behaviour the actions rely on.
//
// Paths may use "\" and drive letters (see NativePath). Every function that
// fails returns false and sets the per-thread last error to the Windows
// code (Errors.h). The Windows refusals are emulated even where POSIX
// would allow the operation (and for root): deleting or overwriting a
// read-only file and removing a read-only folder fail with 5, removing a
// non-empty folder with 145, moving onto an existing target without
// MOVEFILE_REPLACE_EXISTING with 183.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace lw {

// True for an existing file (links followed); false for folders.
bool FileExists(const std::string& path);
// True for an existing folder (links followed).
bool DirectoryExists(const std::string& path);

// Creates a folder and its missing parents; true when it exists afterwards.
// Raises std::invalid_argument("Cannot create directory ...") for an empty name.
bool ForceDirectories(const std::string& path);
// Creates one folder; 183 when it exists, 3 when its parent is missing.
bool CreateDir(const std::string& path);

// Deletes a file or a link (never its target). 5 for a read-only file or a folder.
bool DeleteFile(const std::string& path);
// Removes an empty folder (or a link to a folder). 5 when it is read-only,
// 145 when it is not empty, 267 when it is not a folder.
bool RemoveDir(const std::string& path);

// Renames a file or folder on the same file system; 183 when the new name exists.
bool RenameFile(const std::string& oldName, const std::string& newName);

// What a copy's progress callback answers.
enum class TCopyProgressResult { Continue, Cancel };
// Called before the first and after every chunk with the file's size and
// the bytes copied so far.
using TCopyProgress = std::function<TCopyProgressResult(uint64_t totalBytes, uint64_t transferred)>;

// Copies a file's content, mode, stored attributes and last-write time.
// The copy is written to a temporary file beside the target and renamed
// over it at the end, so a failed or cancelled copy leaves no partial file
// and an existing target as it was. Errors: 80 when failIfExists and the
// target exists; 32 when the target is the source itself (same device and
// inode, also through a link or another name) - the source is never
// touched; 5 when the target is read-only or a folder; 1235 when the
// callback or the cancel flag (checked before every chunk) cancels.
bool CopyFile(const std::string& source, const std::string& target, bool failIfExists,
              const TCopyProgress& progress = nullptr, const std::atomic<bool>* cancel = nullptr);

constexpr uint32_t MOVEFILE_REPLACE_EXISTING = 0x1;
constexpr uint32_t MOVEFILE_COPY_ALLOWED = 0x2;
constexpr uint32_t MOVEFILE_WRITE_THROUGH = 0x8;

// Moves a file or folder. An existing target is replaced only with
// MOVEFILE_REPLACE_EXISTING (183 otherwise; 5 when it is read-only or a
// folder). Across file systems a file is copied and then deleted when
// MOVEFILE_COPY_ALLOWED is given (with progress and cancel as CopyFile),
// otherwise and for folders the move fails with 17.
bool MoveFile(const std::string& source, const std::string& target, uint32_t flags,
              const TCopyProgress& progress = nullptr, const std::atomic<bool>* cancel = nullptr);

// The size of a file in bytes (links followed).
bool GetFileSize(const std::string& path, uint64_t& size);

// Space on the file system holding path, in bytes; null pointers are skipped.
bool GetDiskFreeSpaceEx(const std::string& path, uint64_t* freeBytesToCaller, uint64_t* totalBytes,
                        uint64_t* totalFreeBytes);

}  // namespace lw
