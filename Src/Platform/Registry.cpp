/*
 * Keeps a Windows-style registry on disk, one .reg text file for each root key. Reads go through
 * Snapshot, which hands out a shared, immutable tree and parses the file again only when its stat
 * signature has changed. Writes go through Modify, which locks the file, reads it afresh, lets a
 * callback edit the tree, then writes the whole text back and refreshes the cache. A TRegistry
 * remembers a key's path, not its node, so its calls look the key up again and see what others
 * changed. StoreMutex guards the cache and the folder setting, which all threads share.
 */
#include "Platform/Registry.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "Platform/AtomicFile.h"
#include "Platform/FileMutex.h"
#include "Platform/StrUtils.h"
#include "Platform/Utf16Text.h"

namespace lw {

namespace {

// ------------------------------------------------------------------ the tree

struct RegValue {
  // Keeps the spelling the value was created with; the default value has an empty name.
  std::string name;
  uint32_t type = REG_NONE;
  std::string data;  // the bytes Windows would store (strings UTF-16 LE with terminator)
};

// One key with its values and subkeys. The maps find names by TextLess, while name holds the
// spelling to show and write. A key owns its subkeys, so erasing it from its parent drops the
// whole branch.
struct RegKey {
  std::string name;
  std::map<std::string, RegValue, TextLess> values;
  std::map<std::string, std::unique_ptr<RegKey>, TextLess> subkeys;

  // Walks down one name at a time. An empty list gives the key itself, which is how the root is
  // addressed. The pointer is good only as long as the tree is held.
  const RegKey* Find(const std::vector<std::string>& parts) const {
    const RegKey* key = this;
    for (const std::string& part : parts) {
      auto it = key->subkeys.find(part);
      if (it == key->subkeys.end()) return nullptr;
      key = it->second.get();
    }
    return key;
  }
  RegKey* Find(const std::vector<std::string>& parts) {
    // Casting const away is legitimate because this overload is called on a tree that is not
    // const.
    return const_cast<RegKey*>(static_cast<const RegKey*>(this)->Find(parts));
  }
  RegKey* FindOrCreate(const std::vector<std::string>& parts) {
    RegKey* key = this;
    for (const std::string& part : parts) {
      // The lookup inserts a null pointer for a missing name, which is filled at once. A key that
      // exists keeps its first spelling.
      auto& child = key->subkeys[part];
      if (!child) {
        child = std::make_unique<RegKey>();
        child->name = part;
      }
      key = child.get();
    }
    return key;
  }
};

// The names of a key path, empty ones (doubled or outer delimiters) left
// out. Every registry read resolves its key, so the names are cut out of
// the path in one pass.
std::vector<std::string> SplitKeyPath(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start < path.size()) {
    size_t end = path.find('\\', start);
    if (end == std::string::npos) end = path.size();
    // For \a\\b the delimiters are found at 0, 2 and 3; the spans before 0 and 3 are empty, which
    // leaves a and b.
    if (end > start) parts.emplace_back(path, start, end - start);
    start = end + 1;
  }
  return parts;
}

// The most names a key path below its root may have, as in Windows. A
// deeper path in a file is refused when it is read, and no deeper key is
// made, so every walk of a tree stays short.
constexpr size_t kMaxKeyDepth = 512;

// Builds the stored form, terminator included: "A" becomes the bytes 41 00 00 00.
std::string StringData(const std::string& text) { return Utf8ToUtf16Bytes(text) + std::string(2, '\0'); }

std::string TextOfStringData(const std::string& data) {
  std::string_view bytes = data;
  // The terminator is optional here, since a hex value in a file may hold string data without one.
  if (bytes.size() >= 2 && bytes[bytes.size() - 1] == '\0' && bytes[bytes.size() - 2] == '\0') {
    bytes.remove_suffix(2);
  }
  std::string text = Utf16BytesToUtf8(bytes);
  // Text ends at the first NUL, as a reader of a C string would see it; what follows stays in the
  // stored data but is not returned.
  size_t nul = text.find('\0');
  if (nul != std::string::npos) text.resize(nul);
  return text;
}

// ------------------------------------------------------------------ .reg text

const char* kHeader = "Windows Registry Editor Version 5.00";

// Reads .reg text from top to bottom like a script: a later line overrides an earlier one, and
// deletion lines act on what has been built so far. Only sections under rootName end up in the
// tree.
class RegFileParser {
 public:
  RegFileParser(const std::string& file, const std::string& rootName) : file_(file), rootName_(rootName) {}

  std::unique_ptr<RegKey> Parse(const std::string& bytes) {
    std::string text;
    // A UTF-16 LE byte order mark calls for conversion and a UTF-8 one is cut off; bytes without a
    // mark are taken as they are.
    if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') {
      text = Utf16BytesToUtf8(std::string_view(bytes).substr(2));
    } else if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
      text = bytes.substr(3);
    } else {
      text = bytes;
    }
    auto root = std::make_unique<RegKey>();
    root->name = rootName_;
    std::vector<std::string> lines = SplitString(text, "\n");
    for (std::string& line : lines) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
    }
    bool headerSeen = false;
    RegKey* current = nullptr;
    bool skipping = false;  // a section of another root or a deleted key
    for (size_t i = 0; i < lines.size(); ++i) {
      // Set before continuation lines are joined, so an error names the line, counted from 1,
      // where the entry starts.
      line_ = i + 1;
      std::string logical = Trim(lines[i]);
      // Hex data continues on the next line after a trailing backslash.
      while (logical.size() > 1 && logical.back() == '\\' && logical.find("=hex") != std::string::npos &&
             i + 1 < lines.size()) {
        logical.pop_back();
        logical += Trim(lines[++i]);
      }
      if (logical.empty() || logical[0] == ';') continue;
      // The header must be the first line that is neither blank nor a comment.
      if (!headerSeen) {
        if (logical != kHeader && logical != "REGEDIT4")
          Fail("not a registry file (expected \"" + std::string(kHeader) + "\")");
        headerSeen = true;
        continue;
      }
      if (logical[0] == '[') {
        // Searching from the right lets a key name contain "]" itself; whatever follows the last
        // bracket is ignored.
        size_t close = logical.rfind(']');
        if (close == std::string::npos) Fail("missing \"]\"");
        std::string path = logical.substr(1, close - 1);
        bool remove = !path.empty() && path[0] == '-';
        if (remove) path.erase(0, 1);
        std::vector<std::string> parts = SplitKeyPath(path);
        // Each section starts out as skipped and is switched on again only below, once it proves
        // to be a key of this root that is not being deleted.
        current = nullptr;
        skipping = true;
        if (parts.empty() || !SameText(parts[0], rootName_)) continue;
        // The root name goes first, so that the depth limit counts the names below the root, as
        // OpenKey and CreateKey count them.
        parts.erase(parts.begin());
        if (parts.size() > kMaxKeyDepth)
          Fail("the key path is " + std::to_string(parts.size()) + " levels deep (at most " +
               std::to_string(kMaxKeyDepth) + " are allowed)");
        if (remove) {
          // A deletion line that names just the root has no parent to erase from and changes
          // nothing.
          if (!parts.empty()) {
            std::string leaf = parts.back();
            parts.pop_back();
            if (RegKey* parent = root->Find(parts)) parent->subkeys.erase(leaf);
          }
          continue;
        }
        // A section without values still makes its key, so empty keys survive being written and
        // read back.
        current = root->FindOrCreate(parts);
        skipping = false;
        continue;
      }
      if (logical[0] != '"' && logical[0] != '@') Fail("unexpected line \"" + logical + "\"");
      if (!current && !skipping) Fail("a value before the first key");
      // Values of a skipped section are parsed as well, with no key to store them in, so a syntax
      // error there still stops the load.
      ParseValueLine(logical, skipping ? nullptr : current);
    }
    // An empty file, or one of blanks alone, counts as an empty registry.
    if (!headerSeen && !Trim(text).empty()) Fail("not a registry file");
    return root;
  }

 private:
  [[noreturn]] void Fail(const std::string& problem) const {
    throw ERegistryException(file_ + ":" + std::to_string(line_) + ": " + problem);
  }

  // A quoted string from pos (at the opening quote); pos ends after it.
  std::string Quoted(const std::string& s, size_t& pos) const {
    std::string out;
    for (size_t i = pos + 1; i < s.size(); ++i) {
      char c = s[i];
      if (c == '\\' && i + 1 < s.size() && (s[i + 1] == '"' || s[i + 1] == '\\')) {
        out += s[++i];
      } else if (c == '"') {
        pos = i + 1;
        return out;
      } else {
        out += c;
      }
    }
    // Fail does not return, so no value is needed after it.
    Fail("unterminated string");
  }

  std::string HexBytes(const std::string& list) const {
    std::string bytes;
    for (const std::string& item : SplitString(list, ",")) {
      std::string b = Trim(item);
      // Empty items are passed over, which allows the trailing comma of a wrapped list and an
      // entry with no bytes.
      if (b.empty()) continue;
      if (b.size() > 2 || b.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        Fail("bad hex byte \"" + b + "\"");
      }
      bytes += static_cast<char>(std::stoul(b, nullptr, 16));
    }
    return bytes;
  }

  // Parses one name=data line and stores it in key. A null key means check the syntax only.
  void ParseValueLine(const std::string& s, RegKey* key) const {
    RegValue value;
    size_t pos = 0;
    if (s[0] == '@') {
      pos = 1;
    } else {
      value.name = Quoted(s, pos);
    }
    while (pos < s.size() && s[pos] == ' ') ++pos;
    if (pos >= s.size() || s[pos] != '=') Fail("expected \"=\" after the value name");
    ++pos;
    while (pos < s.size() && s[pos] == ' ') ++pos;
    std::string rest = s.substr(pos);
    // A lone minus deletes the value; it is no error when the value does not exist.
    if (rest == "-") {
      if (key) key->values.erase(value.name);
      return;
    }
    if (!rest.empty() && rest[0] == '"') {
      size_t end = 0;
      // Quoted leaves end just after the closing quote, and only blanks may follow it.
      std::string text = Quoted(rest, end);
      if (!Trim(rest.substr(end)).empty()) Fail("text after the closing quote");
      value.type = REG_SZ;
      value.data = StringData(text);
    } else if (StartsText("dword:", rest)) {
      std::string digits = Trim(rest.substr(6));
      if (digits.empty() || digits.size() > 8 ||
          digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        Fail("bad dword \"" + digits + "\"");
      }
      // Eight hex digits at most have been let through, so the number fits 32 bits.
      uint32_t v = static_cast<uint32_t>(std::stoul(digits, nullptr, 16));
      value.type = REG_DWORD;
      // Stored low byte first, as ValueLine and ReadCardinal expect: dword:00000201 becomes 01 02
      // 00 00.
      for (int i = 0; i < 4; ++i) value.data += static_cast<char>((v >> (8 * i)) & 0xFF);
    } else if (StartsText("hex:", rest)) {
      value.type = REG_BINARY;
      value.data = HexBytes(rest.substr(4));
    } else if (StartsText("hex(", rest)) {
      size_t close = rest.find("):");
      // For hex(2):41,00 close is 5, so the type is "2" and the bytes start at 7. Without "):"
      // number is empty, and the check below fails before close is used again.
      std::string number = close == std::string::npos ? std::string() : rest.substr(4, close - 4);
      if (number.empty() || number.size() > 8 ||
          number.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        Fail("bad value type in \"" + rest.substr(0, 12) + "\"");
      }
      value.type = static_cast<uint32_t>(std::stoul(number, nullptr, 16));
      value.data = HexBytes(rest.substr(close + 2));
    } else {
      Fail("unknown value format \"" + rest + "\"");
    }
    // Comes after the checks, so that a bad line is reported in skipped sections too.
    if (!key) return;
    auto it = key->values.find(value.name);
    if (it != key->values.end()) value.name = it->second.name;  // keeps its first spelling
    key->values[value.name] = std::move(value);
  }

  std::string file_;
  std::string rootName_;
  size_t line_ = 0;
};

// Escapes quotes and backslashes so that Quoted reads the same text back: C:\a is written as
// "C:\\a".
std::string QuoteRegString(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// "name"=hex(2):aa,bb,... wrapped like regedit, continuation lines indented.
std::string HexValue(const std::string& prefix, const std::string& data) {
  static const char* digits = "0123456789abcdef";
  std::string out = prefix;
  size_t lineLength = prefix.size();
  for (size_t i = 0; i < data.size(); ++i) {
    auto b = static_cast<unsigned char>(data[i]);
    if (i > 0) {
      out += ',';
      ++lineLength;
      // Leaves room for two digits and the comma or backslash after them. After the 8 characters
      // of "a"=hex: the first line takes 23 bytes and reaches 77 with its comma, so 77 + 3 is over
      // 79 and the line is wrapped.
      if (lineLength + 3 > 79) {
        out += "\\\r\n  ";
        // The two blanks of the indentation already count; the parser trims them off again.
        lineLength = 2;
      }
    }
    out += digits[b >> 4];
    out += digits[b & 15];
    lineLength += 2;
  }
  return out;
}

bool PrintableAsQuoted(const std::string& data, std::string& text) {
  text = TextOfStringData(data);
  // The quoted form is used only if it gives back the same bytes. Data without a terminator, or
  // with a NUL inside, fails here and is written as hex.
  if (StringData(text) != data) return false;
  for (char c : text) {
    // A line break inside the quotes would split the entry when the file is read, so control
    // characters go to the hex form too.
    if (static_cast<unsigned char>(c) < 0x20) return false;
  }
  return true;
}

std::string ValueLine(const RegValue& v) {
  // The default value is written as a bare @. A value actually named @ gets quotes, so the two
  // stay apart.
  std::string name = v.name.empty() ? "@" : QuoteRegString(v.name);
  std::string text;
  if (v.type == REG_SZ && PrintableAsQuoted(v.data, text)) return name + "=" + QuoteRegString(text);
  // A DWORD whose data is not four bytes long falls through to the hex form, which keeps its bytes
  // as they are.
  if (v.type == REG_DWORD && v.data.size() == 4) {
    uint32_t d = 0;
    // The highest byte is taken first, so 2a 00 00 00 gives 0000002a.
    for (int i = 3; i >= 0; --i) d = (d << 8) | static_cast<unsigned char>(v.data[i]);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08x", d);
    return name + "=dword:" + buf;
  }
  if (v.type == REG_BINARY) return HexValue(name + "=hex:", v.data);
  char type[16];
  std::snprintf(type, sizeof type, "%x", v.type);
  // The type number is written in hex, the base in which ParseValueLine reads it.
  return HexValue(name + "=hex(" + type + "):", v.data);
}

// Every key in the order regedit writes them (a key, then its subkeys in
// name order), each under its full path; the root only when it has values.
// The walk keeps its own stack and one path that grows and shrinks by a
// name, so the time is that of the text written.
std::string SerializeRegFile(const RegKey& root) {
  std::string out = std::string(kHeader) + "\r\n\r\n";
  using Child = std::map<std::string, std::unique_ptr<RegKey>, TextLess>::const_iterator;
  struct Level {
    const RegKey* key;
    Child next;
    size_t pathLength;  // the length of path up to this key's name
  };
  std::string path = root.name;
  auto writeKey = [&](const RegKey& key) {
    out += "[" + path + "]\r\n";
    for (const auto& [_, value] : key.values) out += ValueLine(value) + "\r\n";
    out += "\r\n";
  };
  // The root needs no section of its own when it is empty, since the parser creates it anyway.
  if (!root.values.empty()) writeKey(root);
  std::vector<Level> stack{{&root, root.subkeys.begin(), path.size()}};
  while (!stack.empty()) {
    Level& level = stack.back();
    if (level.next == level.key->subkeys.end()) {
      stack.pop_back();
      continue;
    }
    // The iterator moves on before push_back below, which may reallocate the stack and leave level
    // dangling; child lives in the tree and is not affected.
    const RegKey& child = *(level.next++)->second;
    // Cuts the path back to the parent's name: after HKEY_USERS\a\b the sibling c starts again
    // from HKEY_USERS and gives HKEY_USERS\c.
    path.resize(level.pathLength);
    path += "\\";
    path += child.name;
    writeKey(child);
    stack.push_back({&child, child.subkeys.begin(), path.size()});
  }
  return out;
}

// ------------------------------------------------------------------ the store

std::mutex& StoreMutex() {
  // Not recursive: code that holds it must not call Folder or FileFor, which lock it themselves.
  static std::mutex m;
  return m;
}
std::string& FolderSetting() {
  static std::string folder;
  return folder;
}

// What stat tells about a file, used to notice changes without reading it. Device and inode reveal
// a file put in the place of another even when size and time agree.
struct FileSignature {
  bool exists = false;
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  int64_t mtimeNs = 0;
  bool operator==(const FileSignature&) const = default;
};

FileSignature SignatureOf(const std::string& path) {
  FileSignature sig;
  struct stat st {};
  // When stat fails the signature stays at its defaults. Two such signatures are equal, so the
  // empty tree of a missing file is cached as well.
  if (::stat(path.c_str(), &st) != 0) return sig;
  sig.exists = true;
  sig.dev = st.st_dev;
  sig.ino = st.st_ino;
  sig.size = st.st_size;
  sig.mtimeNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return sig;
}

// The tree is const and shared: a reader keeps the one it got while another thread puts a newer
// one in the cache.
struct CachedTree {
  FileSignature signature;
  std::shared_ptr<const RegKey> root;
};

// Keyed by file path, so trees from two registry folders do not mix. Use it only with StoreMutex
// held.
std::map<std::string, CachedTree>& Cache() {
  static std::map<std::string, CachedTree> cache;
  return cache;
}

std::unique_ptr<RegKey> LoadTree(const std::string& file, const std::string& rootName) {
  std::string bytes, error;
  // A root without a file is an empty registry, not an error; the first change to it creates the
  // file.
  if (!SignatureOf(file).exists) {
    auto root = std::make_unique<RegKey>();
    root->name = rootName;
    return root;
  }
  if (!ReadFileBytes(file, bytes, &error)) throw ERegistryException("Cannot read the registry file " + error);
  return RegFileParser(file, rootName).Parse(bytes);
}

// The tree of a root as the file holds it now.
std::shared_ptr<const RegKey> Snapshot(HKEY root) {
  // Must come before the lock below, because FileFor takes StoreMutex through Folder.
  const std::string file = RegistryStore::FileFor(root);
  // Taken before the file is read. If the file changes in between, the cached signature is the
  // older one and the next call loads again; the other order could pin an outdated tree.
  FileSignature sig = SignatureOf(file);
  std::lock_guard<std::mutex> lock(StoreMutex());
  auto it = Cache().find(file);
  if (it != Cache().end() && it->second.signature == sig) return it->second.root;
  std::shared_ptr<const RegKey> tree = LoadTree(file, RegistryStore::RootName(root));
  Cache()[file] = CachedTree{sig, tree};
  return tree;
}

// Re-reads the file under the lock, lets edit change the tree and, when it
// reports a change, replaces the file.
void Modify(HKEY root, const std::function<bool(RegKey&)>& edit) {
  const std::string file = RegistryStore::FileFor(root);
  const std::string rootName = RegistryStore::RootName(root);
  std::error_code ec;
  // The folder must exist before the file lock is taken and the file written. A folder that is
  // already there is no error.
  std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
  if (ec) throw ERegistryException("Cannot create the registry folder for " + file + ": " + ec.message());
  TFileMutex fileLock;
  try {
    fileLock.Acquire(file);
  } catch (const std::runtime_error& e) {
    throw ERegistryException(e.what());
  }
  // Read from disk under the file lock, not taken from the cache, so that changes by another
  // process are kept.
  std::unique_ptr<RegKey> tree = LoadTree(file, rootName);
  // When edit reports no change the file keeps its contents and its signature, and cached trees
  // stay valid.
  if (!edit(*tree)) return;
  std::string error;
  if (!ReplaceFileContents(file, SerializeRegFile(*tree), &error)) throw ERegistryException(error);
  std::lock_guard<std::mutex> lock(StoreMutex());
  // Signed after the write and while fileLock is still in scope, so the next Snapshot can use this
  // tree without parsing the new text.
  Cache()[file] = CachedTree{SignatureOf(file), std::shared_ptr<const RegKey>(std::move(tree))};
}

std::string DefaultFolder() {
  // The environment variable tested here wins, then HOME, then the password database; a variable
  // set to an empty text counts as unset.
  if (const char* home = std::getenv("LOOMWRIGHT_HOME"); home && *home) return std::string(home) + "/registry";
  const char* user = std::getenv("HOME");
  std::string base = (user && *user) ? user : "";
  if (base.empty()) {
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) base = pw->pw_dir;
  }
  return base + "/.config/loomwright/registry";
}

std::string JoinKeyPath(const std::vector<std::string>& parts) { return JoinStrings(parts, "\\"); }

}  // namespace

// ------------------------------------------------------------------ RegistryStore

void RegistryStore::SetFolder(const std::string& folder) {
  std::lock_guard<std::mutex> lock(StoreMutex());
  FolderSetting() = folder;
}

std::string RegistryStore::Folder() {
  std::lock_guard<std::mutex> lock(StoreMutex());
  // The default is worked out at each call, so a change of the environment takes effect while no
  // folder is set.
  return FolderSetting().empty() ? DefaultFolder() : FolderSetting();
}

std::string RegistryStore::RootName(HKEY root) {
  switch (root) {
    case HKEY_CLASSES_ROOT: return "HKEY_CLASSES_ROOT";
    case HKEY_CURRENT_USER: return "HKEY_CURRENT_USER";
    case HKEY_LOCAL_MACHINE: return "HKEY_LOCAL_MACHINE";
    case HKEY_USERS: return "HKEY_USERS";
    case HKEY_CURRENT_CONFIG: return "HKEY_CURRENT_CONFIG";
    default: break;
  }
  // The longest message is 36 characters and a terminator, so it fits.
  char buf[40];
  std::snprintf(buf, sizeof buf, "unknown registry root key 0x%08x", root);
  throw ERegistryException(buf);
}

std::string RegistryStore::FileFor(HKEY root) { return Folder() + "/" + RootName(root) + ".reg"; }

// ------------------------------------------------------------------ TRegistry

void TRegistry::SetRootKey(HKEY root) {
  // Checked before the key is closed, so an unknown root leaves the object as it was.
  RegistryStore::RootName(root);  // raises for an unknown root
  CloseKey();
  root_ = root;
}

std::vector<std::string> TRegistry::CurrentParts() const {
  // With no key open the list is empty, which Find takes for the root itself.
  return hasCurrentKey_ ? SplitKeyPath(currentPath_) : std::vector<std::string>();
}

std::vector<std::string> TRegistry::Resolve(const std::string& key) const {
  // A leading backslash starts at the root; other paths go on from the open key. With Software\A
  // open, B means Software\A\B and \B means B.
  if ((!key.empty() && key[0] == '\\') || !hasCurrentKey_) return SplitKeyPath(key);
  std::vector<std::string> parts = CurrentParts();
  for (std::string& p : SplitKeyPath(key)) parts.push_back(std::move(p));
  return parts;
}

bool TRegistry::OpenKey(const std::string& key, bool canCreate) {
  std::vector<std::string> parts = Resolve(key);
  std::shared_ptr<const RegKey> tree = Snapshot(root_);
  if (!tree->Find(parts)) {
    // Failure leaves the previously open key in place, because the members are set only at the
    // end.
    if (!canCreate || (access_ & KEY_CREATE_SUB_KEY) == 0 || parts.size() > kMaxKeyDepth) return false;
    Modify(root_, [&](RegKey& root) {
      // Looked up again inside the lock: another process may have made the key since the snapshot,
      // and then nothing is written.
      bool existed = root.Find(parts) != nullptr;
      root.FindOrCreate(parts);
      return !existed;
    });
  }
  currentPath_ = JoinKeyPath(parts);
  // Needed next to the path, because an open root key has an empty path too.
  hasCurrentKey_ = true;
  readOnly_ = false;
  return true;
}

bool TRegistry::OpenKeyReadOnly(const std::string& key) {
  std::vector<std::string> parts = Resolve(key);
  // The temporary tree lives to the end of this statement, long enough for a null test; the
  // pointer must not be kept.
  if (!Snapshot(root_)->Find(parts)) return false;
  currentPath_ = JoinKeyPath(parts);
  hasCurrentKey_ = true;
  readOnly_ = true;
  return true;
}

void TRegistry::CloseKey() {
  currentPath_.clear();
  hasCurrentKey_ = false;
  readOnly_ = false;
}

// Makes the key and the missing ones above it but does not open it. An existing key also gives
// true; a refusal raises instead of returning false.
bool TRegistry::CreateKey(const std::string& key) {
  std::vector<std::string> parts = Resolve(key);
  if (parts.empty() || !CanWrite() || parts.size() > kMaxKeyDepth)
    throw ERegistryException("Failed to create key " + key);
  Modify(root_, [&](RegKey& root) {
    bool existed = root.Find(parts) != nullptr;
    root.FindOrCreate(parts);
    return !existed;
  });
  return true;
}

bool TRegistry::DeleteKey(const std::string& key) {
  std::vector<std::string> parts = Resolve(key);
  // An empty list is the root, which cannot be deleted.
  if (parts.empty() || !CanWrite()) return false;
  // Answers for a missing key without taking the file lock or creating the folder.
  if (!Snapshot(root_)->Find(parts)) return false;
  bool deleted = false;
  Modify(root_, [&](RegKey& root) {
    std::string leaf = parts.back();
    std::vector<std::string> parentParts(parts.begin(), parts.end() - 1);
    RegKey* parent = root.Find(parentParts);
    // Decided under the lock, so false comes back when another process deleted the key first.
    // Erasing the entry removes its subkeys as well.
    deleted = parent && parent->subkeys.erase(leaf) > 0;
    return deleted;
  });
  return deleted;
}

bool TRegistry::KeyExists(const std::string& key) const { return Snapshot(root_)->Find(Resolve(key)) != nullptr; }

// Finds a value of the open key for the typed readers. On false, type and data are left untouched;
// a key deleted meanwhile looks the same as a missing value.
bool TRegistry::GetValue(const std::string& name, uint32_t& type, std::string& data) const {
  std::shared_ptr<const RegKey> tree = Snapshot(root_);
  const RegKey* key = tree->Find(CurrentParts());
  if (!key) return false;
  auto it = key->values.find(name);
  if (it == key->values.end()) return false;
  type = it->second.type;
  data = it->second.data;
  return true;
}

void TRegistry::PutValue(const std::string& name, uint32_t type, std::string data) {
  if (!CanWrite()) throw ERegistryException("Failed to set data for '" + name + "'");
  std::vector<std::string> parts = CurrentParts();
  bool keyFound = true;
  try {
    // The key is looked up, not created: a value must not bring back a key that someone else has
    // deleted. That case is noted in keyFound and raised after Modify returns.
    Modify(root_, [&](RegKey& root) {
      RegKey* key = root.Find(parts);
      if (!key) {
        keyFound = false;
        return false;
      }
      auto it = key->values.find(name);
      RegValue& value = it != key->values.end() ? it->second : key->values[name];
      // Inserting into a map leaves its iterators valid, so it still tells whether the value is
      // new. An existing value keeps its spelling.
      if (it == key->values.end()) value.name = name;
      value.type = type;
      // Moving is allowed because Modify calls the callback once at most.
      value.data = std::move(data);
      return true;
    });
  } catch (const ERegistryException& e) {
    throw ERegistryException("Failed to set data for '" + name + "': " + e.what());
  }
  if (!keyFound)
    throw ERegistryException("Failed to set data for '" + name + "': the key " + currentPath_ + " was deleted");
}

bool TRegistry::ValueExists(const std::string& name) const {
  uint32_t type = 0;
  std::string data;
  return GetValue(name, type, data);
}

bool TRegistry::DeleteValue(const std::string& name) {
  // The test on the snapshot spares the lock when there is nothing to delete; the result itself is
  // settled inside the callback.
  if (!CanWrite() || !ValueExists(name)) return false;
  std::vector<std::string> parts = CurrentParts();
  bool deleted = false;
  Modify(root_, [&](RegKey& root) {
    RegKey* key = root.Find(parts);
    deleted = key && key->values.erase(name) > 0;
    return deleted;
  });
  return deleted;
}

std::vector<std::string> TRegistry::GetValueNames() const {
  std::vector<std::string> names;
  std::shared_ptr<const RegKey> tree = Snapshot(root_);
  if (const RegKey* key = tree->Find(CurrentParts())) {
    // Gives the names as first spelled, in the order of TextLess; the default value appears as an
    // empty name.
    for (const auto& [_, value] : key->values) names.push_back(value.name);
  }
  return names;
}

std::vector<std::string> TRegistry::GetKeyNames() const {
  std::vector<std::string> names;
  std::shared_ptr<const RegKey> tree = Snapshot(root_);
  if (const RegKey* key = tree->Find(CurrentParts())) {
    for (const auto& [_, child] : key->subkeys) names.push_back(child->name);
  }
  return names;
}

bool TRegistry::HasSubKeys() const {
  std::shared_ptr<const RegKey> tree = Snapshot(root_);
  const RegKey* key = tree->Find(CurrentParts());
  return key && !key->subkeys.empty();
}

TRegDataType TRegistry::GetDataType(const std::string& name) const {
  uint32_t type = 0;
  std::string data;
  // A missing value and a type not listed below give the same answer; ValueExists tells them
  // apart.
  if (!GetValue(name, type, data)) return rdUnknown;
  switch (type) {
    case REG_SZ: return rdString;
    case REG_EXPAND_SZ: return rdExpandString;
    case REG_DWORD: return rdInteger;
    case REG_BINARY: return rdBinary;
    case REG_MULTI_SZ: return rdMultiString;
    case REG_QWORD: return rdInt64;
    default: return rdUnknown;
  }
}

std::string TRegistry::ReadString(const std::string& name) const {
  uint32_t type = 0;
  std::string data;
  // A missing value reads as empty text here, whereas the numeric, binary and multi-string readers
  // raise.
  if (!GetValue(name, type, data)) return {};
  if (type != REG_SZ && type != REG_EXPAND_SZ) throw ERegistryException("Invalid data type for '" + name + "'");
  // References to variables in an expandable string are returned as stored, not expanded.
  return TextOfStringData(data);
}

uint32_t TRegistry::ReadCardinal(const std::string& name) const {
  uint32_t type = 0;
  std::string data;
  if (!GetValue(name, type, data)) throw ERegistryException("Failed to get data for '" + name + "'");
  if (type != REG_DWORD || data.size() != 4) throw ERegistryException("Invalid data type for '" + name + "'");
  uint32_t v = 0;
  // The bytes are stored low first, so the loop runs down from the top: 01 02 00 00 gives 0x201,
  // or 513.
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(data[i]);
  return v;
}

// Same 32 bits read as signed: ffffffff gives -1.
int32_t TRegistry::ReadInteger(const std::string& name) const { return static_cast<int32_t>(ReadCardinal(name)); }

int64_t TRegistry::ReadInt64(const std::string& name) const {
  uint32_t type = 0;
  std::string data;
  if (!GetValue(name, type, data)) throw ERegistryException("Failed to get data for '" + name + "'");
  // A DWORD is accepted and widened with its sign, so ffffffff gives -1 and not 4294967295.
  if (type == REG_DWORD) return ReadInteger(name);
  if (type != REG_QWORD || data.size() != 8) throw ERegistryException("Invalid data type for '" + name + "'");
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(data[i]);
  return static_cast<int64_t>(v);
}

// Any DWORD other than zero counts as true; a missing value raises.
bool TRegistry::ReadBool(const std::string& name) const { return ReadInteger(name) != 0; }

std::string TRegistry::ReadBinaryData(const std::string& name) const {
  uint32_t type = 0;
  std::string data;
  if (!GetValue(name, type, data)) throw ERegistryException("Failed to get data for '" + name + "'");
  if (type != REG_BINARY && type != REG_NONE) throw ERegistryException("Invalid data type for '" + name + "'");
  return data;
}

std::vector<std::string> TRegistry::ReadMultiString(const std::string& name) const {
  uint32_t type = 0;
  std::string data;
  if (!GetValue(name, type, data)) throw ERegistryException("Failed to get data for '" + name + "'");
  if (type != REG_MULTI_SZ) throw ERegistryException("Invalid data type for '" + name + "'");
  // UTF-16 strings each ending in a NUL, the list ending in an empty one.
  std::vector<std::string> strings;
  std::string current;
  // Steps by whole UTF-16 units; a single byte left over at the end is ignored.
  for (size_t i = 0; i + 1 < data.size(); i += 2) {
    if (data[i] == '\0' && data[i + 1] == '\0') {
      // For 61 00 00 00 62 00 00 00 00 00 the NUL at 2 ends "a", the one at 6 ends "b", and the
      // one at 8 finds nothing collected and ends the list.
      if (current.empty()) break;
      strings.push_back(Utf16BytesToUtf8(current));
      current.clear();
    } else {
      current += data[i];
      current += data[i + 1];
    }
  }
  // A last string that lacks its terminator is kept.
  if (!current.empty()) strings.push_back(Utf16BytesToUtf8(current));
  return strings;
}

void TRegistry::WriteString(const std::string& name, const std::string& value) {
  PutValue(name, REG_SZ, StringData(value));
}

void TRegistry::WriteExpandString(const std::string& name, const std::string& value) {
  PutValue(name, REG_EXPAND_SZ, StringData(value));
}

void TRegistry::WriteCardinal(const std::string& name, uint32_t value) {
  std::string data;
  // Low byte first, the order ReadCardinal undoes: 513 is stored as 01 02 00 00.
  for (int i = 0; i < 4; ++i) data += static_cast<char>((value >> (8 * i)) & 0xFF);
  PutValue(name, REG_DWORD, data);
}

void TRegistry::WriteInteger(const std::string& name, int32_t value) {
  WriteCardinal(name, static_cast<uint32_t>(value));
}

void TRegistry::WriteInt64(const std::string& name, int64_t value) {
  std::string data;
  // Shifted as unsigned, so a negative number is stored as its plain 64-bit pattern and ReadInt64
  // gets it back.
  auto v = static_cast<uint64_t>(value);
  for (int i = 0; i < 8; ++i) data += static_cast<char>((v >> (8 * i)) & 0xFF);
  PutValue(name, REG_QWORD, data);
}

void TRegistry::WriteBool(const std::string& name, bool value) { WriteInteger(name, value ? 1 : 0); }

void TRegistry::WriteBinaryData(const std::string& name, const std::string& bytes) {
  PutValue(name, REG_BINARY, bytes);
}

void TRegistry::WriteMultiString(const std::string& name, const std::vector<std::string>& strings) {
  std::string data;
  for (const std::string& s : strings) {
    if (s.empty()) continue;  // an empty string would end the list
    // StringData brings the terminator of each string along.
    data += StringData(s);
  }
  // Closes the list. With no strings these two bytes are all the data, and ReadMultiString returns
  // an empty list for them.
  data += std::string(2, '\0');
  PutValue(name, REG_MULTI_SZ, data);
}

}  // namespace lw
