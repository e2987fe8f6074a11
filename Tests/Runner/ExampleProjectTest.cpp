// The README's example build project runs to its end with the real tools.

#include "Support/Lwrun.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>

namespace {

TEST(ExampleProject, BuildsTheExampleWithSubversionJavacAndAnt) {
  lwtest::TempDir dir;
  // The script is given the parent of the bin folder as the build folder. Its output and its
  // errors go to one file.
  std::string build = std::string(LW_BIN_DIR) + "/..";
  std::string out = dir / "out.txt";
  std::string cmd = lwtest::ShellQuote(std::string(LW_SOURCE_DIR) + "/examples/run.sh") + " " +
                    lwtest::ShellQuote(build) + " >" + lwtest::ShellQuote(out) + " 2>&1";
  int status = std::system(cmd.c_str());
  std::string log = lwtest::ReadFile(out);
  // The log is read before this check, so a failing run shows all it printed. WIFEXITED is tested
  // first because WEXITSTATUS means nothing after a signal.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log;
  EXPECT_NE(log.find("Hello from the example build, revision 1"), std::string::npos) << log;
  EXPECT_NE(log.find("[success] Build succeeded"), std::string::npos) << log;
}

}  // namespace
