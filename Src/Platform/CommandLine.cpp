/*
 * Collects tool arguments in order and turns them into one command text, or into a line per
 * argument, and splits or joins such texts by the Windows argv rules. Adding only stores the
 * parts; quoting and masking happen each time a text is asked for. The log text, the real text and
 * the line form all go through RenderArgument, so they differ only in masking and joining. The
 * argv is obtained by splitting the real text again, so rendering and SplitCommandLine must agree
 * on quotes and backslashes.
 */
#include "Platform/CommandLine.h"

#include "Platform/Quoting.h"

#include <stdexcept>

namespace lw {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// An empty text counts as well: written bare it would leave nothing between two blanks, and
// SplitCommandLine would not find the argument again.
bool NeedsQuotes(std::string_view text) {
  return text.empty() || text.find_first_of(" \t\"") != std::string_view::npos;
}

// True when a value after this separator stands as an argument of its own
// (the separator ends in a blank), so an empty one must be written "".
bool SeparatesValue(const std::string& separator) { return !separator.empty() && IsBlank(separator.back()); }

std::string TrimTrailingBlanks(std::string text) {
  while (!text.empty() && IsBlank(text.back())) text.pop_back();
  return text;
}

std::string QuoteByKind(const std::string& value, int kind) {
  if (kind == kArgQuoted) return DoubleQuoteString(value, true);
  if (kind == kArgBlankQuoted) return QuoteValueWithBlanks(value);
  if (kind == kArgEscapedQuoted) return QuoteValueEscaped(value);
  if (kind == kArgQuotedEntries) return QuoteListEntries(value);
  // Reached for kArgValue and kArgPath only, since RenderArgument deals with raw values before it
  // calls this.
  return DoubleQuoteString(value);
}

bool KnownKind(int kind) {
  return kind == kArgRaw || kind == kArgValue || kind == kArgPath || kind == kArgQuoted || kind == kArgBlankQuoted ||
         kind == kArgEscapedQuoted || kind == kArgQuotedEntries;
}

// Kinds whose value is always written in double quotes, an empty one too.
bool AlwaysQuoted(int kind) { return kind == kArgQuoted || kind == kArgEscapedQuoted || kind == kArgQuotedEntries; }

std::string RenderArgument(const TCommandLineArgument& arg, bool showPasswords) {
  if (arg.IsFlag) return arg.Switch;
  const bool hidden = arg.IsPassword && !showPasswords;
  if (arg.Kind == kArgRaw) {
    // Raw text is the caller's own: nothing is quoted, and an empty raw
    // value is no argument at all (so there is nothing to mask either).
    const std::string value = hidden ? TCommandLine::kSuppressedText : arg.Value;
    if (arg.Switch.empty()) return arg.Value.empty() ? std::string() : value;
    // The separator's blank has nothing to separate here, so "/x" with " " and no value gives /x
    // and not a blank too many before the next argument.
    if (arg.Value.empty()) return TrimTrailingBlanks(arg.Switch + arg.Separator);
    return arg.Switch + arg.Separator + value;
  }
  if (arg.Switch.empty()) return hidden ? TCommandLine::kSuppressedText : QuoteByKind(arg.Value, arg.Kind);
  std::string value;
  // The mask comes before the test for emptiness, so the log does not reveal that a password is
  // empty.
  if (hidden) value = TCommandLine::kSuppressedText;
  else if (!arg.Value.empty() || SeparatesValue(arg.Separator) || AlwaysQuoted(arg.Kind)) {
    value = QuoteByKind(arg.Value, arg.Kind);
  }
  return arg.Switch + arg.Separator + value;
}

}  // namespace

std::string QuoteValueWithBlanks(std::string_view value) {
  // A value that already holds a double quote is taken as quoted by the caller and left alone.
  // Only a blank asks for quotes here; a tab does not.
  if (value.find(' ') == std::string_view::npos || value.find('"') != std::string_view::npos) {
    return std::string(value);
  }
  size_t trailing = 0;
  while (trailing < value.size() && value[value.size() - 1 - trailing] == '\\') ++trailing;
  return "\"" + std::string(value) + std::string(trailing, '\\') + "\"";
}

std::string QuoteValueEscaped(std::string_view value) {
  std::string text = StripQuotes(value);
  if (!text.empty() && text.back() == '\\' && (text.size() < 2 || text[text.size() - 2] != '\\')) text += '\\';
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

std::string QuoteListEntries(std::string_view value) {
  std::string quoted = "\"";
  // Each ";" closes one entry and opens the next, so Clean;Build becomes "Clean";"Build". An empty
  // list still gives one pair of quotes.
  for (char c : value) quoted += c == ';' ? std::string("\";\"") : std::string(1, c);
  return quoted + "\"";
}

std::vector<std::string> RenderArgumentLines(const ICommandLineBuilder& builder) {
  std::vector<std::string> lines;
  for (const TCommandLineArgument& arg : builder.GetArgumentList()) {
    std::string rendered = RenderArgument(arg, true);
    if (!rendered.empty()) lines.push_back(std::move(rendered));
  }
  return lines;
}

void TCommandLine::SetSeparator(std::string_view separator) { separator_ = std::string(separator); }

const TCommandLineArgument& TCommandLine::AddArgument(std::string_view switchText, std::string_view value, int kind) {
  return Add(switchText, value, kind, false, false);
}

const TCommandLineArgument& TCommandLine::AddPasswordArgument(std::string_view switchText, std::string_view value,
                                                              int kind) {
  return Add(switchText, value, kind, true, false);
}

const TCommandLineArgument& TCommandLine::AddFlag(std::string_view switchText) {
  return Add(switchText, "", kArgValue, false, true);
}

const TCommandLineArgument& TCommandLine::Add(std::string_view switchText, std::string_view value, int kind,
                                              bool password, bool flag) {
  // The kind is checked before anything is stored, so a refused argument leaves the list as it
  // was.
  if (!KnownKind(kind)) {
    throw std::invalid_argument("Command line argument \"" + std::string(switchText) + "\": unknown kind " +
                                std::to_string(kind) + " (expected 0, 2, 4, 6, 8, 10 or 12)");
  }
  TCommandLineArgument arg;
  arg.Switch = std::string(switchText);
  // The separator is copied into the argument, so a later SetSeparator changes only what is added
  // after it.
  arg.Separator = separator_;
  arg.Value = std::string(value);
  arg.Kind = kind;
  arg.IsPassword = password;
  arg.IsFlag = flag;
  arguments_.push_back(std::move(arg));
  return arguments_.back();
}

std::string TCommandLine::Render(bool showPasswords) const {
  std::string text;
  for (const TCommandLineArgument& arg : arguments_) {
    std::string rendered = RenderArgument(arg, showPasswords);
    // Skipped before the joining blank is written, so an empty raw value leaves no double blank.
    if (rendered.empty()) continue;
    if (!text.empty()) text += ' ';
    text += rendered;
  }
  return text;
}

std::string TCommandLine::GetCommandText() const { return Render(false); }

std::string TCommandLine::GetRealCommandText() const { return Render(true); }

std::vector<std::string> TCommandLine::GetArguments() const { return SplitCommandLine(GetRealCommandText()); }

std::vector<std::string> SplitCommandLine(std::string_view text) {
  std::vector<std::string> args;
  size_t i = 0;
  const size_t n = text.size();
  while (true) {
    while (i < n && IsBlank(text[i])) ++i;
    if (i >= n) break;
    std::string arg;
    bool inQuotes = false;
    while (i < n) {
      size_t backslashes = 0;
      // Backslashes are counted first because their meaning depends on what follows the run. Three
      // before a double quote give one backslash and a literal quote; three before a letter stay
      // three.
      while (i < n && text[i] == '\\') {
        ++backslashes;
        ++i;
      }
      if (i < n && text[i] == '"') {
        arg.append(backslashes / 2, '\\');
        if (backslashes % 2 == 1) {
          arg += '"';  // escaped quote
        } else if (inQuotes && i + 1 < n && text[i + 1] == '"') {
          // The part stays open after the pair, so "a""b c" is the single argument a"b c.
          arg += '"';  // "" inside a quoted part
          ++i;
        } else {
          inQuotes = !inQuotes;
        }
        ++i;
        continue;
      }
      arg.append(backslashes, '\\');
      if (i >= n) break;
      if (!inQuotes && IsBlank(text[i])) break;
      arg += text[i];
      ++i;
    }
    // Pushed even when empty: the outer loop got here because it saw a character that is not
    // blank, so a bare "" is an argument.
    args.push_back(std::move(arg));
  }
  return args;
}

std::string JoinCommandLine(const std::vector<std::string>& arguments) {
  std::string text;
  for (size_t k = 0; k < arguments.size(); ++k) {
    if (k > 0) text += ' ';
    text += NeedsQuotes(arguments[k]) ? QuoteCommandLineArgument(arguments[k]) : arguments[k];
  }
  return text;
}

}  // namespace lw
