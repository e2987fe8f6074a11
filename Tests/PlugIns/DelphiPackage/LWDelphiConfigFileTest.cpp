// The configuration file of a Build Delphi run, end to end: lwrun builds a
// small project with the recording tool stand-in as the XE2 compiler of a
// seeded installation, which keeps a copy of the .cfg it was given.

#include "Support/Lwrun.h"
#include "Support/ProjectXml.h"
#include "Support/TempDir.h"
#include "Support/ToolStandIn.h"

#include <gtest/gtest.h>

namespace {

using lwtest::JsonLinesWith;
using lwtest::Properties;
using lwtest::ReadFile;
using lwtest::TempDir;
using lwtest::ToolStandIn;

class DelphiCfgLwrunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Write("home/registry/HKEY_LOCAL_MACHINE.reg",
               "Windows Registry Editor Version 5.00\r\n\r\n"
               "[HKEY_LOCAL_MACHINE\\Software\\Embarcadero\\BDS\\9.0]\r\n\"RootDir\"=\"" +
                   dir_ / "XE2" + "\"\r\n");
    project_ = dir_.Write("proj/App.dpr", "program App;\r\nbegin\r\nend.\r\n");
    dcc32_.CopyOut("*.cfg");
  }
  lwtest::LwrunResult Build(Properties properties, const std::string& scripts = "") {
    // The fixed properties go in front of the caller's, and the by-value parameter keeps the
    // caller's list unchanged.
    properties.insert(properties.begin(),
                      {{"ProjectFile", project_}, {"DelphiVersion", "DelphiXE2"}, {"RegenerateResource", "False"}});
    return lwtest::RunProject(
        dir_,
        "<Project><Actions>" + lwtest::Action("action.delphi.build", properties, scripts) + "</Actions></Project>",
        dir_ / "home", {"--log-json", dir_ / "log.json"});
  }
  // The configuration the compiler was given.
  std::string CompilerCfg() { return dcc32_.LastCall().CopiedFile("App.cfg"); }
  size_t LogLines(const std::vector<std::string>& fragments) {
    return JsonLinesWith(ReadFile(dir_ / "log.json"), fragments).size();
  }

  TempDir dir_;
  // Declared after dir_ because its initializer uses dir_, and members are constructed in
  // declaration order.
  ToolStandIn dcc32_{dir_ / "XE2/bin", "dcc32.exe"};
  std::string project_;
};

TEST_F(DelphiCfgLwrunTest, OnGenerateCFGChangesTheLibraryPathTheCompilerSees) {
  // The script finds $(PLATFORM) already expanded to Win32, and what it assigns to LibraryPath is
  // what reaches the .cfg.
  auto r = Build({{"LibraryPath", "C:\\Lib;$(PLATFORM)\\units"}, {"Conditionals", "DEBUG;TRACE"}},
                 "<Script Event=\"OnGenerateCFG\">"
                 "if (LibraryPath != 'C:\\\\Lib;Win32\\\\units') throw new Error('got ' + LibraryPath);"
                 "LibraryPath = 'C:\\\\Scripted;' + LibraryPath;</Script>");
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  const std::string cfg = CompilerCfg();
  // The text before the first compiler switch is the four path options, each with the whole
  // library path, every entry quoted on its own and followed by a semicolon.
  EXPECT_EQ(cfg.substr(0, cfg.find("-$A8")),
            "-U\"C:\\Scripted\";\"C:\\Lib\";\"Win32\\units\";\r\n"
            "-O\"C:\\Scripted\";\"C:\\Lib\";\"Win32\\units\";\r\n"
            "-I\"C:\\Scripted\";\"C:\\Lib\";\"Win32\\units\";\r\n"
            "-R\"C:\\Scripted\";\"C:\\Lib\";\"Win32\\units\";\r\n")
      << cfg;
  // XE2 writes run-time type information with its sign, and unit scope names.
  EXPECT_NE(cfg.find("\r\n-$L+\r\n-$M-\r\n-$N+\r\n"), std::string::npos) << cfg;
  EXPECT_NE(cfg.find("\r\n-D\"DEBUG;TRACE\"\r\n"), std::string::npos) << cfg;
  EXPECT_NE(cfg.find("\r\n-NSSystem;Xml;Data;Datasnap;Web;Soap;Winapi;System.Win;Data.Win;Web.Win;Soap.Win;Bde\r\n"),
            std::string::npos)
      << cfg;
}

TEST_F(DelphiCfgLwrunTest, AFolderThatCannotBeMadeFailsTheBuildBeforeTheCompiler) {
  // A plain file stands where the parent folder should be, so blocker/obj cannot be created.
  const std::string blocker = dir_.Write("blocker", "a file");
  const std::string userCfg = dir_.Write("proj/App.cfg", "user\r\n");
  auto r = Build({{"OBJOutputDir", blocker + "/obj"}});
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_FALSE(dcc32_.Ran());
  EXPECT_EQ(LogLines({R"("tag":"error")", "Error creating cfg file : " + dir_ / "proj/App.cfg"}), 1u);
  EXPECT_EQ(LogLines({R"("tag":"error")", "--> Unable to create the output directory [" + blocker + "/obj]."}), 1u)
      << ReadFile(dir_ / "log.json");
  // A configuration file the user already had must survive the failed build unchanged.
  EXPECT_EQ(ReadFile(userCfg), "user\r\n");
}

}  // namespace
