/*
 * Keeps lines, each with an object pointer, in one vector and converts them to and from plain
 * text, delimited text, name=value pairs and files. CompareStrings defines equality and order, and
 * Find's binary search is right only while the items follow that order. This is why Add asks Find
 * for the place in a sorted list, Insert and SetStrings refuse such a list, and a new case rule
 * sorts it again. Text that is set, split or loaded enters through Add, so sorting and the
 * duplicates setting apply to it too. The objects are only pointed to and are not freed here.
 */
#include "Platform/StringList.h"

#include "Platform/StrUtils.h"
#include "Platform/TextFile.h"
#include "Platform/TextLines.h"

#include <algorithm>
#include <numeric>

namespace lw {

void TStringList::CheckIndex(int index) const {
  if (index < 0 || index >= Count()) {
    throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
  }
}

int TStringList::CompareStrings(std::string_view a, std::string_view b) const {
  // With case sensitivity the raw bytes decide, so "B" (66) comes before "a" (97); CompareText
  // puts them the other way round.
  if (caseSensitive_) return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
  return CompareText(a, b);
}

// Narrows [lo, hi) to the first line not less than s, which is also the first of several equal
// ones. In "a", "c", "e" a search for "d" tries "c", then "e", and ends with index 2 and false,
// the place where "d" would go.
bool TStringList::Find(std::string_view s, int& index) const {
  int lo = 0, hi = Count();
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (CompareStrings(items_[static_cast<size_t>(mid)].text, s) < 0) lo = mid + 1;
    else hi = mid;
  }
  index = lo;
  return lo < Count() && CompareStrings(items_[static_cast<size_t>(lo)].text, s) == 0;
}

int TStringList::IndexOf(std::string_view s) const {
  // Without the sorted order only a scan from the front can find the line.
  if (sorted_) {
    int index;
    return Find(s, index) ? index : -1;
  }
  for (int i = 0; i < Count(); ++i) {
    if (CompareStrings(items_[static_cast<size_t>(i)].text, s) == 0) return i;
  }
  return -1;
}

// The duplicates setting counts only in a sorted list; an unsorted one appends whatever comes.
int TStringList::Add(std::string_view s, void* object) {
  int index = Count();
  if (sorted_) {
    if (Find(s, index)) {
      // The line already there keeps its own object, and the one passed in is dropped.
      if (duplicates_ == TDuplicates::dupIgnore) return index;
      if (duplicates_ == TDuplicates::dupError) {
        throw EStringListError("String list does not allow duplicates: \"" + std::string(s) + "\"");
      }
      // Accepted duplicates go after their equals, keeping insertion order.
      while (index < Count() && CompareStrings(items_[static_cast<size_t>(index)].text, s) == 0) ++index;
    }
  }
  items_.insert(items_.begin() + index, Item{std::string(s), object});
  return index;
}

void TStringList::Insert(int index, std::string_view s, void* object) {
  if (sorted_) throw EStringListError("Operation not allowed on sorted list");
  // Unlike CheckIndex, this accepts index == Count(), which appends.
  if (index < 0 || index > Count()) {
    throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
  }
  items_.insert(items_.begin() + index, Item{std::string(s), object});
}

void TStringList::Delete(int index) {
  CheckIndex(index);
  items_.erase(items_.begin() + index);
}

void TStringList::AddStrings(const TStringList& other) {
  const std::vector<Item> copy = other.items_;  // other may be this list
  // Going through Add applies this list's sorting and duplicates setting, not those of other.
  for (const Item& item : copy) Add(item.text, item.object);
}

const std::string& TStringList::Strings(int index) const {
  CheckIndex(index);
  return items_[static_cast<size_t>(index)].text;
}

void TStringList::SetStrings(int index, std::string_view s) {
  // A new text in place could break the order that Find relies on. SetObject needs no such check,
  // as objects play no part in the order.
  if (sorted_) throw EStringListError("Operation not allowed on sorted list");
  CheckIndex(index);
  items_[static_cast<size_t>(index)].text = std::string(s);
}

void* TStringList::Objects(int index) const {
  CheckIndex(index);
  return items_[static_cast<size_t>(index)].object;
}

void TStringList::SetObject(int index, void* object) {
  CheckIndex(index);
  items_[static_cast<size_t>(index)].object = object;
}

std::string TStringList::Text() const {
  std::string out;
  for (const Item& item : items_) {
    out += item.text;
    out += "\r\n";
  }
  return out;
}

// The old lines are gone before the first new one is added, so if Add refuses a duplicate, the
// list is left with the lines before it.
void TStringList::SetText(std::string_view text) {
  Clear();
  for (const std::string& line : SplitLines(text)) Add(line);
}

std::string TStringList::Names(int index) const {
  const std::string& s = Strings(index);
  const size_t pos = s.find(nameValueSeparator_);
  return pos == std::string::npos ? std::string() : s.substr(0, pos);
}

std::string TStringList::ValueFromIndex(int index) const {
  // Values passes on the -1 of IndexOfName, so an unknown name gives an empty value; an index past
  // the end still throws.
  if (index < 0) return {};
  const std::string& s = Strings(index);
  const size_t pos = s.find(nameValueSeparator_);
  return pos == std::string::npos ? std::string() : s.substr(pos + 1);
}

// Scans even a sorted list, and lines without a separator are passed over. Only the first
// separator counts: "a=1=2" has the name "a" and the value "1=2".
int TStringList::IndexOfName(std::string_view name) const {
  for (int i = 0; i < Count(); ++i) {
    const std::string& s = items_[static_cast<size_t>(i)].text;
    const size_t pos = s.find(nameValueSeparator_);
    if (pos != std::string::npos && CompareStrings(std::string_view(s).substr(0, pos), name) == 0) return i;
  }
  return -1;
}

std::string TStringList::Values(std::string_view name) const { return ValueFromIndex(IndexOfName(name)); }

void TStringList::SetValue(std::string_view name, std::string_view value) {
  const int index = IndexOfName(name);
  std::string line = std::string(name) + nameValueSeparator_ + std::string(value);
  if (value.empty()) {
    // An empty value for a name that is not there changes nothing.
    if (index >= 0) Delete(index);
  } else if (index < 0) {
    Add(line);
  } else if (sorted_) {
    // SetStrings would throw on a sorted list. The old line goes first so that it cannot count as
    // a duplicate of the new one; its object is lost, while SetStrings below keeps it.
    Delete(index);
    Add(line);
  } else {
    SetStrings(index, line);
  }
}

std::string TStringList::Joined(char delimiter, char quote, bool strict) const {
  // An empty list gives an empty text, so a single empty line needs the quotes to be told apart
  // from it.
  if (Count() == 1 && items_[0].text.empty()) return std::string(2, quote);
  std::string out;
  for (size_t i = 0; i < items_.size(); ++i) {
    const std::string& s = items_[i].text;
    const bool needsQuotes = std::any_of(s.begin(), s.end(), [&](char c) {
      // These characters would end or split the item when Split reads it back. With the comma
      // settings, the lines a b and c"d become "a b","c""d".
      return c == quote || c == delimiter || c == '\0' || (!strict && static_cast<unsigned char>(c) <= ' ');
    });
    if (i > 0) out += delimiter;
    if (needsQuotes) {
      out += quote;
      for (char c : s) {
        out += c;
        if (c == quote) out += c;
      }
      out += quote;
    } else {
      out += s;
    }
  }
  return out;
}

void TStringList::Split(std::string_view text, char delimiter, char quote, bool strict) {
  Clear();
  size_t p = 0;
  auto isBlank = [&](size_t at) {
    return at < text.size() && text[at] != '\0' && static_cast<unsigned char>(text[at]) <= ' ';
  };
  if (!strict) {
    while (isBlank(p)) ++p;
  }
  while (p < text.size()) {
    std::string item;
    if (text[p] == quote) {
      // Quoted: up to the closing quote, a doubled quote standing for one.
      ++p;
      // Delimiters and blanks are plain text in here. If the closing quote is missing, the item
      // runs to the end of the text.
      while (p < text.size()) {
        if (text[p] == quote) {
          if (p + 1 < text.size() && text[p + 1] == quote) {
            item += quote;
            p += 2;
            continue;
          }
          ++p;
          break;
        }
        item += text[p++];
      }
    } else {
      const size_t start = p;
      // Unless strict, a blank ends an item just as a delimiter does, so "a b,c" gives three
      // items.
      while (p < text.size() && text[p] != delimiter && (strict || static_cast<unsigned char>(text[p]) > ' ')) {
        ++p;
      }
      item = std::string(text.substr(start, p - start));
    }
    Add(item);
    if (!strict) {
      while (isBlank(p)) ++p;
    }
    if (p < text.size() && text[p] == delimiter) {
      // A delimiter as the last character stands before one more empty item, which the outer loop
      // would end too soon to add: "a," gives "a" and "".
      if (p + 1 == text.size()) Add("");
      do {
        ++p;
      } while (!strict && isBlank(p));
    }
  }
}

std::string TStringList::DelimitedText() const { return Joined(delimiter_, quoteChar_, strictDelimiter_); }
void TStringList::SetDelimitedText(std::string_view text) { Split(text, delimiter_, quoteChar_, strictDelimiter_); }
// Uses fixed settings, whatever the list's own delimiter, quote character and strictness are.
std::string TStringList::CommaText() const { return Joined(',', '"', false); }
void TStringList::SetCommaText(std::string_view text) { Split(text, ',', '"', false); }

void TStringList::SortItems() {
  // The stable sort keeps equal lines in the order they had, as Add does for accepted duplicates.
  std::stable_sort(items_.begin(), items_.end(),
                   [this](const Item& a, const Item& b) { return CompareStrings(a.text, b.text) < 0; });
}

void TStringList::Sort() {
  if (!sorted_) SortItems();
}

void TStringList::CustomSort(const CompareFunc& compare) {
  // The comparison reads the list by index, so sort a permutation and
  // apply it afterwards.
  std::vector<int> order(items_.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compare(*this, a, b) < 0; });
  std::vector<Item> sorted;
  sorted.reserve(items_.size());
  // Each index occurs once in order, so no item is moved from twice; compare has finished by now
  // and saw the list intact.
  for (int i : order) sorted.push_back(std::move(items_[static_cast<size_t>(i)]));
  items_ = std::move(sorted);
}

void TStringList::SetCaseSensitive(bool value) {
  if (value == caseSensitive_) return;
  caseSensitive_ = value;
  // The two case rules order lines differently, so Find would miss lines if the old order stayed.
  if (sorted_) SortItems();
}

void TStringList::SetSorted(bool value) {
  // Equal lines already in the list stay, whatever the duplicates setting says. Switching sorting
  // off leaves the order as it is.
  if (value && !sorted_) SortItems();
  sorted_ = value;
}

void TStringList::LoadFromFile(const std::string& name) {
  std::string text;
  TEncoding encoding = TEncoding::Ansi();
  bool hasBOM = false;
  // Reading into locals first leaves the list and its encoding untouched when the file cannot be
  // read.
  TFileReader::LoadFromFile(name, text, encoding, hasBOM);
  SetText(text);
  encoding_ = encoding;
  writeBOM_ = hasBOM;
}

void TStringList::SaveToFile(const std::string& name) const { SaveToFile(name, encoding_); }

// The encoding given serves this one save and does not replace the list's own; the byte-order mark
// still follows writeBOM_.
void TStringList::SaveToFile(const std::string& name, const TEncoding& encoding) const {
  TFileWriter::SaveToFile(name, Text(), writeBOM_, encoding);
}

}  // namespace lw
