#include "Host/PackageIndex.h"

#include "Platform/AtomicFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

namespace lw {

namespace {

// The first line names the format; "end" closes the file, so a file cut
// short is told from a whole one.
constexpr std::string_view kHeader = "lwrun package index 1";
constexpr std::string_view kEnd = "end";

int64_t Nanoseconds(const timespec& t) { return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec; }

// A name or id the line format holds unchanged: no tab, line break or NUL.
bool Storable(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text)
    if (c == '\t' || c == '\r' || c == '\n' || c == '\0') return false;
  return true;
}

// A line's tab-separated fields; count is kMaxFields + 1 for a line with
// more fields than any line of the format has.
constexpr size_t kMaxFields = 7;
struct TFields {
  std::array<std::string_view, kMaxFields> field;
  size_t count = 0;
};

TFields Fields(std::string_view line) {
  TFields f;
  for (size_t start = 0;;) {
    if (f.count == kMaxFields) {
      ++f.count;
      return f;
    }
    const size_t tab = line.find('\t', start);
    f.field[f.count++] = line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
    if (tab == std::string_view::npos) return f;
    start = tab + 1;
  }
}

template <class T>
bool ParseNumber(std::string_view text, T& value) {
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

bool ReadPackageFileIdentity(const std::string& path, TPackageFileIdentity& identity) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  identity.device = st.st_dev;
  identity.inode = st.st_ino;
  identity.size = st.st_size;
  identity.modifiedNs = Nanoseconds(st.st_mtim);
  return true;
}

TPackageIndex TPackageIndex::Read(const std::string& folder) {
  TPackageIndex index;
  std::string text;
  if (!ReadFileBytes(folder + "/" + kPackageIndexName, text) || !Parse(text, index)) return {};
  return index;
}

bool TPackageIndex::Write(const std::string& folder, std::string* error) const {
  return ReplaceFileContents(folder + "/" + kPackageIndexName, Format(), error);
}

std::string TPackageIndex::Format() const {
  std::string text(kHeader);
  text += '\n';
  for (const auto& e : entries_) {
    const auto& id = e.identity;
    text += "file\t" + e.fileName + '\t' + (e.isPackage ? "package" : "library") + '\t' + std::to_string(id.device) +
            '\t' + std::to_string(id.inode) + '\t' + std::to_string(id.size) + '\t' + std::to_string(id.modifiedNs) +
            '\n';
    for (const auto& classId : e.classIds) text += "class\t" + classId + '\n';
  }
  text += kEnd;
  text += '\n';
  return text;
}

bool TPackageIndex::Parse(const std::string& text, TPackageIndex& index) {
  index.entries_.clear();
  std::string_view rest = text;
  auto nextLine = [&rest](std::string_view& line) {
    const size_t end = rest.find('\n');
    if (end == std::string_view::npos) return false;  // every line ends with a line break
    line = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    return true;
  };
  std::string_view line;
  if (!nextLine(line) || line != kHeader) return false;
  while (nextLine(line)) {
    if (line == kEnd) {
      if (!rest.empty()) break;
      return true;
    }
    const TFields fields = Fields(line);
    const auto& f = fields.field;
    if (f[0] == "file" && fields.count == 7 && Storable(f[1]) && (f[2] == "package" || f[2] == "library")) {
      TPackageIndexEntry entry;
      entry.fileName = f[1];
      entry.isPackage = f[2] == "package";
      auto& id = entry.identity;
      if (!ParseNumber(f[3], id.device) || !ParseNumber(f[4], id.inode) || !ParseNumber(f[5], id.size) ||
          !ParseNumber(f[6], id.modifiedNs))
        break;
      index.entries_.push_back(std::move(entry));
    } else if (f[0] == "class" && fields.count == 2 && Storable(f[1]) && !index.entries_.empty()) {
      index.entries_.back().classIds.emplace_back(f[1]);
    } else {
      break;
    }
  }
  index.entries_.clear();
  return false;
}

const TPackageIndexEntry* TPackageIndex::Find(const std::string& fileName, const TPackageFileIdentity& identity) const {
  for (const auto& e : entries_)
    if (e.fileName == fileName) return e.identity == identity ? &e : nullptr;
  return nullptr;
}

void TPackageIndex::Set(TPackageIndexEntry entry) {
  // What the line format cannot hold is left out: a file without an entry
  // is opened at every start, and a package is looked for by the ids it
  // has, so an id left out only means opening every package for it.
  if (!Storable(entry.fileName)) return;
  std::erase_if(entry.classIds, [](const std::string& id) { return !Storable(id); });
  for (auto& e : entries_)
    if (e.fileName == entry.fileName) {
      e = std::move(entry);
      return;
    }
  entries_.push_back(std::move(entry));
}

void TPackageIndex::Keep(const std::vector<std::string>& fileNames) {
  std::erase_if(entries_, [&](const TPackageIndexEntry& e) {
    return std::find(fileNames.begin(), fileNames.end(), e.fileName) == fileNames.end();
  });
}

}  // namespace lw
