// Runs small LWFile projects through lwrun and reads what the user sees.
#pragma once

#include "Support/Lwrun.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lwfiletest {

// One <Action> element: persistence id and Name=value properties.
std::string Action(const std::string& id, const std::vector<std::pair<std::string, std::string>>& properties,
                   const std::string& inner = "");

class LWFileRunTest : public ::testing::Test {
 protected:
  // Runs a project of these actions; variables and file sets are XML fragments.
  lwtest::LwrunResult Run(const std::string& actions, const std::string& variables = "",
                          const std::string& fileSets = "");
  // The printed line of a message, as lwrun shows it: "[tag] text".
  bool Printed(const lwtest::LwrunResult& r, const std::string& tag, const std::string& text) const;
  // The value of a variable after the run.
  std::string Variable(const std::string& name) const;
  std::vector<std::string> ProgressPercents() const;

  lwtest::TempDir dir_;
};

std::string XmlEscape(const std::string& text);

}  // namespace lwfiletest
