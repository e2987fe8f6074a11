/*
 * Searches a variable, one file or each file of a file set with a regular expression and, if
 * asked, builds the text with its matches replaced. Execute refuses contradictory settings and
 * then takes the single or the file set route. Both load a text and pass it through
 * SearchInsideSourceString to MatchLoop, which fills a TReplacementOutput. The match count is
 * reported and judged, and the output is written to its target. The routes share matchCount_ and
 * stopped_, and stopped_ must be tested before output is written, because a stopped loop leaves
 * the output incomplete.
 */
#include "PlugIns/FileAndMiscPackage/LWTextFind.h"

#include "PlugIns/FileAndMiscPackage/LWFileClasses.h"
#include "PlugIns/FileAndMiscPackage/LWProjectFileSet.h"

#include "Platform/FileAttributes.h"
#include "Platform/FileSystem.h"
#include "Platform/PathUtils.h"
#include "Platform/StrUtils.h"
#include "Platform/TextFile.h"
#include "Platform/Utf16Text.h"

#include <algorithm>
#include <chrono>

namespace lw {
namespace {

// The text up to its first line break; longer than 10 characters, its
// first 8 followed by "..." (never half a character).
std::string ShortForm(const std::string& text) {
  // Without a "\r\n" find returns npos and substr takes the whole text. The length is counted in
  // UTF-16 units: "Hello worl" (10) stays as it is, "Hello world" (11) becomes "Hello wo...".
  std::string line = text.substr(0, text.find("\r\n"));
  if (Utf16Length(line) <= 10) return line;
  return Utf16Left(line, 8) + "...";
}

// Puts the copy written while matching in the file's place; failures read
// as those of a whole write.
void CommitStreamedFile(TReplacementOutput& output, const std::string& path) {
  try {
    output.CommitStream();
  } catch (const std::exception& e) {
    throw std::runtime_error("Unable to write to:" + path + "\r\n" + e.what());
  }
}

// A file that does not exist, or whose attributes cannot be read, counts as not read-only, so a
// new destination can be created.
bool IsReadOnlyFile(const std::string& path) {
  if (!FileExists(path)) return false;
  const uint32_t attributes = GetFileAttributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & faReadOnly);
}

// Raised out of the match loop when a script event ended because the user
// asked the action to stop: the run then ends as any stop does.
struct TStoppedInScript {};

}  // namespace

// During construction the virtual InitialiseScriptParams resolves to the version of this class,
// not to an override further down. The parameters set up here are only given values later, once
// for each match reported.
TLWTextFindAction::TLWTextFindAction() {
  AddScript("OnFindText");
  ScriptParams("OnFindText");  // sets the parameters up through InitialiseScriptParams
  AddScript("OnMatchGroup");
  ScriptParams("OnMatchGroup");
  SetCanTerminate(true);
}

const TClassInfo& TLWTextFindAction::ClassInfo() {
  // Built on the first call and shared by later ones. The strings are the names of the properties,
  // kept apart from the C++ members, so renaming a member does not require a new string.
  static const TClassInfo info = DefineClass<TLWTextFindAction>(
      "TLWTextFindAction", "action.text.findreplace", &TLWAction::ClassInfo(), [](TClassBuilder<TLWTextFindAction>& c) {
        using T = TLWTextFindAction;
        c.Boolean("UseVariable", &T::UseVariable);
        c.Variable("LWVariable", &T::LWVariable);
        c.String("SourcePath", &T::SourcePath);
        c.String("SearchString", &T::SearchString);
        c.Boolean("MatchRegExpr", &T::MatchRegExpr);
        c.Boolean("CaseSensitive", &T::CaseSensitive, true);
        c.Boolean("WholeWords", &T::WholeWords);
        c.Boolean("WholeLinesOnly", &T::WholeLinesOnly);
        c.Boolean("MatchWildcards", &T::MatchWildcards);
        c.Enum("MatchType", &T::MatchType, {"mtAll", "mtFirstOnly", "mtLastOnly"}, mtAll);
        c.Enum("ReplacementMode", &T::ReplacementMode,
               {"trNone", "trOriginalFile", "trDestinationFile", "trDestinationVariable"}, trNone);
        c.String("ReplacementText", &T::ReplacementText);
        c.Boolean("ExpandVarsWhenReplacing", &T::ExpandVarsWhenReplacing, true);
        c.Boolean("Substitute", &T::Substitute);
        c.String("DestinationFile", &T::DestinationFile);
        c.Variable("DestinationVariable", &T::DestinationVariable);
        c.Boolean("WriteBOM", &T::WriteBOM);
        c.Boolean("UseFileSet", &T::UseFileSet);
        c.String("FileSetName", &T::FileSetName);
        c.Boolean("FileSetCountAllMatches", &T::FileSetCountAllMatches);
        c.Enum("TextFindBehaviour", &T::TextFindBehaviour,
               {"tfDontFail", "tfFailOnLess", "tfFailOnMore", "tfPutIntoVar"}, tfDontFail);
        c.Integer("FailMatchCount", &T::FailMatchCount, 1);
        c.Integer("FailOnMoreMatchCount", &T::FailOnMoreMatchCount, 1);
        c.String("PutCountIntoVar", &T::PutCountIntoVar);
      });
  return info;
}

// The base class adds its parameters first. ReplaceText is the one parameter whose value
// OnFoundText reads back after the script has run.
void TLWTextFindAction::InitialiseScriptParams(const std::string& event, TScriptParams& params) {
  TLWAction::InitialiseScriptParams(event, params);
  if (SameText(event, "OnFindText")) {
    params.Add("Action", TScriptParamType::None);
    params.Add("Count", TScriptParamType::Integer);
    params.Add("FoundText", TScriptParamType::String);
    params.Add("ReplaceText", TScriptParamType::String, true);
    params.Add("Offset", TScriptParamType::Integer);
  } else if (SameText(event, "OnMatchGroup")) {
    params.Add("Action", TScriptParamType::None);
    params.Add("Text", TScriptParamType::String);
    params.Add("MatchIndex", TScriptParamType::Integer);
    params.Add("GroupIndex", TScriptParamType::Integer);
  }
}

// Shows the settings as entered, without expanding variables, and tests UseVariable before
// UseFileSet, so the variable is named if both are set.
std::string TLWTextFindAction::GetFormattedDescription() {
  std::string text = ReplacementMode != trNone ? "Text Replace [ " + ShortForm(SearchString) + " ] with [ " +
                                                     ShortForm(ReplacementText) + " ] "
                                               : "Text Find [ " + ShortForm(SearchString) + " ] ";
  if (UseVariable) return text + " in [ " + LWVariable + " ]";
  if (UseFileSet) return text + " in FileSet [ " + FileSetName + " ]";
  return text + " in [ " + ExtractFileName(SourcePath) + " ]";
}

bool TLWTextFindAction::Execute() {
  // Both members outlast a run, so they are reset here; otherwise a second run would add to the
  // old count or look stopped from the start.
  matchCount_ = 0;
  stopped_ = false;
  if (UseVariable && UseFileSet) {
    SendMessage("Error: Both \"Use Variable\" and \"Use FileSet\" are enabled.", stError);
    return false;
  }
  if (UseVariable && LWVariable.empty()) {
    SendMessage("Error: Output variable not set.", stError);
    return false;
  }
  if (UseFileSet && ReplacementMode == trDestinationFile) {
    SendMessage(
        "Error: Action is configured to search across a FileSet but output to a single destination file. "
        "Invalid combination.",
        stError);
    return false;
  }
  if (UseFileSet && ReplacementMode == trDestinationVariable) {
    SendMessage(
        "Error: Action is configured to search across a FileSet but output to a single destination "
        "variable. Invalid combination.",
        stError);
    return false;
  }
  try {
    if (!UseFileSet) {
      ExecuteSingleFindReplace();
      const std::string found = "Found " + std::to_string(matchCount_) + " matches";
      SendProgress(found, 100);
      SendMessage(found, stSuccess);
      return true;
    }
    ExecuteFileSetFindReplace();
    // A count over the whole set can be judged only now, after the last file. In the other mode
    // each file was judged inside the loop and its count set back to 0.
    if (FileSetCountAllMatches) CheckActionResult();
    return true;
  } catch (const EFindReplaceException& e) {
    // These errors carry a complete message of their own and are reported without the "An error
    // occurred:" line that precedes the others. Either way the action returns false.
    SendMessage(e.what(), stError);
  } catch (const std::exception& e) {
    SendMessage("An error occurred:", stError);
    SendMessage(e.what(), stError);
  }
  return false;
}

// Yields the text together with the encoding and byte order mark it had, so that a later write can
// keep both. A variable has neither, and is given as UTF-8 without a mark.
void TLWTextFindAction::GetSourceString(std::string& text, TEncoding& encoding, bool& hasBOM) {
  if (UseVariable) {
    text = GetVariableAsString(LWVariable);
    encoding = TEncoding::UTF8();
    hasBOM = false;
    return;
  }
  std::string path;
  try {
    path = ExpandExpression(SourcePath, true);
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("Could not expand source file path: ") + e.what());
  }
  if (path.empty()) throw std::runtime_error("Source file path is blank.");
  TFileReader::LoadFromFile(path, text, encoding, hasBOM);
}

void TLWTextFindAction::ExecuteSingleFindReplace() {
  std::string text;
  TEncoding encoding = TEncoding::UTF8();
  bool hasBOM = false;
  GetSourceString(text, encoding, hasBOM);
  TReplacementOutput builder;
  // A replace in the file itself, with no script that could change what is
  // written where, writes the new copy of the file while it goes.
  if (ReplacementMode == trOriginalFile && !UseVariable && !HasMatchScripts())
    builder.StreamTo(ExpandExpression(SourcePath, true), hasBOM || WriteBOM, encoding);
  const bool replaced = SearchInsideSourceString(text, builder);
  if (stopped_) throw EFindReplaceException("Terminated.");
  SendMatchCount();
  // Judged before the write, so a failing count leaves the target untouched: with tfFailOnLess, a
  // FailMatchCount of 3 and 2 matches, this throws and nothing is replaced.
  CheckActionResult();
  // The original is written only if something was replaced. A destination file or variable is
  // written even without a match, and then receives an unchanged copy of the source.
  const bool write = (ReplacementMode == trOriginalFile && replaced) || ReplacementMode == trDestinationFile ||
                     ReplacementMode == trDestinationVariable;
  if (write) WriteReplacementString(builder, hasBOM || WriteBOM, encoding);
}

std::string TLWTextFindAction::GetExpressionToMatch() {
  std::string text;
  try {
    text = ExpandExpression(SearchString, true);
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("Could not expand search string : ") + e.what());
  }
  if (text.empty()) throw std::runtime_error("Search string is blank");
  std::string pattern = text;
  // A regular expression is used as entered, and the whole word, whole line and wildcard settings
  // do not apply to it. Plain text is escaped first and wrapped afterwards, or the added anchors
  // would be escaped too. "cat" with WholeWords and no case sensitivity becomes "(?i)\bcat\b".
  // WholeWords wins over WholeLinesOnly.
  if (!MatchRegExpr) {
    pattern = RegEx::Escape(text, MatchWildcards);
    if (WholeWords) pattern = "\\b" + pattern + "\\b";
    else if (WholeLinesOnly) pattern = "^" + pattern + "$";
    if (!CaseSensitive) pattern = "(?i)" + pattern;
  }
  SendMessage("Expression to Match is : " + pattern, stInfo);
  return pattern;
}

bool TLWTextFindAction::SearchInsideSourceString(const std::string& text, TReplacementOutput& builder) {
  const std::string pattern = GetExpressionToMatch();
  // Multi-line mode lets the "^" and "$" of WholeLinesOnly match at each line and not just at the
  // ends of the text. Ignore-case is set here as well because a user's own expression gets no
  // "(?i)" prefix.
  RegExOptions options(roMultiLine);
  if (!CaseSensitive) options.Add(roIgnoreCase);
  RegularExpressionPtr regex = RegEx::NewRegularExpression(pattern, options);
  try {
    return MatchLoop(text, *regex, builder);
  } catch (const TStoppedInScript&) {
    stopped_ = true;
    return false;
  } catch (const std::exception& e) {
    throw EFindReplaceException(std::string(MatchRegExpr ? "A syntax error occurred parsing the Regular Expression : "
                                                         : "An internal error occurred parsing the input string : ") +
                                e.what());
  }
}

// Either script is enough to turn off both streaming and the reuse of one expanded replacement,
// since a script can change variables or stop the run between matches.
bool TLWTextFindAction::HasMatchScripts() {
  return GetScriptByName("OnFindText") != nullptr || GetScriptByName("OnMatchGroup") != nullptr;
}

// Copies the text between matches and puts a replacement in the place of each match; returns
// whether at least one was put in. Index() counts from 1. For "a1b2", digits replaced by "#": the
// first match has index 2, so start is 1, "a" and "#" are added and copied becomes 2; the second
// has start 3, adds "b" and "#", and the result is "a#b#".
bool TLWTextFindAction::MatchLoop(const std::string& text, const RegularExpression& regex,
                                  TReplacementOutput& builder) {
  const auto started = std::chrono::steady_clock::now();
  // The text outlives every match of this loop, so it is not copied.
  RegExMatch match = regex.MatchInPlace(text);
  const auto took =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
  SendLogMessage("Match took :" + std::to_string(took), stInfo);

  const bool replacing = ReplacementMode != trNone;
  // Leaves an eighth of spare room for replacements longer than their matches: 800 bytes of text
  // reserve 900.
  if (replacing) builder.reserve(text.size() + text.size() / 8);
  // The offsets a script sees count UTF-16 code units; the matches give
  // byte offsets, in increasing order, so they are counted in one pass, and
  // only when a script asks.
  TUtf16Counter units(text);
  size_t copied = 0;  // bytes of text already in the builder
  // No percentage is -1, so the first match is reported even at 0 percent. After that, only a
  // changed percentage sends progress.
  int lastPercent = -1;
  bool stopAfterFirst = false;
  bool result = false;
  std::string replacement;  // kept between matches of a search, where only scripts set it
  // Without scripts nothing can change the replacement between matches:
  // it is expanded at the first match only, and templates are expanded
  // into one reused buffer.
  const bool scripted = HasMatchScripts();
  bool haveFixed = false;
  std::string fixed, expanded;
  while (match.Success() && !stopAfterFirst) {
    if (!UseFileSet) {
      // An empty match may stand after the last character (and is the only
      // match an empty text can hold): the percentage stops at 100.
      const int percent = text.empty() ? 100
                                       : std::min(100, static_cast<int>(static_cast<double>(match.Index()) * 100 /
                                                                        static_cast<double>(text.size())));
      if (percent != lastPercent) {
        SendProgress("Found " + std::to_string(matchCount_) + " matches", percent);
        lastPercent = percent;
      }
    }
    ++matchCount_;
    // Fetched before the current match is handled, because mtLastOnly has to know whether another
    // one follows.
    RegExMatch next = match.NextMatch();
    // Earlier matches are counted but neither replaced nor shown to scripts. With three matches
    // the count reaches 3 and only the third is handled; the text of the first two is copied along
    // with the gap before it.
    if (MatchType == mtLastOnly && next.Success()) {
      match = next;
      continue;
    }
    if (replacing && scripted) {
      // Expanded anew for each match, because a script may have changed a variable used in the
      // replacement text.
      replacement = GetReplacementString();
      // The template is expanded with the groups of this match, so
      // look-arounds, anchors and ignore-case mean what they meant in it.
      if (Substitute) replacement = ExpandReplacement(match, replacement);
    } else if (replacing) {
      // Waits for the first match, so a replacement text that cannot be expanded raises no error
      // if nothing matches.
      if (!haveFixed) fixed = GetReplacementString();
      haveFixed = true;
      if (Substitute) {
        expanded.clear();
        AppendReplacement(match, fixed, expanded);
      }
    }
    if (scripted) {
      // The index is made zero-based and then converted to UTF-16 units. In "é1" the digit stands
      // at byte 2 of the UTF-8 text, but the script sees offset 1. The call may change the
      // replacement, so it must come before the append below.
      OnFoundText(match, matchCount_, units.UnitsBefore(match.Index() - 1), replacement);
      // Groups are reported for regular expressions only, after OnFindText has run for the same
      // match, with indexes starting at 0.
      if (MatchRegExpr)
        for (size_t g = 0; g < match.GroupCount(); ++g) OnMatchGroup(match, matchCount_, g);
    }
    if (replacing) {
      const size_t start = match.Index() - 1;
      if (start > copied) builder.append(text, copied, start - copied);
      builder += scripted ? replacement : Substitute ? expanded : fixed;
      // An empty match adds its replacement without using up any text: with start 2 and length 0,
      // copied becomes 2 and the next character follows with the next gap. The maximum keeps
      // copied from ever moving back.
      copied = std::max(copied, start + match.Length());
      result = true;
    }
    if (GetStopSignalled()) {
      // Returns without adding the rest of the text, so the builder holds only a part. The callers
      // have to test stopped_ before they write it.
      stopped_ = true;
      return result;
    }
    if (MatchType == mtFirstOnly) stopAfterFirst = true;
    match = next;
  }
  // Adds what follows the last replacement, including the remaining matches after mtFirstOnly.
  // Without a match this is the whole text.
  if (replacing && copied < text.size()) builder.append(text, copied, std::string::npos);
  return result;
}

std::string TLWTextFindAction::GetReplacementString() {
  std::string text = ReplacementText;
  if (ExpandVarsWhenReplacing) {
    try {
      text = ExpandExpression(ReplacementText, true);
    } catch (const std::exception& e) {
      throw std::runtime_error(std::string("Could not expand replacement string: ") + e.what());
    }
  }
  // In a plain text search the references to the whole match get a backslash in front before the
  // template is expanded: "[$0]" becomes "[\$0]". This comes after variable expansion, so
  // references that arrive from a variable are treated alike.
  if (Substitute && !MatchRegExpr) {
    for (const char* whole : {"$0", "$&", "${0}", "${&}"}) text = ReplaceAll(text, whole, std::string("\\") + whole);
  }
  return text;
}

// Takes the replacement in and out: the script sees the text about to be inserted and may change
// it. Without an OnFindText script it is left as it was.
void TLWTextFindAction::OnFoundText(const RegExMatch& match, int counter, size_t offset, std::string& replacement) {
  if (!GetScriptByName("OnFindText")) return;
  TScriptParams& params = ScriptParams("OnFindText");
  params.SetObject("Action", this);
  params.Set("Count", static_cast<int64_t>(counter));
  params.Set("FoundText", match.Value());
  params.Set("ReplaceText", replacement);
  params.Set("Offset", static_cast<int64_t>(offset));
  bool result = true;
  if (!ExecuteScript("OnFindText", result)) {
    // A script can also end without success because the user stopped the action; that must end the
    // run as a stop and not be reported as a script failure.
    if (GetStopSignalled()) throw TStoppedInScript();
    throw std::runtime_error("OnFindText failed.");
  }
  // The template was expanded before this call, so a "$1" set by the script goes into the text as
  // those two characters.
  replacement = ValueToText(params.Get("ReplaceText"));
}

// MatchIndex is the same number that OnFindText gets as Count and starts at 1, while GroupIndex
// starts at 0. Under mtLastOnly the only MatchIndex seen is therefore the total count.
void TLWTextFindAction::OnMatchGroup(const RegExMatch& match, int counter, size_t group) {
  if (!GetScriptByName("OnMatchGroup")) return;
  TScriptParams& params = ScriptParams("OnMatchGroup");
  params.SetObject("Action", this);
  params.Set("Text", match.Group(group).Value);
  params.Set("GroupIndex", static_cast<int64_t>(group));
  params.Set("MatchIndex", static_cast<int64_t>(counter));
  bool result = true;
  if (!ExecuteScript("OnMatchGroup", result)) {
    if (GetStopSignalled()) throw TStoppedInScript();
    throw std::runtime_error("OnMatchGroup failed.");
  }
}

void TLWTextFindAction::SendMatchCount() {
  if (matchCount_ == 0) SendMessage("No matches were found.", stInfo);
  else if (matchCount_ == 1) SendMessage("Found 1 match.", stInfo);
  else SendMessage("Found " + std::to_string(matchCount_) + " matches.", stInfo);
}

// Both limits are themselves accepted: with FailOnMoreMatchCount at 1, one match passes and two
// throw. When files are counted separately this runs once per file, so tfPutIntoVar sets the
// variable again for each of them.
void TLWTextFindAction::CheckActionResult() {
  switch (TextFindBehaviour) {
    case tfFailOnLess:
      if (matchCount_ < FailMatchCount) throw EFindReplaceException("Failing due to insufficient matches.");
      break;
    case tfFailOnMore:
      if (matchCount_ > FailOnMoreMatchCount) throw EFindReplaceException("Failing due to too many matches.");
      break;
    case tfPutIntoVar:
      if (!PutCountIntoVar.empty()) SetVariable(PutCountIntoVar, std::to_string(matchCount_));
      break;
    case tfDontFail: break;
  }
}

// The file is replaced through a temporary file and a rename, so a failed
// write leaves it as it was.
void TLWTextFindAction::WriteTextFile(const std::string& path, const std::string& text, bool writeBOM,
                                      const TEncoding& encoding) {
  try {
    TFileWriter::SaveToFile(path, text, writeBOM, encoding);
  } catch (const std::exception& e) {
    throw std::runtime_error("Unable to write to:" + path + "\r\n" + e.what());
  }
}

// Expects a complete output and a count already accepted, as it makes no such test itself. The
// writeFile helper serves both file targets, so the read-only test applies to each.
void TLWTextFindAction::WriteReplacementString(TReplacementOutput& text, bool writeBOM, const TEncoding& encoding) {
  auto writeFile = [&](const std::string& path) {
    SendMessage("Writing replaced data to file " + path, stInfo);
    // A read-only file is refused, as the system refuses to delete it.
    if (IsReadOnlyFile(path)) throw std::runtime_error("Unable to delete destination file.");
    // A streamed output has already been written with the mark and encoding given to StreamTo, so
    // it only needs to be put in place. Otherwise the text is still in memory and is encoded now.
    if (text.Streaming()) CommitStreamedFile(text, path);
    else WriteTextFile(path, text.Text(), writeBOM, encoding);
  };
  switch (ReplacementMode) {
    case trOriginalFile:
      if (UseVariable) {
        SendMessage("Writing replaced data to variable " + LWVariable + "...", stInfo);
        SetVariable(LWVariable, text.Text());
      } else {
        writeFile(ExpandExpression(SourcePath, true));
      }
      break;
    case trDestinationFile: {
      std::string path;
      try {
        path = ExpandExpression(DestinationFile, true);
      } catch (const std::exception& e) {
        throw std::runtime_error(std::string("Unable to expand destination file : ") + e.what());
      }
      // An expression may expand to nothing even if the setting is not empty, so the test is made
      // on the expanded path.
      if (path.empty()) throw std::runtime_error("Output filename is blank.");
      writeFile(path);
      break;
    }
    case trDestinationVariable:
      SendMessage("Writing replaced data to variable " + DestinationVariable + "...", stInfo);
      SetVariable(DestinationVariable, text.Text());
      break;
    case trNone: break;
  }
}

void TLWTextFindAction::ExecuteFileSetFindReplace() {
  // One builder serves all files and is restarted for each, by StreamTo or by Clear.
  TReplacementOutput builder;
  // UseVariable needs no test here, because Execute refuses it together with a file set.
  const bool streaming = ReplacementMode == trOriginalFile && !HasMatchScripts();
  TAcquiredFileSet fileSet(*this, FileSetName);
  if (!fileSet.Get()) throw EFindReplaceException("FileSet " + FileSetName + " not found.");

  // The loop works on its own copy of the list, so the count and the order stay fixed while files
  // are being replaced.
  const std::vector<std::string> files = fileSet.Files();
  const size_t count = files.size();
  for (size_t i = 0; i < count; ++i) {
    const std::string& file = files[i];
    SendMessage((ReplacementMode != trNone ? "Replacing inside file " : "Searching inside file ") + file + "...",
                stInfo);
    std::string text;
    TEncoding encoding = TEncoding::UTF8();
    bool hasBOM = false;
    TFileReader::LoadFromFile(file, text, encoding, hasBOM);
    if (streaming) builder.StreamTo(file, hasBOM || WriteBOM, encoding);
    else builder.Clear();
    const bool replaced = SearchInsideSourceString(text, builder);
    // Comes before the write, so the file being searched at a stop keeps its content. Files
    // finished earlier stay replaced.
    if (stopped_ || GetStopSignalled()) throw EFindReplaceException("Terminated.");
    // Counts the files finished before this one: four files give 0, 25, 50 and 75. The division is
    // reached only with at least one file, so count is not 0.
    const int percent = static_cast<int>(i * 100 / count);
    if (FileSetCountAllMatches) {
      SendProgress("Found " + std::to_string(matchCount_) + " matches in " + std::to_string(i) + " files", percent);
    } else {
      SendProgress("Searched in " + std::to_string(i) + " files", percent);
      SendMatchCount();
      // Throws before this file is written and ends the whole run. With FileSetCountAllMatches the
      // check comes only after all files are written, so a failing total does not undo their
      // replacements.
      CheckActionResult();
      matchCount_ = 0;
    }
    // A file without a match is not rewritten. A read-only file is an error only if it would have
    // to be changed.
    if (ReplacementMode == trOriginalFile && replaced) {
      if (IsReadOnlyFile(file)) throw EFindReplaceException("File " + file + " could not be overwritten.");
      if (builder.Streaming()) CommitStreamedFile(builder, file);
      else WriteTextFile(file, builder.Text(), hasBOM || WriteBOM, encoding);
    }
    // Also reached when the file was not written, so no text of one file is carried over to the
    // next.
    builder.Clear();
    if (GetStopSignalled()) throw EFindReplaceException("Terminated.");
  }
  if (FileSetCountAllMatches) SendMatchCount();
}

}  // namespace lw
