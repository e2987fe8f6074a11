/*
 * Runs real programs, mostly small shell scripts written to a temporary folder, and checks what
 * the process layer reports about them: exit codes, captured lines, stop and timeout flags, and
 * start errors. A test sets up a TProcess, runs it with Execute or ExecuteAndCapture, and then
 * reads the results from the process, the line list or a TRecorder. TRecorder can also set the
 * stop event on output, which lets a test stop a script only after it has printed something. The
 * tests rely on a Unix shell and on /proc.
 */
#include "Platform/Process.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "Platform/CommandLine.h"
#include "Platform/Errors.h"
#include "Platform/StrUtils.h"
#include "Support/TempDir.h"

namespace lw {
namespace {

using Lines = std::vector<std::string>;

// Collects the lines of both streams; optionally sets an event when a line
// arrives, and checks that synchronised calls never overlap.
class TRecorder : public IStdIOCallback {
 public:
  explicit TRecorder(bool sync = true) : sync_(sync) {}
  bool RequiresSync() const override { return sync_; }
  void OnStdOutData(IProcess&, const std::string& line) override { Record(out, line); }
  void OnStdErrData(IProcess&, const std::string& line) override { Record(err, line); }

  Lines out;
  Lines err;
  TEvent* setOnFirstLine = nullptr;
  std::atomic<bool> overlapped{false};

 private:
  void Record(Lines& lines, const std::string& line) {
    // fetch_add returns the count before this call, so anything but 0 means another call is still
    // inside. The count goes up before the lock is taken; inside the lock an overlap could never
    // be seen.
    if (inCall_.fetch_add(1) != 0) overlapped = true;
    {
      // Keeps the lists intact even if calls do overlap, so such a failure shows in the flag and
      // not as a damaged list.
      std::lock_guard<std::mutex> lock(mutex_);
      lines.push_back(line);
    }
    // Set only after the line is stored, so whoever reacts to the event can count on the line
    // being recorded.
    if (setOnFirstLine != nullptr) setOnFirstLine->Set();
    inCall_.fetch_sub(1);
  }

  bool sync_;
  std::atomic<int> inCall_{0};
  std::mutex mutex_;
};

class ProcessTest : public ::testing::Test {
 protected:
  // The body gets a shell header and the file an execute bit, so the returned path can be started
  // directly.
  std::string Script(const std::string& name, const std::string& body) {
    std::string path = dir_.Write(name, "#!/bin/sh\n" + body);
    ::chmod(path.c_str(), 0755);
    return path;
  }

  static uint32_t Run(const std::string& exe, const std::string& params) {
    auto process = TProcess::NewProcess();
    process->SetExecutable(exe);
    process->SetParameters(params);
    return process->Execute();
  }

  lwtest::TempDir dir_;
};

// A process is gone when it no longer exists or is a zombie waiting for
// whoever inherited it.
bool ProcessGone(int pid) {
  // Ending a process takes a moment, so this polls up to 500 times with 10 ms between tries, about
  // 5 seconds in all.
  for (int attempt = 0; attempt < 500; ++attempt) {
    // Signal 0 delivers nothing and only asks whether the process exists. A zombie still answers,
    // which is why its state is read next.
    if (::kill(pid, 0) != 0 && errno == ESRCH) return true;
    std::string stat = lwtest::ReadFile("/proc/" + std::to_string(pid) + "/stat");
    // The command name stands in parentheses and may itself hold blanks or a parenthesis, so the
    // search runs from the end. In "123 (sleep) Z 1" the state letter is two characters after the
    // last one.
    size_t paren = stat.rfind(')');
    if (paren != std::string::npos && paren + 2 < stat.size() && stat[paren + 2] == 'Z') return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST_F(ProcessTest, ExitCodes) {
  struct Case {
    std::string exe;
    std::string params;
    uint32_t code;
  };
  // clang-format off
  const Case cases[] = {
      {"true", "", 0},
      {"false", "", 1},
      {"/bin/sh", "-c \"exit 255\"", 255},
      {"/bin/sh", "-c \"exit 300\"", 44},          // the system keeps 8 bits of an exit status
      {"/bin/sh", "-c \"kill -KILL $$\"", 128 + 9},  // death by signal: 128 + signal
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(Run(c.exe, c.params), c.code) << c.exe << " " << c.params;
}

TEST_F(ProcessTest, NoWaitReturnsStillActive) {
  auto process = TProcess::NewProcess();
  process->SetExecutable("sleep");
  process->SetParameters("30");
  process->SetWaitForExit(false);
  EXPECT_EQ(process->Execute(), kExitCodeStillActive);
  ASSERT_GT(process->GetProcessId(), 0);
  // Shows that the program is really still running after Execute has returned; the test must then
  // kill it itself, or it would sleep on for 30 seconds.
  EXPECT_EQ(::kill(process->GetProcessId(), 0), 0);
  ::kill(process->GetProcessId(), SIGKILL);
  EXPECT_TRUE(ProcessGone(process->GetProcessId()));
}

TEST_F(ProcessTest, LinesSplitAtLfWithCrDroppedAndLastLineKept) {
  std::string exe = Script("lines", "printf 'one\\r\\n  two  \\n\\nthree'\nprintf 'e1\\r\\ne2' >&2\n");
  TRecorder recorder;
  auto process = TProcess::NewProcess();
  process->SetExecutable(exe);
  process->SetCallback(&recorder);
  EXPECT_EQ(process->Execute(), 0u);
  // Only the line break is removed: outer blanks and the empty line survive, and "three" is
  // delivered although no line feed ends it.
  EXPECT_EQ(recorder.out, (Lines{"one", "  two  ", "", "three"}));
  EXPECT_EQ(recorder.err, (Lines{"e1", "e2"}));
}

TEST_F(ProcessTest, MergedOutputKeepsTheOrderOfWriting) {
  std::string exe = Script("merged", "echo a\necho b >&2\necho c\n");
  TRecorder recorder;
  auto process = TProcess::NewProcess();
  process->SetExecutable(exe);
  process->SetMergeStdErr(true);
  process->SetCallback(&recorder);
  Lines captured;
  // Captured lines and callback lines are two separate outputs of one run, and setting a callback
  // must not empty the other. The stderr line arrives as stdout here, so err stays empty.
  EXPECT_EQ(process->ExecuteAndCapture(captured), 0u);
  EXPECT_EQ(recorder.out, (Lines{"a", "b", "c"}));
  EXPECT_TRUE(recorder.err.empty());
  EXPECT_EQ(captured, recorder.out);
}

TEST_F(ProcessTest, SynchronisedCallbacksNeverOverlap) {
  // Writing 2000 lines to each stream in turn gives the two callbacks many chances to collide.
  std::string exe = Script("both", "i=0\nwhile [ $i -lt 2000 ]; do echo out$i; echo err$i >&2; i=$((i+1)); done\n");
  TRecorder recorder(true);
  auto process = TProcess::NewProcess();
  process->SetExecutable(exe);
  process->SetCallback(&recorder);
  EXPECT_EQ(process->Execute(), 0u);
  EXPECT_FALSE(recorder.overlapped);
  ASSERT_EQ(recorder.out.size(), 2000u);
  ASSERT_EQ(recorder.err.size(), 2000u);
  // With the size checked above, a right last entry shows that the tail of each stream was
  // delivered too.
  EXPECT_EQ(recorder.out[1999], "out1999");
  EXPECT_EQ(recorder.err[1999], "err1999");
}

// The script starts a grandchild and prints its pid; the runner must end it
// with the script. With TERM ignored, only the KILL after the grace period
// ends them.
struct TreeCase {
  // Makes the script ignore TERM; the background sleep inherits that, so neither of them goes on a
  // polite request.
  bool ignoreTerm;
  // Ends the run through the stop event when true, through the timeout when false.
  bool useAbortEvent;
};

class ProcessTreeTest : public ProcessTest, public ::testing::WithParamInterface<TreeCase> {};

TEST_P(ProcessTreeTest, StopOrTimeoutEndsTheWholeTree) {
  const TreeCase& c = GetParam();
  // The script prints the pid of its background sleep and then waits for it, so without outside
  // help the tree would live for 100 seconds.
  std::string exe = Script("tree", std::string(c.ignoreTerm ? "trap '' TERM\n" : "") + "sleep 100 &\necho $!\nwait\n");
  TEvent stop;
  TRecorder recorder;
  auto process = TProcess::NewProcess();
  process->SetExecutable(exe);
  process->SetCallback(&recorder);
  if (c.useAbortEvent) {
    // The stop is tied to the first line, so the grandchild's pid is always recorded before the
    // run is ended.
    recorder.setOnFirstLine = &stop;
    process->SetAbortEvent(&stop);
  } else {
    // Must leave the script enough time to print the pid, or the check for one recorded line
    // fails.
    process->SetTimeout(300);
    process->SetTimeoutEnabled(true);
  }
  EXPECT_EQ(process->Execute(), kExitCodeTerminated);
  // The exit code is the same for both endings, so only these two flags tell a timeout from a
  // stop.
  EXPECT_EQ(process->GetTimedOut(), !c.useAbortEvent);
  EXPECT_EQ(process->GetAborted(), c.useAbortEvent);
  ASSERT_EQ(recorder.out.size(), 1u);
  int64_t grandchild = 0;
  ASSERT_TRUE(TryStrToInt64(recorder.out[0], grandchild)) << recorder.out[0];
  EXPECT_TRUE(ProcessGone(static_cast<int>(grandchild)));
  EXPECT_TRUE(ProcessGone(process->GetProcessId()));
}

INSTANTIATE_TEST_SUITE_P(Tree, ProcessTreeTest,
                         ::testing::Values(TreeCase{false, false}, TreeCase{false, true}, TreeCase{true, false},
                                           TreeCase{true, true}),
                         [](const ::testing::TestParamInfo<TreeCase>& info) {
                           // Test names must be unique and may hold only letters and digits here,
                           // so the two flags are spelled out, as in TermIgnoredByTimeout.
                           return std::string(info.param.ignoreTerm ? "TermIgnored" : "TermHonoured") +
                                  (info.param.useAbortEvent ? "ByStopEvent" : "ByTimeout");
                         });

TEST_F(ProcessTest, CallbackExceptionIsRaisedAfterTheRun) {
  struct TThrowing : IStdIOCallback {
    bool RequiresSync() const override { return false; }
    void OnStdOutData(IProcess&, const std::string& line) override { throw std::runtime_error("bad line " + line); }
    void OnStdErrData(IProcess&, const std::string&) override {}
  } throwing;
  auto process = TProcess::NewProcess();
  process->SetExecutable("/bin/sh");
  process->SetParameters("-c \"echo one; echo two\"");
  process->SetCallback(&throwing);
  try {
    process->Execute();
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    // The callback would throw for either line, and it is the exception for the first one that
    // reaches the caller.
    EXPECT_STREQ(e.what(), "bad line one");
  }
  // A failing callback does not cut the program short: it still ends by itself with code 0.
  EXPECT_EQ(process->GetExitCode(), 0u);
}

TEST_F(ProcessTest, TimeoutDisabledOrNotReachedLeavesTheRunAlone) {
  auto process = TProcess::NewProcess();
  process->SetExecutable("/bin/sh");
  process->SetParameters("-c \"exit 3\"");
  process->SetTimeout(1);  // not enabled
  EXPECT_EQ(process->Execute(), 3u);
  EXPECT_FALSE(process->GetTimedOut());
  process->SetTimeout(60000);
  process->SetTimeoutEnabled(true);
  // The same object is run a second time, so the results of the first run must not carry over.
  EXPECT_EQ(process->Execute(), 3u);
  EXPECT_FALSE(process->GetTimedOut());
}

TEST_F(ProcessTest, ExeSuffixFindsTheProgramWithoutIt) {
  std::string tool = Script("tool", "echo tool ran\n");
  auto process = TProcess::NewProcess();
  // Spells the path with backslashes and an .exe suffix that the file lacks; the resolved name
  // must come back with slashes and without the suffix.
  process->SetExecutable(ReplaceAll(dir_.Path(), "/", "\\") + "\\tool.exe");
  Lines lines;
  EXPECT_EQ(process->ExecuteAndCapture(lines), 0u);
  EXPECT_EQ(lines, (Lines{"tool ran"}));
  EXPECT_EQ(process->GetResolvedExecutable(), tool);

  uint32_t code = 0;
  EXPECT_FALSE(ResolveExecutable("sh.exe", code).empty());  // on PATH as "sh"
}

TEST_F(ProcessTest, StartFailuresCarryWindowsCodes) {
  std::string plain = dir_.Write("notexec", "#!/bin/sh\n");
  ::chmod(plain.c_str(), 0644);
  struct Case {
    std::string exe;
    std::string startDir;
    uint32_t code;
  };
  // A file without an execute bit and a folder both count as access denied. In the last row the
  // program exists, so the code has to point at the starting folder.
  const Case cases[] = {
      {dir_ / "missing.exe", "", kErrorFileNotFound},
      {"no-such-program-here", "", kErrorFileNotFound},
      {plain, "", kErrorAccessDenied},
      {dir_.Path(), "", kErrorAccessDenied},
      {"true", dir_ / "no-folder", kErrorDirectory},
  };
  for (const Case& c : cases) {
    auto process = TProcess::NewProcess();
    process->SetExecutable(c.exe);
    process->SetStartingDir(c.startDir);
    try {
      process->Execute();
      ADD_FAILURE() << c.exe << " started";
    } catch (const EProcessStartError& e) {
      EXPECT_EQ(e.Code(), c.code) << c.exe;
      // The code is also left as the last error, for callers that ask there and not the exception.
      EXPECT_EQ(GetLastError(), c.code);
      EXPECT_NE(std::string(e.what()).find(c.exe), std::string::npos) << e.what();
    }
  }
}

TEST_F(ProcessTest, ArgumentsReachTheProgramUntouched) {
  // Prints each argument on a line of its own, so a wrongly split or joined argument changes the
  // number of lines. The blanks in the script's own path test the executable name too.
  std::string exe = Script("my tools/print args", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done\n");
  const std::string path = dir_ / "my folder/file name.txt";
  // Holds quotes, command substitutions, a redirection and a pipe; a shell reading this text would
  // create files.
  const std::string hostile = R"(say "hi" $(touch pwned) `touch pwned2`; echo x > out | y & z)";
  TCommandLine cmd;
  cmd.AddArgument("", path, kArgPath);
  cmd.SetSeparator(":");
  cmd.AddArgument("-m", hostile, kArgValue);
  cmd.AddPasswordArgument("-p", "top secret", kArgValue);

  auto process = TProcess::NewProcess();
  process->SetExecutable(exe);
  process->SetParameters(cmd.GetRealCommandText());
  // Files that a shell created by relative name would land in this folder, where the checks below
  // look for them.
  process->SetStartingDir(dir_.Path());
  Lines lines;
  EXPECT_EQ(process->ExecuteAndCapture(lines), 0u);
  EXPECT_EQ(lines, (Lines{path, "-m:" + hostile, "-p:top secret"}));
  EXPECT_FALSE(lwtest::PathExists(dir_ / "pwned"));
  EXPECT_FALSE(lwtest::PathExists(dir_ / "pwned2"));
  EXPECT_FALSE(lwtest::PathExists(dir_ / "out"));
  // The program received the password, but the command text meant for display must not contain it.
  EXPECT_EQ(cmd.GetCommandText().find("top secret"), std::string::npos);

  // The list takes the place of the earlier parameter text, and the empty string must arrive as an
  // argument of its own.
  process->SetArguments({"a b", ""});
  EXPECT_EQ(process->ExecuteAndCapture(lines), 0u);
  EXPECT_EQ(lines, (Lines{"a b", ""}));
}

TEST_F(ProcessTest, StartFolderEnvironmentInputAndDecoder) {
  // The three commands show the starting folder, the environment variable and the input file, in
  // that order.
  std::string exe = Script("env", "pwd\necho \"$LW_TEST_VALUE\"\ncat\n");
  std::string input = dir_.Write("input.txt", "from file\n");
  auto process = TProcess::NewProcess();
  process->SetExecutable(exe);
  process->SetStartingDir(dir_.Path());
  process->SetEnvironmentVariable("LW_TEST_VALUE", "set here");
  process->SetInputFile(input);
  process->SetOutputCodePage(1252);
  uint32_t seenCodePage = 0;
  // Wrapping the text in brackets shows that each line passes through the decoder exactly once and
  // without its line break.
  process->SetOutputDecoder([&seenCodePage](uint32_t codePage, std::string_view bytes) {
    seenCodePage = codePage;
    return "<" + std::string(bytes) + ">";
  });
  Lines lines;
  EXPECT_EQ(process->ExecuteAndCapture(lines), 0u);
  char real[4096];
  // The shell may print the folder with symbolic links resolved, so the expected path is resolved
  // in the same way.
  ASSERT_NE(::realpath(dir_.Path().c_str(), real), nullptr);
  EXPECT_EQ(lines, (Lines{"<" + std::string(real) + ">", "<set here>", "<from file>"}));
  EXPECT_EQ(seenCodePage, 1252u);
}

TEST_F(ProcessTest, StdinIsEmptyWithoutAnInputFile) {
  std::string exe = Script("reads", "cat\necho done\n");
  // Filled beforehand to show that the run replaces the list and doesn't append to it.
  std::vector<std::string> lines = {"old content"};
  // cat returns at once only if its input is at the end; with an open terminal as input it would
  // wait.
  EXPECT_EQ(RunProcess(exe, "", "", lines, nullptr), 0u);
  EXPECT_EQ(lines, (Lines{"done"}));
}

TEST_F(ProcessTest, RunProcessCollectsBothStreamsAndHonoursTheStopEvent) {
  std::string exe = Script("mixed", "echo out\necho err >&2\nexit 7\n");
  Lines lines;
  EXPECT_EQ(RunProcess(exe, "", "", lines, nullptr), 7u);
  EXPECT_EQ(lines, (Lines{"out", "err"}));

  TEvent stop;
  // Set before the start, so the run must notice an event that is already set and not wait out the
  // 100 seconds.
  stop.Set();
  EXPECT_EQ(RunProcess("sleep", "100", "", lines, &stop), kExitCodeTerminated);
}

}  // namespace
}  // namespace lw
