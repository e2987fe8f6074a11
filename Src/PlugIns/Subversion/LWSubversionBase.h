// The base of the Subversion actions that run the client once: the client
// program and work folder, the command line built from the switch and
// subcommand tables, the log of that command line with the password
// masked, and the reading of the client's output and exit code.
#pragma once

#include "Host/ExecuteAction.h"
#include "PlugIns/Subversion/LWSubversionConst.h"
#include "PlugIns/Subversion/LWSubversionTokens.h"

#include <memory>
#include <string>
#include <vector>

namespace lw {

class TLWSubversionBaseAction : public TLWExecuteAbstractAction {
 public:
  TLWSubversionBaseAction();
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  // ---- the switch store ----
  bool GetFlagOption(TSVNOption option) const { return options_->GetFlag(option); }
  void SetFlagOption(TSVNOption option, bool value) { options_->SetFlag(option, value); }
  std::string GetArgumentOption(TSVNOption option) const { return options_->GetArgument(option); }
  void SetArgumentOption(TSVNOption option, const std::string& value) { options_->SetArgument(option, value); }
  ISVNOptions& Options() { return *options_; }

  TSVNCommand Command() const { return command_; }
  std::string GetWorkFolder() const { return workFolder_; }
  void SetWorkFolder(const std::string& v) { workFolder_ = v; }
  std::string GetPath() const { return path_; }
  void SetPath(const std::string& v) { path_ = v; }
  std::string GetSource() const { return source_; }
  void SetSource(const std::string& v) { source_ = v; }
  std::string GetDestination() const { return destination_; }
  void SetDestination(const std::string& v) { destination_ = v; }
  std::string GetExtraCommandLineArgs() const { return extraArgs_; }
  void SetExtraCommandLineArgs(const std::string& v) { extraArgs_ = v; }
  bool GetUseAbsolutePaths() const { return useAbsolutePaths_; }
  void SetUseAbsolutePaths(bool v) { useAbsolutePaths_ = v; }
  bool GetOverrideRepository() const { return overrideRepository_; }
  void SetOverrideRepository(bool v) { overrideRepository_ = v; }

  // ---- what descendants override ----
  virtual std::string GetCommand() { return "svn"; }
  virtual int ProcessedFileCount() { return 0; }

  // ---- the host's run protocol ----
  bool Validate(ILWActionValidationError& errors) override;
  void GetHiddenProperties(TStringVector& names) override;
  void GetPropertyHelp(TStringVector& lines) override;
  void GetPropertyAlias(TStringVector& lines) override;
  std::string GetQuickHelpFilename() override;
  int GetHelpTopicID() override;
  std::string GetParametersStrToLog(const ICommandLineBuilder& builder) override;
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  std::string GetExecutable() override;
  std::string GetStartingDir(const std::string& defaultDir) override;
  bool BeforeGetCommandLine() override;
  void BeforeExecute(ICommandLineBuilder& builder) override;
  bool InterpretResult(uint32_t exitCode) override;
  void OnSuccess() override;
  void OnFailure(uint32_t exitCode) override;
  void OnExeNotFound(const std::string& executable) override;
  void OnStdErrData(IProcess& process, const std::string& line) override;
  void OnStdOutData(IProcess& process, const std::string& line) override;

  // The trimmed, non-empty output lines of the current run.
  const std::vector<std::string>& OutputLines() const { return outputLines_; }

  // "--password <value>" in a logged text becomes "--password [suppressed]".
  static std::string MaskPassword(const std::string& text);

 protected:
  void SetCommand(TSVNCommand command) { command_ = command; }
  bool AddPath(ICommandLineBuilder& builder, bool required);
  bool AddSource(ICommandLineBuilder& builder, bool required);
  bool AddDestination(ICommandLineBuilder& builder, bool required);
  void AddMultiple(ICommandLineBuilder& builder, const std::string& text);
  // Counts the output lines beginning with one of the texts.
  int CountLinesBeginning(std::initializer_list<const char*> beginnings) const;
  const std::string& ExpandedWorkFolder() const { return expandedWorkFolder_; }
  bool DebugLogging() const { return debugLogging_; }
  // The failure lines of the run (the subcommand's name as given).
  void ReportFailure(const std::string& commandName, uint32_t exitCode);

 private:
  bool AddItems(ICommandLineBuilder& builder, const std::string& caption, const std::string& text, bool required);

  TSVNCommand command_ = svcHelp;
  std::shared_ptr<ISVNOptions> options_;
  std::string workFolder_, extraArgs_, path_, source_, destination_;
  bool useAbsolutePaths_ = false;
  bool overrideRepository_ = false;
  std::string expandedWorkFolder_;
  bool debugLogging_ = false;
  TXPDelimTokenList pathTokens_;
  std::vector<std::string> outputLines_;
};

// Builds the published properties of a Subversion action class: switch
// properties forward to the switch store under the table's property name.
template <class T>
class TSubversionClassBuilder : public TClassBuilder<T> {
 public:
  explicit TSubversionClassBuilder(TClassInfo& info) : TClassBuilder<T>(info), info_(info) {}

  TPropInfo& Flag(TSVNOption option, bool def = false) {
    TPropInfo p;
    p.name = SVNOptionProperties(option).LWProperty;
    p.kind = TPropKind::Boolean;
    p.defaultValue = TValue(def);
    p.get = [option](const TSerializableObject& o) {
      return TValue(static_cast<const TLWSubversionBaseAction&>(o).GetFlagOption(option));
    };
    p.set = [option](TSerializableObject& o, const TValue& v) {
      static_cast<TLWSubversionBaseAction&>(o).SetFlagOption(option, TClassBuilder<T>::template FromValue<bool>(v));
    };
    return info_.Add(std::move(p));
  }
  TClassInfo& Info() { return info_; }
  TPropInfo& Argument(TSVNOption option) { return ArgumentNamed(option, SVNOptionProperties(option).LWProperty); }
  // Password (never stored) and Cookie (the same value, stored encrypted).
  void Credentials() {
    Argument(svoUsername);
    Argument(svoPassword).stored = false;
    TPropInfo& cookie = ArgumentNamed(svoPassword, "Cookie");
    cookie.encrypted = true;
    cookie.hidden = true;
  }
  void Path() { this->String("Path", &T::GetPath, &T::SetPath); }
  void Source() { this->String("Source", &T::GetSource, &T::SetSource); }
  void Destination() { this->String("Destination", &T::GetDestination, &T::SetDestination); }

 private:
  TPropInfo& ArgumentNamed(TSVNOption option, const std::string& name) {
    TPropInfo p;
    p.name = name;
    p.kind = TPropKind::String;
    p.defaultValue = TValue(std::string());
    p.get = [option](const TSerializableObject& o) {
      return TValue(static_cast<const TLWSubversionBaseAction&>(o).GetArgumentOption(option));
    };
    p.set = [option](TSerializableObject& o, const TValue& v) {
      static_cast<TLWSubversionBaseAction&>(o).SetArgumentOption(option,
                                                                 TClassBuilder<T>::template FromValue<std::string>(v));
    };
    return info_.Add(std::move(p));
  }
  TClassInfo& info_;
};

// The class information of a registered Subversion action.
template <class T, class Define>
TClassInfo DefineSubversionClass(const std::string& className, const std::string& persistenceId, Define define) {
  return TClassInfo(
      className, persistenceId, &TLWSubversionBaseAction::ClassInfo(),
      [] { return std::static_pointer_cast<TSerializableObject>(std::make_shared<T>()); },
      [define](TClassInfo& info) {
        TSubversionClassBuilder<T> builder(info);
        define(builder);
      });
}

}  // namespace lw
