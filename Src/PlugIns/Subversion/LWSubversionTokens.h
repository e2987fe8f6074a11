// Token lists (a text cut into items at a separator, optionally aware of a
// quote character), a shared string-list wrapper with forward iteration,
// and the conversion of paths relative to a base folder.
#pragma once

#include "Platform/StringList.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace lw {

class EXPToken : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// "EXPTokenMissingDelimiter: <rest of the text>"
class EXPTokenMissingDelimiter : public EXPToken {
 public:
  explicit EXPTokenMissingDelimiter(const std::string& text);
};
// "EXPTokenIndexRange: <index> not in [low,high]"
class EXPTokenIndexRange : public EXPToken {
 public:
  EXPTokenIndexRange(int index, int low, int high);
};
class EXPPath : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A list of tokens: setting the token text splits it at the separator;
// getting it joins the items with the separator. The items live in a
// string list of its own or in one the creator hands over (shared).
class TXPTokenList {
 public:
  TXPTokenList(const std::string& text, char separator);
  TXPTokenList(std::shared_ptr<TStringList> strings, const std::string& text, char separator);
  virtual ~TXPTokenList() = default;

  // Replaces the list; nullptr is a programming error ("Assertion failure").
  void SetStrings(std::shared_ptr<TStringList> strings);
  TStringList& Strings() { return *strings_; }

  char Separator() const { return separator_; }
  void SetSeparator(char separator) { separator_ = separator; }
  bool DiscardEmptyTokens() const { return discardEmptyTokens_; }
  void SetDiscardEmptyTokens(bool value) { discardEmptyTokens_ = value; }

  void SetTokenString(const std::string& text);
  std::string GetTokenString() const;
  // The items from start (0-based), at most range of them, joined by the
  // separator; empty when start is outside the list or range below 1.
  std::string AsSubString(int start, int range) const;

  int Count() const { return strings_->Count(); }
  const std::string& Item(int index) const;  // EXPTokenIndexRange when out of range
  void SetItem(int index, const std::string& text);
  std::vector<std::string> Items() const;
  int Add(const std::string& text) { return strings_->Add(text); }
  void Delete(int index) { strings_->Delete(CheckIndex(index)); }
  void Exchange(int a, int b);
  void Clear() { strings_->Clear(); }
  // Writes the items as UTF-8 lines.
  void SaveToFile(const std::string& path) const;

 protected:
  virtual void Split(const std::string& text);
  int CheckIndex(int index) const;

  char separator_;
  std::shared_ptr<TStringList> strings_;
  bool discardEmptyTokens_ = false;
};

// Quote-aware token list: a separator between an opening and a closing
// quote character does not end a token; the quotes stay in the token. A
// text ending inside quotes raises EXPTokenMissingDelimiter with the rest
// of the text from the start of that token.
class TXPDelimTokenList : public TXPTokenList {
 public:
  TXPDelimTokenList(const std::string& text, char separator, char delimiter);
  TXPDelimTokenList(std::shared_ptr<TStringList> strings, const std::string& text, char separator, char delimiter);

  char Delimiter() const { return delimiter_; }
  std::string Delimit(const std::string& token) const;
  bool IsDelimited(const std::string& token) const;
  std::string UnDelimit(const std::string& token) const;
  void DelimitItem(int index) { SetItem(index, Delimit(Item(index))); }
  void UnDelimitItem(int index) { SetItem(index, UnDelimit(Item(index))); }
  void UnDelimit();

 protected:
  void Split(const std::string& text) override;

 private:
  char delimiter_;
};

// A reference-counted string list with forward iteration.
class IXPForwardIterator {
 public:
  virtual ~IXPForwardIterator() = default;
  virtual void Start() = 0;
  // The next item; false when there is none.
  virtual bool Next(std::string& item) = 0;
};

class IXPStrings : public IXPForwardIterator {
 public:
  virtual TStringList& Strings() = 0;
};

std::shared_ptr<IXPStrings> CreateXPStrings(bool isSorted, TDuplicates duplicates);
std::shared_ptr<IXPStrings> CreateXPStrings(std::shared_ptr<TStringList> strings);

// Paths relative to a base folder and back. Parts are compared without
// regard to case; "\" and "/" both delimit, the results use "/". A path is
// rooted when it begins with a delimiter, with a drive ("C:\"), or with the
// active meta character (a variable reference such as "%ROOT%\src").
class IXPPath {
 public:
  virtual ~IXPPath() = default;
  virtual void SetMetaCharacter(const std::string& meta) = 0;
  virtual std::string GetMetaCharacter() const = 0;
  // Raises EXPPath for a path that is not rooted or cannot be normalised.
  virtual void SetBasePath(const std::string& path) = 0;
  virtual std::string GetBasePath() const = 0;
  virtual bool RelativePath(const std::string& path, std::string& result) const = 0;
  virtual bool AbsolutePath(const std::string& path, std::string& result) const = 0;
};

std::shared_ptr<IXPPath> CreateXPPath();

}  // namespace lw
