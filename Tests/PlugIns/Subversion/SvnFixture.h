// A Subversion repository of our own for one test: made with svnadmin in a
// temporary folder and reached through file://, with a configuration
// folder and HOME of its own, so nothing of the machine's settings is used.
#pragma once

#include "Support/Lwrun.h"
#include "Support/ProjectXml.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace svntest {

using TProps = lwtest::Properties;
using lwtest::Action;

struct TSvnRun {
  uint32_t exitCode = 0;
  std::string output;  // lines joined by "\n"
};

class SvnFixture : public ::testing::Test {
 protected:
  void SetUp() override;

  // Runs the svn client directly (the test's own set-up and checks).
  TSvnRun Svn(std::vector<std::string> args, const std::string& folder = "");
  // Like Svn; fails the test when the client fails.
  std::string SvnOk(std::vector<std::string> args, const std::string& folder = "");
  // A working copy of trunk in dir/name.
  std::string Checkout(const std::string& name, const std::string& url = "");
  // Writes Options.ini with the client folder and the given extra lines.
  void WriteOptions(const std::string& extraLines = "");
  // Runs the actions through lwrun; the log text is in the result's out.
  // args go to lwrun before the project's name.
  lwtest::LwrunResult Run(const std::string& actions, const std::string& variables = "",
                          std::vector<std::string> args = {});

  std::string Url(const std::string& path = "") const { return url_ + (path.empty() ? "" : "/" + path); }
  std::string Common() const;  // the settings every action of a test gets

  lwtest::TempDir dir_;
  std::string repo_, url_, config_, home_;
};

// The lines of text that contain part.
std::vector<std::string> LinesWith(const std::string& text, const std::string& part);
void WriteText(const std::string& path, const std::string& text);

}  // namespace svntest
