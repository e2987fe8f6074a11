/*
 * Walks a folder tree from the top down, giving over-long names a shorter form before the image is
 * laid out. ShortenIn settles one folder's names, using ShortName for candidates, and then
 * descends into its subfolders. Uniqueness is judged per folder, while one log collects the
 * outcome for the whole tree.
 */
#include "Platform/Disc/Engine/JolietNames.h"

#include "Platform/Disc/Engine/IsoMessages.h"
#include "Platform/Utf16Text.h"

#define LIBISOFS_WITHOUT_LIBBURN
#include <cstdint>
#include <libisofs/libisofs.h>

#include <set>
#include <string>
#include <vector>

namespace lw::disc {

namespace {

// An extension longer than this is taken as part of the name.
constexpr size_t kLongestKeptExtension = 16;

std::string PathOf(const std::string& parent, const std::string& name) { return parent + "/" + name; }

// The name cut to fit, numbered when number > 0.
std::string ShortName(const std::string& name, bool isFile, int number) {
  std::string stem = name, extension;
  size_t dot = isFile ? name.rfind('.') : std::string::npos;
  // A leading dot starts no extension, so ".profile" is all stem. The 16 units include the dot,
  // which leaves the subtraction below well above zero.
  if (dot != std::string::npos && dot > 0 && Utf16Length(name.substr(dot)) <= kLongestKeptExtension) {
    stem = name.substr(0, dot);
    extension = name.substr(dot);
  }
  const std::string suffix = number > 0 ? "~" + std::to_string(number) : "";
  // With ".jpeg" and number 1, the stem gets 64 - 5 - 2 = 57 units.
  return Utf16Left(stem, kJolietNameLength - Utf16Length(extension) - suffix.size()) + suffix + extension;
}

void ShortenIn(IsoDir* folder, const std::string& path, TIsoMessageLog& log) {
  std::vector<IsoNode*> children;
  IsoDirIter* iter = nullptr;
  if (iso_dir_get_children(folder, &iter) < 0) return;
  IsoNode* node = nullptr;
  while (iso_dir_iter_next(iter, &node) == 1) children.push_back(node);
  iso_dir_iter_free(iter);

  std::set<std::string> taken;
  // Every sibling's name is entered before the first rename, so a cut name cannot collide with one
  // not yet visited.
  for (IsoNode* child : children) taken.insert(iso_node_get_name(child));
  for (IsoNode* child : children) {
    const std::string name = iso_node_get_name(child);
    const bool isDir = iso_node_get_type(child) == LIBISO_DIR;
    if (Utf16Length(name) > kJolietNameLength) {
      std::string shorter;
      // Number 0 tries the plain cut; "~1" follows only if that is taken.
      for (int number = 0; shorter.empty() || taken.count(shorter); ++number) shorter = ShortName(name, !isDir, number);
      // The node keeps its place; its folder knows it under the new name.
      iso_node_ref(child);
      if (iso_node_set_name(child, shorter.c_str()) >= 0) {
        taken.insert(shorter);
        log.Add(TImageMessage::Warning, "The Joliet name of " + PathOf(path, name) + " is shortened to " + shorter +
                                            " (Joliet names hold at most 64 characters)");
      } else {
        log.Add(TImageMessage::Error, "The Joliet name of " + PathOf(path, name) + " cannot be shortened");
      }
      iso_node_unref(child);
    }
    // The name is read again here, so messages about deeper items show the folder's new name.
    if (isDir) ShortenIn(reinterpret_cast<IsoDir*>(child), PathOf(path, iso_node_get_name(child)), log);
  }
}

}  // namespace

void ShortenJolietNames(IsoDir* folder, TIsoMessageLog& log) { ShortenIn(folder, "", log); }

}  // namespace lw::disc
