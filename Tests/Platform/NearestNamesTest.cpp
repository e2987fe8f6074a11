#include "Platform/NearestNames.h"

#include <gtest/gtest.h>

namespace lw {
namespace {

const std::vector<TNameCandidate> kSettings = {
    {"FileOrDirectory", {"FileOrDirectory", "Directory"}},
    {"Force", {"Force", "Force Directories"}},
    {"BuildFile", {"BuildFile"}},
    {"WorkingDirectory", {"WorkingDirectory"}},
    {"LogLevel", {"LogLevel"}},
};

TEST(NearestNames, NearestFirstAndNothingWhenNothingIsNear) {
  struct Case {
    const char* typed;
    std::vector<std::string> nearest;
  };
  const Case cases[] = {
      {"directory", {"FileOrDirectory", "WorkingDirectory"}},  // a caption; held in a name
      {"Forse", {"Force"}},                                    // a slip
      {"fileordirecotry", {"FileOrDirectory"}},                // neighbours swapped
      {"Working", {"WorkingDirectory"}},                       // held in the name
      {"ProjectFile", {"BuildFile", "FileOrDirectory"}},       // a shared word, the fewer others the nearer
      {"Log_Level", {"LogLevel"}},                             // punctuation does not count
      {"Zebra", {}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(NearestNames(c.typed, kSettings, 3), c.nearest) << c.typed;
}

TEST(NearestNames, AWordMostCandidatesShareTellsNoneApart) {
  const std::vector<TNameCandidate> ids = {
      {"action.files.copy", {"action.files.copy", "Copy File(s)"}},
      {"action.files.move", {"action.files.move", "Move File(s)"}},
      {"action.svn.update", {"action.svn.update", "Subversion Update"}},
      {"action.directory.create", {"action.directory.create", "Create Directory"}},
  };
  EXPECT_EQ(NearestNames("action.unknown.thing", ids, 5), std::vector<std::string>{});
  EXPECT_EQ(NearestNames("update", ids, 5), std::vector<std::string>{"action.svn.update"});
  // At most the number asked for, the nearer first.
  EXPECT_EQ(NearestNames("action.files.cop", ids, 1), std::vector<std::string>{"action.files.copy"});
}

}  // namespace
}  // namespace lw
