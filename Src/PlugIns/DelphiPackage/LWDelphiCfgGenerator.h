// The compiler configuration file of a Delphi build: one switch per line,
// which the command-line compiler reads as if the switches stood on its
// command line. The lines come from the compiler options, in a fixed order,
// with the release's and platform's forms of every switch; the library and
// search paths are assembled, expanded, quoted and split into groups the
// compiler's line limits allow.
//
// Every line passes through one point that strips CR and LF, so no value (a
// define, a path, a namespace) can start a switch line of its own.
#pragma once

#include "Host/Reflection.h"
#include "PlugIns/DelphiPackage/LWDelphiTypes.h"

#include <string>

namespace lw {

class IDelphiCompilerOptions;
class TLWAction;

// The script event that sees (and may change) the library path before it
// is written, when the action declares parameters for it: "Action" (the
// action) and "LibraryPath" (in and out) are set, and "LibraryPath" is
// read back.
constexpr const char* kGenerateCFGEvent = "OnGenerateCFG";

// Appends the configuration lines of options for a release and platform to
// cfg (the list is not cleared). action expands the settings and runs the
// "OnGenerateCFG" script; projectFile is the expanded project file, whose
// folder relative output folders are taken from; settingsFile and
// configName go to the settings loader when the options take paths or
// defines from the project. Failures raise std::runtime_error with the
// message the build reports; the lines appended before stay.
void GenerateCFG(const IDelphiCompilerOptions& options, TLWAction& action, const std::string& projectFile,
                 const std::string& settingsFile, TStringVector& cfg, TCompilerVersion version, TPlatform platform,
                 const std::string& configName);

// The one way a line enters a configuration: with every CR and LF taken out.
void AppendCfgLine(TStringVector& cfg, const std::string& line);

// The bytes of a configuration file of the lines: each ended by CRLF, in
// the ANSI code page (characters the page lacks become "?").
std::string CfgFileBytes(const TStringVector& lines);

// Writes the lines, each ended by CRLF, in the ANSI code page (characters
// the page lacks become "?"), replacing the file in one step. Raises
// EFileError naming the file.
void SaveCFGFile(const std::string& fileName, const TStringVector& lines);

// Unit scope names: the names of the list (";"-separated; double quotes
// group, blanks also separate) in front, then each default name of the
// framework and platform the list lacks (compared without regard to case).
// Joined by ";"; an entry holding a blank, ";" or a double quote is quoted.
std::string EnsureNamespaces(const std::string& namespaces, TFrameWorkType framework, TPlatform platform);

// The lines of a ";"-separated list split into groups whose joined length
// stays below limit (in UTF-16 code units): an entry joins the group while
// its length plus the group's is below the limit, otherwise the group is
// closed and the entry starts the next one. An entry that alone reaches the
// limit makes a group of its own. Empty groups are never made.
TStringVector GroupEntries(const TStringVector& entries, size_t limit);

// Cuts the beginning of text for one line of at most maxLength UTF-16 code
// units: at the last delimiter within reach (which is dropped), else at
// maxLength whole characters. text keeps the rest.
std::string SplitLongString(std::string& text, char delimiter, size_t maxLength);

}  // namespace lw
