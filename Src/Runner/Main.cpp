// lwrun: loads the packages and runs a build project.
//
//   lwrun [options] PROJECT
//   lwrun --validate PROJECT
//   lwrun --describe ID [--json | --xml]
// Exit code 0 when the build succeeded, 1 when it failed, 2 when the
// project or an option could not be read (or, validating, when the
// project's settings have problems).

#include "Host/Host.h"
#include "Host/HostSetup.h"
#include "Host/OnDemandHooks.h"
#include "Host/PackageCatalog.h"
#include "Host/PackageLoader.h"
#include "Host/ProjectFile.h"
#include "Host/ProjectRunner.h"
#include "Host/Registration.h"
#include "Platform/UI/Dialogs.h"
#include "Runner/ClassDescriber.h"
#include "Runner/LogWriters.h"

#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <atomic>
#include <vector>

namespace lw {
namespace {

constexpr int kExitSuccess = 0;
constexpr int kExitBuildFailed = 1;
constexpr int kExitBadInput = 2;

const char* kUsage =
    "Usage: lwrun [options] PROJECT\n"
    "Runs a build project with the packages found beside lwrun.\n"
    "\n"
    "Options:\n"
    "  --var NAME=VALUE        set a project variable before the run (repeatable)\n"
    "  --log-json FILE         write every log entry as one JSON object per line\n"
    "  --variables-json FILE   write the project variables after the run\n"
    "  --home DIR              the host's settings folder (default $LOOMWRIGHT_HOME,\n"
    "                          else ~/.config/loomwright)\n"
    "  --list-actions          list every registered action: id, category, name\n"
    "  --validate              check every action's settings and list the problems;\n"
    "                          runs nothing (exit 2 when there is any)\n"
    "  --describe ID           show the settings of an action (by its id) or of an\n"
    "                          options class (by its class name); runs nothing\n"
    "    --json                the same as one JSON object\n"
    "    --xml                 an <Action> element with every setting at its default\n"
    "  --help                  show this text\n"
    "\n"
    "Exit code: 0 build succeeded, 1 build failed (or the log could not be written),\n"
    "2 project or option not readable, or settings with problems (--validate).\n";

struct Options {
  std::vector<std::pair<std::string, std::string>> vars;
  std::string logJson;
  std::string variablesJson;
  std::string home;
  bool listActions = false;
  bool validate = false;
  bool help = false;
  std::string describe;
  std::optional<TDescribeFormat> describeFormat;
  std::string project;
};

bool ParseOptions(int argc, char** argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = "option " + a + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--list-actions") {
      o.listActions = true;
    } else if (a == "--validate") {
      o.validate = true;
    } else if (a == "--var") {
      std::string v;
      if (!value(v)) return false;
      auto eq = v.find('=');
      if (eq == std::string::npos || eq == 0) {
        error = "--var needs NAME=VALUE, got \"" + v + "\"";
        return false;
      }
      o.vars.emplace_back(v.substr(0, eq), v.substr(eq + 1));
    } else if (a == "--log-json") {
      if (!value(o.logJson)) return false;
    } else if (a == "--variables-json") {
      if (!value(o.variablesJson)) return false;
    } else if (a == "--home") {
      if (!value(o.home)) return false;
    } else if (a == "--describe") {
      if (!value(o.describe)) return false;
    } else if (a == "--json" || a == "--xml") {
      const TDescribeFormat format = a == "--json" ? TDescribeFormat::Json : TDescribeFormat::Xml;
      if (o.describeFormat && *o.describeFormat != format) {
        error = "--json and --xml cannot be given together";
        return false;
      }
      o.describeFormat = format;
    } else if (a.size() > 1 && a[0] == '-') {
      error = "unknown option " + a;
      return false;
    } else if (o.project.empty()) {
      o.project = a;
    } else {
      error = "more than one project given: " + o.project + ", " + a;
      return false;
    }
  }
  if (o.describeFormat && o.describe.empty()) {
    error = "--json and --xml go with --describe ID";
    return false;
  }
  if (!o.describe.empty() && !o.project.empty()) {
    error = "--describe runs no project, but " + o.project + " was given";
    return false;
  }
  if (!o.help && !o.listActions && o.describe.empty() && o.project.empty()) {
    error = "no project given";
    return false;
  }
  return true;
}

// False, with the system's message in error, when the file could not be
// written whole.
bool WriteVariablesJson(const std::string& path, TVariableStore& vars, std::string& error) {
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (!f) {
    error = std::strerror(errno);
    return false;
  }
  std::fputs("{", f);
  bool first = true;
  for (const auto& v : vars.ProjectVariables()) {
    std::fprintf(f, "%s\n  \"%s\": \"%s\"", first ? "" : ",", JsonEscape(v.name).c_str(), JsonEscape(v.value).c_str());
    first = false;
  }
  std::fputs("\n}\n", f);
  TLogStreamCheck check;
  bool written = check.Finish(f, error);
  if (std::fclose(f) != 0 && written) {
    error = std::strerror(errno);
    written = false;
  }
  return written;
}

// A project is a regular file of a size far above any real project: a
// device, a pipe or a huge file given by mistake would otherwise be read
// without end. A missing file is left to the loader, which says so.
constexpr off_t kMaxProjectBytes = off_t{256} << 20;

bool CheckProjectFile(const std::string& path, std::string& error) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return true;
  if (!S_ISREG(st.st_mode)) {
    error = path + ": not a regular file";
    return false;
  }
  if (st.st_size > kMaxProjectBytes) {
    error = path + ": larger than 256 MiB, too large for a project";
    return false;
  }
  return true;
}

// Runs Validate on every action, children included, and prints each
// problem as "file:line: action: setting: message". Returns the number of
// problems.
size_t ValidateActions(const TProject& project, const std::vector<std::shared_ptr<TLWAction>>& actions) {
  size_t problems = 0;
  for (const auto& action : actions) {
    TValidationErrors errors;
    try {
      action->Validate(errors);
    } catch (const std::exception& e) {
      errors.AddError("", e.what(), nullptr);
    }
    auto line = project.actionLines.find(action.get());
    const std::string where =
        project.fileName + ":" + std::to_string(line == project.actionLines.end() ? 0 : line->second);
    for (const auto& entry : errors.entries) {
      std::printf("%s: %s: %s%s\n", where.c_str(), action->GetActionName().c_str(),
                  entry.name.empty() ? "" : (entry.name + ": ").c_str(), entry.message.c_str());
      ++problems;
    }
    problems += ValidateActions(project, action->Children());
  }
  return problems;
}

// Command-line values of typed project variables must fit their type, as
// the project's own values must.
bool CheckVariableOverrides(const TProject& project, const Options& o, std::string& error) {
  for (const auto& [name, value] : o.vars)
    for (const auto& pv : project.variables) {
      std::string normalised;
      if (SameText(pv.name, name) && !FitsVariableType(pv.type, value, normalised)) {
        error = "--var " + name + ": '" + value + "' is not a valid " + VariableTypeName(pv.type) + " value";
        return false;
      }
    }
  return true;
}

// Ctrl-C asks the build to stop: a thread waits for the signal, so the
// stop event is set outside the signal handler. It is a plain thread whose
// routine allocates nothing, so it never sets up a heap arena of its own
// (which std::thread's start-up state, freed on the new thread, would).
class StopOnInterrupt {
 public:
  explicit StopOnInterrupt(THost& host) : host_(host) {
    sigemptyset(&set_);
    sigaddset(&set_, SIGINT);
    sigaddset(&set_, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &set_, &previous_);
    started_ = pthread_create(&thread_, nullptr, &StopOnInterrupt::Wait, this) == 0;
    // Without the thread the signals keep their usual effect.
    if (!started_) pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }
  ~StopOnInterrupt() {
    if (!started_) return;
    done_ = true;
    pthread_kill(thread_, SIGTERM);
    pthread_join(thread_, nullptr);
  }
  StopOnInterrupt(const StopOnInterrupt&) = delete;
  StopOnInterrupt& operator=(const StopOnInterrupt&) = delete;

 private:
  static void* Wait(void* self) {
    auto& stopper = *static_cast<StopOnInterrupt*>(self);
    int sig = 0;
    while (sigwait(&stopper.set_, &sig) == 0) {
      if (stopper.done_) break;
      stopper.host_.RequestStop();
    }
    return nullptr;
  }

  THost& host_;
  sigset_t set_;
  sigset_t previous_;
  std::atomic<bool> done_{false};
  pthread_t thread_{};
  bool started_ = false;
};

// The packages of lwrun's folders, opened as the run needs them: those
// holding the classes the project names as it loads, and all of them when
// an action reaches the host's system variables or a script starts (what
// every package registered is in sight then). A package opened after the
// options were loaded gets its options loaded, and once the host exists
// its system variables are defined there.
class TOnDemandPackages {
 public:
  TOnDemandPackages() {
    std::vector<std::string> errors;
    catalog_.AddFolder(ProgramFolder(), errors);
    // Further package folders, separated by ":" (tests use this for
    // packages of their own).
    if (const char* extra = std::getenv("LOOMWRIGHT_PACKAGE_PATH"); extra && *extra)
      for (const auto& folder : SplitString(extra, ":"))
        if (!folder.empty()) catalog_.AddFolder(folder, errors);
    // Packages registering the same class id must open in their order.
    if (catalog_.SharesClassIds()) catalog_.OpenAll(errors);
    Report(errors);
  }
  ~TOnDemandPackages() {
    SetMissingClassHandler(nullptr);
    SetSystemVariableCompletion(nullptr);
    SetScriptPreparation(nullptr);
  }
  TOnDemandPackages(const TOnDemandPackages&) = delete;
  TOnDemandPackages& operator=(const TOnDemandPackages&) = delete;

  void OpenAll() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    std::vector<std::string> errors;
    catalog_.OpenAll(errors);
    Report(errors);
    Opened();
  }

  // Loads the options of the packages open so far; from here on a project's
  // unknown class id opens the package that registers it.
  void LoadOptions() {
    TOptionsService().LoadAll();
    optionsLoaded_ = TRegistrations::Instance().options.size();
    if (catalog_.AllOpen()) return;
    SetMissingClassHandler([this](const std::string& id) {
      std::lock_guard<std::recursive_mutex> lock(mutex_);
      std::vector<std::string> errors;
      // The index says where the class was; it is looked for everywhere
      // when it is not there (the look-up made here asks no handler).
      if (!catalog_.OpenFor(id, errors) || !TSerializationRegistry::FindById(id)) catalog_.OpenAll(errors);
      Report(errors);
      Opened();
    });
  }

  // host is the run's host, made after this object and gone before it.
  void AttachHost(THost& host) {
    host_ = &host;
    definedSystemVariables_ = TRegistrations::Instance().systemVariables.size();
    if (catalog_.AllOpen()) return;
    SetSystemVariableCompletion([this] { OpenAll(); });
    SetScriptPreparation([this] { OpenAll(); });
  }

 private:
  static void Report(const std::vector<std::string>& errors) {
    for (const auto& e : errors) std::fprintf(stderr, "lwrun: %s\n", e.c_str());
  }

  void Opened() {
    const TRegistrations& registrations = TRegistrations::Instance();
    if (optionsLoaded_ && *optionsLoaded_ < registrations.options.size()) {
      for (size_t i = *optionsLoaded_; i < registrations.options.size(); ++i)
        TOptionsService().Load(*registrations.options[i].object);
      optionsLoaded_ = registrations.options.size();
    }
    // All of them again, in the order registered, as the host defines them
    // when it is made: a later definition of a name wins.
    if (host_ && definedSystemVariables_ < registrations.systemVariables.size()) {
      for (const auto& v : registrations.systemVariables)
        host_->Variables().DefineSystem(v.name, v.value, v.description);
      definedSystemVariables_ = registrations.systemVariables.size();
    }
  }

  // Held while packages open: a sub-project an action loads, or a look-up
  // on another thread, may open packages too. Recursive, since a package's
  // registration may look up a class or a variable that opens another.
  std::recursive_mutex mutex_;
  TPackageLoader loader_;
  TPackageCatalog catalog_{loader_};
  std::optional<size_t> optionsLoaded_;
  THost* host_ = nullptr;
  size_t definedSystemVariables_ = 0;
};

int Run(int argc, char** argv) {
  Options o;
  std::string error;
  if (!ParseOptions(argc, argv, o, error)) {
    std::fprintf(stderr, "lwrun: %s\n%s", error.c_str(), kUsage);
    return kExitBadInput;
  }
  if (o.help) {
    std::fputs(kUsage, stdout);
    return FinishStandardOutput() ? kExitSuccess : kExitBuildFailed;
  }
  if (!o.home.empty()) SetSettingsFolder(o.home);
  std::string setupError;
  if (!ApplyHostSettings(setupError)) {
    std::fprintf(stderr, "lwrun: %s\n", setupError.c_str());
    return kExitBadInput;
  }

  TOnDemandPackages packages;
  // Listing, describing and validating look at every package.
  if (!o.describe.empty() || o.listActions || o.validate) packages.OpenAll();

  if (!o.describe.empty())
    return DescribeClass(o.describe, o.describeFormat.value_or(TDescribeFormat::Text), stdout, stderr);

  if (o.listActions) {
    for (const auto& a : TRegistrations::Instance().actions) {
      auto obj = a.actionClass->Create();
      auto* action = dynamic_cast<TLWAction*>(obj.get());
      std::printf("%s\t%s\t%s\n", a.actionClass->PersistenceId().c_str(), a.category.c_str(),
                  action ? action->GetActionName().c_str() : a.actionClass->ClassName().c_str());
    }
    return FinishStandardOutput() ? kExitSuccess : kExitBuildFailed;
  }

  // Options first: actions read them while the project loads (a compile
  // action checks its JDK in Loaded).
  packages.LoadOptions();

  // Nobody answers dialogs here: a message box that a setting raises while
  // the project loads (or later, while it runs) takes its default answer
  // and becomes a log line. Lines from the load wait for the log.
  std::vector<std::string> unansweredDuringLoad;
  UIDialogs().SetUnattended([&](const TDialogRequest& request, const TDialogAnswer& answer) {
    unansweredDuringLoad.push_back(TDialogScript::UnattendedLine(request, answer));
  });
  struct EndUnattended {
    ~EndUnattended() { UIDialogs().SetUnattended(nullptr); }
  } endUnattended;

  if (!CheckProjectFile(o.project, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return kExitBadInput;
  }
  std::vector<TProjectWarning> warnings;
  std::unique_ptr<TProject> project;
  try {
    project = TProjectFile::Load(o.project, warnings);
  } catch (const EProjectLoadError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return kExitBadInput;
  }
  if (!CheckVariableOverrides(*project, o, error)) {
    std::fprintf(stderr, "lwrun: %s\n", error.c_str());
    return kExitBadInput;
  }

  if (o.validate) {
    THost host(THost::Mode::Run);
    SetCurrentHost(&host);
    const size_t problems = ValidateActions(*project, project->actions);
    SetCurrentHost(nullptr);
    if (!FinishStandardOutput()) return kExitBuildFailed;
    return problems > 0 ? kExitBadInput : kExitSuccess;
  }

  THost host(THost::Mode::Run);
  packages.AttachHost(host);
  SetCurrentHost(&host);
  TTeeLog tee;
  TTextLogWriter text(stdout);
  tee.Add(&text);
  std::unique_ptr<TJsonLogWriter> json;
  std::FILE* jsonFile = nullptr;
  if (!o.logJson.empty()) {
    jsonFile = std::fopen(o.logJson.c_str(), "w");
    if (!jsonFile) {
      std::fprintf(stderr, "lwrun: cannot write %s: %s\n", o.logJson.c_str(), std::strerror(errno));
      return kExitBadInput;
    }
    json = std::make_unique<TJsonLogWriter>(jsonFile);
    tee.Add(json.get());
  }
  host.SetLogSink(&tee);
  InstallScriptRunner(host);

  for (const auto& w : warnings) host.Log().Message("", w.Text(o.project), stWarning, TLogEntry::Channel::Build);
  for (const auto& line : unansweredDuringLoad) host.Log().Message("", line, stWarning, TLogEntry::Channel::Build);
  UIDialogs().SetUnattended([&host](const TDialogRequest& request, const TDialogAnswer& answer) {
    host.Log().Message("", TDialogScript::UnattendedLine(request, answer), stWarning, TLogEntry::Channel::Build);
  });

  TProjectRunner runner(*project, host);
  // Variables given on the command line win over the project's own values.
  for (auto& v : o.vars) {
    bool found = false;
    for (auto& pv : project->variables)
      if (SameText(pv.name, v.first)) {
        pv.value = v.second;
        found = true;
      }
    if (!found) project->variables.push_back({v.first, TVariableType::String, v.second});
  }

  bool ok;
  {
    // A project without actions runs nothing that a stop could end, so it
    // starts no thread for Ctrl-C.
    std::optional<StopOnInterrupt> stopper;
    if (!project->actions.empty()) stopper.emplace(host);
    ok = runner.Run();
  }
  host.Log().Message("", ok ? "Build succeeded" : "Build failed", ok ? stSuccess : stError, TLogEntry::Channel::Build);
  if (std::string variablesError;
      !o.variablesJson.empty() && !WriteVariablesJson(o.variablesJson, host.Variables(), variablesError)) {
    std::fprintf(stderr, "lwrun: cannot write %s: %s\n", o.variablesJson.c_str(), variablesError.c_str());
    ok = false;
  }
  UIDialogs().SetUnattended(nullptr);
  host.SetLogSink(nullptr);
  SetCurrentHost(nullptr);
  // A log that could not be written fails the run: the build's record is
  // lost, and a CI server must not read an empty log as success.
  std::string logError;
  if (!text.Finish(logError)) {
    std::fprintf(stderr, "lwrun: cannot write the log to standard output: %s\n", logError.c_str());
    ok = false;
  }
  if (jsonFile) {
    std::string jsonError;
    bool written = json->Finish(jsonError);
    if (std::fclose(jsonFile) != 0 && written) {
      jsonError = std::strerror(errno);
      written = false;
    }
    if (!written) {
      std::fprintf(stderr, "lwrun: cannot write %s: %s\n", o.logJson.c_str(), jsonError.c_str());
      ok = false;
    }
  }
  return ok ? kExitSuccess : kExitBuildFailed;
}

}  // namespace
}  // namespace lw

// What is left once the run returns are the packages' registrations and
// class tables, kept until the process ends: the logs and every file are
// finished and closed by then. The process ends at once, with its buffered
// output flushed, instead of tearing them down one by one: the packages'
// static destructors touch pages of every library that nothing else reads.
// A build with the address sanitizer ends normally, so its leak check runs
// after the thread-local and static destructors, as it expects.
int main(int argc, char** argv) {
  const int code = lw::Run(argc, argv);
#if defined(__SANITIZE_ADDRESS__)
  return code;
#else
  std::fflush(nullptr);
  std::_Exit(code);
#endif
}
