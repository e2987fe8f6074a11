/*
 * Cuts text into tokens and converts paths between absolute and base-relative form. The token
 * lists keep their items in a TStringList that may be shared with the creator, and the quote-aware
 * list replaces only the splitting step, so joining, indexing and exchanging work alike for both.
 * TXPStrings puts a forward cursor on such a shared list. TXPPath works on vectors of path parts:
 * text is split, normalised and joined again, and the base path must be set before relative
 * results mean anything.
 */
#include "PlugIns/Subversion/LWSubversionTokens.h"

#include "Platform/Encoding.h"
#include "Platform/StrUtils.h"

#include <cctype>

namespace lw {

EXPTokenMissingDelimiter::EXPTokenMissingDelimiter(const std::string& text)
    : EXPToken("EXPTokenMissingDelimiter: <" + text + ">") {}

// Asking for item 3 of a two-item list reads "<3> not in [0,1]"; for an empty list the upper bound
// is -1.
EXPTokenIndexRange::EXPTokenIndexRange(int index, int low, int high)
    : EXPToken("EXPTokenIndexRange: <" + std::to_string(index) + "> not in [" + std::to_string(low) + "," +
               std::to_string(high) + "]") {}

// ------------------------------------------------------------ TXPTokenList

TXPTokenList::TXPTokenList(const std::string& text, char separator) : TXPTokenList(nullptr, text, separator) {}

// Empty text leaves the items of a handed-over list in place, whereas SetTokenString with empty
// text clears them. Discarding of empty tokens is still off at this point, so it affects only a
// later SetTokenString.
TXPTokenList::TXPTokenList(std::shared_ptr<TStringList> strings, const std::string& text, char separator)
    : separator_(separator), strings_(strings ? std::move(strings) : std::make_shared<TStringList>()) {
  // The constructor splits with this class's rule; derived lists split
  // again in their own constructors.
  if (!text.empty()) TXPTokenList::Split(text);
}

// No split takes place: the tokens are now whatever the new list holds.
void TXPTokenList::SetStrings(std::shared_ptr<TStringList> strings) {
  if (!strings) throw std::logic_error("Assertion failure");
  strings_ = std::move(strings);
}

void TXPTokenList::SetTokenString(const std::string& text) { Split(text); }

// With a comma, "a,,b" gives "a", "" and "b", and "a," gives "a" and "". Empty text gives no
// tokens at all, not one empty token.
void TXPTokenList::Split(const std::string& text) {
  strings_->Clear();
  if (text.empty()) return;
  size_t start = 0;
  while (true) {
    size_t end = text.find(separator_, start);
    if (end == std::string::npos) {
      strings_->Add(text.substr(start));
      return;
    }
    strings_->Add(text.substr(start, end - start));
    start = end + 1;
    // Collapses a run of separators into one, so "a,,b" gives just "a" and "b".
    if (discardEmptyTokens_)
      while (start < text.size() && text[start] == separator_) ++start;
  }
}

std::string TXPTokenList::GetTokenString() const { return AsSubString(0, Count()); }

std::string TXPTokenList::AsSubString(int start, int range) const {
  // Also covers GetTokenString on an empty list, where start 0 is already outside.
  if (start < 0 || start >= Count() || range < 1) return "";
  std::string out;
  // Range may reach past the end: from "a", "b" and "c", start 1 with range 5 gives "b,c".
  for (int i = start; i < Count() && i < start + range; ++i) {
    if (i > start) out += separator_;
    out += strings_->Strings(i);
  }
  return out;
}

// Returns the index it checked, so callers can wrap it around an argument.
int TXPTokenList::CheckIndex(int index) const {
  if (index < 0 || index >= Count()) throw EXPTokenIndexRange(index, 0, Count() - 1);
  return index;
}

const std::string& TXPTokenList::Item(int index) const { return strings_->Strings(CheckIndex(index)); }
void TXPTokenList::SetItem(int index, const std::string& text) { strings_->SetStrings(CheckIndex(index), text); }

std::vector<std::string> TXPTokenList::Items() const {
  std::vector<std::string> out;
  for (int i = 0; i < Count(); ++i) out.push_back(strings_->Strings(i));
  return out;
}

void TXPTokenList::Exchange(int a, int b) {
  // Has to be a copy, since Item returns a reference into the list and the next line overwrites
  // that item. A bad b throws before anything has been changed.
  std::string first = Item(a);
  SetItem(a, Item(b));
  SetItem(b, first);
}

void TXPTokenList::SaveToFile(const std::string& path) const { strings_->SaveToFile(path, TEncoding::UTF8()); }

// ------------------------------------------------------- TXPDelimTokenList

TXPDelimTokenList::TXPDelimTokenList(const std::string& text, char separator, char delimiter)
    : TXPDelimTokenList(nullptr, text, separator, delimiter) {}

// The base receives empty text because its constructor would split without regard to quotes; the
// real split waits until delimiter_ is set.
TXPDelimTokenList::TXPDelimTokenList(std::shared_ptr<TStringList> strings, const std::string& text, char separator,
                                     char delimiter)
    : TXPTokenList(std::move(strings), "", separator), delimiter_(delimiter) {
  if (!text.empty()) Split(text);
}

void TXPDelimTokenList::Split(const std::string& text) {
  strings_->Clear();
  if (text.empty()) return;
  size_t start = 0;
  std::string token;
  bool quoted = false;
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c == delimiter_) {
      // A doubled quote inside a quoted part toggles twice and leaves the state as it was, so the
      // text made by Delimit stays one token.
      quoted = !quoted;
      token += c;
    } else if (c == separator_ && !quoted) {
      strings_->Add(token);
      token.clear();
      ++i;
      if (discardEmptyTokens_)
        while (i < text.size() && text[i] == separator_) ++i;
      // Marks where the current token begins, for the exception text alone.
      start = i;
      continue;
    } else {
      token += c;
    }
    ++i;
  }
  // For a,"b the message carries "b, and the list already holds a when the exception leaves.
  if (quoted) throw EXPTokenMissingDelimiter(text.substr(start));
  strings_->Add(token);
}

// Quotes inside the token are doubled so that UnDelimit can tell them from the closing one.
std::string TXPDelimTokenList::Delimit(const std::string& token) const {
  std::string d(1, delimiter_);
  return d + ReplaceAll(token, d, d + d) + d;
}

bool TXPDelimTokenList::IsDelimited(const std::string& token) const {
  // The size test keeps a lone quote from serving as both opening and closing mark.
  return token.size() > 1 && token.front() == delimiter_ && token.back() == delimiter_;
}

std::string TXPDelimTokenList::UnDelimit(const std::string& token) const {
  if (!IsDelimited(token)) return token;
  std::string inner = token.substr(1, token.size() - 2);
  std::string out;
  for (size_t i = 0; i < inner.size(); ++i) {
    if (inner[i] == delimiter_) {
      // Inside the outer quotes a quote must come in pairs: "a""b" becomes a"b, while "a"b"
      // throws. Text without outer quotes was returned unchanged above.
      if (i + 1 >= inner.size() || inner[i + 1] != delimiter_) throw EXPTokenMissingDelimiter(token);
      ++i;
    }
    out += inner[i];
  }
  return out;
}

void TXPDelimTokenList::UnDelimit() {
  // If one item throws, those before it have already been changed.
  for (int i = 0; i < Count(); ++i) UnDelimitItem(i);
}

// ------------------------------------------------------------- IXPStrings

namespace {

// Iterates over the live list, not a copy: Next checks the count on every call, so items appended
// during the iteration are still reached.
class TXPStrings : public IXPStrings {
 public:
  explicit TXPStrings(std::shared_ptr<TStringList> strings) : strings_(std::move(strings)) {}
  TStringList& Strings() override { return *strings_; }
  void Start() override { next_ = 0; }
  bool Next(std::string& item) override {
    if (next_ >= strings_->Count()) return false;
    item = strings_->Strings(next_++);
    return true;
  }

 private:
  std::shared_ptr<TStringList> strings_;
  int next_ = 0;
};

}  // namespace

std::shared_ptr<IXPStrings> CreateXPStrings(bool isSorted, TDuplicates duplicates) {
  auto list = std::make_shared<TStringList>();
  list->SetDuplicates(duplicates);
  list->SetSorted(isSorted);
  return std::make_shared<TXPStrings>(std::move(list));
}

std::shared_ptr<IXPStrings> CreateXPStrings(std::shared_ptr<TStringList> strings) {
  // A null list is replaced by a new empty one, so Strings() has an object to refer to.
  return std::make_shared<TXPStrings>(strings ? std::move(strings) : std::make_shared<TStringList>());
}

// ----------------------------------------------------------------- TXPPath

namespace {

using TParts = std::vector<std::string>;

// A leading delimiter leaves an empty first part, which marks the root: "/a/b/" gives "", "a" and
// "b".
TParts SplitParts(const std::string& path) {
  TParts parts;
  std::string part;
  for (char c : path) {
    if (c == '\\' || c == '/') {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  parts.push_back(part);
  if (parts.size() > 1 && parts.back().empty()) parts.pop_back();  // a trailing delimiter
  return parts;
}

std::string JoinParts(const TParts& parts, size_t from = 0) {
  std::string out;
  for (size_t i = from; i < parts.size(); ++i) {
    if (i > from) out += '/';
    out += parts[i];
  }
  // A single empty part is the root itself, which the loop would have turned into empty text.
  if (parts.size() == 1 && parts[0].empty()) return "/";
  return out;
}

bool IsDrive(const std::string& part) {
  // The cast matters because isalpha is undefined for negative char values.
  return part.size() == 2 && part[1] == ':' && std::isalpha(static_cast<unsigned char>(part[0]));
}

class TXPPath : public IXPPath {
 public:
  void SetMetaCharacter(const std::string& meta) override { meta_ = meta; }
  std::string GetMetaCharacter() const override { return meta_; }

  void SetBasePath(const std::string& path) override {
    std::string text = Trim(path);
    while (text.size() > 1 && (text.back() == '\\' || text.back() == '/')) text.pop_back();
    // Blank text removes the base.
    if (text.empty()) {
      base_.clear();
      return;
    }
    if (!IsRooted(text)) throw EXPPath("TXPPath.SetBasePath(" + path + "): non-root path");
    // Built in a local first, so a path that is refused leaves the previous base in force.
    TParts parts;
    if (!Normalise(SplitParts(text), parts)) throw EXPPath("TXPPath.SetBasePath(" + path + "): invalid argument");
    base_ = parts;
  }

  std::string GetBasePath() const override {
    if (base_.empty()) return "";
    std::string joined = JoinParts(base_);
    return joined == "/" ? joined : joined + "/";
  }

  // With base C:/work/app, "..\lib\x.c" becomes C:/work/lib/x.c. A rooted path ignores the base,
  // and on failure result is left empty.
  bool AbsolutePath(const std::string& path, std::string& result) const override {
    result.clear();
    TParts parts = SplitParts(path);
    if (!IsRooted(path)) {
      TParts joined = base_;
      joined.insert(joined.end(), parts.begin(), parts.end());
      parts = joined;
    }
    TParts normal;
    if (!Normalise(parts, normal)) return false;
    result = JoinParts(normal);
    return true;
  }

  bool RelativePath(const std::string& path, std::string& result) const override {
    result.clear();
    if (!IsRooted(path)) return false;
    TParts normal;
    if (!Normalise(SplitParts(path), normal)) return false;
    size_t shared = 0;
    while (shared < base_.size() && shared < normal.size() && SameText(base_[shared], normal[shared])) ++shared;
    // Nothing in common, as with another drive or no base, so the normalised full path is returned
    // instead.
    if (shared == 0) {
      result = JoinParts(normal);
      return true;
    }
    // One ".." for each base part not shared: from C:/work/app to C:\work\lib\x.c two parts match,
    // which gives ../lib/x.c. A path equal to the base gives empty text.
    TParts out(base_.size() - shared, "..");
    out.insert(out.end(), normal.begin() + static_cast<long>(shared), normal.end());
    result = JoinParts(out);
    return true;
  }

 private:
  bool IsRooted(const std::string& path) const {
    if (!path.empty() && (path[0] == '\\' || path[0] == '/')) return true;
    if (path.size() >= 3 && IsDrive(path.substr(0, 2)) && (path[2] == '\\' || path[2] == '/')) return true;
    // Without the empty test, an unset meta character would match every path as a prefix.
    return !meta_.empty() && path.compare(0, meta_.size(), meta_) == 0;
  }
  // "." dropped, ".." removes the part before it; never the root part.
  static bool Normalise(const TParts& parts, TParts& out) {
    out.clear();
    for (size_t i = 0; i < parts.size(); ++i) {
      const std::string& p = parts[i];
      // Empty parts from doubled delimiters are dropped, but one at index 0 stays because it
      // stands for the root.
      if (p == "." || (p.empty() && i > 0)) continue;
      if (p == "..") {
        // "/a/../.." fails here: the first ".." removes "a", and the second finds only the root
        // part left.
        if (out.size() <= 1) return false;
        out.pop_back();
        continue;
      }
      out.push_back(p);
    }
    return true;
  }

  std::string meta_;
  TParts base_;
};

}  // namespace

std::shared_ptr<IXPPath> CreateXPPath() { return std::make_shared<TXPPath>(); }

}  // namespace lw
