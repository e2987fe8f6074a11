// Temporary and response files that actions make for the tools they run:
// created exclusively in the temporary folder, written in place (never
// through a rename, so the file keeps the mode it was created with) and
// removed on every road by a TTempFileGuard.
#pragma once

#include <string>

namespace lw {

// Creates a new file prefix + random hex digits + extension in the
// temporary folder with O_EXCL and the given mode, and returns its path.
// Raises std::runtime_error naming the folder when no file can be made.
std::string CreateExclusiveTempFile(const std::string& prefix, const std::string& extension, unsigned mode);

// Writes bytes into a file that exists (it is not followed when it is a
// link). Raises std::runtime_error naming the file.
void WriteExistingFile(const std::string& path, const std::string& bytes);

// Deletes the file it holds when it goes out of scope.
class TTempFileGuard {
 public:
  TTempFileGuard() = default;
  explicit TTempFileGuard(std::string path) : path_(std::move(path)) {}
  ~TTempFileGuard() { Remove(); }
  TTempFileGuard(const TTempFileGuard&) = delete;
  TTempFileGuard& operator=(const TTempFileGuard&) = delete;

  void Reset(std::string path) {
    Remove();
    path_ = std::move(path);
  }
  const std::string& Path() const { return path_; }
  // Deletes the file now; false (errno set) when it existed and could not
  // be deleted.
  bool Remove();

 private:
  std::string path_;
};

}  // namespace lw
