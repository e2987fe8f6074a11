// Reads the output of MSBuild's tagged logger into the host's log. Each
// line of the logger starts "|NN|" (a two-digit decimal tag) followed by
// the text:
//   10, 22-24  information          13-15  open a message group (the text)
//   11         warning (counted)    16     close the group as success
//   12         error (counted)      17     close the group as error
//   18, 21     the text, then close the group as error
//   19, 20     the text when not empty, then close the group as success
//   1-9 and negative tags are dropped; 0, 25 and above (or a tag that is not
//   a number) are warned about as unknown and their text logged as a warning.
// A line without the "|NN|" frame is logged as it stands.
#pragma once

#include "PlugIns/DotNetFrameWork/LWDotNetTypes.h"

#include <string>

namespace lw {

class TLWAction;

class TLWMSBuildStructuredOutputHelper {
 public:
  explicit TLWMSBuildStructuredOutputHelper(TLWAction& action) : FAction(action) {}

  // Begins a run: both counts start at 0.
  void Start(const std::string& projectFile, bool structuredLogging);
  void ProcessLine(const std::string& line);

  // The logger assembly of the MSBuild version, in the host's program
  // folder; empty for vUnknown.
  static std::string GetLoggerAssembly(TMSBuildVersion version);

  int WarningCount() const { return FWarningCount; }
  int ErrorCount() const { return FErrorCount; }

  // The counts of console output that has no tags: MSBuild's summary lines
  // ("  2 Warning(s)", "  1 Error(s)") add their numbers.
  void CheckForErrorsAndWarnings(const std::string& line);

 private:
  TLWAction& FAction;
  int FWarningCount = 0;
  int FErrorCount = 0;
};

}  // namespace lw
