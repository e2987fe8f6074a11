// Command lines: the builder that actions fill with the arguments of a tool,
// and the Windows rules that turn a command text into the argv a program
// receives.
//
// Rendering rule. The builder keeps an ordered list of arguments, each with
// a switch, the separator that was in force when it was added, a value, a
// kind and a password flag, and renders them as one Windows-style command
// text, arguments joined by one blank:
//   - a flag (AddFlag) is its switch alone;
//   - AddArgument with a switch always writes the value, also an empty one:
//     switch and value are joined by the separator ("/out" ":" "x.dll" gives
//     /out:x.dll). An empty value after a blank separator is written "", so
//     the program still gets it as an (empty) argument of its own and the
//     next argument keeps its place; after a joined separator it is nothing
//     ("/out" ":" "" gives /out:). Leaving a switch out when its value is
//     empty is the caller's decision, never the builder's;
//   - an empty switch gives the bare value;
//   - kind 0 (raw text): switch, separator and value verbatim; an empty raw
//     value adds no argument of its own (a raw switch stays);
//   - kinds 2 (switches, plain values) and 4 (paths, names): the switch
//     verbatim; the value is quoted when it stands as an argument of its own
//     and is empty, or holds a blank, a tab or a double quote, unless it is
//     already enclosed in double quotes. Quoting follows the Windows rules:
//     the value goes between double quotes, an inner double quote becomes
//     \", and the backslashes that stand before a double quote or before the
//     closing quote are doubled; other backslashes stay single;
//   - kind 6 (quoted paths): the switch verbatim; the value always goes
//     between double quotes by the rules above (unless it is already
//     enclosed in them), an empty value too ("" also after a joined
//     separator), for tools that take every path quoted;
//   - kind 8 (values quoted at blanks): the switch verbatim; the value is
//     put between double quotes only when it holds a blank and no double
//     quote, inner text unchanged and a trailing run of backslashes doubled
//     so that the closing quote survives (the managed compilers' reading of
//     their response files);
//   - kind 10 (escaped quoted values): the switch verbatim; one pair of
//     enclosing double quotes is dropped, a single trailing backslash is
//     doubled, every inner double quote gets a backslash before it, and the
//     value always goes between double quotes, an empty one too (MSBuild's
//     reading of a property value);
//   - kind 12 (quoted entries): the switch verbatim; the value is a list
//     separated by ";", and every entry goes between double quotes as it
//     stands, the ";" between them (MSBuild's reading of a target list);
//   - the value of a password argument is shown as "[suppressed]" in the
//     text for the log (GetCommandText), empty or not, in the place of
//     exactly that value; only GetRealCommandText and GetArguments carry it.
// A program is never started through a shell: the real text is split by
// SplitCommandLine into the argv the program receives, so an argument that
// was quoted above reaches the program as one argument, byte for byte.
//
// The separator starts as one blank, so that a switch and its value become
// two arguments ("/i" "C:\a b\x.dll" gives /i "C:\a b\x.dll"); callers whose
// switches carry their own colon set an empty separator first.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace lw {

// The kind codes of command-line arguments.
enum TArgumentKind : int {
  kArgRaw = 0,             // verbatim text: its own switch, quotes or separators
  kArgValue = 2,           // switches and plain values
  kArgPath = 4,            // paths and names
  kArgQuoted = 6,          // values always in double quotes
  kArgBlankQuoted = 8,     // values in double quotes when they hold a blank
  kArgEscapedQuoted = 10,  // values always in double quotes, inner quotes escaped by a backslash
  kArgQuotedEntries = 12,  // ";" lists, every entry in double quotes
};

struct TCommandLineArgument {
  std::string Switch;
  std::string Separator;  // the separator in force when it was added
  std::string Value;
  int Kind = kArgValue;
  bool IsPassword = false;
  bool IsFlag = false;  // a switch without a value
};

class ICommandLineBuilder {
 public:
  virtual ~ICommandLineBuilder() = default;

  // What stands between a switch and its value for the arguments added
  // after this call.
  virtual void SetSeparator(std::string_view separator) = 0;
  virtual const std::string& GetSeparator() const = 0;

  // Appends an argument: a switch with its value (written even when it is
  // empty) or a bare value (empty switch). Kind is one of TArgumentKind;
  // any other kind throws std::invalid_argument.
  virtual const TCommandLineArgument& AddArgument(std::string_view switchText, std::string_view value,
                                                  int kind = kArgValue) = 0;
  // Appends a switch that takes no value, written verbatim.
  virtual const TCommandLineArgument& AddFlag(std::string_view switchText) = 0;
  // Like AddArgument; the value is kept out of GetCommandText.
  virtual const TCommandLineArgument& AddPasswordArgument(std::string_view switchText, std::string_view value,
                                                          int kind = kArgValue) = 0;

  // The arguments in the order they were added.
  virtual const std::deque<TCommandLineArgument>& GetArgumentList() const = 0;

  // The command text for the log: passwords shown as "[suppressed]".
  virtual std::string GetCommandText() const = 0;
  // The same text with the passwords in place: what the program is given.
  virtual std::string GetRealCommandText() const = 0;
  // The argv the program receives: GetRealCommandText split by the Windows
  // rules.
  virtual std::vector<std::string> GetArguments() const = 0;
};

class TCommandLine : public ICommandLineBuilder {
 public:
  static constexpr const char* kDefaultSeparator = " ";
  static constexpr const char* kSuppressedText = "[suppressed]";

  void SetSeparator(std::string_view separator) override;
  const std::string& GetSeparator() const override { return separator_; }
  const TCommandLineArgument& AddArgument(std::string_view switchText, std::string_view value,
                                          int kind = kArgValue) override;
  const TCommandLineArgument& AddPasswordArgument(std::string_view switchText, std::string_view value,
                                                  int kind = kArgValue) override;
  const TCommandLineArgument& AddFlag(std::string_view switchText) override;
  const std::deque<TCommandLineArgument>& GetArgumentList() const override { return arguments_; }
  std::string GetCommandText() const override;
  std::string GetRealCommandText() const override;
  std::vector<std::string> GetArguments() const override;

 private:
  const TCommandLineArgument& Add(std::string_view switchText, std::string_view value, int kind, bool password,
                                  bool flag);
  std::string Render(bool showPasswords) const;

  std::string separator_ = kDefaultSeparator;
  std::deque<TCommandLineArgument> arguments_;  // a deque keeps returned references valid
};

// Each argument rendered on a line of its own, passwords in place, for a
// response or argument file that the tool reads one argument a line.
// Arguments that render to nothing give no line.
std::vector<std::string> RenderArgumentLines(const ICommandLineBuilder& builder);

// A value in double quotes when it holds a blank and no double quote; a
// trailing run of backslashes is doubled inside the quotes (the rendering
// of kind 8).
std::string QuoteValueWithBlanks(std::string_view value);

// The rendering of kind 10: enclosing quotes dropped, a single trailing
// backslash doubled, inner double quotes escaped, always in double quotes.
std::string QuoteValueEscaped(std::string_view value);

// The rendering of kind 12: every ";"-separated entry in double quotes.
std::string QuoteListEntries(std::string_view value);

// Splits a parameter text into arguments by the rules of the Microsoft C
// run-time (the rules a Windows program's main() sees its argv by):
//   - arguments are separated by blanks and tabs outside double quotes;
//   - a double quote opens or closes a quoted part and is dropped; inside
//     a quoted part "" gives one literal double quote and the part goes on;
//   - 2n backslashes before a double quote give n backslashes, and the
//     quote acts as above; 2n+1 backslashes give n backslashes and a
//     literal double quote;
//   - backslashes not followed by a double quote are literal (so a trailing
//     backslash stays);
//   - "" on its own gives an empty argument; an unclosed quote runs to the
//     end of the text.
// The text holds the parameters only, not the program name.
std::vector<std::string> SplitCommandLine(std::string_view text);

// The inverse of SplitCommandLine: the arguments joined by blanks, each
// quoted by the Windows rules when it is empty or holds a blank, a tab or a
// double quote.
std::string JoinCommandLine(const std::vector<std::string>& arguments);

}  // namespace lw
