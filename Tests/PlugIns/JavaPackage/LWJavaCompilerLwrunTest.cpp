// The Java compile action and the Ant action end to end: lwrun runs small
// projects with the real javac and Ant of this machine.

#include "Support/Lwrun.h"
#include "Support/ProjectXml.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using lwtest::ReadFile;
using lwtest::TempDir;
using lwtest::XmlEscape;

// Runs lwrun on small generated projects and judges it by its exit code, its output and the files
// it leaves. SetUp writes the options and two Java sources, Compile and Ant return the XML of one
// action, and Run wraps that in a project and starts lwrun on the home folder with those options.
// The Ant tests extend the Java fixture with a build file and a temporary folder whose listing
// shows leftovers. A JDK at this path and Ant under /usr/bin and /usr/share must be installed.
const char* kJdkHome = "/usr/lib/jvm/default-java";

class LwrunJavaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The JDK property of an action refers to these entries by name. Odd carries a compiler type
    // that no adapter matches, which the test of unknown adapters needs.
    dir_.Write("home/Options.ini", std::string("[JDK]\r\nName0=JDK 17\r\nHome0=") + kJdkHome +
                                       "\r\nClassPath0=\r\nCompilerType0=Oracle Javac 1.8\r\nIsDefault0=1\r\n"
                                       "Name1=Odd\r\nHome1=/opt/odd\r\nClassPath1=\r\nCompilerType1=Sun Javac 9.1\r\n"
                                       "IsDefault1=0\r\n[ant]\r\nAntLocation=/usr/bin/ant\r\n");
    // A calls B, so the compile covers a reference between two source files.
    dir_.Write("src/p/A.java", "package p;\npublic class A { public static int two() { return B.one() * 2; } }\n");
    dir_.Write("src/p/B.java", "package p;\nclass B { static int one() { return 1; } }\n");
  }

  // The actions go in as raw XML, so callers must escape the values inside them.
  lwtest::LwrunResult Run(const std::string& actions, const std::vector<std::string>& env = {}) {
    return lwtest::RunProject(dir_, "<Project><Actions>" + actions + "</Actions></Project>", dir_ / "home", {}, env);
  }

  // The properties are raw XML as well. The base directory is the test's folder, which lets
  // callers name sources by relative paths such as src/p/A.java.
  std::string Compile(const std::string& properties) {
    return "<Action Id=\"action.java.compile\"><Property Name=\"BaseDirectory\">" + XmlEscape(dir_.Path()) +
           "</Property><Property Name=\"DestDirectory\">" + XmlEscape(dir_ / "out") +
           "</Property><Property Name=\"Target\">jtDefault</Property>" + properties + "</Action>";
  }

  TempDir dir_;
};

TEST_F(LwrunJavaTest, CompilesAPackageIntoTheDestinationFolder) {
  auto r =
      Run(Compile("<Property Name=\"JDK\">JDK 17</Property>"
                  "<Property Name=\"SourceFiles\">src/p/A.java src/p/B.java</Property>"));
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_TRUE(lwtest::PathExists(dir_ / "out/p/A.class")) << r.out;
  EXPECT_TRUE(lwtest::PathExists(dir_ / "out/p/B.class")) << r.out;
  EXPECT_NE(r.out.find("Using Compiler : Oracle Javac 1.8"), std::string::npos) << r.out;
  // The program path is composed with "/" below the JDK's home folder.
  EXPECT_NE(r.out.find(std::string("Using compiler : ") + kJdkHome + "/bin/javac.exe\n"), std::string::npos) << r.out;
  // A single backslash anywhere in the output fails this, so it also covers paths in lines that
  // are not checked one by one.
  EXPECT_EQ(r.out.find('\\'), std::string::npos) << r.out;
}

TEST_F(LwrunJavaTest, TypeErrorFailsWithTheCompilersMessageInTheLog) {
  // The wrong assignment is on the second line of the file, which gives the 2 in the expected
  // message.
  dir_.Write("src/p/C.java", "package p;\nclass C { int x = \"text\"; }\n");
  auto r =
      Run(Compile("<Property Name=\"JDK\">JDK 17</Property>"
                  "<Property Name=\"SourceFiles\">src/p/C.java</Property>"));
  EXPECT_NE(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find("C.java:2: error: incompatible types"), std::string::npos) << r.out;
  EXPECT_FALSE(lwtest::PathExists(dir_ / "out/p/C.class"));
}

TEST_F(LwrunJavaTest, ClassPathOver255CharactersGoesThroughAnArgumentFileThatIsRemoved) {
  // cp = ".;" + "" + ";" + action path + ";" + dest
  const std::string dest = dir_ / "out";
  for (size_t total : {255u, 256u}) {
    // The 4 is ".;" and two separators, the 9 is the length of "/missing/". With a destination of
    // 20 characters and a total of 255 this makes 222 x's: 4 + 9 + 222 + 20 = 255. The sum is
    // unsigned, so the destination must stay short enough for the result not to wrap.
    std::string entry = "/missing/" + std::string(total - 4 - dest.size() - 9, 'x');
    auto r = Run(Compile("<Property Name=\"JDK\">JDK 17</Property><Property Name=\"ClassPath\">" + XmlEscape(entry) +
                         "</Property><Property Name=\"SourceFiles\">src/p/A.java src/p/B.java</Property>"));
    EXPECT_EQ(r.exitCode, 0) << total << r.out;
    size_t at = r.out.find(" @/");
    bool hasFile = at != std::string::npos;
    // The match starts with a blank and the @, so at + 2 is the slash that opens the path, which
    // runs to the next blank or line end.
    std::string argumentFile = hasFile ? r.out.substr(at + 2, r.out.find_first_of(" \n", at + 2) - at - 2) : "";
    if (total == 255) {
      EXPECT_FALSE(hasFile) << r.out;
      EXPECT_NE(r.out.find("with command line  : -classpath"), std::string::npos) << r.out;
    } else {
      ASSERT_TRUE(hasFile) << r.out;
      // The switch moves into the file together with its path, so it must be gone from the logged
      // command line.
      EXPECT_EQ(r.out.find("-classpath"), std::string::npos) << r.out;
      EXPECT_FALSE(lwtest::PathExists(argumentFile)) << argumentFile << "argument file left behind";
    }
    EXPECT_TRUE(lwtest::PathExists(dir_ / "out/p/A.class"));
  }
}

// The runs fail at different steps: Gone has no entry in the JDK list, while Odd is found there
// and only its compiler type lacks an adapter.
TEST_F(LwrunJavaTest, UnknownJdkAndUnknownAdapterAreReported) {
  auto r = Run(Compile("<Property Name=\"JDK\">Gone</Property><Property Name=\"SourceFiles\">x</Property>"));
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.out.find("JDK Configuration : Gone was not found. Check JDK settings"), std::string::npos) << r.out;
  r = Run(Compile("<Property Name=\"JDK\">Odd</Property><Property Name=\"SourceFiles\">x</Property>"));
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.out.find("Compiler Adapter for : Sun Javac 9.1 was not found. Check JDK settings"), std::string::npos)
      << r.out;
}

class LwrunAntTest : public LwrunJavaTest {
 protected:
  void SetUp() override {
    // The base set-up is needed here too, because it writes the options that hold the Ant
    // location.
    LwrunJavaTest::SetUp();
    // The file does not define who, so its value has to come from the action's properties. The
    // warn target logs at error level but lets the build succeed, while broken makes the build
    // itself fail.
    dir_.Write("build.xml", R"(<project name="t" default="hello">
  <target name="hello"><echo message="Hello ${who}"/></target>
  <target name="second"><echo message="second target"/></target>
  <target name="warn"><echo level="error" message="something odd"/></target>
  <target name="broken"><fail message="broken on purpose"/></target>
</project>
)");
  }
  // Targets are escaped here and may hold any shell characters; more is raw XML for further
  // properties.
  std::string Ant(const std::string& targets, const std::string& more = "") {
    return "<Action Id=\"action.ant.execute\"><Property Name=\"BuildFile\">" + XmlEscape(dir_ / "build.xml") +
           "</Property><Property Name=\"Targets\">" + XmlEscape(targets) + "</Property>" + more + "</Action>";
  }
  // Each run gets a temporary folder of its own, so the test sees exactly
  // the files its run made there.
  std::vector<std::string> AntEnv() {
    // The write is there to create the folder. The name starts with a dot, so ls leaves it out and
    // a folder without leftovers lists as an empty string.
    dir_.Write("tmp/.keep", "");
    return {"ANT_HOME=/usr/share/ant", std::string("JAVA_HOME=") + kJdkHome, "TMPDIR=" + dir_ / "tmp"};
  }
  // The path is quoted because the command passes through the shell. Errors are dropped and a
  // failed popen yields an empty string, so a missing folder reads like an empty one.
  static std::string ReadListing(const std::string& folder) {
    std::string cmd = "ls " + lwtest::ShellQuote(folder) + " 2>/dev/null";
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
      char buf[4096];
      size_t n;
      while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
      pclose(p);
    }
    return out;
  }
};

TEST_F(LwrunAntTest, RunsTargetsWithPropertiesAndRemovesTheWrapper) {
  // The value holds a blank: had it been split, Ant would have seen who=ant and a target called
  // world. The two targets, in contrast, must be split.
  auto r = Run(Ant("hello second", "<Property Name=\"Properties\"><Item>who=ant world</Item></Property>"), AntEnv());
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("Hello ant world"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("second target"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Ant.bat returned exit code 0"), std::string::npos) << r.out;
  // No level switch is in play, so -buildfile follows the program directly.
  EXPECT_NE(r.out.find("Ant Command : '/usr/bin/ant' '-buildfile'"), std::string::npos) << r.out;
  EXPECT_EQ(ReadListing(dir_ / "tmp"), "") << "wrapper left behind";
}

TEST_F(LwrunAntTest, ErrorLevelOutputFailsOnlyWithFailOnWarnings) {
  // FailOnWarnings is left out and the run still fails, so the property is on unless a project
  // turns it off. Ant itself succeeds with this target, which is why the second run can end with 0
  // although the message is still logged.
  auto r = Run(Ant("warn"), AntEnv());
  EXPECT_NE(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find("\"Fail on Warnings\" property enabled. Failing because of Error/Warning log messages."),
            std::string::npos)
      << r.out;
  r = Run(Ant("warn", "<Property Name=\"FailOnWarnings\">False</Property>"), AntEnv());
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find("something odd"), std::string::npos) << r.out;
}

TEST_F(LwrunAntTest, FailingTargetFailsTheAction) {
  auto r = Run(Ant("broken"), AntEnv());
  EXPECT_NE(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find("broken on purpose"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Failed"), std::string::npos) << r.out;
}

TEST_F(LwrunAntTest, TargetsAreNeverRunAsShellCode) {
  // Split on blanks, this gives the targets hello, `touch, pwned`, ;touch and pwned2. Ant must get
  // them as plain words and fail on the unknown names, whereas a shell reading them would run
  // touch.
  auto r = Run(Ant("hello `touch pwned` ;touch pwned2"), AntEnv());
  EXPECT_NE(r.exitCode, 0) << r.out;
  EXPECT_FALSE(lwtest::PathExists(dir_ / "pwned"));
  EXPECT_FALSE(lwtest::PathExists(dir_ / "pwned2"));
  EXPECT_NE(r.out.find("`touch"), std::string::npos) << r.out;
}

TEST_F(LwrunAntTest, AntLocationNamingNoFileStillRunsTheWrapperAndFailsOnItsExitCode) {
  // This replaces the options from SetUp as a whole, so the JDK entries are gone too; the Ant
  // action gets its Java home from the environment.
  dir_.Write("home/Options.ini", "[ant]\r\nAntLocation=" + dir_ / "no/such/ant" + "\r\n");
  // With FailOnWarnings off, error lines in the log cannot cause the failure, so it has to come
  // from the exit code.
  auto r = Run(Ant("hello", "<Property Name=\"FailOnWarnings\">False</Property>"), AntEnv());
  EXPECT_NE(r.exitCode, 0) << r.out;
  EXPECT_NE(r.out.find("Ant Command : '" + dir_ / "no/such/ant" + "'"), std::string::npos) << r.out;
  // 127 is the shell's exit code for a command it cannot find, which shows that the wrapper did
  // run.
  EXPECT_NE(r.out.find("Ant.bat returned exit code 127"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Failed"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("Hello"), std::string::npos) << r.out;
  EXPECT_EQ(ReadListing(dir_ / "tmp"), "") << "wrapper left behind";
}

TEST_F(LwrunAntTest, MissingAntHomeOrJavaHomeStopsBeforeAnyRun) {
  // The variables are removed from the test's own process so that lwrun cannot inherit them. The
  // values are copied into strings first, because getenv's pointer may not outlive the change.
  std::string antHome = std::getenv("ANT_HOME") ? std::getenv("ANT_HOME") : "";
  std::string javaHome = std::getenv("JAVA_HOME") ? std::getenv("JAVA_HOME") : "";
  ::unsetenv("ANT_HOME");
  ::unsetenv("JAVA_HOME");
  auto r = Run(Ant("hello"));
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.out.find("ANT_HOME environment variable not set."), std::string::npos) << r.out;
  // A missing ANT_HOME ends the action before JAVA_HOME is looked at, so the second run has to
  // supply the first variable to reach the other message.
  EXPECT_EQ(r.out.find("JAVA_HOME environment variable not set."), std::string::npos) << r.out;
  r = Run(Ant("hello"), {"ANT_HOME=/usr/share/ant"});
  EXPECT_NE(r.out.find("JAVA_HOME environment variable not set."), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("Hello"), std::string::npos) << r.out;
  if (!antHome.empty()) ::setenv("ANT_HOME", antHome.c_str(), 1);
  if (!javaHome.empty()) ::setenv("JAVA_HOME", javaHome.c_str(), 1);
}

}  // namespace
