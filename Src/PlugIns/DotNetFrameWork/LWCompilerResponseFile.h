// The response file of the managed command-line compilers: the arguments
// each setting gives, made by the tool-argument rows in a fixed order, one
// argument a line, and the file itself ("lwresp.rsp", UTF-8 with a
// byte-order mark, lines ended by CR LF).
#pragma once

#include "Host/ToolArguments.h"
#include "Host/Value.h"
#include "PlugIns/DotNetFrameWork/LWManagedCompilerSettings.h"
#include "Platform/CommandLine.h"

#include <string>
#include <string_view>

namespace lw {

class TLWAction;

constexpr const char* kResponseFileName = "lwresp.rsp";

// The arguments of one response file: a command line whose switches and
// values are joined by ":", each argument a line of the file.
class TResponseFileArguments : public TCommandLine {
 public:
  TResponseFileArguments() { SetSeparator(":"); }
  TStringVector Lines() const { return RenderArgumentLines(*this); }
};

// The rows of a response-file option: a value quoted when it holds a blank,
// and a list whose entries are each quoted.
constexpr TToolArgument ResponseOptionRow(std::string_view switchText, std::string_view caption) {
  return {switchText, caption, TArgumentUse::Optional, kArgBlankQuoted};
}
constexpr TToolArgument QuotedListRow(std::string_view switchText, std::string_view caption) {
  return {switchText, caption, TArgumentUse::Optional, kArgQuoted};
}

// An option of the response file: a row whose value is quoted at blanks
// (kArgBlankQuoted) and, for the recursive search, a second value that
// follows the first after SecondSeparator. With BareWhenEmpty an empty value
// gives the switch alone.
struct TResponseOption {
  TToolArgument Row;
  std::string_view SecondSeparator = ",";
  bool BareWhenEmpty = false;
};

// Adds the option: value and second value trimmed and expanded (the second
// under the caption followed by " (2nd parameter)"); an empty value adds
// nothing unless BareWhenEmpty. False (logged) when an expansion fails.
bool AddResponseOption(TLWAction& action, ICommandLineBuilder& builder, const TResponseOption& option,
                       const std::string& value, const std::string& secondValue = "");

// The arguments of the shared settings, appended after the language's own:
// target, optimisation, modules, references, banner, debug information,
// warnings, symbols, resources, licences, base address, code page, main
// class, output, recursive search, UTF-8 output and the sources. baseDir is
// the expanded project folder with a trailing delimiter. False after a
// failed expansion, or when there is nothing to compile ("No Files to
// Compile!" is logged).
bool AppendBaseResponseArguments(TLWAction& action, ICommandLineBuilder& builder,
                                 const TManagedCompilerSettings& settings, const std::string& baseDir);

// Writes the lines as UTF-8 with a byte-order mark, each ended by CR LF.
// An existing file that cannot be deleted, or a write that fails, answers
// false.
bool SaveResponseFile(const std::string& path, const TStringVector& lines);

}  // namespace lw
