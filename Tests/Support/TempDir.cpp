/*
 * Gives a test a folder of its own that is deleted with the object, and small helpers to write,
 * read and look for files.
 */
#include "Support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace lwtest {

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "lwtest-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so tmpl then holds the real name.
  if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
}

TempDir::~TempDir() {
  // Errors are collected here and not thrown, since this is a destructor.
  std::error_code ec;
  // Tests make files read-only; give the owner write access back first.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add | std::filesystem::perm_options::nofollow, ec);
  }
  std::filesystem::remove_all(path_, ec);
}

std::string TempDir::Write(std::string_view name, std::string_view content) const {
  std::filesystem::path p = std::filesystem::path(path_) / std::string(name);
  // Lets name contain subfolders, as in a/b.txt.
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out << content;
  return p.string();
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  // A file that cannot be opened yields an empty string, the same as an empty file.
  ss << in.rdbuf();
  return ss.str();
}

bool PathExists(const std::string& path) {
  std::error_code ec;
  // Looks at the link itself, so a dangling symbolic link counts as existing.
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

}  // namespace lwtest
