/*
 * Turns build options into directive text and wraps the change to the package on disk in a backup
 * and a restore. Rewrite copies the package aside, passes its lines through
 * RewritePackageDirectives and saves the result over the package; Restore undoes that, whether
 * called from outside, by Rewrite's own failure path or by the destructor. The two are joined by
 * backedUp_, set once the copy exists and cleared by the first Restore, so further calls do
 * nothing.
 */
#include "PlugIns/DelphiPackage/LWDelphiPackageSource.h"

#include "Platform/Errors.h"
#include "Platform/FileAttributes.h"
#include "Platform/FileSystem.h"
#include "Platform/PathMapping.h"
#include "Platform/StrUtils.h"
#include "Platform/StringList.h"

#include <cstdio>

namespace lw {
namespace {

std::string OnOff(const std::string& name, bool on) { return "{$" + name + (on ? " ON}" : " OFF}"); }

// The directive that replaces a line naming directive; nothing when the
// line stays as it is.
bool DirectiveLine(const std::string& directive, const IDelphiCompilerOptions& o, TCompilerVersion version,
                   std::string& line) {
  using V = TCompilerVersion;
  if (directive == "ALIGN") {
    // These releases get the ON/OFF form, the others a number. BCB3 and BCB4 are named because
    // they come after Delphi 7 in the release order, so the comparison with Delphi5 does not reach
    // them.
    if (version <= V::Delphi5 || version == V::BCB3 || version == V::BCB4) {
      line = OnOff("ALIGN", o.GetAlignFields());
      return true;
    }
    switch (o.GetRecordFieldAlign()) {
      case TFieldAlign::fa1: line = "{$ALIGN 1}"; return true;
      case TFieldAlign::fa2: line = "{$ALIGN 2}"; return true;
      case TFieldAlign::fa4: line = "{$ALIGN 4}"; return true;
      case TFieldAlign::fa8: line = "{$ALIGN 8}"; return true;
      default: return false;
    }
  }
  const std::pair<const char*, bool> switches[] = {{"ASSERTIONS", o.GetAssertions()},
                                                   {"BOOLEVAL", o.GetBoolEval()},
                                                   {"DEBUGINFO", o.GetDebugInfo()},
                                                   {"EXTENDEDSYNTAX", o.GetExtendedSyntax()},
                                                   {"IOCHECKS", o.GetIOChecking()},
                                                   {"LOCALSYMBOLS", o.GetLocalSymbols()},
                                                   {"LONGSTRINGS", o.GetHugeStrings()},
                                                   {"OPENSTRINGS", o.GetOpenStrings()},
                                                   {"OPTIMIZATION", o.GetOptimisation()},
                                                   {"OVERFLOWCHECKS", o.GetOverflowChecking()},
                                                   {"RANGECHECKS", o.GetRangeChecking()},
                                                   {"SAFEDIVIDE", o.GetSafeDivide()},
                                                   {"STACKFRAMES", o.GetStackFrames()},
                                                   {"TYPEDADDRESS", o.GetTypedPointers()},
                                                   {"VARSTRINGCHECKS", o.GetVarStringChecks()},
                                                   {"WRITEABLECONST", o.GetAssignableConst()}};
  for (const auto& [name, on] : switches) {
    if (directive == name) {
      line = OnOff(name, on);
      return true;
    }
  }
  // Both names stand for one setting with three outcomes: off gives {$REFERENCEINFO OFF}, on gives
  // {$REFERENCEINFO ON}, and on with definitions only gives {$DEFINITIONINFO ON}. A line can
  // therefore change from one name to the other.
  if (directive == "REFERENCEINFO" || directive == "DEFINITIONINFO") {
    line = o.GetReferenceInfo() && o.GetDefinitionsOnly() ? "{$DEFINITIONINFO ON}"
                                                          : OnOff("REFERENCEINFO", o.GetReferenceInfo());
    return true;
  }
  if (directive == "IMAGEBASE") {
    char text[32];
    // Eight hex digits, zero-filled: 0x400000 becomes {$IMAGEBASE $00400000}, 22 characters, which
    // fits the buffer with its terminator.
    std::snprintf(text, sizeof text, "{$IMAGEBASE $%08X}", o.GetImageBase());
    line = text;
    return true;
  }
  return false;
}

// Where the original is kept during the compile, and where the rewritten
// text is kept afterwards.
std::string BackupName(const std::string& packageFile) { return packageFile + ".bak"; }
std::string ModifiedName(const std::string& packageFile) { return packageFile + ".modified"; }

}  // namespace

TStringVector RewritePackageDirectives(const TStringVector& lines, const IDelphiCompilerOptions& options,
                                       TCompilerVersion version) {
  TStringVector out;
  out.reserve(lines.size());
  for (const std::string& line : lines) {
    std::string replaced = line;
    if (line.rfind("{$", 0) == 0) {
      // The name runs from behind the "{$" to the next blank, so "{$Align 8}" gives ALIGN. Without
      // a blank the closing brace stays in it: "{$R+}" gives "R+}", which matches nothing, so
      // short forms are kept as written.
      const size_t blank = line.find(' ', 2);
      const std::string directive =
          UpperCase(line.substr(2, blank == std::string::npos ? std::string::npos : blank - 2));
      DirectiveLine(directive, options, version, replaced);
    }
    // Exactly one line out for each line in, in the same order, which Rewrite needs to put the
    // results back by index.
    out.push_back(replaced);
  }
  return out;
}

TPackageSourceRewrite::~TPackageSourceRewrite() {
  // A destructor has nobody to report to, so the text is dropped; a caller that wants it calls
  // Restore first, which turns this call into a no-op.
  std::string ignored;
  Restore(ignored);
}

bool TPackageSourceRewrite::Rewrite(const std::string& packageFile, const IDelphiCompilerOptions& options,
                                    TCompilerVersion version, std::string& error) {
  // Mapped once: every file call below takes the native names, while the
  // messages name the files as the user wrote them.
  const std::string native = NativePath(packageFile);
  const uint32_t attributes = GetFileAttributes(native);
  // INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a missing file would be
  // reported as read only.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & faReadOnly)) {
    error = "Cannot update package source - file is read only";
    return false;
  }
  const std::string backup = BackupName(packageFile);
  const std::string nativeBackup = BackupName(native);
  // The copy below is told to fail on an existing target, so an older backup is removed first.
  if (FileExists(nativeBackup) && !DeleteFile(nativeBackup)) {
    error = "Error updating package source : cannot delete " + backup + " : " + SysErrorMessage(GetLastError());
    return false;
  }
  if (!CopyFile(native, nativeBackup, true)) {
    error = "Error updating package source : cannot copy " + packageFile + " to " + backup + " : " +
            SysErrorMessage(GetLastError());
    return false;
  }
  // From here on the destructor has something to undo. The names are stored before the flag
  // because Restore builds its paths from them.
  packageFile_ = packageFile;
  nativeFile_ = native;
  backedUp_ = true;
  try {
    if (record_) record_->RecordPackageBackup();
    TStringList source;
    source.LoadFromFile(native);
    TStringVector lines;
    for (int i = 0; i < source.Count(); ++i) lines.push_back(source[i]);
    const TStringVector rewritten = RewritePackageDirectives(lines, options, version);
    for (int i = 0; i < source.Count(); ++i) source.SetStrings(i, rewritten[static_cast<size_t>(i)]);
    // Written through a temporary file beside the package, so a failed
    // write leaves the package as it was.
    source.SaveToFile(native);
  } catch (const std::exception& e) {
    error = std::string("Error updating package source : ") + e.what();
    std::string ignored;
    Restore(ignored);
    return false;
  }
  return true;
}

bool TPackageSourceRewrite::Restore(std::string& error) {
  if (!backedUp_) return true;
  // Cleared before the work, so a failed restore is not tried again by the destructor.
  backedUp_ = false;
  const std::string backup = BackupName(packageFile_);
  const std::string modified = ModifiedName(packageFile_);
  const std::string nativeBackup = BackupName(nativeFile_);
  const std::string nativeModified = ModifiedName(nativeFile_);
  if (!FileExists(nativeBackup)) return true;
  if (FileExists(nativeModified)) DeleteFile(nativeModified);
  if (!RenameFile(nativeFile_, nativeModified)) {
    error = "Cannot keep the rewritten package as " + modified + " : " + SysErrorMessage(GetLastError());
    // The user's file matters more than the copy of the rewrite.
    if (!CopyFile(nativeBackup, nativeFile_, false) || !DeleteFile(nativeBackup)) {
      error += "; the original package is kept as " + backup;
      return false;
    }
    // The user's file is back here, yet the answer is false because the rewritten text was not
    // kept under its own name.
    return false;
  }
  if (!RenameFile(nativeBackup, nativeFile_)) {
    // Nothing has the package's name at this point: the original is in the backup and the
    // rewritten text in the .modified file.
    error = "Cannot restore the package " + packageFile_ + " from " + backup + " : " + SysErrorMessage(GetLastError());
    return false;
  }
  return true;
}

}  // namespace lw
