// Mutex and lock file across two lwrun processes, Shell Execute with a fake
// handler, random numbers, date differences and Clean Directory.

#include "PlugIns/FileAndMiscPackage/LWFileRun.h"

#include "PlugIns/FileAndMiscPackage/LWSmallActions.h"

#include "Platform/FileMutex.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using lwfiletest::Action;
using lwfiletest::Variable;
using lwtest::ReadFile;

// A handler that appends "<tag> start" and "<tag> end" to a log around a
// pause, seeded as the "open" command of .job files.
void SeedHandler(lwfiletest::LWFileProject& p, const std::string& handler) {
  // The .job extension leads to the class JobFile, and its open command is the quoted handler path
  // followed by "%1" and %*. The handler thus receives the document as its first argument and the
  // action's Parameters after it. No other verb is seeded, which the print case in the first test
  // depends on. The handler path goes in unescaped, so it must hold no quote or backslash.
  p.SeedRegistry(
      "HKEY_CLASSES_ROOT",
      "[HKEY_CLASSES_ROOT\\.job]\r\n@=\"JobFile\"\r\n[HKEY_CLASSES_ROOT\\JobFile\\shell\\open\\command]\r\n@=\"\\\"" +
          handler + "\\\" \\\"%1\\\" %*\"\r\n");
}

// The script takes the document as $1, a tag as $2 and the log path as $3, so callers must pass
// Parameters in the order tag, then log. The 0.3 second pause between its two lines gives a second
// process time to write in between if nothing holds it back.
std::string WriteHandler(lwfiletest::LWFileProject& p) {
  std::string handler =
      p.dir.Write("handler.sh", "#!/bin/sh\necho \"$2 start $1\" >> \"$3\"\nsleep 0.3\necho \"$2 end\" >> \"$3\"\n");
  ::chmod(handler.c_str(), 0755);
  return handler;
}

TEST(ShellExecute, StartsTheRegisteredHandlerDirectly) {
  lwfiletest::LWFileProject p;
  SeedHandler(p, WriteHandler(p));
  std::string doc = p.dir.Write("my doc.job", "x");
  std::string log = p.dir / "calls.log";
  auto r = p.Run(Action(
      "action.shell.execute",
      {{"FileSpec", doc}, {"Action", "open"}, {"Parameters", "one \"" + log + "\""}, {"WaitForCompletion", "True"}}));
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  // The document name has a space in it, so this also shows that "%1" reaches the handler as one
  // argument.
  EXPECT_EQ(ReadFile(log), "one start " + doc + "\none end\n");
  // JobFile has an open command but no print command, so the run has to fail although the document
  // exists.
  r = p.Run(Action("action.shell.execute", {{"FileSpec", doc}, {"Action", "print"}}));
  EXPECT_NE(r.exitCode, 0);
  r = p.Run(Action("action.shell.execute", {{"FileSpec", p.dir / "none.job"}}));
  EXPECT_TRUE(p.Logged("File does not exist: " + (p.dir / "none.job"), "error"));
}

// The setter's message box about a wildcard, raised while lwrun loads the
// project, is answered by its default button and logged; the setting keeps
// its old (empty) value, so the run goes on and the action finds no file.
TEST(ShellExecute, WildcardBoxWhileLoadingIsLoggedWithItsDefaultAnswer) {
  lwfiletest::LWFileProject p;
  auto r = p.Run(Action("action.shell.execute", {{"FileSpec", p.dir / "*.job"}, {"Action", "open"}}));
  EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
  EXPECT_TRUE(
      p.Logged("Message box \"Error\": Wildcards are not allowed.  Use with the FileIterator action to "
               "perform action on multiple files. (answered OK)",
               "warning"))
      << p.Log();
  // Nothing follows the colon because the refused wildcard left FileSpec empty. This missing file
  // is what ends the run with exit code 1, not the message box.
  EXPECT_TRUE(p.Logged("File does not exist: ", "error")) << p.Log();
  EXPECT_EQ(r.err.find("no answer is queued"), std::string::npos) << r.err;
}

// Two lwrun processes lock the same file; the second waits until the
// first has run its child, so the shared log never interleaves.
TEST(MutexAction, SecondProcessWaitsForTheLock) {
  for (const std::string mode : {"mmFileLock", "mmGlobalMutex"}) {
    // Both projects are made anew for each mode, so the shared log starts out empty in both
    // rounds.
    lwfiletest::LWFileProject first, second;
    const std::string handler = WriteHandler(first);
    SeedHandler(first, handler);
    // Each project has a registry of its own, so both need the seed. They point to the same script
    // in the first project's folder.
    SeedHandler(second, handler);
    const std::string shared = first.dir / "shared.log";
    const std::string doc = first.dir.Write("task.job", "x");
    // The global mutex is visible to the whole machine, so the process id keeps two test programs
    // running at once from blocking each other.
    const std::string mutexName = "lwfile-test-" + std::to_string(::getpid());
    // Both processes get the same lock file, mutex name, document and log, and differ only in the
    // tag. Mode decides which of the two lock settings counts. The child waits for its handler, so
    // the lock stays held until the "end" line is written; without that the second process could
    // start in the middle of the pause.
    auto project = [&](const std::string& tag) {
      return Action("action.mutex",
                    {{"Mode", mode},
                     {"FileName", first.dir / "build.lock"},
                     {"MutexName", mutexName},
                     {"DeleteOnUnlock", "True"}},
                    lwfiletest::Children(Action("action.shell.execute", {{"FileSpec", doc},
                                                                         {"Action", "open"},
                                                                         {"Parameters", tag + " \"" + shared + "\""},
                                                                         {"WaitForCompletion", "True"}})));
    };
    // The first run needs a thread of its own because Run blocks until lwrun exits. If the
    // assertion below fails, the destructor of this future still waits for the thread, and it runs
    // before the locals that the lambda refers to are destroyed.
    auto one = std::async(std::launch::async, [&] { return first.Run(project("A")); });
    // Bounded wait until the first holds the lock and its child started.
    for (int i = 0; i < 200 && ReadFile(shared).empty(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The loop gives up after 200 waits of 10 ms, about two seconds. Going on without a "start"
    // line from A would let B take the lock first and turn the expected order round.
    ASSERT_FALSE(ReadFile(shared).empty()) << mode;
    auto two = second.Run(project("B"));
    // The first result has to be collected before the log is compared, and get() also passes on an
    // exception thrown in the thread.
    auto firstResult = one.get();
    ASSERT_EQ(firstResult.exitCode, 0) << firstResult.out;
    ASSERT_EQ(two.exitCode, 0) << two.out;
    // Without the lock, B would write its start line during A's pause, giving "A start, B start, A
    // end, B end".
    EXPECT_EQ(ReadFile(shared), "A start " + doc + "\nA end\nB start " + doc + "\nB end\n") << mode;
    // DeleteOnUnlock removes the lock file once the last holder has let go. The global mutex has
    // no such file to look for.
    if (mode == "mmFileLock") {
      EXPECT_FALSE(lwtest::PathExists(first.dir / "build.lock"));
    }
  }
}

TEST(MutexAction, Refusals) {
  lwfiletest::LWFileProject p;
  // No Mode is given here, yet the file settings take effect, so the file lock is the default
  // mode.
  auto r = p.Run(Action("action.mutex", {{"FileName", p.dir / "missing.lock"}, {"CreateNewFile", "False"}}));
  EXPECT_TRUE(p.Logged("File not found and \"Create New File\" not enabled.", "error"));
  r = p.Run(
      Action("action.mutex", {{"Mode", "mmGlobalMutex"}, {"MutexName", "lwfile-none"}, {"CreateNewMutex", "False"}}));
  EXPECT_TRUE(p.Logged("Mutex object not found. Create new mutex option is disabled.", "error"));
  r = p.Run(Action("action.mutex", {{"FileName", p.dir / "free.lock"}}));
  EXPECT_EQ(r.exitCode, 0);  // no children: taken and released within the run
}

// A "Global\" mutex is one for the whole machine: lwrun with a runtime
// folder of its own still meets the mutex this test holds. A zero time-out
// fails only on the held mutex and takes the free one.
TEST(MutexAction, GlobalMutexIsMachineWideAndAZeroTimeOutTriesOnce) {
  lwfiletest::LWFileProject p;
  const std::string name = "lwfile-zero-" + std::to_string(::getpid());
  // RunProject takes the whole project text, whereas p.Run above is handed bare actions, so the
  // outer elements are written out here.
  const std::string project =
      "<Project><Actions>" +
      Action("action.mutex",
             {{"Mode", "mmGlobalMutex"}, {"MutexName", name}, {"EnableTimeout", "True"}, {"TimeoutLength", "0"}}) +
      "</Actions></Project>";
  auto run = [&] {
    return lwtest::RunProject(p.dir, project, p.dir / "home", {"--log-json", p.dir / "log.json"},
                              {"XDG_RUNTIME_DIR=" + p.dir / "another-runtime"});
  };
  // The action is given the name without a prefix, so it meets this mutex only if mmGlobalMutex
  // puts "Global\" in front itself.
  auto held = lw::NamedMutex::Create("Global\\" + name);
  ASSERT_TRUE(held);
  // The test has to own the mutex before lwrun starts, otherwise the zero time-out would find it
  // free and the first run would succeed.
  ASSERT_EQ(held->WaitFor(0), lw::MutexWaitResult::Signaled);
  auto r = run();
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_TRUE(p.Logged("Timed out after 0 minutes.", "error")) << p.Log();

  // The handle stays open after the release, so the second run finds a mutex that exists but is
  // free.
  ASSERT_TRUE(held->Release());
  r = run();
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_TRUE(p.Logged("Mutex acquired...")) << p.Log();
  // Both runs write to the same log.json, so this check needs the second run to have replaced the
  // first one's messages.
  EXPECT_FALSE(p.Logged("Timed out after 0 minutes.", "error")) << p.Log();
}

TEST(RandomNumber, StaysInRange) {
  lwfiletest::LWFileProject p;
  std::string actions;
  // Range is the upper bound and is not itself drawn: 3 and 6 allow 3, 4 and 5. Twenty draws make
  // a value outside that span likely to show.
  for (int i = 0; i < 20; ++i)
    actions += Action("action.randomnumber.generate",
                      {{"Variable", "R" + std::to_string(i)}, {"LowerRange", "3"}, {"Range", "6"}});
  // Equal bounds leave no span to draw from and give the lower bound, here 5, rather than an
  // error.
  actions += Action("action.randomnumber.generate", {{"Variable", "Same"}, {"LowerRange", "5"}, {"Range", "5"}});
  actions += Action("action.randomnumber.generate", {{"Variable", "Real"}, {"RandInt", "False"}});
  // Real starts as 7, so a later value beginning with "0." proves that the action wrote it. The
  // other variables are not declared here and have to be defined by the action.
  auto r = p.Run(actions, Variable("Real", "Float", "7"));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  std::string vars = p.Vars();
  for (int i = 0; i < 20; ++i) {
    std::string key = "\"R" + std::to_string(i) + "\": \"";
    // The closing quote belongs to the key, so a search for R1 does not stop at R10.
    size_t at = vars.find(key);
    ASSERT_NE(at, std::string::npos);
    // One digit is enough for the allowed values. A result of 10 would be read as 1 and a minus
    // sign as -3, and both fail the range check.
    int value = vars[at + key.size()] - '0';
    EXPECT_TRUE(value >= 3 && value <= 5) << value;
  }
  EXPECT_NE(vars.find(R"("Same": "5")"), std::string::npos);
  EXPECT_NE(vars.find(R"("Real": "0.)"), std::string::npos) << vars;
  r = p.Run(Action("action.randomnumber.generate", {{"Variable", "X"}, {"LowerRange", "2"}, {"Range", "1"}}));
  EXPECT_TRUE(p.Logged("Lower range cannot be greater than Upper range", "error"));
}

TEST(DateDiff, SixFormats) {
  using lw::FormatTimeSpan;
  // The spans are milliseconds: 65500 is 1 minute 5.5 seconds, 93600000 is 26 hours, and 87000000
  // is 24 hours 10 minutes.
  const int64_t m105 = 65500, s525 = 5250, d1h2 = 93600000, d1m10 = 87000000;
  struct Case {
    int64_t span;
    lw::TTimeFormat format;
    std::string text;
  };
  // The default format names the largest unit and the next one, so 65500 loses its 500 ms. The
  // short abbreviated format has no days and shows 87000000 as 24h 10m. Padded colons give hours
  // three digits and minutes two. A negative span shows just the remainder below a second, -500
  // for -5500. The blank after "milliseconds" is part of the expected text.
  const Case cases[] = {
      {m105, lw::tfDefault, "1 minute, 5 seconds"},
      {s525, lw::tfDefault, "5 seconds, 250 milliseconds"},
      {d1h2, lw::tfFull, "1 day, 2 hours, 0 minutes, 0 seconds, 0 milliseconds"},
      {0, lw::tfDefault, "0 milliseconds "},
      {0, lw::tfShortAbbreviated, "0 ms"},
      {0, lw::tfShortColon, ""},
      {0, lw::tfFullTimeAbbreviated, "0ms"},
      {500, lw::tfShortAbbreviated, "500ms"},
      {d1m10, lw::tfShortAbbreviated, "24h 10m"},
      {m105, lw::tfShortColon, "1:5.500"},
      {m105, lw::tfShortColonPadded, "01:05.500"},
      {7265023, lw::tfShortColonPadded, "002:01:05.023"},
      {7265023, lw::tfFullTimeAbbreviated, "2h 1m 5s 23ms"},
      {-5500, lw::tfDefault, "-500 milliseconds "},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatTimeSpan(c.span, c.format), c.text) << c.span << " " << c.format;
}

TEST(DateDiff, EndToEndIntoTypedVariables) {
  lwfiletest::LWFileProject p;
  auto diff = [](const std::string& result, const std::string& type, const std::string& format) {
    return Action("action.datetime.diff", {{"StartDateVariableName", "Start"},
                                           {"EndDateSource", "dsVariable"},
                                           {"EndDateVariableName", "End"},
                                           {"ResultVariableName", result},
                                           {"ResultType", type},
                                           {"TimeFormat", format}});
  };
  // The span is 2 days, 2 hours and 1 second, or 172800 + 7200 + 1 = 180001 seconds. As Days it is
  // cut down to 2.
  auto r =
      p.Run(diff("Text", "Formatted", "Full") + diff("Secs", "Seconds", "Default") + diff("Days", "Days", "Default"),
            Variable("Start", "DateTime", "2024-01-01T10:00:00") + Variable("End", "DateTime", "2024-01-03T12:00:01") +
                Variable("Text", "String") + Variable("Secs", "Integer", "0") + Variable("Days", "Integer", "0"));
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  std::string vars = p.Vars();
  EXPECT_NE(vars.find(R"("Text": "2 days, 2 hours, 0 minutes, 1 second, 0 milliseconds")"), std::string::npos) << vars;
  EXPECT_NE(vars.find(R"("Secs": "180001")"), std::string::npos);
  EXPECT_NE(vars.find(R"("Days": "2")"), std::string::npos);
  // The Formatted result is text, so a Boolean target is refused.
  r = p.Run(diff("Flag", "Formatted", "Default"), Variable("Start", "DateTime", "45000") +
                                                      Variable("End", "DateTime", "45001") +
                                                      Variable("Flag", "Boolean", "False"));
  EXPECT_TRUE(p.Logged("Variable [Flag] type is not String or Variant", "error"));
}

TEST(CleanDirectory, EmptiesTheFolderAndNeverFollowsALink) {
  lwfiletest::LWFileProject p;
  p.dir.Write("target/keep.txt", "precious");
  p.dir.Write("work/a.txt", "a");
  p.dir.Write("work/.hidden", "h");
  p.dir.Write("work/sub/deep/b.txt", "b");
  // A read-only file must not stop the cleaning.
  std::filesystem::permissions(p.dir / "work/a.txt", std::filesystem::perms::owner_read);
  // The link leads to a folder outside work. Removing through it would delete keep.txt, so the
  // link itself has to be removed.
  std::filesystem::create_directory_symlink(p.dir / "target", p.dir / "work/link");
  auto r = p.Run(Action("action.directory.clean", {{"Directory", p.dir / "work"}}));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  // is_empty throws for a missing path, so this also proves that the folder itself was kept and
  // that the hidden file went.
  EXPECT_TRUE(std::filesystem::is_empty(p.dir / "work"));
  EXPECT_EQ(ReadFile(p.dir / "target/keep.txt"), "precious");
  // With FailIfNoDirectory off, a missing folder becomes an info message and the run succeeds.
  r = p.Run(Action("action.directory.clean", {{"Directory", p.dir / "gone"}, {"FailIfNoDirectory", "False"}}));
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(p.Logged("Directory not found : " + (p.dir / "gone"), "info"));
}

}  // namespace
