// Runs a shell command in a test and returns what it printed.
#pragma once

#include <string>

namespace lwtest {

// Runs the command with /bin/sh; its standard output and error together.
// Empty when the shell cannot be started.
std::string Shell(const std::string& command);

}  // namespace lwtest
