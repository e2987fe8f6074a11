#include "Support/ToolStandIn.h"

#include "Support/Base64.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using nlohmann::json;

namespace lwtest {

std::string ToolStandInProgram() { return LW_TOOL_STANDIN; }

namespace {

// A bare ".exe" is refused, since cutting the ending off would leave no name for the second link.
bool EndsWithExe(const std::string& name) {
  if (name.size() <= 4) return false;
  std::string tail = name.substr(name.size() - 4);
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return tail == ".exe";
}

json OutputStep(const char* key, const std::string& value, int delayMs) {
  json step = {{key, value}};
  if (delayMs > 0) step["delay_ms"] = delayMs;
  return step;
}

ToolCall ParseCall(const std::string& line) {
  json record = json::parse(line);
  ToolCall call;
  call.number = record.at("call").get<int>();
  call.program = record.at("program").get<std::string>();
  call.args = record.at("args").get<std::vector<std::string>>();
  call.startDir = record.at("cwd").get<std::string>();
  // A null marks a variable that was not set, which keeps it distinct from one set to an empty
  // string.
  for (const auto& [name, value] : record.at("env").items())
    call.env[name] = value.is_null() ? std::nullopt : std::optional<std::string>(value.get<std::string>());
  for (const auto& f : record.at("files")) {
    ToolArgumentFile file;
    file.argument = f.at("argument").get<std::string>();
    file.path = f.at("path").get<std::string>();
    if (f.contains("base64")) {
      file.found = true;
      file.bytes = Base64Decode(f.at("base64").get<std::string>()).value_or("");
    }
    call.files.push_back(std::move(file));
  }
  call.copied = record.at("copied").get<std::vector<std::string>>();
  call.copiesDir = record.at("copies").get<std::string>();
  return call;
}

}  // namespace

std::string ToolCall::FileBytes(size_t index) const {
  // Index counts recorded files, not selectors: a selector that matched no argument leaves no
  // entry, so with two selectors and only the second matching, its file is index 0.
  if (index >= files.size()) {
    ADD_FAILURE() << "the tool read " << files.size() << " argument files, not " << index + 1;
    return "";
  }
  if (!files[index].found) ADD_FAILURE() << "the argument file " << files[index].path << " did not exist";
  return files[index].bytes;
}

std::string ToolCall::CopiedFile(const std::string& name) const {
  // ReadFile also answers empty for a missing file, so the recorded names are what tell an empty
  // copy from none. The name must match in case, though the masks do not.
  if (std::find(copied.begin(), copied.end(), name) == copied.end()) {
    ADD_FAILURE() << name << " was not copied out; copied: " << testing::PrintToString(copied);
    return "";
  }
  return ReadFile(copiesDir + "/" + name);
}

ToolStandIn::ToolStandIn(const std::string& folder, const std::string& name, Install how)
    : path_(folder + "/" + name), planJson_("{}") {
  fs::create_directories(fs::path(path_).parent_path());
  // Creating a link or copy fails where the name is already taken, so an earlier install is
  // removed first.
  fs::remove(path_);
  if (how == Install::Copy) fs::copy_file(ToolStandInProgram(), path_);
  else fs::create_symlink(ToolStandInProgram(), path_);
  if (EndsWithExe(name)) {
    std::string stem = path_.substr(0, path_.size() - 4);
    fs::remove(stem);
    // The target is a bare file name, resolved from the link's own folder: "bin/dcc32" points to
    // "dcc32.exe" beside it.
    fs::create_symlink(fs::path(path_).filename(), stem);
  }
  ClearCalls();
  WritePlan();
}

ToolStandIn& ToolStandIn::Change(const std::function<void(json&)>& change) {
  // planJson_ is replaced only after change and dump succeed, so an exception from either leaves
  // the old plan in force.
  json plan = json::parse(planJson_);
  change(plan);
  planJson_ = plan.dump(2);
  WritePlan();
  return *this;
}

void ToolStandIn::WritePlan() const {
  // Written beside and renamed, so a tool starting now reads a whole plan.
  std::string temporary = path_ + ".plan.new";
  {
    // The inner block closes the stream, and so flushes it, before the rename puts the file in
    // place.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << planJson_;
  }
  fs::rename(temporary, path_ + ".plan");
}

ToolStandIn& ToolStandIn::RecordEnvironment(const std::string& name) {
  // Indexing a missing key gives null, which push_back turns into an array, so the empty plan
  // needs no prepared lists.
  return Change([&](json& plan) { plan["env"].push_back(name); });
}

ToolStandIn& ToolStandIn::CopyOut(const std::string& mask) {
  return Change([&](json& plan) { plan["copy_out"].push_back(mask); });
}

ToolStandIn& ToolStandIn::ReadArgumentFile(const ArgumentSelector& selector) {
  return Change([&](json& plan) {
    json s;
    // The tool reads an index as a number, while the selector holds it as text; text that is no
    // number makes stoi throw.
    if (selector.kind == "index") s["index"] = std::stoi(selector.operand);
    else s[selector.kind] = selector.operand;
    plan["read_files"].push_back(s);
  });
}

ToolStandIn& ToolStandIn::PrintOut(const std::string& line, int delayMs) {
  return Change([&](json& plan) { plan["steps"].push_back(OutputStep("stdout", line, delayMs)); });
}

ToolStandIn& ToolStandIn::PrintErr(const std::string& line, int delayMs) {
  return Change([&](json& plan) { plan["steps"].push_back(OutputStep("stderr", line, delayMs)); });
}

ToolStandIn& ToolStandIn::PrintOutBytes(const std::string& bytes, int delayMs) {
  // Base64 is needed because dump throws on strings that are not valid UTF-8.
  return Change(
      [&](json& plan) { plan["steps"].push_back(OutputStep("stdout_base64", Base64Encode(bytes), delayMs)); });
}

ToolStandIn& ToolStandIn::Sleep(int milliseconds) {
  return Change([&](json& plan) { plan["steps"].push_back({{"sleep_ms", milliseconds}}); });
}

ToolStandIn& ToolStandIn::CreateFile(const std::string& path, const std::string& content,
                                     const std::string& newExtension) {
  return Change([&](json& plan) {
    json step = {{"create", path}, {"content_base64", Base64Encode(content)}};
    // The extension is swapped after placeholders are filled in: "{after:-o}" standing for "a.rc"
    // with ".res" makes "a.res".
    if (!newExtension.empty()) step["extension"] = newExtension;
    plan["steps"].push_back(step);
  });
}

ToolStandIn& ToolStandIn::CreateFileFromTemplate(const std::string& path, const std::string& contentTemplate) {
  // Content under this key is expanded by the tool, so literal braces must be doubled.
  return Change([&](json& plan) { plan["steps"].push_back({{"create", path}, {"content", contentTemplate}}); });
}

ToolStandIn& ToolStandIn::Touch(const std::string& path) {
  return Change([&](json& plan) { plan["steps"].push_back({{"touch", path}}); });
}

ToolStandIn& ToolStandIn::ExitCode(int code) {
  return Change([&](json& plan) { plan["exit_code"] = code; });
}

ToolStandIn& ToolStandIn::ResetPlan() {
  // Recorded calls stay; ClearCalls drops those.
  planJson_ = "{}";
  WritePlan();
  return *this;
}

std::vector<ToolCall> ToolStandIn::Calls() const {
  std::vector<ToolCall> calls;
  std::istringstream lines(ReadFile(path_ + ".calls"));
  std::string line;
  while (std::getline(lines, line))
    if (!line.empty()) calls.push_back(ParseCall(line));
  return calls;
}

ToolCall ToolStandIn::LastCall() const {
  std::vector<ToolCall> calls = Calls();
  if (calls.empty()) {
    ADD_FAILURE() << path_ << " never ran";
    return {};
  }
  return calls.back();
}

// True as soon as a call is recorded, which is before its steps run.
bool ToolStandIn::Ran() const { return !Calls().empty(); }

void ToolStandIn::ClearCalls() {
  // The tool numbers a call by counting the lines here, so numbering restarts at 1; the copies
  // must go too, or old files would mix with those of the new call 1.
  fs::remove(path_ + ".calls");
  fs::remove_all(path_ + ".copies");
}

}  // namespace lwtest
