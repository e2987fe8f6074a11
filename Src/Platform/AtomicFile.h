// Replacing a file's whole content so that a failure leaves the old file,
// and new files that appear under their name only when complete.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace lw {

// Writes bytes to a new temporary file in the target's folder, flushes it,
// keeps the old file's permission bits, and puts it in the target's place
// in one step. On failure the target is untouched, the temporary file is
// gone, and error receives "<what failed> <path>: <system message>". Path
// is a native path (see NativePath); when it is a symbolic link, the file
// the link names is replaced, in that file's folder, and the link stays.
bool ReplaceFileContents(const std::string& path, std::string_view bytes, std::string* error = nullptr);

// Reads a whole file; false (with error as above) when it cannot be read.
bool ReadFileBytes(const std::string& path, std::string& bytes, std::string* error = nullptr);

// Names of temporary files that could not be made nameless start with
// this; file searches skip them, so a copy never takes one for a real file.
inline constexpr std::string_view kPendingFilePrefix = ".lwtmp-";
bool IsPendingFileName(std::string_view name);

// A file being written in a folder that gets its final name only when
// Commit succeeds. Where the file system allows it the file has no name
// at all until then (O_TMPFILE), so a process that dies while writing
// leaves nothing behind; elsewhere it has a hidden kPendingFilePrefix name.
// A file that is not committed is removed by Discard or the destructor.
// The functions return false with errno set when they fail.
class TPendingFile {
 public:
  TPendingFile() = default;
  ~TPendingFile() { Discard(); }
  TPendingFile(const TPendingFile&) = delete;
  TPendingFile& operator=(const TPendingFile&) = delete;

  // Creates the file in folder ("" is the current folder), open for
  // writing, with the permission bits of mode.
  bool Create(const std::string& folder, mode_t mode);
  int Fd() const { return fd_; }
  // True when the file has no name yet (a dead process leaves nothing).
  bool IsUnnamed() const { return fd_ >= 0 && name_.empty(); }

  // Closes the file and gives it the name target, which must be in the
  // folder the file was created in. replace: an existing target is
  // replaced in one step (a link to a file is replaced, not followed);
  // otherwise an existing target fails with EEXIST and stays as it was.
  // targetExists (with replace): the caller saw the target a moment ago,
  // so the file goes straight to a hidden name renamed over it, with no
  // attempt to link it under the target's name first (that would fail).
  bool Commit(const std::string& target, bool replace, bool targetExists = false);
  // Closes and removes the file unless it was committed.
  void Discard();

 private:
  bool LinkUnnamed(const std::string& target);
  bool CommitUnnamedOver(const std::string& target);
  bool CloseFile();

  int fd_ = -1;
  std::string folder_;
  std::string name_;  // the hidden name, empty while unnamed
};

// A file's content replaced by bytes handed over in pieces, with the
// guarantees of ReplaceFileContents: Open, Write as often as needed, then
// Commit. Dropped or discarded without Commit, the target stays as it was.
// Errors read as ReplaceFileContents words them.
class TFileReplacement {
 public:
  bool Open(const std::string& path, std::string* error = nullptr);
  bool Write(std::string_view bytes, std::string* error = nullptr);
  // Flushes the file, gives it the old file's permission bits and puts it
  // in the target's place in one step.
  bool Commit(std::string* error = nullptr);
  void Discard() { file_.Discard(); }
  bool IsOpen() const { return file_.Fd() >= 0; }
  // The file being written (-1 once discarded), for hints such as starting
  // the write-back of what was written so far.
  int Fd() const { return file_.Fd(); }

 private:
  std::string path_;
  mode_t mode_ = 0644;
  TPendingFile file_;
};

}  // namespace lw
