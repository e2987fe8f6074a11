#include "PlugIns/DotNetFrameWork/LWMSBuildStructuredOutput.h"

#include "Host/Action.h"
#include "Platform/StrUtils.h"

#include <cctype>
#include <climits>

namespace lw {

namespace {

// The tag's two characters as a decimal number (a sign allowed); 0 when
// they are not one.
int TagNumber(const std::string& tag) {
  size_t pos = 0;
  bool negative = false;
  if (pos < tag.size() && (tag[pos] == '-' || tag[pos] == '+')) negative = tag[pos++] == '-';
  if (pos >= tag.size()) return 0;
  int value = 0;
  for (; pos < tag.size(); ++pos) {
    if (!std::isdigit(static_cast<unsigned char>(tag[pos]))) return 0;
    value = value * 10 + (tag[pos] - '0');
  }
  return negative ? -value : value;
}

// The whole number the text reads as, 0 when it does not read as one.
int CountOf(const std::string& text) {
  const std::string trimmed = Trim(text);
  if (trimmed.empty()) return 0;
  size_t pos = 0;
  if (trimmed[0] == '-' || trimmed[0] == '+') pos = 1;
  if (pos >= trimmed.size()) return 0;
  long long value = 0;
  for (; pos < trimmed.size(); ++pos) {
    if (!std::isdigit(static_cast<unsigned char>(trimmed[pos]))) return 0;
    value = value * 10 + (trimmed[pos] - '0');
    if (value > INT_MAX) return 0;
  }
  return static_cast<int>(trimmed[0] == '-' ? -value : value);
}

// The number before the blank that precedes marker in the line, or 0.
int CountBefore(const std::string& line, const std::string& marker) {
  const size_t at = line.find(marker);
  if (at == std::string::npos) return 0;
  size_t end = at;
  if (end > 0 && line[end - 1] == ' ') --end;
  return CountOf(line.substr(0, end));
}

// Adds a summary line's number to a count; a sum past the range of int
// stays at its end (the numbers are the tool's text, any size).
void AddCount(int& count, int number) {
  const long long sum = static_cast<long long>(count) + number;
  count = static_cast<int>(sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : sum);
}

}  // namespace

void TLWMSBuildStructuredOutputHelper::Start(const std::string& /*projectFile*/, bool /*structuredLogging*/) {
  FWarningCount = 0;
  FErrorCount = 0;
}

std::string TLWMSBuildStructuredOutputHelper::GetLoggerAssembly(TMSBuildVersion version) {
  switch (version) {
    case TMSBuildVersion::v2:
    case TMSBuildVersion::v3: return "Loomwright.MSBuild.Logging.v2.0.dll";
    case TMSBuildVersion::v35: return "Loomwright.MSBuild.Logging.v3.5.dll";
    case TMSBuildVersion::vUnknown: return "";
    default: return "Loomwright.MSBuild.Logging.v4.0.dll";
  }
}

void TLWMSBuildStructuredOutputHelper::ProcessLine(const std::string& line) {
  if (line.size() < 4 || line[0] != '|' || line[3] != '|') {
    FAction.SendMessage(line, stInfo);
    return;
  }
  const std::string tagText = line.substr(1, 2);
  const int tag = TagNumber(tagText);
  const std::string text = line.substr(4);
  if (tag == 0 || tag >= 25) {
    FAction.SendMessage("WARNING : This message was marked with unknown logging tag " + tagText, stWarning);
    FAction.SendMessage(text, stWarning);
    return;
  }
  if (tag < 10) return;
  switch (tag) {
    case 11:
      FAction.SendMessage(text, stWarning);
      AddCount(FWarningCount, 1);
      break;
    case 12:
      FAction.SendMessage(text, stError);
      AddCount(FErrorCount, 1);
      break;
    case 13:
    case 14:
    case 15: FAction.StartMessageGroup(text, 0, stInfo); break;
    case 16: FAction.EndMessageGroup(stSuccess); break;
    case 17: FAction.EndMessageGroup(stError); break;
    case 18:
    case 21:
      FAction.SendMessage(text, stInfo);
      FAction.EndMessageGroup(stError);
      break;
    case 19:
    case 20:
      if (!text.empty()) FAction.SendMessage(text, stInfo);
      FAction.EndMessageGroup(stSuccess);
      break;
    default: FAction.SendMessage(text, stInfo); break;  // 10, 22, 23, 24
  }
}

void TLWMSBuildStructuredOutputHelper::CheckForErrorsAndWarnings(const std::string& line) {
  if (line.find("Warning(s)") != std::string::npos) AddCount(FWarningCount, CountBefore(line, "Warning(s)"));
  if (line.find("Error(s)") != std::string::npos) AddCount(FErrorCount, CountBefore(line, "Error(s)"));
}

}  // namespace lw
