// libburn as the engine's drive code uses it: started once per process,
// its messages queued (LibburnQueue, LibraryMessages.h), never printed,
// and taken by the code that reports what failed.
#pragma once

#include <string>
#include <vector>

namespace lw::disc {

// Starts libburn on the first call; raises EDiscError when it cannot start.
void InitializeLibburn();
// The last queued message of severity SORRY or worse; the queue is
// emptied, its warnings kept for TakeLibburnWarnings.
std::string TakeLibburnMessage();
// what, followed by ": " and that message when there is one.
std::string WithLibburnMessage(const std::string& what);
// Every warning kept and every queued message of severity WARNING or
// worse, each "libburn: " and its text, oldest first; the queue is emptied.
std::vector<std::string> TakeLibburnWarnings();

}  // namespace lw::disc
