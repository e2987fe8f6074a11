// "Text Find / Replace": searches a file, a variable or each file of a file
// set for a search string (plain text with optional wildcards, whole words
// or whole lines, or a regular expression), optionally replaces all, the
// first or the last match and writes the result back, to another file or
// to a variable; runs per-match script events and checks the match count.
#pragma once

#include "Host/Action.h"
#include "PlugIns/FileAndMiscPackage/LWReplacementOutput.h"
#include "Platform/Encoding.h"
#include "Platform/RegEx.h"

#include <stdexcept>
#include <string>

namespace lw {

enum TTextFindBehaviour { tfDontFail, tfFailOnLess, tfFailOnMore, tfPutIntoVar };
enum TLWReplaceMode { trNone, trOriginalFile, trDestinationFile, trDestinationVariable };
enum TMatchType { mtAll, mtFirstOnly, mtLastOnly };

// A failure the action words itself; Execute logs its message alone.
class EFindReplaceException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Answered by the action's first page, so that the other pages can adapt
// to its current (not yet written) state.
class ILWTextFindFrame {
 public:
  virtual ~ILWTextFindFrame() = default;
  virtual bool RegExpEnabled() = 0;
  virtual bool WildCardsEnabled() = 0;
  virtual bool UsingFileSet() = 0;
  virtual bool UsingVariable() = 0;
};

class TLWTextFindAction : public TLWAction {
 public:
  TLWTextFindAction();
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  bool Execute() override;
  std::string GetFormattedDescription() override;
  bool Validate(ILWActionValidationError&) override { return true; }
  void InitialiseScriptParams(const std::string& event, TScriptParams& params) override;
  std::string GetQuickHelpFilename() override { return "Plugins\\TextFind.html"; }
  int GetHelpTopicID() override { return 5180; }
  std::string GetActionName() override { return "Text Find / Replace"; }
  std::string GetActionKeywords() override { return "String Regex"; }

  int MatchCount() const { return matchCount_; }

  bool UseVariable = false;
  std::string LWVariable;
  std::string SourcePath;
  std::string SearchString;
  bool MatchRegExpr = false;
  bool CaseSensitive = true;
  bool WholeWords = false;
  bool WholeLinesOnly = false;
  bool MatchWildcards = false;
  TMatchType MatchType = mtAll;
  TLWReplaceMode ReplacementMode = trNone;
  std::string ReplacementText;
  bool ExpandVarsWhenReplacing = true;
  bool Substitute = false;
  std::string DestinationFile;
  std::string DestinationVariable;
  bool WriteBOM = false;
  bool UseFileSet = false;
  std::string FileSetName;
  bool FileSetCountAllMatches = false;
  TTextFindBehaviour TextFindBehaviour = tfDontFail;
  int FailMatchCount = 1;
  int FailOnMoreMatchCount = 1;
  std::string PutCountIntoVar;

 private:
  void ExecuteSingleFindReplace();
  void ExecuteFileSetFindReplace();
  void GetSourceString(std::string& text, TEncoding& encoding, bool& hasBOM);
  std::string GetExpressionToMatch();
  bool SearchInsideSourceString(const std::string& text, TReplacementOutput& builder);
  bool MatchLoop(const std::string& text, const RegularExpression& regex, TReplacementOutput& builder);
  bool HasMatchScripts();
  std::string GetReplacementString();
  // offset: the match's 0-based position in UTF-16 code units, as scripts count.
  void OnFoundText(const RegExMatch& match, int counter, size_t offset, std::string& replacement);
  void OnMatchGroup(const RegExMatch& match, int counter, size_t group);
  void SendMatchCount();
  void CheckActionResult();
  void WriteReplacementString(TReplacementOutput& text, bool writeBOM, const TEncoding& encoding);
  void WriteTextFile(const std::string& path, const std::string& text, bool writeBOM, const TEncoding& encoding);

  int matchCount_ = 0;
  bool stopped_ = false;
};

}  // namespace lw
