// Reading and rewriting the assembly attributes of an AssemblyInfo source
// file, line by line, in the source languages told apart by the file's
// extension. A caller queues entries (name, value, quoted or not), then
// processes a file: attribute lines of a queued name get the entry's value,
// every attribute line is shown to the caller's callback (which may change
// the value), and entries no line took are added to the file between
// marker lines. The other lines of the file stay as they were.
#pragma once

#include "Host/Reflection.h"
#include "Platform/RegEx.h"

#include <memory>
#include <string>
#include <vector>

namespace lw {

class TCorvaneAssemblyInfo;
class TSourceTextFile;

enum class TCorvaneAssemblyInfoLanguage { alPascal, alCSharp, alVB, alCPP, alOther, alJSharp, alFSharp, alNil };

class ICorvaneAssemblyInfoUpdater;

// Implemented by the caller of the reader.
class ICorvaneAssemblyInfoCallBack {
 public:
  virtual ~ICorvaneAssemblyInfoCallBack() = default;
  // A file is about to be read; entries may be queued or removed now.
  virtual void OnProcessFile(const std::string& fileName, ICorvaneAssemblyInfoUpdater& updater) = 0;
  // A progress line.
  virtual void AssemblyInfoProcessMessage(const std::string& message) = 0;
  // One attribute line; value is the value as written (quotes included) or
  // the queued entry's value, and may be changed.
  virtual void AssemblyInfoProcessEntry(const std::string& fileName, const std::string& name, std::string& value) = 0;
};

class ICorvaneAssemblyInfoUpdater {
 public:
  virtual ~ICorvaneAssemblyInfoUpdater() = default;
  // Must be set before ProcessFile; the callback is not owned.
  virtual void SetCallBack(ICorvaneAssemblyInfoCallBack* callBack) = 0;
  // A non-empty value replaces the value of a queued entry of that name
  // (names compare without regard to case) or queues a new one; an empty
  // value always queues a further entry.
  virtual void AddEntry(const std::string& name, const std::string& value, bool isQuoted) = 0;
  // Removes the first queued entry of that name, if any.
  virtual void RemoveEntry(const std::string& name) = 0;
  virtual TCorvaneAssemblyInfo& GetImplementation() = 0;
  // Processes one file (see TCorvaneAssemblyInfo). False for a missing
  // file, or a read-only one when the file is to be written; raises
  // EFileError when the file cannot be read, backed up or written, when
  // a value to be written holds a character the file's code page lacks, or
  // when a line written would not read back as the attribute with its value
  // (a quote or comment mark in the value running into the text around).
  virtual bool ProcessFile(const std::string& fileName, bool backupFile, bool readOnly, bool updateOnly) = 0;
};

// The same processing on lines in memory, for tests and previews.
class ICorvaneTestableAssemblyInfoUpdater {
 public:
  virtual ~ICorvaneTestableAssemblyInfoUpdater() = default;
  virtual void SetLanguage(const std::string& fileName) = 0;
  // Rewrites lines in place with the language of fileName; true when
  // anything changed. Queued entries are added only when noAdd is false and
  // no existing line changed.
  virtual bool TestFile(std::vector<std::string>& lines, const std::string& fileName, bool noAdd) = 0;
  // The same on a text split into lines (joined again with CR LF).
  virtual bool TestLine(std::string& text, const std::string& fileName, bool noAdd) = 0;
};

class TCorvaneAssemblyInfo : public TSerializableObject,
                             public ICorvaneAssemblyInfoUpdater,
                             public ICorvaneTestableAssemblyInfoUpdater {
 public:
  TCorvaneAssemblyInfo();
  ~TCorvaneAssemblyInfo() override;

  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  void SetCallBack(ICorvaneAssemblyInfoCallBack* callBack) override { callBack_ = callBack; }
  void AddEntry(const std::string& name, const std::string& value, bool isQuoted) override;
  void RemoveEntry(const std::string& name) override;
  TCorvaneAssemblyInfo& GetImplementation() override { return *this; }
  // Steps: the missing and read-only checks (a read-only file is refused
  // only when it is to be written), the backup to fileName + ".bak" (a
  // failed backup raises and nothing is written), the callback's
  // OnProcessFile, then the lines. The backup is copied first and takes its
  // name just before the file is written, so a value the file's code page
  // cannot hold raises with the file and its old backup as they were. With readOnly nothing is backed up,
  // added or written, whatever the callback changes; with updateOnly
  // existing lines change and nothing is added. The file is written only
  // when a line changed or entries were added, keeping its encoding,
  // byte-order mark and line ends.
  bool ProcessFile(const std::string& fileName, bool backupFile, bool readOnly, bool updateOnly) override;

  void SetLanguage(const std::string& fileName) override;
  bool TestFile(std::vector<std::string>& lines, const std::string& fileName, bool noAdd) override;
  bool TestLine(std::string& text, const std::string& fileName, bool noAdd) override;

  TCorvaneAssemblyInfoLanguage Language() const { return language_; }
  // The queued entries, in queue order.
  struct Entry {
    std::string name;
    std::string value;
    bool quoted = false;
  };
  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  // Rewrites the attribute lines of file; true when one changed.
  bool ProcessLines(TSourceTextFile& file);
  // Adds the queued entries to file and empties the queue; true when any.
  bool AddRemainingEntries(TSourceTextFile& file);
  bool ProcessLine(TSourceTextFile& file, int index);
  void LookForInsertLine(const std::string& line, int index, bool isAttributeLine);
  std::string WrittenValue(const std::string& value) const;
  // Raises EFileError naming the file, the attribute and the code page when
  // the file is to be written and its encoding cannot hold the value.
  void CheckWritable(const TSourceTextFile& file, const std::string& name, const std::string& value) const;
  // Whether a written line, read again from the comment state it begins in
  // (the close of a block comment open there, or none), shows an attribute
  // with the written value in the same place and ends in endClose's state:
  // only then does a second update with the same values leave the file as
  // the first left it.
  bool ReadsBack(const std::string& newLine, const std::string& written, const std::string& startClose,
                 const std::string& endClose) const;
  // Raise EFileError naming the file and the attribute when the file is to
  // be written and a rewritten line (the line it replaces began and ended
  // in the comment states at hand) or an added line (outside comments)
  // does not read back.
  void CheckReadsBack(const std::string& newLine, int index, const std::string& name, const std::string& written) const;
  void CheckAddedReadsBack(const std::string& line, const std::string& name, const std::string& written) const;
  bool IsQuotedValue(const std::string& value) const;
  void Message(const std::string& text);
  int FindEntry(const std::string& name) const;

  std::string fileName_;
  TCorvaneAssemblyInfoLanguage language_ = TCorvaneAssemblyInfoLanguage::alNil;
  std::string fileExt_;
  char quoteChar_ = '"';
  std::string assembly_ = "assembly: ";
  std::string firstChar_ = "[";
  std::string lastChar_ = "]";
  bool isCurrentLineQuoted_ = true;
  bool isCurrentLineVerbatim_ = false;
  int insertLine_ = -1;
  RegularExpressionPtr regEx_;
  std::vector<Entry> entries_;
  std::string openComment_;
  std::string closeComment_;
  bool closeCommentBreak_ = false;     // a blank line follows the closing line
  bool checkWritable_ = false;         // while ProcessFile processes a file it will write
  std::string openBlockCommentClose_;  // the close of a block comment open at the end of the last line
  std::string lineStartComment_;       // the close of a block comment open at the start of this line
  std::string insertLineComment_;      // the same for the line new attributes go before
  ICorvaneAssemblyInfoCallBack* callBack_ = nullptr;
};

// A new reader, answered as its updater interface.
std::shared_ptr<ICorvaneAssemblyInfoUpdater> NewAssemblyInfoUpdater();

}  // namespace lw
