// "Text Replace (Deprecated)": replaces variable references and a search
// text in one file, line by line or through a regular expression, with the
// script events "OnFindText" and "OnProcessLine".
#pragma once

#include "Host/Action.h"

#include <string>

namespace lw {

class TCustomTextReplaceAction : public TLWAction {
 public:
  TCustomTextReplaceAction();
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  bool Execute() override;
  bool Validate(ILWActionValidationError& errors) override;
  std::string GetActionName() override { return "Text Replace (Deprecated)"; }
  void GetPropertyAlias(TStringVector& lines) override;
  void InitialiseScriptParams(const std::string& event, TScriptParams& params) override;
  std::string GetQuickHelpFilename() override { return "Plugins\\TextReplace.html"; }
  int GetHelpTopicID() override { return 1290; }

  // The byte offset of the first occurrence at or after position that
  // passes the whole-word rule (any occurrence without WholeWordsOnly), or
  // npos. Searches in a loop, so long lines cost no stack.
  size_t IsWordFound(size_t position, const std::string& line, const std::string& searchText) const;

  std::string Filename;
  std::string NewFileName;
  bool DoReplaceVariables = false;
  bool DoReplaceText = false;
  std::string SearchText;
  std::string ReplaceText;
  int DoRepeat = 0;
  bool CaseSensitive = true;
  bool WholeWordsOnly = false;
  bool MatchRegularExpression = false;
  bool FailOnFewReplacements = false;
  int FailMinimumCount = 1;
  bool WriteBOM = true;

 private:
  // Occurrence of search in line from position, with the case rule.
  size_t FindText(const std::string& line, const std::string& search, size_t from) const;
  bool ReplaceLines(std::vector<std::string>& lines, const std::string& search, const std::string& replace);
  bool ReplaceRegEx(const std::string& text, const std::string& search, const std::string& replace,
                    std::string& result);
  // Runs "OnFindText" for one occurrence; false when the script failed.
  bool FindTextEvent(int count, const std::string& found, std::string& replacement, bool& doReplace);

  int matches_ = 0;
  int replacements_ = 0;
  int remaining_ = -1;  // -1: unlimited
};

class TTextReplaceAction : public TCustomTextReplaceAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
};

}  // namespace lw
