/*
 * Computes the CRC32 or MD5 of a file, and compares two files by date, size or MD5, with the
 * outcome sent to the log. The two checksum actions share one Execute, which expands the file
 * name, calls the subclass's Compute, stores the text in a variable and then runs the optional
 * comparisons through the subclass's Same and wording methods. The compare action stands apart:
 * its Execute decides whether two files differ, then either turns that into success or failure or
 * leaves it in runChildren_. GetNextActionSource reads that flag, so it depends on Execute having
 * run first.
 */
#include "PlugIns/FileAndMiscPackage/LWChecksumActions.h"

#include "PlugIns/FileAndMiscPackage/LWHashAlg.h"
#include "PlugIns/FileAndMiscPackage/LWFileClasses.h"

#include "Platform/DateTime.h"
#include "Platform/FileInfo.h"
#include "Platform/FileSystem.h"
#include "Platform/FileTimes.h"
#include "Platform/PathUtils.h"
#include "Platform/StrUtils.h"

#include <cmath>

namespace lw {

// Reports failure by throwing instead of logging, so the caller chooses the message; the compare
// action catches it for each file and names the path.
std::string FileMD5Text(const std::string& path) {
  THashAlgMD5 hash;
  THashArray digest;
  THashAlg::ClearHash(digest);
  if (!hash.HashFile(path, digest)) throw std::runtime_error("Hash of file " + path + " failed");
  return hash.HashToDisplay(digest);
}

// ---------------------------------------------------------------- checksum road

bool TLWChecksumAction::Validate(ILWActionValidationError& errors) {
  // The base check runs first and its result is kept, so its errors and the missing file name are
  // reported together.
  bool ok = TLWAction::Validate(errors);
  if (FileName.empty()) {
    errors.AddError("File Name", "Filename has not been set");
    ok = false;
  }
  return ok;
}

// Uses the full FileName while nothing is compared, and only the bare name once a comparison is
// added, to keep the line short. With FileName "/data/a.bin" and an MD5 value ABC to compare, the
// text is "Calculate File MD5 [a.bin and compare to MD5: ABC]".
std::string TLWChecksumAction::GetFormattedDescription() {
  std::string parts;
  if (FailIfDiffToFile) parts += " and compare to file: " + ExtractFileName(CompareToFile);
  if (FailIfDiffToValue) parts += " and compare to " + Kind() + ": " + CompareToValue;
  return GetActionName() + " [" + (parts.empty() ? FileName : ExtractFileName(FileName)) + parts + "]";
}

// Runs in a fixed order: main checksum, variable, second file, given value. The first step that
// fails ends the action, so with both comparisons switched on a file mismatch means the value is
// not looked at.
bool TLWChecksumAction::Execute() {
  std::string path, checksum;
  if (!TryExpandExpression("FileName", FileName, path, true)) return false;
  if (!FileExists(path)) {
    SendMessage("File not found: " + path, stError);
    return false;
  }
  if (!Compute(path, false, checksum)) return false;
  SendMessage(Kind() + " for " + path + " is " + checksum);
  // The variable is set before any comparison, so it holds the new checksum even when the action
  // then fails on a mismatch. An empty LWVariable skips this step.
  if (!LWVariable.empty() && !SetVariable(LWVariable, checksum)) return false;

  if (FailIfDiffToFile) {
    std::string path2, checksum2;
    if (!TryExpandExpression("Compare to File", CompareToFile, path2, true)) return false;
    if (!FileExists(path2)) {
      SendMessage("File not found: " + path2, stError);
      return false;
    }
    // The second file goes through the same Compute, so both texts have the same format; the true
    // only lets the subclass word its error for file 2.
    if (!Compute(path2, true, checksum2)) return false;
    if (!Same(checksum, checksum2)) {
      SendMessage(MismatchLine(), stError);
      SendMessage(SecondFileLine() + checksum2, stError);
      return false;
    }
    SendMessage(FileMatchLine() + path2, stSuccess);
  }
  if (FailIfDiffToValue) {
    std::string value;
    // The value is expanded like the file names, so Same sees the expanded text and not the
    // property as typed.
    if (!TryExpandExpression(ValueCaption(), CompareToValue, value, true)) return false;
    if (!Same(checksum, value)) {
      SendMessage(MismatchLine(), stError);
      SendMessage(CompareValueLine() + value, stError);
      return false;
    }
    SendMessage(ValueMatchLine() + CompareToValue, stSuccess);
  }
  SendMessage("Success", stSuccess);
  return true;
}

// ---------------------------------------------------------------- CRC32

bool TLWFileCRCAction::Compute(const std::string& path, bool second, std::string& checksum) {
  // GetFileCRC and the decimal conversion share one try block: whatever either throws becomes a
  // single error line and a false result, and Execute stops there.
  try {
    checksum = TFileInfo::GetFileCRC(path);
    // The text is parsed as an integer and written back in decimal. This happens before Execute
    // stores or compares it, so with UseDecimal set the variable, the log and the comparison value
    // all work with decimal text.
    if (UseDecimal) {
      int64_t value = 0;
      if (!TryStrToInt64(checksum, value)) throw std::runtime_error("'" + checksum + "' is not a valid integer value");
      checksum = std::to_string(value);
    }
    return true;
  } catch (const std::exception& e) {
    SendMessage(std::string(second ? "Error getting crc32 for file 2 : " : "Error getting crc32 : ") + e.what(),
                stError);
    return false;
  }
}

// The first entry is a section heading and the rest pair a property name with its caption. The
// names are the published ones from ClassInfo, such as FailIfDiffToCRC, not the C++ member names.
void TLWFileCRCAction::GetPropertyAlias(TStringVector& lines) {
  TLWAction::GetPropertyAlias(lines);
  lines.insert(lines.end(),
               {"[File CRC32]", "FileName=Filename", "LWVariable=Variable",
                "FailIfDiffToFile=Fail if Different to File", "CompareToFile=Comparison filename",
                "FailIfDiffToCRC=Fail if Different to CRC", "CompareToCRC=Comparison CRC", "UseDecimal=Use Decimal"});
}

void TLWFileCRCAction::GetPropertyHelp(TStringVector& lines) {
  TLWAction::GetPropertyHelp(lines);
  lines.insert(
      lines.end(),
      {"FileName=Name of file to calculate the CRC32", "LWVariable=Save the value of the file's CRC32 to the variable",
       "FailIfDiffToFile=The action will fail if the CRC32 of the main file is different from the CRC32 of "
       "the comparison file",
       "CompareToFile=The name of the 2nd file to calculate the CRC32 of",
       "FailIfDiffToCRC=The action will fail if the CRC32 of the main file is different from this "
       "specified CRC32",
       "CompareToCRC=The comparison CRC32",
       "UseDecimal=CRCs can be presented as in hexadecimal or decimal - checking this option will use the "
       "decimal format, otherwise hexadecimal will be used"});
}

// Built once, on the first call, and shared by all instances afterwards.
const TClassInfo& TLWFileCRCAction::ClassInfo() {
  using T = TLWFileCRCAction;
  static const TClassInfo info =
      DefineClass<T>("TLWFileCRCAction", "action.file.crc", &TLWAction::ClassInfo(), [](TClassBuilder<T>& c) {
        c.String("FileName", &T::FileName);
        c.Variable("LWVariable", &T::LWVariable);
        c.Boolean("FailIfDiffToFile", &T::FailIfDiffToFile);
        c.String("CompareToFile", &T::CompareToFile);
        // The shared members FailIfDiffToValue and CompareToValue are published under CRC names
        // here and under MD5 names in the other action. The alias and help lists use the same
        // published names, so a rename has to be made in all three places.
        c.Boolean("FailIfDiffToCRC", &T::FailIfDiffToValue);
        c.String("CompareToCRC", &T::CompareToValue);
        c.Boolean("UseDecimal", &T::UseDecimal);
      });
  return info;
}

// ---------------------------------------------------------------- MD5

bool TLWFileMD5Action::Compute(const std::string& path, bool /*second*/, std::string& checksum) {
  // A failure can arrive in two ways, a false from HashFile or an exception, and both end as
  // logged errors and a false result. The second flag is not needed, since the HashFile message
  // already names the path.
  try {
    THashAlgMD5 hash;
    THashArray digest;
    THashAlg::ClearHash(digest);
    if (!hash.HashFile(path, digest)) {
      SendMessage("Hash of file " + path + " failed", stError);
      return false;
    }
    checksum = hash.HashToDisplay(digest);
    return true;
  } catch (const std::exception& e) {
    SendMessage("Couldn't compute MD5:", stError);
    SendMessage(e.what(), stError);
    return false;
  }
}

// Goes through SameText where the CRC32 action uses ==; the shared Execute applies this rule to
// the second file and to the given value alike.
bool TLWFileMD5Action::Same(const std::string& a, const std::string& b) { return SameText(a, b); }

void TLWFileMD5Action::GetPropertyAlias(TStringVector& lines) {
  TLWAction::GetPropertyAlias(lines);
  lines.insert(lines.end(), {"[File MD5]", "FileName=Filename", "LWVariable=Variable",
                             "FailIfDiffToFile=Fail if Different to File", "CompareToFile=Comparison filename",
                             "FailIfDiffToMD5=Fail if Different to MD5", "CompareToMD5=Comparison MD5"});
}

void TLWFileMD5Action::GetPropertyHelp(TStringVector& lines) {
  TLWAction::GetPropertyHelp(lines);
  lines.insert(
      lines.end(),
      {"FileName=Name of file to calculate the MD5", "LWVariable=Save the value of the file's MD5 to the variable",
       "FailIfDiffToFile=The action will fail if the MD5 of the main file is different from the MD5 of the "
       "comparison file",
       "CompareToFile=The name of the 2nd file to calculate the MD5 of",
       "FailIfDiffToMD5=The action will fail if the MD5 of the main file is different from this specified "
       "MD5",
       "CompareToMD5=The comparison MD5"});
}

// Publishes the shared value members under MD5 names; there is no number base property here, as
// UseDecimal belongs to the CRC32 action.
const TClassInfo& TLWFileMD5Action::ClassInfo() {
  using T = TLWFileMD5Action;
  static const TClassInfo info =
      DefineClass<T>("TLWFileMD5Action", "action.file.hash.md5", &TLWAction::ClassInfo(), [](TClassBuilder<T>& c) {
        c.String("FileName", &T::FileName);
        c.Variable("LWVariable", &T::LWVariable);
        c.Boolean("FailIfDiffToFile", &T::FailIfDiffToFile);
        c.String("CompareToFile", &T::CompareToFile);
        c.Boolean("FailIfDiffToMD5", &T::FailIfDiffToValue);
        c.String("CompareToMD5", &T::CompareToValue);
      });
  return info;
}

// ---------------------------------------------------------------- compare

void TLWFileCompareAction::GetPropertyAlias(TStringVector& lines) {
  TLWAction::GetPropertyAlias(lines);
  lines.insert(lines.end(), {"[File Compare]", "FileA=File A", "FileB=File B", "CompareDate=Compare File Dates",
                             "CompareSize=Compare File Sizes", "CompareMD5=Compare MD5 Hashes", "Fail=Fail Action",
                             "Inverted=Inverted Behaviour"});
}

void TLWFileCompareAction::GetPropertyHelp(TStringVector& lines) {
  TLWAction::GetPropertyHelp(lines);
  lines.insert(lines.end(),
               {"FileA=The path/name to File A", "FileB=The path/name to File B",
                "CompareDate=The files will be compared by last modified date/time",
                "CompareSize=The files will be compared by file size",
                "CompareMD5=MD5 Hashes will be calculated for both files and then compared",
                "Fail=If this is set, then the action will fail depending on if the files are the same or not.  If "
                "this is not set, then child actions will be run depending on if the files are the same or not.",
                "Inverted=This determines what action is taken if the files are the same or not"});
}

// Shortens the text only when it passes 100 characters, first by File A's folder, then, if still
// too long, by File B's. The fixed parts take 20 characters, so this starts once the two names
// together exceed 80. ReplaceAll works on the whole text, so files in the same folder can both be
// shortened by the first step. A name without a folder has nothing to strip and is passed over.
std::string TLWFileCompareAction::GetFormattedDescription() {
  std::string text = GetActionName() + " [" + FileA + " and " + FileB + "]";
  if (text.size() > 100 && !ExtractFilePath(FileA).empty()) text = ReplaceAll(text, ExtractFilePath(FileA), "");
  if (text.size() > 100 && !ExtractFilePath(FileB).empty()) text = ReplaceAll(text, ExtractFilePath(FileB), "");
  return text;
}

bool TLWFileCompareAction::Validate(ILWActionValidationError& errors) {
  bool ok = TLWAction::Validate(errors);
  // One error covers either name or both being empty.
  if (FileA.empty() || FileB.empty()) {
    errors.AddError("File Name", "Missing file name.");
    ok = false;
  }
  return ok;
}

bool TLWFileCompareAction::Execute() {
  // Cleared before anything can return, so an early failure never leaves the answer of a previous
  // run for GetNextActionSource.
  runChildren_ = false;
  std::string a, b;
  if (!TryExpandExpression("First File", FileA, a, true)) return false;
  if (!TryExpandExpression("Second File", FileB, b, true)) return false;
  // File A is checked first; when both are missing only A is reported.
  for (const std::string& path : {a, b}) {
    if (!FileExists(path)) {
      SendMessage("File doesn't Exist : " + path, stError);
      return false;
    }
  }
  SendMessage("Comparing file " + a);
  SendMessage("with file " + b);
  // With no criterion selected, different would stay false and the files would pass as equal, so
  // this is an error instead.
  if (!CompareDate && !CompareSize && !CompareMD5) {
    SendMessage("Nothing to compare files by! Choose one or more of date, size or checksum.", stError);
    return false;
  }
  // Set by any criterion that finds a difference and never cleared again: the files count as the
  // same only if every selected test agrees.
  bool different = false;
  if (CompareDate) {
    TFileTimes ta, tb;
    if (!GetFileTimes(a, ta) || !GetFileTimes(b, tb)) {
      SendMessage("Could not read the file dates", stError);
      return false;
    }
    using std::chrono::milliseconds;
    // Times are cut to whole milliseconds before they are compared, so finer differences do not
    // count: 10.1234 s and 10.1239 s both become 10123 ms and are equal. The formatted dates below
    // serve the log only.
    const auto msA = std::chrono::duration_cast<milliseconds>(ta.LastWrite.time_since_epoch()).count();
    const auto msB = std::chrono::duration_cast<milliseconds>(tb.LastWrite.time_since_epoch()).count();
    const std::string dateA = FormatDateTime("ddddd", FileTimeToDateTime(ta.LastWrite));
    const std::string dateB = FormatDateTime("ddddd", FileTimeToDateTime(tb.LastWrite));
    if (msA != msB) {
      different = true;
      SendMessage("Files have different dates (" + dateA + " vs " + dateB + ")", stError);
    } else {
      SendMessage("Files have the same date (" + dateA + ")");
    }
  }
  // Runs even when the dates already differ, so the log shows both results.
  if (CompareSize) {
    uint64_t sizeA = 0, sizeB = 0;
    if (!GetFileSize(a, sizeA) || !GetFileSize(b, sizeB)) {
      SendMessage("Could not read the file sizes", stError);
      return false;
    }
    if (sizeA != sizeB) {
      different = true;
      SendMessage("Files are different sizes (" + std::to_string(sizeA) + " vs " + std::to_string(sizeB) + ")",
                  stError);
    } else {
      SendMessage("Files are of identical size (" + std::to_string(sizeA) + " bytes)");
    }
  }
  // Hashing has to read both files, so it is skipped once a date or size difference has settled
  // the answer. In that case the log has no MD5 line.
  if (CompareMD5 && !different) {
    std::string md5A, md5B;
    // Each pair links a path to the string that receives its hash. A file that cannot be hashed
    // fails the action whatever Fail and Inverted say.
    for (auto [path, out] : {std::pair{&a, &md5A}, std::pair{&b, &md5B}}) {
      try {
        *out = FileMD5Text(*path);
      } catch (const std::exception& e) {
        SendMessage("Could not compute MD5 for " + *path + ":", stError);
        SendMessage(e.what(), stError);
        return false;
      }
    }
    if (SameText(md5A, md5B)) {
      SendMessage("Files have identical MD5 checksums (MD5: " + md5A + ")");
    } else {
      different = true;
      SendMessage("Files have different MD5 checksums.", stError);
      SendMessage("File 1 MD5: " + md5A, stError);
      SendMessage("File 2 MD5: " + md5B, stError);
    }
  }
  // In this mode the comparison decides the action's own result. Without Inverted the action
  // succeeds when the files differ and fails when they are the same; Inverted swaps the two.
  if (Fail) {
    const bool ok = Inverted ? !different : different;
    if (different) SendMessage("Files are different.", Inverted ? stError : stSuccess);
    else SendMessage("No differences found.", Inverted ? stSuccess : stError);
    return ok;
  }
  // Here the action succeeds either way, and the comparison only decides about the children.
  // Differing files give true without Inverted and false with it.
  runChildren_ = Inverted ? !different : different;
  if (!Inverted)
    SendMessage(
        different ? "Files are different - running child actions" : "No differences found - not running child actions",
        stSuccess);
  else
    SendMessage(
        different ? "Files are different - not running child action" : "No differences found - running child actions",
        stSuccess);
  return true;
}

// The base class chooses first, and its choice is replaced only after execution, when Fail is off
// and the comparison ruled the children out. In Fail mode runChildren_ stays false but is ignored,
// so the base choice stands.
void TLWFileCompareAction::GetNextActionSource(TLWNextActionSourceState state, TLWNextAction& next) {
  TLWAction::GetNextActionSource(state, next);
  if (state == nsAfterExecute && !Fail && !runChildren_) next = naSkipChildren;
}

const TClassInfo& TLWFileCompareAction::ClassInfo() {
  using T = TLWFileCompareAction;
  static const TClassInfo info =
      DefineClass<T>("TLWFileCompareAction", "action.file.compare", &TLWAction::ClassInfo(), [](TClassBuilder<T>& c) {
        c.String("FileA", &T::FileA);
        c.String("FileB", &T::FileB);
        c.Boolean("CompareDate", &T::CompareDate);
        c.Boolean("CompareSize", &T::CompareSize);
        // The true here matches the member's initial value in the class, the one criterion that
        // starts switched on; keep the two in step.
        c.Boolean("CompareMD5", &T::CompareMD5, true);
        c.Boolean("Fail", &T::Fail);
        c.Boolean("Inverted", &T::Inverted);
      });
  return info;
}

}  // namespace lw
