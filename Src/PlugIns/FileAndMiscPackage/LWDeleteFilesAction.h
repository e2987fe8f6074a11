// "Delete File(s)": deletes the files one file specification names.
#pragma once

#include "Host/Action.h"

#include <string>

namespace lw {

// The delete logic; TDeleteFilesAction publishes the settings.
class TCustomDeleteFilesAction : public TLWAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  bool Execute() override;
  bool Validate(ILWActionValidationError& errors) override;
  std::string GetActionName() override { return "Delete File(s)"; }
  std::string GetFormattedDescription() override;
  void GetPropertyAlias(TStringVector& lines) override;
  void GetPropertyHelp(TStringVector& lines) override;
  int GetHelpTopicID() override { return 550; }
  std::string GetQuickHelpFilename() override { return "Plugins\\DeleteFiles.html"; }

  int GetFilesAffected() const { return filesAffected_; }

  std::string FileSpec;
  bool DeleteReadOnly = false;
  bool DeleteHidden = false;
  bool FailIfNoFile = true;
  // Logs "Deleted file: " after each deletion; set by code only.
  bool LogFilesDeleted = false;

 private:
  bool DeleteMatches(const std::string& spec);
  int filesAffected_ = 0;
};

class TDeleteFilesAction : public TCustomDeleteFilesAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
};

}  // namespace lw
