// A stand-in for an outside tool that is not on this machine (a compiler,
// a test runner, a help compiler ...): one program, built with the tests,
// installed under the tool's name and driven by a plan file beside it.
//
//   lwtest::ToolStandIn dcc(dir / "bin", "dcc32.exe");
//   dcc.CopyOut("*.cfg").PrintOut("Compiling...").ExitCode(1);
//   ... run the action ...
//   EXPECT_EQ(dcc.LastCall().args, ...);
//   EXPECT_EQ(dcc.LastCall().CopiedFile("Project1.cfg"), "-B\r\n...");
//
// Installing makes <folder>/<name> (a link to the built stand-in, or a
// copy) and, for a name ending in ".exe", a link of the name without it,
// so both "dcc32.exe" and "dcc32" reach it. The plan is <name>.plan (JSON):
//   {"env": ["NAME", ...],            environment variables to record
//    "copy_out": ["*.cfg", ...],      start-folder files copied at run time
//    "read_files": [selector, ...],   argument files read into the record
//    "steps": [step, ...],            run in order after the record is made
//    "exit_code": N}
// A selector is {"index": N} (argv[N]), {"prefix": "@"} (the rest of the
// first argument that starts so) or {"after": "-p"} (the argument after that
// switch); prefixes and switches match without regard to case. A step is
// {"stdout": line} or {"stderr": line} (a newline is added), {"stdout_base64":
// bytes} or {"stderr_base64": bytes}, {"sleep_ms": N}, {"create": path,
// "extension": ".res", "content": text or "content_base64": bytes} or
// {"touch": path}; any step may carry "delay_ms" to wait before it. Paths
// and "content" name arguments with "{arg:N}", "{value:PREFIX}",
// "{after:SWITCH}", "{cwd}" and "{dir}" ("{{" and "}}" are braces); a
// relative path is taken from the start folder.
// Each call appends one JSON line to <name>.calls: its number, the program
// path it was started as, its arguments, start folder, the recorded
// environment, the argument files (base64 bytes, so a byte-order mark and
// CRLF are seen exactly) and the names copied to <name>.copies/<number>/.
// A plan the stand-in cannot follow ends the call with exit code 125 and a
// line "tool stand-in: ..." on standard error.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lwtest {

// Which argument names a file (see the selectors above).
struct ArgumentSelector {
  static ArgumentSelector Index(int index) { return {"index", std::to_string(index)}; }
  static ArgumentSelector Prefix(const std::string& prefix) { return {"prefix", prefix}; }
  static ArgumentSelector After(const std::string& name) { return {"after", name}; }
  std::string kind, operand;
};

struct ToolArgumentFile {
  std::string argument;  // as the tool got it
  std::string path;      // the file it names
  bool found = false;
  std::string bytes;  // the file's content when found
};

struct ToolCall {
  int number = 0;
  std::string program;            // the path the tool was started as
  std::vector<std::string> args;  // without the program
  std::string startDir;
  std::map<std::string, std::optional<std::string>> env;  // no value: not set
  std::vector<ToolArgumentFile> files;
  std::vector<std::string> copied;  // names of the start folder's files copied out
  std::string copiesDir;

  // The bytes of the index-th argument file read; fails the test (and
  // answers "") when there is none or it did not exist.
  std::string FileBytes(size_t index = 0) const;
  // The bytes of a copied file; fails the test when it was not copied.
  std::string CopiedFile(const std::string& name) const;
};

class ToolStandIn {
 public:
  enum class Install { Link, Copy };

  // Installs the stand-in with the empty plan (record the call, exit 0).
  ToolStandIn(const std::string& folder, const std::string& name, Install how = Install::Link);
  ToolStandIn(const ToolStandIn&) = delete;
  ToolStandIn& operator=(const ToolStandIn&) = delete;

  // <folder>/<name>.
  const std::string& Path() const { return path_; }

  // Each of these changes the plan and writes it at once.
  ToolStandIn& RecordEnvironment(const std::string& name);
  ToolStandIn& CopyOut(const std::string& mask);
  ToolStandIn& ReadArgumentFile(const ArgumentSelector& selector);
  ToolStandIn& PrintOut(const std::string& line, int delayMs = 0);
  ToolStandIn& PrintErr(const std::string& line, int delayMs = 0);
  // Bytes as they stand, no newline added (text in a code page, CRLF).
  ToolStandIn& PrintOutBytes(const std::string& bytes, int delayMs = 0);
  ToolStandIn& Sleep(int milliseconds);
  // Makes (or replaces) the file at path with content as it stands; path
  // may name arguments, and newExtension replaces the path's extension.
  ToolStandIn& CreateFile(const std::string& path, const std::string& content = "",
                          const std::string& newExtension = "");
  // As CreateFile, with the placeholders in the content replaced too.
  ToolStandIn& CreateFileFromTemplate(const std::string& path, const std::string& contentTemplate);
  ToolStandIn& Touch(const std::string& path);
  ToolStandIn& ExitCode(int code);
  // Back to the empty plan.
  ToolStandIn& ResetPlan();

  // The recorded calls, oldest first.
  std::vector<ToolCall> Calls() const;
  // The newest call; fails the test (and answers an empty call) when the
  // tool never ran.
  ToolCall LastCall() const;
  bool Ran() const;
  // Forgets the recorded calls and copied files.
  void ClearCalls();

 private:
  // Applies change to the plan and writes it.
  ToolStandIn& Change(const std::function<void(nlohmann::json&)>& change);
  void WritePlan() const;

  std::string path_;
  std::string planJson_;  // the plan as written
};

// Where the built stand-in program is.
std::string ToolStandInProgram();

}  // namespace lwtest
