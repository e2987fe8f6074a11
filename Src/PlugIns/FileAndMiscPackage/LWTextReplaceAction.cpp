/*
 * Replaces text in a file, and can expand variables in its content first, then saves the result
 * over the file or under a new name. Execute drives the run: it expands the settings, resets the
 * counters and passes the text to ReplaceLines or, for a regular expression, to ReplaceRegEx.
 * Scripts can step in for single matches through FindTextEvent, or for whole lines through
 * OnProcessLine in ReplaceLines. The members matches_, replacements_ and remaining_ carry the
 * counts between these methods, and Execute reads them to decide on saving, the messages and the
 * minimum check.
 */
#include "PlugIns/FileAndMiscPackage/LWTextReplaceAction.h"

#include "PlugIns/FileAndMiscPackage/LWFileClasses.h"

#include "Platform/FileSystem.h"
#include "Platform/Format.h"
#include "Platform/RegEx.h"
#include "Platform/StringList.h"
#include "Platform/TextFile.h"

namespace lw {
namespace {

// Decides where a word ends for the whole-words option. Only the listed characters separate words,
// so a hyphen, an underscore or a tab counts as part of one.
bool IsWordDelimiter(char c) {
  static const std::string delimiters = " \"'(),./:;[\\]";
  return delimiters.find(c) != std::string::npos;
}

}  // namespace

// The event names must match those tested in InitialiseScriptParams and those used when the
// scripts are run.
TCustomTextReplaceAction::TCustomTextReplaceAction() {
  AddScript("OnFindText");
  AddScript("OnProcessLine");
}

// The static local is built on the first call and shared by all later ones. Calling the parent's
// ClassInfo inside the initialiser makes sure the parent's description exists first.
const TClassInfo& TCustomTextReplaceAction::ClassInfo() {
  static const TClassInfo info = DefineClass<TCustomTextReplaceAction>(
      "TCustomTextReplaceAction", "", &TLWAction::ClassInfo(), [](TClassBuilder<TCustomTextReplaceAction>&) {});
  return info;
}

const TClassInfo& TTextReplaceAction::ClassInfo() {
  using T = TTextReplaceAction;
  // The properties are registered here and not in the base class, though the fields are inherited,
  // so another class derived from TCustomTextReplaceAction has to register its own.
  static const TClassInfo info = DefineClass<T>("TTextReplaceAction", "action.textfile.replace",
                                                &TCustomTextReplaceAction::ClassInfo(), [](TClassBuilder<T>& c) {
                                                  c.String("Filename", &T::Filename);
                                                  c.String("NewFileName", &T::NewFileName);
                                                  c.Boolean("DoReplaceVariables", &T::DoReplaceVariables);
                                                  c.Boolean("DoReplaceText", &T::DoReplaceText);
                                                  c.String("SearchText", &T::SearchText);
                                                  c.String("ReplaceText", &T::ReplaceText);
                                                  c.Integer("DoRepeat", &T::DoRepeat);
                                                  c.Boolean("CaseSensitive", &T::CaseSensitive, true);
                                                  c.Boolean("WholeWordsOnly", &T::WholeWordsOnly);
                                                  c.Boolean("MatchRegularExpression", &T::MatchRegularExpression);
                                                  c.Boolean("FailOnFewReplacements", &T::FailOnFewReplacements);
                                                  c.Integer("FailMinimumCount", &T::FailMinimumCount, 1);
                                                  c.Boolean("WriteBOM", &T::WriteBOM, true);
                                                });
  return info;
}

// Each entry has the property name on the left and the text to show on the right. The parent's
// lines come first and stay unchanged.
void TCustomTextReplaceAction::GetPropertyAlias(TStringVector& lines) {
  TLWAction::GetPropertyAlias(lines);
  lines.insert(lines.end(), {"[Replace Options]", "Filename=Filename", "NewFileName=NewFilename",
                             "DoReplaceVariables=Replace Variables?", "DoReplaceText=Replace Explicit Text?",
                             "SearchText=Search Text", "ReplaceText=Replace Text", "DoRepeat=Repeat Replace?",
                             "CaseSensitive=Case Sensitive", "WholeWordsOnly=Replace whole words only"});
}

// The parameters added with true are those read back after the script has run: ReplaceText and
// DoReplace in FindTextEvent, LineText in ReplaceLines.
void TCustomTextReplaceAction::InitialiseScriptParams(const std::string& event, TScriptParams& params) {
  TLWAction::InitialiseScriptParams(event, params);
  if (SameText(event, "OnFindText")) {
    params.Add("Action", TScriptParamType::None);
    params.Add("Count", TScriptParamType::Integer);
    params.Add("FoundText", TScriptParamType::String);
    params.Add("ReplaceText", TScriptParamType::String, true);
    params.Add("DoReplace", TScriptParamType::Boolean, true);
  } else if (SameText(event, "OnProcessLine")) {
    params.Add("Action", TScriptParamType::None);
    params.Add("LineText", TScriptParamType::String, true);
  }
}

// The parent's check runs first and its result is kept, so its errors and the missing file name
// are reported together. Whether the file exists is tested only in Execute, after variables in the
// name are expanded.
bool TCustomTextReplaceAction::Validate(ILWActionValidationError& errors) {
  bool ok = TLWAction::Validate(errors);
  if (Filename.empty()) {
    errors.AddError("Filename", "A filename has not been specified");
    ok = false;
  }
  return ok;
}

// Returns npos for an empty search text, which would otherwise match at every position and keep
// ReplaceLines from advancing. Without CaseSensitive both sides are lowered for the comparison
// only; the caller still cuts the original line at the returned position.
size_t TCustomTextReplaceAction::FindText(const std::string& line, const std::string& search, size_t from) const {
  if (search.empty() || from > line.size()) return std::string::npos;
  if (CaseSensitive) return line.find(search, from);
  return LowerCase(line).find(LowerCase(search), from);
}

// Takes a hit from FindText and moves on to the first one that stands as a whole word. For "cat"
// in "concat cat" the hit at 3 fails because "n" precedes it; the next, at 7, has a space before
// it and the line end after it, so 7 is returned. A position of npos passes through as "not
// found".
size_t TCustomTextReplaceAction::IsWordFound(size_t position, const std::string& line,
                                             const std::string& searchText) const {
  if (!WholeWordsOnly) return position;
  while (position != std::string::npos) {
    size_t end = position + searchText.size();
    bool startOk = position == 0 || IsWordDelimiter(line[position - 1]);
    bool endOk = end >= line.size() || IsWordDelimiter(line[end]);
    if (startOk && endOk) return position;
    position = FindText(line, searchText, position + 1);
  }
  return std::string::npos;
}

// Offers one match to the OnFindText script, which may change the replacement or refuse it through
// doReplace. A false return means the script failed, not that the match was refused, and both
// callers then stop.
bool TCustomTextReplaceAction::FindTextEvent(int count, const std::string& found, std::string& replacement,
                                             bool& doReplace) {
  TScriptParams& params = ScriptParams("OnFindText");
  params.SetObject("Action", this);
  params.Set("Count", int64_t{count});
  params.Set("FoundText", found);
  params.Set("ReplaceText", replacement);
  // Set anew for each match, because the parameters are reused and a refusal would otherwise carry
  // over to the next one.
  params.Set("DoReplace", true);
  bool result = false;
  if (!ExecuteScript("OnFindText", result)) return false;
  replacement = ValueToText(params.Get("ReplaceText"));
  TValue replace = params.Get("DoReplace");
  // A script may hand back text instead of a Boolean. Only "True" counts as yes then; a text such
  // as "1" refuses the replacement.
  doReplace = std::holds_alternative<bool>(replace) ? std::get<bool>(replace) : SameText(ValueToText(replace), "True");
  return true;
}

// Changes the lines in place and never adds or removes an entry, which Execute relies on when it
// copies them back by index. Returns false as soon as a script fails.
bool TCustomTextReplaceAction::ReplaceLines(std::vector<std::string>& lines, const std::string& search,
                                            const std::string& replace) {
  const bool lineScript = GetScriptByName("OnProcessLine") != nullptr;
  for (std::string& line : lines) {
    if (remaining_ == 0) break;
    size_t m = IsWordFound(FindText(line, search, 0), line, search);
    if (m == std::string::npos) continue;
    // With an OnProcessLine script the script rewrites the whole line, so OnFindText and the
    // replacement text are not used. The line counts as one match however many hits it has, and as
    // a replacement only if its text changed.
    if (lineScript) {
      ++matches_;
      TScriptParams& params = ScriptParams("OnProcessLine");
      params.SetObject("Action", this);
      params.Set("LineText", line);
      bool result = false;
      if (!ExecuteScript("OnProcessLine", result)) return false;
      std::string changed = ValueToText(params.Get("LineText"));
      if (changed != line) {
        line = changed;
        ++replacements_;
        if (remaining_ > 0) --remaining_;
      }
      continue;
    }
    // The text is consumed from left to right. Replacing "ab" with "x" in "1ab2ab3" gives built
    // "1x" and rest "2ab3", then "1x2x" and "3", and finally "1x2x3". Only rest is searched again,
    // so a replacement that contains the search text can't cause an endless loop.
    std::string rest = line, built;
    while (m != std::string::npos && remaining_ != 0) {
      std::string replacement = replace;
      bool doReplace = true;
      if (!FindTextEvent(matches_, search, replacement, doReplace)) return false;
      if (doReplace) {
        built += rest.substr(0, m) + replacement;
        ++replacements_;
        if (remaining_ > 0) --remaining_;
      } else {
        // A refused match is copied unchanged. It counts in matches_ but doesn't use up the
        // replacement limit.
        built += rest.substr(0, m + search.size());
      }
      ++matches_;
      rest = rest.substr(m + search.size());
      m = IsWordFound(FindText(rest, search, 0), rest, search);
    }
    line = built + rest;
  }
  return true;
}

bool TCustomTextReplaceAction::ReplaceRegEx(const std::string& text, const std::string& search,
                                            const std::string& replace, std::string& result) {
  // Case is always ignored here, and in multi-line mode ^ and $ match at line breaks, since the
  // whole text is searched at once instead of line by line.
  RegularExpressionPtr regex = RegEx::NewRegularExpression(search, {roMultiLine, roIgnoreCase});
  size_t last = 0;
  for (RegExMatch match = regex->Match(text); match.Success() && remaining_ != 0; match = match.NextMatch()) {
    ++matches_;
    std::string replacement = replace;
    bool doReplace = true;
    if (!FindTextEvent(matches_, match.Value(), replacement, doReplace)) return false;
    // last marks the end of the text already copied, counted from 0. With "[0-9]+" and "#" on
    // "a1b22", Index 2 gives at = 1 and result "a#", then Index 4 gives at = 3 and result "a#b#".
    const size_t at = match.Index() - 1;  // the match's Index counts from 1
    if (doReplace) {
      result += text.substr(last, at - last) + replacement;
      ++replacements_;
      if (remaining_ > 0) --remaining_;
    } else {
      result += text.substr(last, at + match.Length() - last);
    }
    last = at + match.Length();
  }
  // Copies what follows the last handled match. With no match at all this is the entire text.
  result += text.substr(last);
  return true;
}

bool TCustomTextReplaceAction::Execute() {
  std::string file, newFile;
  if (!TryExpandExpression("FileName", Filename, file, false)) return false;
  if (!TryExpandExpression("NewFileName", NewFileName, newFile, false)) return false;
  if (!FileExists(file)) {
    SendMessage("File does not exist: " + file, stError);
    return false;
  }
  // The counters are members, so a second run of the same action would otherwise go on from the
  // old totals.
  matches_ = 0;
  replacements_ = 0;
  // -1 stands for no limit. The loops stop at 0 and count down only while the value is above 0, so
  // -1 never changes; a DoRepeat of 3 stops after three replacements in the whole file, not per
  // line.
  remaining_ = DoRepeat > 0 ? DoRepeat : -1;
  try {
    std::string search = ExpandExpression(SearchText, false);
    if (search.find_first_of("\r\n") != std::string::npos)
      throw std::runtime_error("Cannot search for text containing CR/LF characters");
    TStringList list;
    list.LoadFromFile(file);
    // Runs before the search, so matches are also found in text that came from variables. Setting
    // the text anew splits it into lines again, as an expanded value may contain line breaks.
    if (DoReplaceVariables) list.SetText(ExpandExpression(list.Text(), true));
    const bool regexRoad = DoReplaceText && MatchRegularExpression;
    std::string replace;
    if (DoReplaceText) {
      if (!TryExpandExpression("SearchText", SearchText, search, false)) return false;
      if (!TryExpandExpression("ReplaceText", ReplaceText, replace, false)) return false;
    }
    if (DoReplaceText && !regexRoad) {
      std::vector<std::string> lines;
      for (int i = 0; i < list.Count(); ++i) lines.push_back(list[i]);
      if (!ReplaceLines(lines, search, replace)) return false;
      for (int i = 0; i < list.Count(); ++i) list.SetStrings(i, lines[static_cast<size_t>(i)]);
    }
    // A new file is written even if nothing was replaced. The original is rewritten only after a
    // replacement or when variables were expanded. For a regular expression replacements_ is still
    // 0 here, and the block below writes its result afterwards.
    if (!newFile.empty()) list.SaveToFile(newFile);
    else if (replacements_ > 0 || DoReplaceVariables) list.SaveToFile(file);
    if (regexRoad) {
      std::string result;
      try {
        if (!ReplaceRegEx(list.Text(), search, replace, result)) return false;
        const std::string& target = newFile.empty() ? file : newFile;
        if (!newFile.empty() || replacements_ > 0 || DoReplaceVariables)
          TFileWriter::SaveToFile(target, result, WriteBOM, TEncoding::UTF8());
      } catch (const std::exception& e) {
        // Adds context and passes the error on to the outer handler, which turns it into an error
        // message and a false result.
        throw std::runtime_error(std::string("An error occurred matching the regular expression : \r\n") + e.what());
      }
    }
    if (DoReplaceVariables) SendMessage("Variables replaced in file : " + file);
    if (DoReplaceText)
      SendMessage(std::to_string(matches_) + " matches found, " + std::to_string(replacements_) +
                  " replaced in file : " + file);
    // Checked after saving, so the replacements already made stay in the file when the action
    // fails here. With a minimum of 3, two replacements fail and three pass.
    if (FailOnFewReplacements && replacements_ < FailMinimumCount) {
      SendMessage("Failing because less than " + std::to_string(FailMinimumCount) + " replacements were made.",
                  stError);
      return false;
    }
    return true;
  } catch (const std::exception& e) {
    SendMessage(std::string("Error: ") + e.what(), stError);
    return false;
  }
}

}  // namespace lw
