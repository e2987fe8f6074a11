// INI files with the Windows profile semantics.
//
// Sections and keys are found without regard to case (the first occurrence
// counts); values are read trimmed, with one pair of surrounding double or
// single quotes removed. Writing changes only the lines concerned: comments,
// blank lines, order and lines that are not "key=value" stay as they were.
// A file with a byte-order mark is read in its encoding (UTF-8, UTF-16 LE
// or BE); one without is read as UTF-8 when it is valid UTF-8, else in the
// ANSI code page. It is written back in the encoding it was read in; a new
// file is UTF-8 without BOM with CR LF line ends. Section and key names are
// trimmed, on reads as on writes. Files are replaced through a temporary
// file; the folder is never created (writing into a missing folder fails,
// as on Windows).
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace lw {

// A write that failed, or a section, key or value that cannot be written
// (CR or LF anywhere, "=" in a key, "]" in a section name, an empty name).
class EIniFileException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The text to write for value so that a read gives value back exactly: the
// value itself, or the value in double quotes when a read would change it
// (a blank or control character at either end, which a read trims, or a
// pair of quotes around it, which a read removes). Writing a value does not
// do this by itself: as with the Windows profile functions the text goes
// into the file as given.
std::string ExactIniValue(const std::string& value);

// The lines of one INI file and the operations on them.
class IniDocument {
 public:
  enum class Encoding { Utf8, Utf16LE, Utf16BE, Ansi };

  // A missing file gives an empty document; other read errors raise.
  static IniDocument Load(const std::string& path);
  static IniDocument Parse(const std::string& bytes);
  std::string Serialize() const;
  // Raises EIniFileException "Unable to write to <path>: <reason>".
  void Save(const std::string& path) const;

  bool FindValue(const std::string& section, const std::string& key, std::string& value) const;
  std::vector<std::string> Sections() const;
  std::vector<std::string> Keys(const std::string& section) const;
  // "key=value" for each key of Keys, with the value FindValue gives.
  std::vector<std::string> KeyValueLines(const std::string& section) const;
  bool HasSection(const std::string& section) const;

  void Set(const std::string& section, const std::string& key, const std::string& value);
  void DeleteKey(const std::string& section, const std::string& key);
  void EraseSection(const std::string& section);

 private:
  struct Range {
    size_t header;  // index of the "[section]" line
    size_t end;     // one past the section's last line
  };
  bool FindSection(const std::string& section, Range& range) const;
  std::vector<Range> AllSections(const std::string& section) const;

  std::vector<std::string> lines_;
  std::string lineBreak_ = "\r\n";
  bool endsWithBreak_ = true;
  Encoding encoding_ = Encoding::Utf8;
  bool bom_ = false;
};

// The reading and writing interface of both INI classes.
class TCustomIniFile {
 public:
  explicit TCustomIniFile(std::string fileName) : fileName_(std::move(fileName)) {}
  virtual ~TCustomIniFile() = default;

  const std::string& FileName() const { return fileName_; }

  std::string ReadString(const std::string& section, const std::string& key, const std::string& def) const;
  // Decimal, or hexadecimal with "0x" or "$"; values that are not integers
  // give the default. Hexadecimal up to FFFFFFFF wraps like a 32-bit DWORD.
  int ReadInteger(const std::string& section, const std::string& key, int def) const;
  // "true"/"false" in any case, else an integer (non-zero is true).
  bool ReadBool(const std::string& section, const std::string& key, bool def) const;
  double ReadFloat(const std::string& section, const std::string& key, double def) const;

  void WriteString(const std::string& section, const std::string& key, const std::string& value);
  void WriteInteger(const std::string& section, const std::string& key, int value);
  // Written as "1" or "0".
  void WriteBool(const std::string& section, const std::string& key, bool value);

  // In file order, each name once.
  std::vector<std::string> ReadSections() const;
  std::vector<std::string> ReadSection(const std::string& section) const;
  // "key=value" lines with the values as ReadString gives them.
  std::vector<std::string> ReadSectionValues(const std::string& section) const;

  void DeleteKey(const std::string& section, const std::string& key);
  void EraseSection(const std::string& section);
  bool SectionExists(const std::string& section) const;
  bool ValueExists(const std::string& section, const std::string& key) const;

 protected:
  // Runs a read on the current document.
  virtual void Inspect(const std::function<void(const IniDocument&)>& read) const = 0;
  // Applies a change to the document and stores it.
  virtual void Change(const std::function<void(IniDocument&)>& edit) = 0;

 private:
  std::string fileName_;
};

// Every call reads the file and every write replaces it at once, so other
// processes' changes are seen, as with the Windows profile functions.
class TIniFile : public TCustomIniFile {
 public:
  using TCustomIniFile::TCustomIniFile;

 protected:
  void Inspect(const std::function<void(const IniDocument&)>& read) const override;
  void Change(const std::function<void(IniDocument&)>& edit) override;
};

// Reads the file once; changes stay in memory until UpdateFile.
class TMemIniFile : public TCustomIniFile {
 public:
  explicit TMemIniFile(std::string fileName);
  void UpdateFile() const;

 protected:
  void Inspect(const std::function<void(const IniDocument&)>& read) const override { read(doc_); }
  void Change(const std::function<void(IniDocument&)>& edit) override { edit(doc_); }

 private:
  IniDocument doc_;
};

}  // namespace lw
