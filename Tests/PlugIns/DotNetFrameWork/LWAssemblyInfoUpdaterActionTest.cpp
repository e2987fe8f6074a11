// The AssemblyInfo updater in process: a stopped run and renamed variables.
#include "Host/Host.h"
#include "PlugIns/DotNetFrameWork/LWAssemblyInfoUpdaterAction.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using namespace lw;

// Runs the updater action directly against a host, with none of its pages, to check that a stop
// wins over pending work and that a renamed variable is followed into the attribute list.
TEST(AssemblyInfoUpdaterAction, AStoppedRunFailsAndProcessesNoFile) {
  lwtest::TempDir dir;
  const std::string content = "[assembly: AssemblyTitle(\"Old\")]\n";
  std::string file = dir.Write("AssemblyInfo.cs", content);
  THost host;
  TLWAssemblyInfoUpdaterAction action;
  action.SetHost(&host);
  action.Selection = {file};
  action.Attributes = {"AssemblyTitle=\"New\""};
  // The stop comes before Execute, so the old title must survive on disk.
  host.RequestStop();
  EXPECT_FALSE(action.Execute());
  EXPECT_EQ(lwtest::ReadFile(file), content);
  EXPECT_FALSE(host.MemoryLog().Messages(stError).empty());
}

TEST(AssemblyInfoUpdaterAction, RenamedVariablesAreRenamedInTheAttributeValues) {
  TLWAssemblyInfoUpdaterAction action;
  action.Attributes = {"AssemblyVersion=%Ver%.%Build%", "AssemblyTitle=$(Ver) %ver% %Version%"};
  // Both %Ver% and $(Ver) are renamed, but %ver% differs in case and stays.
  action.RenameVariableReferences({"Ver=Version"});
  EXPECT_EQ(action.Attributes,
            (TStringVector{"AssemblyVersion=%Version%.%Build%", "AssemblyTitle=$(Version) %ver% %Version%"}));
}

}  // namespace
