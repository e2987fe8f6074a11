// Subversion Pin Externals: fixes every external definition of a working
// copy to an explicit revision. Reads "svn:externals" of the Source and its
// immediate children as XML, asks the repository for the last-changed
// revision of each external without one, and sets each target's property
// again with "-r<revision> <URL> <local path>" lines.
#pragma once

#include "Host/ExecuteAction.h"

#include <string>
#include <vector>

namespace lw {

enum class TSVNExternalsDepth { Empty, Files, Immediates, Infinity };

// The "svn:externals" definition of one target.
struct TSVNExternal {
  std::string TargetPath;
  std::string Definition;
  std::vector<std::string> Lines;
};

struct TSVNExternalPropertyEntry {
  int Revision = -1;
  std::string URL;
  std::string LocalPath;
};

class TLWSubversionPinExternal : public TLWMultiExecAction, public IStdIOCallback {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "Subversion Pin Externals"; }
  bool Execute() override;

  // IStdIOCallback: output is collected by each run itself.
  bool RequiresSync() const override { return false; }
  void OnStdOutData(IProcess&, const std::string&) override {}
  void OnStdErrData(IProcess&, const std::string&) override {}

  // The definitions of a propget answer; logs and returns none when the
  // text is not XML.
  std::vector<TSVNExternal> ExternalsFromXML(const std::string& text);
  // Parses one definition line in any of the client's syntaxes: line
  // becomes the URL; false when no syntax matches.
  static bool ExtractExternalAndRevURLFrom(std::string& line, int& revision, std::string& localPath);
  // Makes a relative external URL ("^/", "//", "/", "../") absolute against
  // the URL of the folder that holds the definition and its repository root.
  static bool ExpandRelativeExternalUrl(const std::string& targetUrl, const std::string& repositoryRoot,
                                        std::string& url, const std::string& relativeUrl);
  // The last-changed revision of an "info --xml" answer; empty when absent.
  static std::string RevisionFromXML(const std::string& text);

  void SetWaitForCompletion(bool value) { waitForCompletion_ = value; }
  bool GetTimedOut() const { return timedOut_; }

  std::string ExtraCmdLineParamsAtStart, ExtraCmdLineParamsAtEnd;
  bool LogProcessParameters = false;
  std::string Source, WorkFolder, Username, Password;

 private:
  bool RunCommand(const ICommandLineBuilder& builder, const std::string& directory, std::string& output);
  bool InterpretProcessResult(IProcess& process, uint32_t exitCode, std::string& message);
  void AddCredentials(ICommandLineBuilder& builder) const;
  std::string ClientProgram() const;
  bool PinTarget(TSVNExternal& external, std::vector<TSVNExternalPropertyEntry>& entries);

  std::string workFolder_, user_, password_;
  bool waitForCompletion_ = true;
  bool timedOut_ = false;
};

}  // namespace lw
