// What the help compiler's exit code and output lines become: messages and
// "Help_Compilers" metrics.

#include "PlugIns/HelpAndManualPackage/LWHMBaseAction.h"

#include <gtest/gtest.h>

namespace {

using namespace lw;
using Metrics = std::vector<std::pair<std::string, int64_t>>;

// Checks two functions that turn a finished compiler run into reports, without starting a process.
// HMExitCodeMessage maps an exit code to a text and a message tag, and HelpCompilerMetrics maps
// the output lines to an ordered list of names and counts. Neither test needs a fixture or any
// shared state.
TEST(HMExitCodes, MessagesAndTags) {
  EXPECT_EQ(HMExitCodeMessage(1),
            std::make_pair(std::string("An error occurred, compilation could not be finished."), stError));
  EXPECT_EQ(HMExitCodeMessage(2).second, stWarning);
  // A result of 0 from rfind with start position 0 means that the text begins with this prefix.
  EXPECT_EQ(HMExitCodeMessage(2).first.rfind("A serious warning occurred", 0), 0u);
  EXPECT_EQ(HMExitCodeMessage(3).second, stWarning);
  EXPECT_EQ(HMExitCodeMessage(3).first.rfind("An error occurred, compilation could be completed", 0), 0u);
  // The number is part of the text, so an unexpected code can be told from the log.
  EXPECT_EQ(HMExitCodeMessage(5),
            std::make_pair(std::string("An unknown error occured, compiled exit code : 5"), stError));
}

// The summary's kind decides where a count is looked for: HTML Help puts it before the label
// ("1,234", then Topics), WinHelp and the indexer after it ("Topics 120"). Thousands separators
// are dropped, so 1,048,576 becomes 1048576. The [Warning] count looks at whole lines and at case:
// of the four sample lines, the first and third count, which gives 2.
TEST(HelpCompilerMetrics, StatisticsOfSampleOutput) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    // A list of pairs, not a map, because order matters and a name can occur twice: the WinHelp
    // case sends Warnings as 3 from the summary and then 0 from the line count. The line count is
    // last in every case, even when there is no output.
    Metrics metrics;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"no output", {}, {{"Warnings", 0}}},
      {"warnings are counted per line",
       {"[Warning] Topic x: dead link", "no warning here", "[Warning] [Warning] twice on one line", "[warning] case"},
       {{"Warnings", 2}}},
      {"HTML Help summary, counts with thousands separators",
       {"Microsoft HTML Help Compiler 4.74.8702 Compiled 1,234\tTopics 56\tLocal links 7\tInternet links "
        "3\tGraphics Created c:\\out\\x.chm, 1,048,576 bytes"},
       {{"Topics", 1234}, {"Local_Links", 56}, {"Internet_Links", 7}, {"Graphics", 3}, {"File_Size", 1048576},
        {"Warnings", 0}}},
      {"WinHelp summary: notes and warnings of the compiler, then the [Warning] count",
       {"Microsoft (R) Help Compiler HCRTF Topics 120 Jumps 300 Keywords 45 Bitmaps 6 x.hlp 123,456 bytes "
        "12 notes, 3 warnings"},
       {{"Topics", 120},
        {"Local_Links", 300},
        {"Keywords", 45},
        {"Graphics", 6},
        {"File_Size", 123456},
        {"Notes", 12},
        {"Warnings", 3},
        {"Warnings", 0}}},
      {"indexer summary",
       {"[Compiler Results] Start indexing (offline mode) Indexing completed INDEX SUMMARY Files indexed: 1,234 "
        "Files skipped: 0 Files filtered: 2 Files downloaded: 0 Unique words found: 5,678 Total words found: "
        "90,123 Avg. unique words per page: 45 Avg. words per page: 73 Errors: 1 Total bytes "
        "scanned/downloaded: 2,000,000 "},
       {{"Files_Indexed", 1234},
        {"Files_Skipped", 0},
        {"Files_Filtered", 2},
        {"Files_Downloaded", 0},
        {"Unique_Words", 5678},
        {"Total_Words", 90123},
        {"Ave_Unique_Words_Per_Page", 45},
        {"Ave_Words_Per_Page", 73},
        {"Errors", 1},
        {"Total_Bytes", 2000000},
        {"Warnings", 0}}},
      {"a statistic that is no number counts 0; a missing one is not sent",
       {"Microsoft (R) Help Compiler HCRTF Topics many"}, {{"Topics", 0}, {"Warnings", 0}}},
      {"a count too large for a number counts 0",
       {"Microsoft HTML Help Compiler 99999999999999999999999\tTopics"}, {{"Topics", 0}, {"Warnings", 0}}},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(HelpCompilerMetrics(c.lines), c.metrics) << c.what;
}

}  // namespace
