// Shared set-up of the .NET package's unit tests: a host of the test's
// own, and a tool action of the tests whose tool type, tool and minimum
// version a test chooses.
#pragma once

#include "Host/Host.h"
#include "PlugIns/DotNetFrameWork/LWDotNetAction.h"
#include "Support/DotNetFrameworks.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dotnettest {

// Each test action class answers constants, as real actions do; the
// template parameters choose them.
struct ToolSetup {
  lw::TLWDotNetToolType type;
  const char* tool;
  const char* minimum;
};

class TTestDotNetAction : public lw::TLWDotNetAction {
 public:
  explicit TTestDotNetAction(ToolSetup setup, std::vector<std::string> arguments = {})
      : setup_(setup), arguments_(std::move(arguments)) {}
  std::string GetActionName() override { return "Test .NET tool"; }
  lw::TLWDotNetToolType GetDotNetToolType() const override { return setup_.type; }
  std::string GetDotNetTool() const override { return setup_.tool; }
  std::string GetMinimumSDKVersion() const override { return setup_.minimum; }
  bool GetCommandLine(lw::ICommandLineBuilder& builder) override {
    for (const auto& argument : arguments_) builder.AddArgument("", argument, 2);
    return true;
  }

 private:
  ToolSetup setup_;
  std::vector<std::string> arguments_;
};

class DotNetTest : public ::testing::Test {
 protected:
  void SetUp() override { lw::SetCurrentHost(&host_); }
  void TearDown() override { lw::SetCurrentHost(nullptr); }

  std::vector<std::string> Errors() { return host_.MemoryLog().Messages(lw::stError); }

  lw::THost host_{lw::THost::Mode::Run};
  lwtest::TempDir dir_;
};

}  // namespace dotnettest
