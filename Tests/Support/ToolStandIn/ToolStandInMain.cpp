// The recording tool stand-in: installed under a tool's name (dcc32.exe,
// vbc.exe ...), it does what the plan file beside it says. The plan and
// the record format are described in Support/ToolStandIn.h, which writes
// the one and reads the other.
//
// On each call: read <name>.plan; take the lock of <name>.calls; copy the
// files of the start folder that match the plan's masks into
// <name>.copies/<call>/; read the named argument files; append one JSON
// line for the call; release the lock; run the steps (output lines, sleeps,
// files made or touched) and exit with the plan's code. A plan that cannot
// be read or used ends the call with code 125 and a line on standard error
// starting "tool stand-in:".

#include "Support/Base64.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <fnmatch.h>
#include <sys/file.h>
#include <unistd.h>
#include <utime.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr int kPlanError = 125;

class PlanError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

bool ReadWholeFile(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream out;
  out << in.rdbuf();
  bytes = out.str();
  return !in.bad();
}

bool EndsWithExe(const std::string& path) {
  if (path.size() < 4) return false;
  std::string tail = path.substr(path.size() - 4);
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return tail == ".exe";
}

// The path this program was started as; links are not followed, since the
// name a test installed it under is what finds the plan.
std::string InvokedPath(const char* argv0) {
  std::string name = argv0 ? argv0 : "";
  if (name.find('/') != std::string::npos) return fs::absolute(name).lexically_normal().string();
  const char* pathVar = std::getenv("PATH");
  std::stringstream dirs(pathVar ? pathVar : "");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    fs::path candidate = fs::path(dir.empty() ? "." : dir) / name;
    if (::access(candidate.c_str(), X_OK) == 0) return fs::absolute(candidate).lexically_normal().string();
  }
  throw PlanError("cannot tell where it was started from (" + name + ")");
}

// "<path>.plan", or for a name without ".exe" the plan of the same name
// with it: a tool installed as dcc32.exe is also reachable as dcc32.
std::string ToolBase(const std::string& invoked) {
  if (fs::exists(invoked + ".plan")) return invoked;
  if (!EndsWithExe(invoked) && fs::exists(invoked + ".exe.plan")) return invoked + ".exe";
  throw PlanError("no plan " + invoked + ".plan");
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  return true;
}

bool SameNoCase(const std::string& a, const std::string& b) { return a.size() == b.size() && StartsWithNoCase(a, b); }

struct Call {
  std::vector<std::string> argv;  // argv[0] included
  std::string startDir;
  std::string toolBase;  // the installed path, "<folder>/<name>"

  // The argument an argument selector of the plan names, with the path it
  // holds: {"index": N}, {"prefix": "@"} (the rest of the first argument
  // starting so) or {"after": "-p"} (the argument after that switch).
  // Selectors compare without regard to case, as Windows tools do.
  bool Select(const json& selector, std::string& argument, std::string& value) const {
    if (selector.contains("index")) {
      size_t index = selector.at("index").get<size_t>();
      if (index >= argv.size()) return false;
      argument = value = argv[index];
      return true;
    }
    if (selector.contains("prefix")) {
      std::string prefix = selector.at("prefix").get<std::string>();
      for (size_t i = 1; i < argv.size(); ++i)
        if (StartsWithNoCase(argv[i], prefix)) {
          argument = argv[i];
          value = argv[i].substr(prefix.size());
          return true;
        }
      return false;
    }
    if (selector.contains("after")) {
      std::string name = selector.at("after").get<std::string>();
      for (size_t i = 1; i + 1 < argv.size(); ++i)
        if (SameNoCase(argv[i], name)) {
          argument = argv[i + 1];
          value = argv[i + 1];
          return true;
        }
      return false;
    }
    throw PlanError("an argument selector needs index, prefix or after: " + selector.dump());
  }

  // A relative path is taken from the start folder, as the tool would.
  std::string Resolve(const std::string& path) const {
    if (path.empty() || path[0] == '/') return path;
    return (fs::path(startDir) / path).string();
  }

  // Replaces "{arg:N}", "{value:PREFIX}", "{after:SWITCH}", "{cwd}" and
  // "{dir}" (the stand-in's folder); "{{" and "}}" are literal braces.
  std::string Expand(const std::string& text) const {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
      char c = text[i];
      if ((c == '{' || c == '}') && i + 1 < text.size() && text[i + 1] == c) {
        out += c;
        ++i;
        continue;
      }
      if (c != '{') {
        out += c;
        continue;
      }
      size_t end = text.find('}', i);
      if (end == std::string::npos) throw PlanError("unclosed placeholder in \"" + text + "\"");
      out += Placeholder(text.substr(i + 1, end - i - 1));
      i = end;
    }
    return out;
  }

 private:
  std::string Placeholder(const std::string& name) const {
    if (name == "cwd") return startDir;
    if (name == "dir") return fs::path(toolBase).parent_path().string();
    size_t colon = name.find(':');
    std::string kind = name.substr(0, colon);
    std::string operand = colon == std::string::npos ? "" : name.substr(colon + 1);
    json selector;
    if (kind == "arg") {
      try {
        selector["index"] = std::stoul(operand);
      } catch (const std::exception&) {
        throw PlanError("bad argument number in {" + name + "}");
      }
    } else if (kind == "value") {
      selector["prefix"] = operand;
    } else if (kind == "after") {
      selector["after"] = operand;
    } else {
      throw PlanError("unknown placeholder {" + name + "}");
    }
    std::string argument, value;
    if (!Select(selector, argument, value)) throw PlanError("no argument for {" + name + "}");
    return value;
  }
};

// Appends the call's record to <tool>.calls under an exclusive lock, so
// calls running at once each get their own number and whole line.
class CallsFile {
 public:
  explicit CallsFile(const std::string& path) : path_(path) {
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) throw PlanError("cannot open " + path);
    ::flock(fd_, LOCK_EX);
  }
  ~CallsFile() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
  }
  CallsFile(const CallsFile&) = delete;
  CallsFile& operator=(const CallsFile&) = delete;

  int NextCallNumber() const {
    std::string text;
    ReadWholeFile(path_, text);
    int lines = 0;
    for (char c : text)
      if (c == '\n') ++lines;
    return lines + 1;
  }
  void Append(const std::string& line) const {
    std::string text = line + "\n";
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
      ssize_t n = ::write(fd_, p, left);
      if (n < 0) throw PlanError("cannot write " + path_);
      p += n;
      left -= static_cast<size_t>(n);
    }
  }

 private:
  std::string path_;
  int fd_ = -1;
};

json ReadArgumentFiles(const Call& call, const json& plan) {
  json files = json::array();
  if (!plan.contains("read_files")) return files;
  for (const auto& selector : plan.at("read_files")) {
    std::string argument, value;
    if (!call.Select(selector, argument, value)) continue;
    json file = {{"argument", argument}, {"path", value}};
    std::string bytes;
    if (ReadWholeFile(call.Resolve(value), bytes)) file["base64"] = lwtest::Base64Encode(bytes);
    else file["missing"] = true;
    files.push_back(file);
  }
  return files;
}

// Copies the start folder's files that match the masks (wildcards, case
// ignored) into folder, while the tool runs: how a test sees a generated
// file that the action deletes afterwards.
json CopyOut(const Call& call, const json& plan, const std::string& folder) {
  json copied = json::array();
  if (!plan.contains("copy_out")) return copied;
  std::vector<std::string> masks = plan.at("copy_out").get<std::vector<std::string>>();
  std::error_code ec;
  std::vector<fs::path> matches;
  for (const auto& entry : fs::directory_iterator(call.startDir, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    std::string name = entry.path().filename().string();
    for (const auto& mask : masks)
      if (::fnmatch(mask.c_str(), name.c_str(), FNM_CASEFOLD) == 0) {
        matches.push_back(entry.path());
        break;
      }
  }
  if (matches.empty()) return copied;
  fs::create_directories(folder);
  for (const auto& from : matches) {
    fs::copy_file(from, fs::path(folder) / from.filename(), fs::copy_options::overwrite_existing);
    copied.push_back(from.filename().string());
  }
  return copied;
}

json Record(const Call& call, const json& plan, int number, const std::string& copiesFolder) {
  json env = json::object();
  if (plan.contains("env"))
    for (const auto& name : plan.at("env")) {
      const char* value = std::getenv(name.get<std::string>().c_str());
      env[name.get<std::string>()] = value ? json(value) : json(nullptr);
    }
  return {{"call", number},
          {"program", call.argv.at(0)},
          {"args", std::vector<std::string>(call.argv.begin() + 1, call.argv.end())},
          {"cwd", call.startDir},
          {"env", env},
          {"files", ReadArgumentFiles(call, plan)},
          {"copied", CopyOut(call, plan, copiesFolder)},
          {"copies", copiesFolder}};
}

void WriteAll(int fd, const std::string& bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n <= 0) return;  // a closed pipe: the caller stopped listening
    p += n;
    left -= static_cast<size_t>(n);
  }
}

std::string DecodedBytes(const json& step, const char* key) {
  auto bytes = lwtest::Base64Decode(step.at(key).get<std::string>());
  if (!bytes) throw PlanError(std::string("bad base64 in ") + key);
  return *bytes;
}

void MakeFile(const Call& call, const json& step) {
  fs::path path = call.Resolve(call.Expand(step.at("create").get<std::string>()));
  if (step.contains("extension")) path.replace_extension(step.at("extension").get<std::string>());
  std::string content;
  if (step.contains("content")) content = call.Expand(step.at("content").get<std::string>());
  if (step.contains("content_base64")) content = DecodedBytes(step, "content_base64");
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  if (!out.flush()) throw PlanError("cannot write " + path.string());
}

void Touch(const Call& call, const json& step) {
  std::string path = call.Resolve(call.Expand(step.at("touch").get<std::string>()));
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) throw PlanError("cannot touch " + path);
  ::close(fd);
  ::utime(path.c_str(), nullptr);
}

void RunStep(const Call& call, const json& step) {
  if (step.contains("delay_ms")) std::this_thread::sleep_for(std::chrono::milliseconds(step.at("delay_ms").get<int>()));
  if (step.contains("stdout")) WriteAll(STDOUT_FILENO, step.at("stdout").get<std::string>() + "\n");
  else if (step.contains("stderr")) WriteAll(STDERR_FILENO, step.at("stderr").get<std::string>() + "\n");
  else if (step.contains("stdout_base64")) WriteAll(STDOUT_FILENO, DecodedBytes(step, "stdout_base64"));
  else if (step.contains("stderr_base64")) WriteAll(STDERR_FILENO, DecodedBytes(step, "stderr_base64"));
  else if (step.contains("sleep_ms"))
    std::this_thread::sleep_for(std::chrono::milliseconds(step.at("sleep_ms").get<int>()));
  else if (step.contains("create")) MakeFile(call, step);
  else if (step.contains("touch")) Touch(call, step);
  else if (!step.contains("delay_ms")) throw PlanError("unknown step " + step.dump());
}

int Run(int argc, char** argv) {
  Call call;
  call.argv.assign(argv, argv + argc);
  if (call.argv.empty()) call.argv.push_back("");
  call.startDir = fs::current_path().string();
  call.toolBase = ToolBase(InvokedPath(argv[0]));
  call.argv[0] = InvokedPath(argv[0]);

  std::string planText;
  if (!ReadWholeFile(call.toolBase + ".plan", planText)) throw PlanError("cannot read " + call.toolBase + ".plan");
  json plan = json::parse(planText);
  {
    CallsFile calls(call.toolBase + ".calls");
    int number = calls.NextCallNumber();
    std::string copies = call.toolBase + ".copies/" + std::to_string(number);
    // Text the tool was handed that is not UTF-8 is recorded with U+FFFD.
    calls.Append(Record(call, plan, number, copies).dump(-1, ' ', false, json::error_handler_t::replace));
  }
  if (plan.contains("steps"))
    for (const auto& step : plan.at("steps")) RunStep(call, step);
  return plan.value("exit_code", 0);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tool stand-in: %s\n", e.what());
    return kPlanError;
  }
}
