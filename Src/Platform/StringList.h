// Delphi's TStringList: an ordered list of lines, optionally kept sorted,
// with name=value access, delimited text and text files.
#pragma once

#include "Platform/Encoding.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lw {

// An index out of range, a duplicate refused, or an edit a sorted list
// does not allow.
class EStringListError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList {
 public:
  // Compares the lines at two indexes of the list: <0, 0 or >0.
  using CompareFunc = std::function<int(const TStringList& list, int index1, int index2)>;

  int Count() const { return static_cast<int>(items_.size()); }
  // In a sorted list the line goes to its place (and Duplicates decides
  // about an equal one); the index where it is.
  int Add(std::string_view s, void* object = nullptr);
  int AddObject(std::string_view s, void* object) { return Add(s, object); }
  void Insert(int index, std::string_view s, void* object = nullptr);
  void Delete(int index);
  void Clear() { items_.clear(); }
  void AddStrings(const TStringList& other);
  // Lines, objects and settings (case, sorting, duplicates, delimiters).
  void Assign(const TStringList& other) { *this = other; }

  const std::string& operator[](int index) const { return Strings(index); }
  const std::string& Strings(int index) const;
  void SetStrings(int index, std::string_view s);
  void* Objects(int index) const;
  void SetObject(int index, void* object);

  // Index of the line equal to s (ignoring case unless CaseSensitive), or -1.
  int IndexOf(std::string_view s) const;
  // In a sorted list: true when s is there; index is where it is or would go.
  bool Find(std::string_view s, int& index) const;

  // The lines, each followed by CRLF. Setting splits at CRLF, LF or CR; a
  // line break at the very end gives no extra empty line.
  std::string Text() const;
  void SetText(std::string_view text);

  // Name=value lines: the name is the text before the first
  // NameValueSeparator (empty when there is none); names compare like lines.
  std::string Names(int index) const;
  std::string ValueFromIndex(int index) const;
  std::string Values(std::string_view name) const;
  // An empty value deletes the line; a new name is added at the end.
  void SetValue(std::string_view name, std::string_view value);
  int IndexOfName(std::string_view name) const;

  // Lines joined by Delimiter; a line holding a blank or control character
  // (unless StrictDelimiter), the QuoteChar or the Delimiter is quoted, its
  // quote characters doubled; a list of one empty line gives two quotes.
  std::string DelimitedText() const;
  // Splits at Delimiter (and, unless StrictDelimiter, at blanks, which are
  // also trimmed), taking quoted parts whole with doubled quotes undone.
  void SetDelimitedText(std::string_view text);
  // DelimitedText with "," and '"' and StrictDelimiter off.
  std::string CommaText() const;
  void SetCommaText(std::string_view text);

  // Sorts once, by CompareStrings; a sorted list is left as it is.
  void Sort();
  // Sorts by compare (stable), whether or not the list is Sorted.
  void CustomSort(const CompareFunc& compare);
  // <0, 0, >0 by the list's case rule.
  int CompareStrings(std::string_view a, std::string_view b) const;

  // Reads the file through TFileReader and keeps its encoding and whether it
  // had a byte-order mark, which SaveToFile then writes again. EFileError
  // when the file cannot be read or written.
  void LoadFromFile(const std::string& name);
  void SaveToFile(const std::string& name) const;
  void SaveToFile(const std::string& name, const TEncoding& encoding) const;

  bool CaseSensitive() const { return caseSensitive_; }
  void SetCaseSensitive(bool value);
  bool Sorted() const { return sorted_; }
  void SetSorted(bool value);
  TDuplicates Duplicates() const { return duplicates_; }
  void SetDuplicates(TDuplicates value) { duplicates_ = value; }
  char Delimiter() const { return delimiter_; }
  void SetDelimiter(char value) { delimiter_ = value; }
  char QuoteChar() const { return quoteChar_; }
  void SetQuoteChar(char value) { quoteChar_ = value; }
  bool StrictDelimiter() const { return strictDelimiter_; }
  void SetStrictDelimiter(bool value) { strictDelimiter_ = value; }
  char NameValueSeparator() const { return nameValueSeparator_; }
  void SetNameValueSeparator(char value) { nameValueSeparator_ = value; }
  // The encoding SaveToFile writes: ANSI for a new list, as Delphi does, or
  // what LoadFromFile found.
  const TEncoding& Encoding() const { return encoding_; }
  void SetEncoding(const TEncoding& value) { encoding_ = value; }
  bool WriteBOM() const { return writeBOM_; }
  void SetWriteBOM(bool value) { writeBOM_ = value; }

 private:
  struct Item {
    std::string text;
    void* object = nullptr;
  };

  void CheckIndex(int index) const;
  void SortItems();
  std::string Joined(char delimiter, char quote, bool strict) const;
  void Split(std::string_view text, char delimiter, char quote, bool strict);

  std::vector<Item> items_;
  bool caseSensitive_ = false;
  bool sorted_ = false;
  TDuplicates duplicates_ = TDuplicates::dupIgnore;
  char delimiter_ = ',';
  char quoteChar_ = '"';
  bool strictDelimiter_ = false;
  char nameValueSeparator_ = '=';
  TEncoding encoding_ = TEncoding::Ansi();
  bool writeBOM_ = true;
};

}  // namespace lw
