// Runs the action tree of a project: each enabled action in order, its
// children when it succeeds (decision actions and iterators decide), and
// stops at the first failure.
#pragma once

#include "Host/Host.h"
#include "Host/Project.h"

namespace lw {

class TProjectRunner {
 public:
  TProjectRunner(TProject& project, THost& host) : project_(project), host_(host) {}

  // True when every action that ran succeeded.
  bool Run();

  // Runs one action with its children; used by Run and by tests.
  bool RunAction(TLWAction& action);

 private:
  bool RunChildren(TLWAction& action);
  bool ExecuteGuarded(TLWAction& action);

  TProject& project_;
  THost& host_;
};

}  // namespace lw
