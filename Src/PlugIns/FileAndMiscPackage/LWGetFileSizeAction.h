// "Get File Size": adds up the sizes of the files a name, a wildcard, a
// folder tree or a project file set names, logs count and total and stores
// the total in bytes and as readable text in two variables.
#pragma once

#include "Host/Action.h"

#include <cstdint>
#include <string>

namespace lw {

struct TFolderSizeTotal {
  int64_t bytes = 0;
  int files = 0;
};

// Adds the files matching prefix + spec (hidden and system files included,
// folders not); with recurse also those of every subfolder below prefix
// that is neither hidden nor system. prefix ends in a delimiter or is empty.
void AddFolderSize(const std::string& prefix, const std::string& spec, bool recurse, TFolderSizeTotal& total);

// "1023 bytes", "1.5 KB", "8.1 MB", "4.00 GB" with the locale's separators.
std::string FormatFileSize(int64_t totalBytes);

class TLWGetFileSizeAction : public TLWAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  bool Execute() override;
  bool Validate(ILWActionValidationError& errors) override;
  std::string GetActionName() override { return "Get File Size"; }
  std::string GetFormattedDescription() override;
  void GetPropertyAlias(TStringVector& lines) override;
  void GetPropertyHelp(TStringVector& lines) override;
  int GetHelpTopicID() override { return 8230; }
  std::string GetQuickHelpFilename() override { return "Plugins\\GetFileSize.html"; }

  std::string FileName;
  std::string FileSetName;
  bool UseFileSet = false;
  std::string FormattedSizeVariable;
  std::string ValueInBytesVariable;

 private:
  bool SizeOfFileSet(TFolderSizeTotal& total);
  bool SizeOfFileName(TFolderSizeTotal& total);
};

}  // namespace lw
