// Calculate File CRC32, Calculate File MD5 and File Compare.
#pragma once

#include "Host/Action.h"

#include <string>

namespace lw {

// The shared road of the two checksum actions: compute, log, store, and
// compare with a second file and with a given value.
class TLWChecksumAction : public TLWAction {
 public:
  // The subclasses do not override this; they supply the checksum, the equality rule and the
  // wording through the protected methods.
  bool Execute() override;
  // Checks that FileName holds text. Whether it expands and whether the file exists is found out
  // only by Execute.
  bool Validate(ILWActionValidationError& errors) override;
  std::string GetFormattedDescription() override;

  // The names and the comparison value are kept as typed and expanded on each Execute. LWVariable
  // is the name of the variable that receives the checksum; empty means none.
  std::string FileName, LWVariable, CompareToFile, CompareToValue;
  // CompareToFile is read only when this is set.
  bool FailIfDiffToFile = false;
  // CompareToValue is read only when this is set. Each subclass publishes this pair under its own
  // property names.
  bool FailIfDiffToValue = false;

 protected:
  // The checksum text; false after logging the failure (second: of file 2).
  virtual bool Compute(const std::string& path, bool second, std::string& checksum) = 0;
  // Decides equality for both comparisons; a is the main file's checksum, b the second file's or
  // the expanded value.
  virtual bool Same(const std::string& a, const std::string& b) = 0;
  virtual std::string Kind() = 0;              // "CRC32" or "MD5"
  virtual std::string MismatchLine() = 0;      // "CRC don't match"
  virtual std::string FileMatchLine() = 0;     // "CRC matches file: "
  virtual std::string ValueMatchLine() = 0;    // "CRC matches: "
  virtual std::string SecondFileLine() = 0;    // "File 2 CRC: "
  virtual std::string CompareValueLine() = 0;  // "Compare to CRC: "
  virtual std::string ValueCaption() = 0;      // "Compare to CRC"
};

// Adds the number base to the shared flow and compares checksums as exact text.
class TLWFileCRCAction : public TLWChecksumAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "Calculate File CRC32"; }
  int GetHelpTopicID() override { return 3290; }
  std::string GetQuickHelpFilename() override { return "Plugins\\FileCRC.html"; }
  void GetPropertyAlias(TStringVector& lines) override;
  void GetPropertyHelp(TStringVector& lines) override;

  // Changes the checksum text itself, not just its display, so a comparison value has to be
  // written in the same base.
  bool UseDecimal = false;

 protected:
  bool Compute(const std::string& path, bool second, std::string& checksum) override;
  // Exact text comparison: letter case, leading zeros and the number base all count, so "00AB" and
  // "ab" differ.
  bool Same(const std::string& a, const std::string& b) override { return a == b; }
  std::string Kind() override { return "CRC32"; }
  std::string MismatchLine() override { return "CRC don't match"; }
  std::string FileMatchLine() override { return "CRC matches file: "; }
  std::string ValueMatchLine() override { return "CRC matches: "; }
  std::string SecondFileLine() override { return "File 2 CRC: "; }
  std::string CompareValueLine() override { return "Compare to CRC: "; }
  std::string ValueCaption() override { return "Compare to CRC"; }
};

// Has no settings of its own; it differs from the CRC32 action in how it computes, compares and
// words the checksum.
class TLWFileMD5Action : public TLWChecksumAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "Calculate File MD5"; }
  int GetHelpTopicID() override { return 3300; }
  std::string GetQuickHelpFilename() override { return "Plugins\\FileMD5.html"; }
  void GetPropertyAlias(TStringVector& lines) override;
  void GetPropertyHelp(TStringVector& lines) override;

 protected:
  bool Compute(const std::string& path, bool second, std::string& checksum) override;
  bool Same(const std::string& a, const std::string& b) override;
  std::string Kind() override { return "MD5"; }
  std::string MismatchLine() override { return "MD5 don't match"; }
  std::string FileMatchLine() override { return "MD5 matches file: "; }
  std::string ValueMatchLine() override { return "MD5 matches "; }
  std::string SecondFileLine() override { return "File 2 MD5: "; }
  std::string CompareValueLine() override { return "Compare to MD5: "; }
  std::string ValueCaption() override { return "Compare to MD5"; }
};

// The MD5 of a file as 32 upper-case hexadecimal digits; raises
// std::runtime_error "Hash of file <path> failed".
std::string FileMD5Text(const std::string& path);

// Compares two files by the selected criteria and uses the answer in one of two ways: as its own
// success or failure when Fail is set, or to run or skip its child actions when it is not.
class TLWFileCompareAction : public TLWAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "File Compare"; }
  int GetHelpTopicID() override { return 6090; }
  std::string GetQuickHelpFilename() override { return "Plugins\\FileCompare.html"; }
  void GetPropertyAlias(TStringVector& lines) override;
  void GetPropertyHelp(TStringVector& lines) override;
  std::string GetFormattedDescription() override;
  bool Validate(ILWActionValidationError& errors) override;
  bool Execute() override;
  // Acts on the answer stored by the preceding Execute.
  void GetNextActionSource(TLWNextActionSourceState state, TLWNextAction& next) override;

  std::string FileA, FileB;
  // The three criteria combine: one difference is enough to make the files differ, and Execute
  // fails if none is selected.
  bool CompareDate = false;
  bool CompareSize = false;
  bool CompareMD5 = true;
  // True makes the comparison decide the action's result; false makes it decide whether the
  // children run.
  bool Fail = false;
  // Off, a difference means success or running the children; on, equality does.
  bool Inverted = false;

 private:
  // Carries the answer from Execute to GetNextActionSource. It has meaning only while Fail is
  // false.
  bool runChildren_ = false;
};

}  // namespace lw
