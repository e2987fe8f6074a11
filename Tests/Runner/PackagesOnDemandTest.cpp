// lwrun opens only the packages a project uses, found through the index of
// each package folder; a stale, corrupt or unusable index never changes
// what a run does. Which packages a run opens is seen through the dynamic
// loader, which names every object it maps (LD_DEBUG=files).

#include "Host/PackageIndex.h"
#include "Support/Lwrun.h"
#include "Support/ProjectXml.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using lwtest::Action;
using lwtest::JsonLinesWith;
using lwtest::ReadFile;
using lwtest::TempDir;

// The packages beside lwrun, one of which a test project uses at a time.
const std::vector<std::string> kPackages = {
    "libLWCDBurner.so", "libLWDelphiW32.so", "libLWDotNetFrameWork.so", "libLWFile.so", "libLWHelpAndManual3.so",
    "libLWJava.so",     "libLWPDF.so",       "libLWSubversion.so",
};

// A program folder of its own (links to the built files, its index left
// out), so each test starts without an index.
class PackagesOnDemandTest : public ::testing::Test {
 protected:
  void SetUp() override { lwtest::MakeProgramFolderWithout(bin_, {lw::kPackageIndexName}); }

  std::string Project(const std::string& actions, const std::string& variables = "") {
    return dir_.Write("build.lwproj", "<Project><Variables>" + variables + "</Variables><Actions>\n" + actions +
                                          "</Actions></Project>\n");
  }
  lwtest::LwrunResult Run(const std::string& project, const std::vector<std::string>& env = {}) {
    return lwtest::RunLwrunIn(bin_, {"--log-json", dir_ / "log.json", project}, dir_.Path(), dir_ / "home", env);
  }
  // The packages of the program folder a run of project maps.
  std::vector<std::string> Opened(const std::string& project) {
    auto r = Run(project, {"LD_DEBUG=files"});
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    std::vector<std::string> opened;
    for (const auto& name : kPackages)
      if (r.err.find("/" + name) != std::string::npos || r.err.find("file=" + name) != std::string::npos)
        opened.push_back(name);
    return opened;
  }
  std::string Log() { return ReadFile(dir_ / "log.json"); }
  std::string Index() { return bin_ + "/" + lw::kPackageIndexName; }

  TempDir dir_;
  const std::string bin_ = dir_ / "bin";
};

const std::string kRandom = Action("action.randomnumber.generate", {{"Variable", "R"}});
const std::string kVariableR = lwtest::Variable("R", "String");

TEST_F(PackagesOnDemandTest, ARunOpensOnlyThePackageItsProjectUses) {
  const std::string project = Project(kRandom, kVariableR);
  // The first start opens every package and writes the index.
  EXPECT_EQ(Opened(project), kPackages);
  ASSERT_TRUE(fs::exists(Index()));
  EXPECT_EQ(Opened(project), std::vector<std::string>{"libLWFile.so"});
  EXPECT_EQ(JsonLinesWith(Log(), {"Build succeeded"}).size(), 1u) << Log();

  // An empty project opens none; listing the actions opens them all.
  EXPECT_TRUE(Opened(Project("")).empty());
  auto listed = lwtest::RunLwrunIn(bin_, {"--list-actions"}, dir_.Path(), dir_ / "home", {"LD_DEBUG=files"});
  for (const auto& name : kPackages) EXPECT_NE(listed.err.find(name), std::string::npos) << name;
  EXPECT_NE(listed.out.find("action.randomnumber.generate"), std::string::npos);
  EXPECT_NE(listed.out.find("action.delphi.build"), std::string::npos);
}

TEST_F(PackagesOnDemandTest, SystemVariablesAndScriptsSeeEveryPackage) {
  // The test package's actions read a system variable and a script
  // constant that LWFile registers: both are there as in a start that
  // opens every package.
  const std::string record = Action("test.record", {{"Message", "interpreter %DOSCMD%"}});
  const std::string script = Action("test.script", {{"Label", "start"}},
                                    "<Script Event=\"OnCheck\">Name = Name + \"-\" + lsTab; Result = true;</Script>");
  struct Case {
    std::string actions, expected;
  };
  for (const Case& c : {Case{record, "interpreter /bin/sh"}, Case{script, "Name=pass1-1"}}) {
    const std::string project = Project(c.actions);
    ASSERT_EQ(Run(project).exitCode, 0);  // writes the index
    EXPECT_EQ(Opened(project), kPackages) << c.actions;
    EXPECT_EQ(JsonLinesWith(Log(), {c.expected}).size(), 1u) << Log();
  }
}

TEST_F(PackagesOnDemandTest, AnUnknownActionIdGetsTheSameErrorLine) {
  const std::string project = Project(Action("action.no.such.thing", {}));
  auto before = Run(project);
  auto after = Run(project);
  EXPECT_EQ(before.exitCode, 2);
  EXPECT_EQ(after.exitCode, before.exitCode);
  EXPECT_EQ(after.err, before.err);
  EXPECT_NE(after.err.find("unknown action id \"action.no.such.thing\""), std::string::npos) << after.err;
}

TEST_F(PackagesOnDemandTest, APackageReplacedUnderItsNameIsLearntAgain) {
  const std::string project = Project(kRandom, kVariableR);
  ASSERT_EQ(Run(project).exitCode, 0);
  // LWFile's library now goes by the PDF package's name, and the other way
  // round: the index describes neither file as it is.
  fs::rename(bin_ + "/libLWFile.so", bin_ + "/swap.so");
  fs::rename(bin_ + "/libLWPDF.so", bin_ + "/libLWFile.so");
  fs::rename(bin_ + "/swap.so", bin_ + "/libLWPDF.so");
  // Both are learnt again, with every package before them opened first.
  EXPECT_EQ(Opened(project),
            (std::vector<std::string>{"libLWCDBurner.so", "libLWDelphiW32.so", "libLWDotNetFrameWork.so",
                                      "libLWFile.so", "libLWHelpAndManual3.so", "libLWJava.so", "libLWPDF.so"}));
  EXPECT_EQ(JsonLinesWith(Log(), {"Build succeeded"}).size(), 1u) << Log();
  EXPECT_EQ(Opened(project), std::vector<std::string>{"libLWPDF.so"});
  EXPECT_EQ(JsonLinesWith(Log(), {"Build succeeded"}).size(), 1u) << Log();
}

TEST_F(PackagesOnDemandTest, APackageLearntAgainOpensWithThoseBeforeItInTheirOrder) {
  auto list = [&] { return lwtest::RunLwrunIn(bin_, {"--list-actions"}, dir_.Path(), dir_ / "home").out; };
  const std::string listed = list();
  ASSERT_FALSE(listed.empty());
  // A new copy of the Java package in its place: it is learnt with every
  // package before it opened first, so the list keeps its order.
  fs::copy_file(bin_ + "/libLWJava.so", bin_ + "/copy.so");
  fs::rename(bin_ + "/copy.so", bin_ + "/libLWJava.so");
  EXPECT_EQ(list(), listed);
  fs::copy_file(bin_ + "/libLWJava.so", bin_ + "/copy.so");
  fs::rename(bin_ + "/copy.so", bin_ + "/libLWJava.so");
  EXPECT_EQ(Opened(Project("")),
            (std::vector<std::string>{"libLWCDBurner.so", "libLWDelphiW32.so", "libLWDotNetFrameWork.so",
                                      "libLWFile.so", "libLWHelpAndManual3.so", "libLWJava.so"}));
  EXPECT_TRUE(Opened(Project("")).empty());
}

TEST_F(PackagesOnDemandTest, PackagesRegisteringTheSameIdAllOpenInTheirOrder) {
  // The test package twice: the first registration of an id is the one
  // found, so both open at every start, in their order.
  const std::string twice = dir_ / "twice";
  fs::create_directories(twice);
  for (const char* name : {"libLWTestA.so", "libLWTestB.so"})
    fs::copy_file(std::string(LW_BIN_DIR) + "/../testpackages/libLWTestPackage.so", twice + "/" + name);
  const std::vector<std::string> env = {"LOOMWRIGHT_PACKAGE_PATH=" + twice};
  const std::string project = Project(Action("test.record", {{"Message", "once"}}));
  for (int run = 0; run < 2; ++run) {
    auto r = lwtest::RunLwrunIn(bin_, {"--log-json", dir_ / "log.json", project}, dir_.Path(), dir_ / "home",
                                {env[0], "LD_DEBUG=files"});
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_EQ(JsonLinesWith(Log(), {R"("text":"once")"}).size(), 1u) << Log();
    for (const auto& name : kPackages) EXPECT_NE(r.err.find("/" + name), std::string::npos) << name << " run " << run;
    const size_t a = r.err.find("/libLWTestA.so"), b = r.err.find("/libLWTestB.so");
    EXPECT_NE(a, std::string::npos);
    EXPECT_NE(b, std::string::npos);
    EXPECT_LT(a, b);
  }
}

TEST_F(PackagesOnDemandTest, ACorruptOrMisleadingIndexIsNeverTrusted) {
  const std::string project = Project(kRandom, kVariableR);
  ASSERT_EQ(Run(project).exitCode, 0);
  const std::string good = ReadFile(Index());
  // The same index with LWFile's action moved to the PDF package: current
  // identities, wrong contents.
  std::string misleading = good;
  const std::string line = "class\taction.randomnumber.generate\n";
  misleading.erase(misleading.find(line), line.size());
  const size_t pdf = misleading.find("\n", misleading.find("file\tlibLWPDF.so\t"));
  misleading.insert(pdf + 1, line);

  struct Case {
    const char* name;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"garbage", "not an index at all\n\x01\x02\xff"},
      {"cut short", good.substr(0, good.size() / 2)},
      {"without its end", good.substr(0, good.rfind("end\n"))},
      {"empty", ""},
      {"misleading", misleading},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(Index());
    dir_.Write("bin/" + std::string(lw::kPackageIndexName), c.text);
    auto r = Run(project);
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
    EXPECT_EQ(JsonLinesWith(Log(), {"Build succeeded"}).size(), 1u) << Log();
  }
  // A corrupt index was written anew: the next run opens one package.
  dir_.Write("bin/" + std::string(lw::kPackageIndexName), "garbage\n");
  ASSERT_EQ(Run(project).exitCode, 0);
  EXPECT_EQ(Opened(project), std::vector<std::string>{"libLWFile.so"});

  // An index that cannot be read or written (a folder in its place) is
  // ignored: every run opens every package and succeeds.
  fs::remove(Index());
  fs::create_directory(Index());
  EXPECT_EQ(Opened(project), kPackages);
  EXPECT_EQ(JsonLinesWith(Log(), {"Build succeeded"}).size(), 1u) << Log();
}

}  // namespace
