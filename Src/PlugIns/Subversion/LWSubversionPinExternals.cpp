/*
 * Drives the svn command line client in three phases: one propget fetches the definitions,
 * PinTarget settles a revision for each line, and propset writes the lines back through a
 * temporary file. Execute owns the order and first fills workFolder_, user_ and password_, which
 * the helpers read for the client runs. TSVNExternal carries the state between phases, because
 * PinTarget rewrites its Lines in place and the last phase saves those same Lines. Each client run
 * goes through RunCommand, which logs its own failures, so callers just pass the false on. The
 * parsing and URL helpers are free of client runs.
 */
#include "PlugIns/Subversion/LWSubversionPinExternals.h"

#include "Host/ToolArguments.h"
#include "Platform/DirectoryTree.h"
#include "Platform/Encoding.h"
#include "Platform/FileSystem.h"
#include "Platform/Format.h"
#include "Platform/PathMapping.h"
#include "Platform/PathUtils.h"
#include "Platform/RegEx.h"
#include "Platform/StrUtils.h"
#include "Platform/TextFile.h"
#include "Platform/Xml.h"
#include "PlugIns/Subversion/LWSubversionBase.h"
#include "PlugIns/Subversion/LWSubversionOptions.h"
#include "PlugIns/Subversion/LWSubversionUtils.h"

#include <chrono>
#include <ctime>
#include <mutex>
#include <sys/stat.h>

namespace lw {
namespace {

// Given whenever a user name is, an empty password too, so that the client
// never stops to ask for one.
constexpr TToolArgument kPassword{"--password", "password", TArgumentUse::Required, kArgPath, true};
constexpr TToolArgument kUserName{"--username", "username", TArgumentUse::Optional, kArgPath};

const RegExOptions kRegExOptions = RegExOptions(roIgnoreCase);

// Collects a run's standard output and error apart, so that a warning on
// standard error never spoils the XML answer.
class TOutputCollector : public IStdIOCallback {
 public:
  bool RequiresSync() const override { return true; }
  void OnStdOutData(IProcess&, const std::string& line) override {
    // Lines may arrive from different threads, so both handlers take the same lock before they
    // append.
    std::lock_guard<std::mutex> lock(mutex_);
    out.push_back(line);
  }
  void OnStdErrData(IProcess&, const std::string& line) override {
    std::lock_guard<std::mutex> lock(mutex_);
    err.push_back(line);
  }
  // RunCommand reads both without the lock, after Execute has returned.
  std::vector<std::string> out, err;

 private:
  std::mutex mutex_;
};

// Local time down to the millisecond, used to make the folder name below unlikely to clash.
// Milliseconds are padded to three digits: 7 becomes "007".
std::string TimeStamp() {
  auto now = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  int ms =
      static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%d_%H%M%S", &tm);
  return Format("%s%.3d", {std::string(buffer), ms});
}

// A new folder of our own: mkdir refuses a name that exists, so no one
// else's folder (or a link planted there) is ever used.
std::string MakeExclusiveFolder(const std::string& base) {
  // Tries base, then base_1 up to base_99. Only a name already taken is worth another try; any
  // other error, such as a missing parent or no permission, would recur, so the loop ends and the
  // empty result tells the caller.
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = attempt == 0 ? base : base + "_" + std::to_string(attempt);
    // Mode 0700 keeps the folder closed to other users while the property file lies in it.
    if (::mkdir(name.c_str(), 0700) == 0) return name;
    if (errno != EEXIST) break;
  }
  return "";
}

// "scheme://host/a/b/../c" with the dot segments of the path resolved.
std::string NormaliseUrl(const std::string& url) {
  TUriParts parts = SplitUri(url);
  std::vector<std::string> segments;
  for (const std::string& s : SplitString(parts.Path, "/")) {
    // Empty segments are dropped as well, so doubled and trailing slashes vanish from the result.
    if (s.empty() || s == ".") continue;
    if (s == "..") {
      if (!segments.empty()) segments.pop_back();
      continue;
    }
    segments.push_back(s);
  }
  std::string prefix = parts.Protocol.empty() ? "" : parts.Protocol + "://" + parts.Host;
  return prefix + "/" + JoinStrings(segments, "/");
}

}  // namespace

// The table is a static local, built on the first call and shared after that. It ties each
// setting's name to its member.
const TClassInfo& TLWSubversionPinExternal::ClassInfo() {
  using T = TLWSubversionPinExternal;
  static const TClassInfo info = DefineClass<T>("TLWSubversionPinExternal", "action.svn.pinexternal",
                                                &TLWMultiExecAction::ClassInfo(), [](TClassBuilder<T>& c) {
                                                  c.String("ExtraCmdLineParamsAtStart", &T::ExtraCmdLineParamsAtStart);
                                                  c.String("ExtraCmdLineParamsAtEnd", &T::ExtraCmdLineParamsAtEnd);
                                                  c.Boolean("LogProcessParameters", &T::LogProcessParameters, false);
                                                  c.String("Source", &T::Source);
                                                  c.String("WorkFolder", &T::WorkFolder);
                                                  c.String("Username", &T::Username);
                                                  // Password is the one setting here marked as
                                                  // encrypted.
                                                  c.String("Password", &T::Password).encrypted = true;
                                                });
  return info;
}

// A configured folder is joined with "svn", so "/opt/bin" gives "/opt/bin/svn". Without options or
// a location the bare name is used and finding the client is left to the system.
std::string TLWSubversionPinExternal::ClientProgram() const {
  ILWSubversionOptions* global = SubversionOptions();
  std::string location = global ? global->GetSubversionLocation() : "";
  return location.empty() ? "svn" : IncludeTrailingPathDelimiter(location) + "svn";
}

void TLWSubversionPinExternal::AddCredentials(ICommandLineBuilder& builder) const {
  // Without a user name nothing is added, even when a password is set. Both values are the
  // expanded ones, so Execute must have filled them before.
  if (user_.empty()) return;
  AddExpandedToolArgument(builder, kPassword, password_);
  AddExpandedToolArgument(builder, kUserName, user_);
}

bool TLWSubversionPinExternal::Execute() {
  // The base class runs first, and its refusal ends the action before any client is started.
  if (!TLWMultiExecAction::Execute()) return false;
  TryExpandExpression("WorkFolder", WorkFolder, workFolder_, false);
  // A setting that cannot be expanded is logged and left empty.
  TToolArgument password = kPassword;
  // While it is being expanded the password may be empty, so this copy is Optional; AddCredentials
  // still uses the Required kPassword.
  password.Use = TArgumentUse::Optional;
  ExpandToolArgument(*this, password, Password, password_);
  ExpandToolArgument(*this, kUserName, Username, user_);
  password_ = Trim(password_);
  // A user name of blanks only becomes empty here and so counts as none in AddCredentials.
  user_ = Trim(user_);

  SendMessage("Getting [" + Source + "] externals...", stInfo);
  TCommandLine propget;
  for (const char* a : {"propget", "--xml", "--non-interactive", "--depth=immediates"}) propget.AddFlag(a);
  AddCredentials(propget);
  propget.AddFlag("svn:externals");
  propget.AddArgument("", Source, kArgPath);
  std::string output;
  // The propget, info and propset runs all start in workFolder_, so a relative target path
  // reported by this answer means the same folder in the later commands.
  if (!RunCommand(propget, workFolder_, output)) return false;

  SendMessage("Extracting externals and folders from xml...", stInfo);
  std::vector<TSVNExternal> externals = ExternalsFromXML(output);
  if (externals.empty()) {
    SendMessage("No externals are defined in [" + Source + "]", stInfo);
    return true;
  }

  SendMessage("Retrieving [" + Source + "] externals revisions...", stInfo);
  // Runs parallel to externals: pinned[i] holds the entries found for externals[i].
  std::vector<std::vector<TSVNExternalPropertyEntry>> pinned(externals.size());
  // All revisions are settled before the first property is set. A definition that cannot be read
  // or a failed lookup therefore ends the action with the working copy's properties unchanged.
  for (size_t i = 0; i < externals.size(); ++i)
    if (!PinTarget(externals[i], pinned[i])) return false;

  SendMessage("Externals and revisions found:", stInfo);
  for (const auto& entries : pinned)
    for (const auto& e : entries) SendMessage(Format("-r%d %s %s", {e.Revision, e.URL, e.LocalPath}), stInfo);

  std::string folder = MakeExclusiveFolder(TPathUtils::GetTemporaryPath() + "LWEXTMP" + TimeStamp());
  if (folder.empty()) {
    SendMessage("Error: cannot create a temporary folder in " + TPathUtils::GetTemporaryPath(), stError);
    return false;
  }
  std::string file = folder + "/externals.tmp";
  SendMessage("Adding externals back with revisions...", stInfo);
  bool ok = true;
  // An exception while saving or running is logged and turned into a failure, so that the clean-up
  // below still happens. After a failure the loop stops, and targets already set keep their new
  // property.
  try {
    for (size_t i = 0; i < externals.size() && ok; ++i) {
      // A target without a definition has nothing to pin; going on would set an empty property on
      // it.
      if (externals[i].Lines.empty()) continue;
      std::string text;
      // One file serves all targets in turn, each line ending in CR LF.
      for (const std::string& line : externals[i].Lines) text += line + "\r\n";
      // The client reads property files as UTF-8.
      TFileWriter::SaveToFile(file, text, false, TEncoding::UTF8());
      TCommandLine propset;
      propset.AddFlag("propset");
      propset.AddFlag("svn:externals");
      propset.AddArgument("-F", file, kArgPath);
      propset.AddArgument("", externals[i].TargetPath, kArgPath);
      AddCredentials(propset);
      std::string ignored;
      ok = RunCommand(propset, workFolder_, ignored);
    }
  } catch (const std::exception& e) {
    SendMessage(e.what(), stError);
    ok = false;
  }
  DeleteFile(file);
  RemoveDir(folder);
  return ok;
}

// Rewrites each line of the target as "-r<revision> <URL> <local path>" and adds a matching entry
// for the log. Stops at the first line it cannot settle, having reported why; lines before it are
// already changed in memory, so the caller must not save them.
bool TLWSubversionPinExternal::PinTarget(TSVNExternal& external, std::vector<TSVNExternalPropertyEntry>& entries) {
  std::string targetUrl, root;
  bool haveTargetInfo = false;
  for (std::string& line : external.Lines) {
    // The parser replaces its argument by the URL, so it gets a copy; the original line is still
    // needed for the error message.
    std::string url = line;
    int revision = -1;
    std::string localPath;
    if (!ExtractExternalAndRevURLFrom(url, revision, localPath)) {
      SendMessage("Error: cannot read the external definition \"" + line + "\" of " + external.TargetPath, stError);
      return false;
    }
    // A relative URL only has meaning against the folder holding the definition, so that folder's
    // own URL and its repository root are needed first.
    if (StartsText("/", url) || StartsText("^", url) || StartsText("..", url)) {
      // Asked once per target, at its first relative line, then reused; a target with only
      // absolute URLs costs no extra run.
      if (!haveTargetInfo) {
        TCommandLine info;
        for (const char* a : {"info", "--xml", "--non-interactive"}) info.AddFlag(a);
        AddCredentials(info);
        info.AddArgument("", external.TargetPath, kArgPath);
        std::string answer;
        if (!RunCommand(info, workFolder_, answer)) return false;
        XmlDocumentPtr doc = NewXMLDocument(false);
        if (doc->LoadXML(answer)) {
          if (XmlNode n = doc->SelectSingleNode("/info/entry/url")) targetUrl = n.Text();
          if (XmlNode n = doc->SelectSingleNode("/info/entry/repository/root")) root = n.Text();
        }
        if (targetUrl.empty() || root.empty()) {
          SendMessage("Error: cannot read the URL of " + external.TargetPath, stError);
          return false;
        }
        haveTargetInfo = true;
      }
      std::string absolute;
      ExpandRelativeExternalUrl(targetUrl, root, absolute, url);
      url = absolute;
    }
    // -1 means the line names no revision. A line that has one keeps it and needs no query.
    if (revision == -1) {
      TCommandLine info;
      for (const char* a : {"info", "--xml", "--non-interactive"}) info.AddFlag(a);
      AddCredentials(info);
      info.AddArgument("", url, kArgPath);
      std::string answer;
      if (!RunCommand(info, workFolder_, answer)) return false;
      int64_t value;
      if (!TryStrToInt64(RevisionFromXML(answer), value)) {
        SendMessage("Error: cannot read the last changed revision of " + url, stError);
        return false;
      }
      revision = static_cast<int>(value);
    }
    line = Format("-r%d %s %s", {revision, url, localPath});
    entries.push_back({revision, url, localPath});
  }
  return true;
}

std::vector<TSVNExternal> TLWSubversionPinExternal::ExternalsFromXML(const std::string& text) {
  std::vector<TSVNExternal> result;
  XmlDocumentPtr doc = NewXMLDocument(false);
  if (text.empty() || !doc->LoadXML(text)) {
    SendMessage("Failed to load externals output as XML: " + text, stError);
    return result;
  }
  // Each target gets an entry, with empty Lines if it has no such property.
  for (const XmlNode& target : doc->SelectNodes("//target")) {
    TSVNExternal e;
    e.TargetPath = target.GetAttribute("path").value_or("");
    if (XmlNode prop = target.SelectSingleNode("property[@name=\"svn:externals\"]")) {
      // Trimming and folding each run of line breaks into one CR LF keeps empty lines out of the
      // split: "a\n\nb\n" yields just "a" and "b". An empty line would match no syntax and fail
      // the target.
      e.Definition = RegEx::Replace(Trim(prop.Text()), "(\\r\\n|\\r|\\n)+", "\r\n", kRegExOptions);
      if (!e.Definition.empty()) e.Lines = RegEx::Split(e.Definition, "\\r\\n", kRegExOptions);
    }
    result.push_back(std::move(e));
  }
  return result;
}

bool TLWSubversionPinExternal::ExtractExternalAndRevURLFrom(std::string& line, int& revision, std::string& localPath) {
  // "https*" covers both http and https.
  const std::string p = "(https*|file|svn|svn\\+ssh)://";
  const std::string u1 = "(?<url>" + p + "[^\\s]+)";
  // The relative forms are allowed only where the URL comes first; u1, used where the local path
  // comes first, takes absolute URLs alone.
  const std::string u2 = "(?<url>(" + p + "|\\.\\./|\\^/|/)[^\\s]+)";
  const std::string r = "^((?<repoFolder>[^\\s]+)\\s+\\-\\s+)?";
  const std::string patterns[] = {
      r + u2 + "@(?<revision>\\d+)" + "\\s+" + "(?<localpath>.*)" + "$",
      "^((?<repoFolder>[^\\s]+)\\s+\\-\\s+)?-r\\s*(?<revision>\\d+)\\s+" + u2 + "\\s+" + "(?<localpath>.*)" + "$",
      r + u2 + "\\s+" + "(?<localpath>.*)" + "$",
      "^((?<repoFolder>[^\\s]+)\\s+\\-\\s+)?(?<localpath>.*)\\s+-r\\s*(?<revision>\\d+)\\s+" + u1 + "$",
      "^((?<repoFolder>[^\\s]+)\\s+\\-\\s+)?(?<localpath>.*)\\s+" + u1 + "$",
  };
  for (const std::string& pattern : patterns) {
    RegExMatch m = RegEx::Match(line, pattern, kRegExOptions);
    if (!m.Success()) continue;
    revision = -1;
    // Two of the patterns have no revision group, so its existence is checked before it is read.
    RegExGroup rev = m.GroupNumber("revision") >= 0 ? m.Group("revision") : RegExGroup{};
    int64_t value;
    if (rev.Success && TryStrToInt64(rev.Value, value)) revision = static_cast<int>(value);
    localPath = m.Group("localpath").Value;
    std::string url = m.Group("url").Value;
    size_t bar = url.find('|');
    if (bar != std::string::npos) url[bar] = ':';
    if (revision == -1) {
      RegExMatch peg = RegEx::Match(url, "@(\\d+)$", kRegExOptions);
      if (peg.Success() && TryStrToInt64(peg.Group(1).Value, value)) {
        revision = static_cast<int>(value);
        url = url.substr(0, peg.Index() - 1);
      }
    }
    line = url;
    return true;
  }
  return false;
}

// Returns false and copies the URL unchanged when it is in none of the relative forms.
bool TLWSubversionPinExternal::ExpandRelativeExternalUrl(const std::string& targetUrl,
                                                         const std::string& repositoryRoot, std::string& url,
                                                         const std::string& relativeUrl) {
  TUriParts target = SplitUri(targetUrl);
  std::string prefix, rest;
  // Must be tested before the single "/", which also matches this form. Only the scheme is taken
  // from the target.
  if (StartsText("//", relativeUrl)) {
    prefix = target.Protocol + "://";
    rest = relativeUrl.substr(2);
  } else if (StartsText("^", relativeUrl)) {
    prefix = repositoryRoot;
    // Skips "^/"; a bare "^" or "^/" means the root itself.
    rest = relativeUrl.size() > 2 ? relativeUrl.substr(2) : "";
  } else if (StartsText("../", relativeUrl) || relativeUrl == "..") {
    prefix = targetUrl;
    rest = relativeUrl;
  } else if (StartsText("/", relativeUrl)) {
    // The server root: scheme, host and the root folder "/". A file:// URL
    // has no host, so the root keeps its own slash: file:///path.
    prefix = target.Protocol + "://" + target.Host + "/";
    rest = relativeUrl.substr(1);
  } else {
    url = relativeUrl;
    return false;
  }
  if (prefix.empty() || prefix.back() != '/') prefix += '/';
  while (!rest.empty() && rest.back() == '/') rest.pop_back();
  url = StartsText("//", relativeUrl) ? prefix + rest : NormaliseUrl(prefix + rest);
  return true;
}

std::string TLWSubversionPinExternal::RevisionFromXML(const std::string& text) {
  XmlDocumentPtr doc = NewXMLDocument(false);
  if (!doc->LoadXML(text)) return "";
  // Takes the revision of the commit element, not the one on the entry itself, which is not the
  // last change. An empty result fails the number check in PinTarget, which reports it.
  XmlNode commit = doc->SelectSingleNode("/info/entry/commit[@revision]");
  return commit ? commit.GetAttribute("revision").value_or("") : "";
}

bool TLWSubversionPinExternal::InterpretProcessResult(IProcess& process, uint32_t exitCode, std::string& message) {
  message.clear();
  // When the run is not waited for, there is no result to judge and it counts as a success.
  if (!waitForCompletion_) return true;
  // Stored before the checks that may return early, so GetTimedOut tells about the latest judged
  // run even when it failed.
  timedOut_ = GetEnableTimeout() && process.GetTimedOut();
  // An unclean end is judged before the exit code, and its message comes from that check.
  if (!CheckProcessCleanExit(process, message)) return false;
  if (exitCode != 0) {
    message = "svn failed with return code " + std::to_string(exitCode);
    return false;
  }
  return true;
}

// Runs the client once and returns its standard output joined with CR LF. Failures, exceptions
// included, are logged here and come back as false; output may hold partial text then, so callers
// must check the result first.
bool TLWSubversionPinExternal::RunCommand(const ICommandLineBuilder& builder, const std::string& directory,
                                          std::string& output) {
  output.clear();
  try {
    // An empty directory is allowed and leaves the starting folder unset.
    if (!directory.empty() && !DirectoryExists(NativePath(directory))) {
      SendMessage("Error: The specified starting directory does not exist.", stError);
      return false;
    }
  } catch (const std::exception& e) {
    SendMessage(std::string("Failed to get starting directory : ") + e.what(), stError);
    return false;
  }
  try {
    auto process = NewActionProcess();
    process->SetExecutable(ClientProgram());
    if (!directory.empty()) process->SetStartingDir(NativePath(directory));
    process->SetArguments(builder.GetArguments());
    process->SetWaitForExit(waitForCompletion_);
    process->SetMergeStdErr(false);
    // The client writes its XML in UTF-8, so paths with other than ASCII letters depend on this.
    process->SetOutputCodePage(kCodePageUtf8);
    TOutputCollector collector;
    // The collector of this run is the callback, not the action itself, whose handlers discard the
    // lines.
    process->SetCallback(&collector);
    if (LogProcessParameters) {
      if (!directory.empty()) SendMessage("Starting Directory: " + directory, stInfo);
      // Only the logged text is masked; the process has received the real arguments above.
      std::string parameters = TLWSubversionBaseAction::MaskPassword(builder.GetCommandText());
      if (!parameters.empty()) SendMessage("Parameters: " + parameters, stInfo);
    }
    uint32_t exitCode = process->Execute();
    output = JoinStrings(collector.out, "\r\n");
    std::string message;
    bool ok = InterpretProcessResult(*process, exitCode, message);
    if (!ok) {
      // Standard error is shown only for a failed run; after a success its lines are dropped.
      for (const std::string& line : collector.err) SendMessage(line, stError);
      if (!message.empty()) SendMessage(message, stError);
    }
    return ok;
  } catch (const std::exception& e) {
    SendMessage(e.what(), stError);
    return false;
  }
}

}  // namespace lw
