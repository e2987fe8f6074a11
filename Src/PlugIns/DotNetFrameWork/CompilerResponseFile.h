// The response file of the managed command-line compilers: the lines each
// setting gives, in a fixed order, and the file itself ("lwresp.rsp", UTF-8
// with a byte-order mark, lines ended by CR LF).
#pragma once

#include "Host/Value.h"
#include "PlugIns/DotNetFrameWork/ManagedCompilerSettings.h"

#include <string>

namespace lw {

class TLWAction;

constexpr const char* kResponseFileName = "lwresp.rsp";

// Gathers the lines of one response file. Values are expanded through the
// action; a failed expansion is reported by the action under the setting's
// caption and makes the builder answer false.
class TResponseFileBuilder {
 public:
  TResponseFileBuilder(TLWAction& action, TStringVector& lines) : action_(action), lines_(lines) {}

  void AddLine(const std::string& line) { lines_.push_back(line); }
  TStringVector& Lines() { return lines_; }
  TLWAction& Action() { return action_; }

  // switchText + ":" + value. A value holding a blank and no double quote
  // is put in double quotes; a non-empty second value follows after the
  // separator. An empty value gives the bare switch when addBareSwitch is
  // set, nothing otherwise.
  bool AddOption(const std::string& switchText, const std::string& caption, const std::string& separator,
                 bool addBareSwitch, const std::string& secondValue, const std::string& value);
  // One "/" + switchName + ":" + "entry" line for each entry of a list
  // separated by ";" or ",", each trimmed and double-quoted.
  bool AddMultiplePaths(const std::string& caption, const std::string& switchName, const std::string& value);

 private:
  TLWAction& action_;
  TStringVector& lines_;
};

// A value in double quotes when it holds a blank and no double quote. A
// trailing backslash is doubled inside the quotes, so that the compiler
// still sees the closing quote ("C:\My Dir\" stays one folder name).
std::string QuoteValueWithBlanks(const std::string& value);

// The lines of the shared settings, appended after the language's own:
// target, optimisation, modules, references, banner, debug information,
// warnings, symbols, resources, licences, base address, code page, main
// class, output, recursive search, UTF-8 output and the sources. baseDir is
// the expanded project folder with a trailing delimiter. False after a
// failed expansion, or when there is nothing to compile ("No Files to
// Compile!" is logged).
bool AppendBaseResponseLines(TResponseFileBuilder& builder, const TManagedCompilerSettings& settings,
                             const std::string& baseDir);

// Writes the lines as UTF-8 with a byte-order mark, each ended by CR LF.
// An existing file that cannot be deleted, or a write that fails, answers
// false.
bool SaveResponseFile(const std::string& path, const TStringVector& lines);

}  // namespace lw
