// A package source (.dpk) compiled with the build's compiler options: its
// compiler directives are rewritten from the options for the compile and
// the user's own file comes back afterwards.
//
// The original is first copied to <package>.bak; the rewritten text then
// replaces the package through a temporary file. Restoring keeps the
// rewritten text as <package>.modified and renames the backup back. The
// guard restores on every road once the backup exists: after a failed or
// skipped compile, an exception, or a stop.
#pragma once

#include "Host/Value.h"
#include "PlugIns/DelphiPackage/LWBuildDelphiOpt.h"
#include "PlugIns/DelphiPackage/LWDelphiRestoreRecord.h"
#include "PlugIns/DelphiPackage/LWDelphiTypes.h"

#include <string>

namespace lw {

// Every line that begins with "{$" and names a directive the options
// decide (ALIGN, ASSERTIONS, BOOLEVAL, ... IMAGEBASE) replaced by the
// directive built from the options; other lines stay as they are.
TStringVector RewritePackageDirectives(const TStringVector& lines, const IDelphiCompilerOptions& options,
                                       TCompilerVersion version);

class TPackageSourceRewrite {
 public:
  TPackageSourceRewrite() = default;
  TPackageSourceRewrite(const TPackageSourceRewrite&) = delete;
  TPackageSourceRewrite& operator=(const TPackageSourceRewrite&) = delete;
  ~TPackageSourceRewrite();

  // Backs the package up and writes the rewritten directives into it.
  // False with error set when the package is read-only or a file cannot be
  // read or written; a backup made before the failure is restored at once.
  bool Rewrite(const std::string& packageFile, const IDelphiCompilerOptions& options, TCompilerVersion version,
               std::string& error);

  // The run's record, told once the backup exists and before the package
  // is rewritten; not owned.
  void SetRecord(TBuildRestoreRecord* record) { record_ = record; }

  bool Rewritten() const { return backedUp_; }
  // Puts the user's package back (once); false with error when a rename
  // failed, so the caller can report where the files are.
  bool Restore(std::string& error);

 private:
  std::string packageFile_;  // as given, for the messages
  std::string nativeFile_;   // mapped to this machine's form, for the file calls
  bool backedUp_ = false;
  TBuildRestoreRecord* record_ = nullptr;
};

}  // namespace lw
