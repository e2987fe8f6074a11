// The compiler factory, the command lines the adapters build from the
// compile action's settings, the compile action's own rules, and the
// adapters run against the tool stand-in, which records its argv.

#include "PlugIns/JavaPackage/JavaFixture.h"

#include "Host/Project.h"
#include "Host/ProjectFile.h"
#include "PlugIns/JavaPackage/LWBorlandJavaAdapter.h"
#include "PlugIns/JavaPackage/LWJavaCompiler.h"
#include "PlugIns/JavaPackage/LWJikesCompiler.h"
#include "Platform/StrUtils.h"
#include "Support/TempDir.h"
#include "Support/ToolStandIn.h"

namespace {

using namespace lw;
using javatest::JavaPackageTest;

class CompilerCommandLineTest : public JavaPackageTest {
 protected:
  // The config list, if given, receives the lines meant for the argument file; it comes back empty
  // when everything fits on the command line.
  std::string CommandLine(const std::string& compilerType, TLWJavaCompilerAction& action,
                          std::vector<std::string>* config = nullptr) {
    // An entry named jdk that the test added beforehand keeps its home and class path, and just
    // its compiler type is overwritten below.
    if (!Jdks().getJDKInfoByName("jdk")) AddJdk("jdk", compilerType);
    Jdks().getJDKInfoByName("jdk")->SetCompilerType(compilerType);
    action.SetJDK("jdk");
    auto adapter = LWJavaCompilerFactory().CreateAdapter(compilerType, action);
    EXPECT_NE(adapter, nullptr) << compilerType;
    std::vector<std::string> lines;
    std::string text = adapter->GetCommandLine(nullptr, lines);
    if (config) *config = lines;
    return text;
  }
};

// The texts are compared blank for blank, double blanks included. With Sun Javac 1.5 a 1.6 target
// gives -source only when assertions are on, while the 1.4 row has it with assertions off. Jikes
// gets neither -g nor -target in these rows, and Symantec gets -target 1.3 without -source.
TEST_F(CompilerCommandLineTest, SwitchesFollowTheSettingsAndTheAdapter) {
  struct Case {
    std::string compiler;
    TJavaTarget target;
    bool assertions;
    TJavaDebugOptions debug;
    std::string expected;
  };
  // A part of the debug options is listed by name, as in -g:lines,vars; the full set gives a bare
  // -g.
  const TJavaDebugOptions lv = DebugOptionBit(doLines) | DebugOptionBit(doVars);
  const std::vector<Case> cases = {
      {"Sun Javac 1.5", jt14, false, 0, "-classpath \".\" -nowarn -source 1.4 -target 1.4  Main.java"},
      {"Sun Javac 1.5", jt16, true, 0, "-classpath \".\" -nowarn -source 1.6 -target 1.6  Main.java"},
      {"Sun Javac 1.5", jt16, false, 0, "-classpath \".\" -nowarn -target 1.6  Main.java"},
      {"Sun Javac 1.2", jtDefault, false, kAllDebugOptions, "-classpath \".\" -g  -nowarn  Main.java"},
      {"Sun Javac 1.2", jtDefault, false, lv, "-classpath \".\" -g:lines,vars -nowarn  Main.java"},
      {"Jikes", jtDefault, false, lv, "-classpath \".\" -nowarn  Main.java"},
      {"Jikes", jt14, true, 0, "-classpath \".\" -nowarn -source 1.4  Main.java"},
      {"Symantec Java Compiler", jt13, false, 0, "-classpath \".\" -nowarn -target 1.3  Main.java"},
  };
  for (const auto& c : cases) {
    TLWJavaCompilerAction action;
    action.SetSourceFiles("Main.java");
    action.SetTarget(c.target);
    action.SetAssertions(c.assertions);
    action.SetDebugOptions(c.debug);
    // No settings object is attached and CommandLine passes null too, so the text holds just what
    // the action and the adapter give.
    action.SetCompilerSettings(nullptr);
    EXPECT_EQ(CommandLine(c.compiler, action), c.expected) << c.compiler << " target " << c.target;
  }
}

TEST_F(CompilerCommandLineTest, PathsAreExpandedQuotedAndJoinedWithColons) {
  host_.Variables().Define("Out", TVariableType::String, "/b/out dir");
  host_.Variables().Define("Nothing", TVariableType::String, "");
  // After the dot come the JDK's entries, the action's and then the destination. The empty parts
  // between doubled semicolons drop out, and the rest is joined with colons.
  AddJdk("jdk", "Sun Javac 1.6", "/opt/jdk", "/j/tools.jar;;/j/rt.jar");
  TLWJavaCompilerAction action;
  action.SetClassPath("lib/a.jar;;lib/b.jar");
  // The blanks around the value are trimmed and the variable expanded; the blank inside the folder
  // name survives because the switch quotes its path.
  action.SetDestDirectory(" %Out% ");
  action.SetSourcePath("src");
  action.SetEncoding(" UTF-8 ");
  action.SetDeprication(true);
  // Setting this to false removes -nowarn, which a new action's command line carries, as the table
  // above shows.
  action.SetWarnings(false);
  action.SetVerbose(true);
  action.SetTarget(jtDefault);
  action.SetDebugOptions(0);
  // A setting that expands to nothing still gives a bare -J, whereas an action with no JVM options
  // set gives none.
  action.SetJVMOptions("%Nothing%");
  action.SetAdditionalArgs(" -Xlint ");
  EXPECT_EQ(CommandLine("Sun Javac 1.6", action),
            "-classpath \".:/j/tools.jar:/j/rt.jar:lib/a.jar:lib/b.jar:/b/out dir\" -d \"/b/out dir\" -deprecation "
            "-encoding UTF-8 -sourcepath \"src\" -verbose -J -Xlint");
}

TEST_F(CompilerCommandLineTest, ClassPathLongerThan255CharactersGoesToTheArgumentFile) {
  TLWJavaCompilerAction action;
  action.SetSourceFiles("A.java");
  action.SetTarget(jtDefault);
  action.SetDebugOptions(0);
  action.SetWarnings(false);
  // ".;" + ";" + the action's path: 3 characters besides it.
  action.SetClassPath(std::string(252, 'x'));
  std::vector<std::string> config;
  // 3 + 252 makes exactly 255, which still goes on the command line.
  EXPECT_EQ(CommandLine("Sun Javac 1.6", action, &config), "-classpath \".:" + std::string(252, 'x') + "\"  A.java");
  EXPECT_TRUE(config.empty());

  // The entries take 12, 20 and 240 characters and two separators, 274 in all; with the 3 from
  // above the class path has 277 and goes to the file.
  action.SetClassPath("c:\\lib\\a.jar;\\\\server\\share\\b.jar;" + std::string(240, 'y'));
  EXPECT_EQ(CommandLine("Sun Javac 1.6", action, &config), "A.java");
  ASSERT_EQ(config.size(), 1u);
  // In the file the backslashes of c:\lib\a.jar are doubled, while the entry that starts with two
  // backslashes is left as it is.
  EXPECT_EQ(config[0], " -classpath \".:c:\\\\lib\\\\a.jar:\\\\server\\share\\b.jar:" + std::string(240, 'y') + "\"");
}

TEST_F(CompilerCommandLineTest, MissingJdkAndFailedExpansionsRaiseWithTheirPrefix) {
  TLWJavaCompilerAction action;
  AddJdk("jdk", "Sun Javac 1.6");
  // The adapter reads the action when it builds the command line and not when it is created, so
  // the later SetJDK and SetSourceFiles calls take effect without a new adapter.
  auto adapter = LWJavaCompilerFactory().CreateAdapter("Sun Javac 1.6", action);
  std::vector<std::string> lines;
  action.SetJDK("gone");
  EXPECT_THROW(
      {
        try {
          adapter->GetCommandLine(nullptr, lines);
        } catch (const std::exception& e) {
          EXPECT_STREQ(e.what(), "JDK : gone : not found - check JDK Settings");
          // Thrown again so that EXPECT_THROW sees it; the inner catch is there because that macro
          // cannot check the message.
          throw;
        }
      },
      std::exception);
  action.SetJDK("jdk");
  action.SetSourceFiles("%Undefined%");
  try {
    adapter->GetCommandLine(nullptr, lines);
    ADD_FAILURE() << "no exception";
  } catch (const std::exception& e) {
    EXPECT_TRUE(StartsText("Error expanding Source Files : ", e.what())) << e.what();
  }
}

// "Jikes 1.22" gets the Jikes adapter because it begins with a registered name, but "Sun Javac
// 1.8" begins with none of them. Settings need the whole name, though case does not matter; the
// lookup of a settings page does depend on case.
TEST_F(JavaPackageTest, FactoryFindsAdaptersByNameOrPrefixAndSettingsByExactName) {
  std::vector<std::string> names;
  LWJavaCompilerFactory().GetCompilerNames(names);
  EXPECT_EQ(names, (std::vector<std::string>{"Borland Java Compiler", "Sun Javac 1.2", "Sun Javac 1.3", "Sun Javac 1.4",
                                             "Sun Javac 1.5", "Sun Javac 1.6", "Sun Javac 1.7", "Oracle Javac 1.8",
                                             "Symantec Java Compiler", "Jikes"}));
  TLWJavaCompilerAction action;
  auto& factory = LWJavaCompilerFactory();
  EXPECT_EQ(factory.CreateAdapter("jikes", action)->CompilerName(), "Jikes");
  EXPECT_EQ(factory.CreateAdapter("Jikes 1.22", action)->CompilerName(), "Jikes");
  EXPECT_EQ(factory.CreateAdapter("Sun Javac 1.8", action), nullptr);
  EXPECT_EQ(factory.CreateSettings("Jikes 1.22"), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<TLWJikesCompilerSettings>(factory.CreateSettings("JIKES")), nullptr);
  // Null does not mean an unknown name here: this compiler has an adapter but no settings object
  // of its own.
  EXPECT_EQ(factory.CreateSettings("Sun Javac 1.6"), nullptr);
  EXPECT_NE(factory.GetSettingsPageClass("TLWBorlandJavaCompilerSettings"), nullptr);
  EXPECT_EQ(factory.GetSettingsPageClass("tlwborlandjavacompilersettings"), nullptr);
}

TEST_F(JavaPackageTest, SettingsObjectsBuildTheirSwitchesAndCloneIndependently) {
  TLWJikesCompilerSettings jikes;
  // A value of blanks counts as unset and gives no switch, while the blanks around map are
  // trimmed.
  jikes.DependancyReportFile = "   ";
  jikes.KeyWordMap = " map ";
  jikes.IncrementalMode = true;
  jikes.DoNotDiscardComments = true;
  jikes.NoLineNumberTable = true;
  // The switches come in the object's own order, not that of the assignments, and each brings its
  // leading blank.
  EXPECT_EQ(jikes.GetCommandLine(), " -O ++ +Kmap +c");

  TLWBorlandJavaCompilerSettings bcj;
  bcj.Exclude = "lib";
  bcj.Quiet = true;
  auto copy = std::dynamic_pointer_cast<TLWBorlandJavaCompilerSettings>(bcj.Clone());
  ASSERT_NE(copy, nullptr);
  // Changed after the clone was taken, so a copy that shared its state would now read "other".
  bcj.Exclude = "other";
  EXPECT_EQ(copy->Exclude, "lib");
  EXPECT_TRUE(copy->Quiet);
  EXPECT_EQ(copy->GetCommandLine(), " -exclude lib -quiet");
}

TEST_F(JavaPackageTest, TargetBelow14ClearsAssertionsForGood) {
  TLWJavaCompilerAction action;
  EXPECT_TRUE(action.GetAssertions());
  action.SetTarget(jt13);
  EXPECT_FALSE(action.GetAssertions());
  // Below 1.4 the call has no effect and is not remembered, so raising the target leaves
  // assertions off until they are set again.
  action.SetAssertions(true);
  EXPECT_FALSE(action.GetAssertions());
  action.SetTarget(jt14);
  EXPECT_FALSE(action.GetAssertions());
  action.SetAssertions(true);
  EXPECT_TRUE(action.GetAssertions());
}

TEST_F(JavaPackageTest, NewActionWithoutJdksFailsValidation) {
  // A new action takes the default JDK and the settings object of its compiler. The list is empty
  // here, so it gets neither.
  TLWJavaCompilerAction action;
  EXPECT_EQ(action.GetJDK(), "");
  EXPECT_EQ(action.GetCompilerSettings(), nullptr);
  TValidationErrors errors;
  EXPECT_FALSE(action.Validate(errors));
  ASSERT_EQ(errors.entries.size(), 1u);
  EXPECT_EQ(errors.entries[0].message, "A JDK has not been specified");
}

TEST_F(JavaPackageTest, JikesSettingsSurviveAReloadAndAreReplacedWhenTheCompilerChanges) {
  // The entry must be the default before the action is created, as that is where the action gets
  // its Jikes settings from.
  auto jdk = AddJdk("Jikes JDK", "Jikes", "/opt/jikes", "", true);
  TLWJavaCompilerAction saved;
  auto settings = std::dynamic_pointer_cast<TLWJikesCompilerSettings>(saved.GetCompilerSettings());
  ASSERT_NE(settings, nullptr);
  settings->Pedantic = true;

  // What a project load does: properties in order, the child, then Loaded.
  auto reload = [&](TLWJavaCompilerAction& from) {
    auto loaded = std::make_shared<TLWJavaCompilerAction>();
    for (const TPropInfo* p : TLWJavaCompilerAction::ClassInfo().Properties())
      if (p->get && p->set && p->stored) p->set(*loaded, p->get(from));
    for (auto& child : from.GetChildren()) {
      // The copy is a new object of the same class, so a value found after the reload came through
      // the properties and not through a shared pointer.
      auto copy = child->GetClassInfo().Create();
      for (const TPropInfo* p : child->GetClassInfo().Properties()) p->set(*copy, p->get(*child));
      loaded->AddChildObject(copy);
    }
    // Loaded runs last, with the child in place, because it settles whether that child stays or
    // gives way to one for the compiler the JDK has now.
    loaded->Loaded();
    return loaded;
  };
  auto loaded = reload(saved);
  auto kept = std::dynamic_pointer_cast<TLWJikesCompilerSettings>(loaded->GetCompilerSettings());
  ASSERT_NE(kept, nullptr);
  EXPECT_TRUE(kept->Pedantic);

  // The JDK keeps its name but no longer agrees with the saved compiler type, so the next reload
  // must replace the Jikes object and update the type.
  jdk->SetCompilerType("Borland Java Compiler");
  auto changed = reload(*loaded);
  EXPECT_NE(std::dynamic_pointer_cast<TLWBorlandJavaCompilerSettings>(changed->GetCompilerSettings()), nullptr);
  EXPECT_EQ(changed->CompilerType, "Borland Java Compiler");
}

TEST_F(JavaPackageTest, LoadingWithADeletedJdkFollowsTheDefaultAndWithoutJdksClearsTheJdk) {
  AddJdk("Plain", "Sun Javac 1.6");
  AddJdk("Jikes JDK", "Jikes", "/opt/jikes", "", true);
  TLWJavaCompilerAction action;
  action.SetJDK("Deleted");
  action.CompilerType = "Sun Javac 1.6";
  action.SetCompilerSettings(nullptr);
  action.Loaded();
  // The unknown name is kept while type and settings follow the default JDK. Execute can therefore
  // report the missing JDK and does not compile with the default in its place.
  EXPECT_EQ(action.GetJDK(), "Deleted");
  EXPECT_EQ(action.CompilerType, "Jikes");
  EXPECT_NE(std::dynamic_pointer_cast<TLWJikesCompilerSettings>(action.GetCompilerSettings()), nullptr);
  EXPECT_FALSE(action.Execute());
  EXPECT_EQ(host_.MemoryLog().Messages(stError),
            (std::vector<std::string>{"JDK Configuration : Deleted was not found. Check JDK settings"}));

  // Without any JDK there is no default to follow, so this time loading clears the name as well.
  Jdks().Clear();
  action.Loaded();
  EXPECT_EQ(action.GetJDK(), "");
  EXPECT_EQ(action.GetCompilerSettings(), nullptr);
}

TEST_F(JavaPackageTest, AnActionSavedWithoutAJdkLoadsWithoutOne) {
  TProject project;
  auto saved = std::make_shared<TLWJavaCompilerAction>();
  project.actions.push_back(saved);
  std::string text = TProjectFile::Serialize(project);
  // The empty name has to be written out. A default JDK is added before the load, and a new action
  // would take that one if the file said nothing.
  EXPECT_NE(text.find("<Property Name=\"JDK\"></Property>"), std::string::npos) << text;

  AddJdk("JDK 17", "Oracle Javac 1.8", "/opt/jdk", "", true);
  std::vector<TProjectWarning> warnings;
  auto loaded = TProjectFile::LoadFromText(text, "saved.lwproj", warnings);
  ASSERT_EQ(loaded->actions.size(), 1u);
  auto& action = dynamic_cast<TLWJavaCompilerAction&>(*loaded->actions[0]);
  EXPECT_EQ(action.GetJDK(), "");
  TValidationErrors errors;
  EXPECT_FALSE(action.Validate(errors));
}

TEST_F(JavaPackageTest, ActionWithUnknownJdkOrAdapterLogsOneErrorLine) {
  // The registered Sun names end at 1.7 and 1.8 goes by the Oracle name, so the JDK is found but
  // has no adapter.
  AddJdk("JDK 1.8", "Sun Javac 1.8");
  TLWJavaCompilerAction action;
  action.SetJDK("JDK 1.8");
  EXPECT_FALSE(action.Execute());
  action.SetJDK("deleted");
  EXPECT_FALSE(action.Execute());
  // The log holds the lines of both runs, so two entries mean one for each failure.
  EXPECT_EQ(host_.MemoryLog().Messages(stError),
            (std::vector<std::string>{"Compiler Adapter for : Sun Javac 1.8 was not found. Check JDK settings",
                                      "JDK Configuration : deleted was not found. Check JDK settings"}));
}

// A compiler that does not exist here: the tool stand-in in its place
// records the arguments it gets and the bytes of the argument file they name.
class FakeCompilerTest : public JavaPackageTest {
 protected:
  lwtest::TempDir dir_;
};

TEST_F(FakeCompilerTest, AdaptersRunTheirProgramFromTheJdkWithSettingsAndArgumentFile) {
  struct Case {
    std::string compiler, folder, program;
    std::vector<std::string> expected;
  };
  // At 260 characters this entry alone exceeds the limit of 255, so each case goes through an
  // argument file.
  const std::string longEntry(260, 'z');
  const std::vector<Case> cases = {
      {"Symantec Java Compiler", "", "sj", {"-nowarn", "-source", "1.4", "-target", "1.4", "A.java"}},
      {"Jikes", "", "jikes", {"-nowarn", "-source", "1.4", "+P", "A.java"}},
      {"Borland Java Compiler", "/bin", "bcj", {"-nowarn", "-source", "1.4", "-target", "1.4", "-quiet", "A.java"}},
  };
  for (const auto& c : cases) {
    lwtest::ToolStandIn tool(dir_ / "jdk" + c.folder, c.program + ".exe");
    tool.ReadArgumentFile(lwtest::ArgumentSelector::Prefix("@")).ExitCode(3);
    Jdks().Clear();
    // Marked as default so that the new action picks it up along with the settings object of this
    // compiler.
    AddJdk("fake", c.compiler, dir_ / "jdk", "", true);
    // No target is set below, so the 1.4 in the expected words is the one a new action starts
    // with.
    TLWJavaCompilerAction action;
    action.SetSourceFiles("A.java");
    action.SetDebugOptions(0);
    action.SetClassPath(longEntry);
    // For Symantec both casts give null, so its expected words hold no switch from a settings
    // object.
    if (auto jikes = std::dynamic_pointer_cast<TLWJikesCompilerSettings>(action.GetCompilerSettings()))
      jikes->Pedantic = true;
    if (auto bcj = std::dynamic_pointer_cast<TLWBorlandJavaCompilerSettings>(action.GetCompilerSettings()))
      bcj->Quiet = true;
    std::vector<std::string> output;
    auto adapter = LWJavaCompilerFactory().CreateAdapter(c.compiler, action);
    EXPECT_FALSE(adapter->Execute(action.GetCompilerSettings().get(), output, nullptr));
    lwtest::ToolCall call = tool.LastCall();
    // The extra word is the argument file. Its name is not known beforehand, so it is cut off here
    // and checked only for its @.
    ASSERT_EQ(call.args.size(), c.expected.size() + 1) << c.compiler;
    std::vector<std::string> head(call.args.begin(), call.args.end() - 1);
    EXPECT_EQ(head, c.expected) << c.compiler;
    EXPECT_TRUE(StartsText("@", call.args.back())) << call.args.back();
    EXPECT_EQ(call.FileBytes(), " -classpath \".:" + longEntry + "\"\n") << c.compiler;
    EXPECT_FALSE(lwtest::PathExists(call.files.at(0).path)) << "argument file left behind";
    ASSERT_GE(output.size(), 2u);
    EXPECT_EQ(output[0], "Using compiler : " + dir_ / "jdk" + c.folder + "/" + c.program + ".exe");
  }
}

}  // namespace
