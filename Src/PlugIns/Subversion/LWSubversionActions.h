// The table-driven Subversion actions: each runs one subcommand with the
// command line of the base action and adds its Path, Source or
// Destination items. TLWCustomSubversion<X> holds the behaviour; the
// registered TLWSubversion<X> publishes the settings.
#pragma once

#include "PlugIns/Subversion/LWSubversionBase.h"

namespace lw {

// Schedules files for addition. Both Validate and GetCommandLine insist on a path, since the
// client has no default for this command.
class TLWCustomSubversionAdd : public TLWSubversionBaseAction {
 public:
  TLWCustomSubversionAdd();
  std::string GetActionName() override { return "Subversion Add"; }
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  // Counts output lines that begin with A and two blanks, such as "A    a.txt". In quiet mode the
  // client prints no such lines, so the count is 0 and the base sends no file message.
  int ProcessedFileCount() override { return CountLinesBeginning({"A  "}); }
  bool Validate(ILWActionValidationError& errors) override;
};

// Fetches a working copy from Source into Destination; only the source is mandatory.
class TLWCustomSubversionCheckout : public TLWSubversionBaseAction {
 public:
  TLWCustomSubversionCheckout();
  std::string GetActionName() override { return "Subversion Checkout"; }
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  // A line is counted once if it begins with either text, so the result is the number of added
  // plus updated entries.
  int ProcessedFileCount() override { return CountLinesBeginning({"A  ", "U  "}); }
  bool Validate(ILWActionValidationError& errors) override;
};

// Adds no Validate of its own, so the location and work folder checks of the base are the ones
// that apply, and the path may be empty.
class TLWCustomSubversionCleanup : public TLWSubversionBaseAction {
 public:
  TLWCustomSubversionCleanup();
  std::string GetActionName() override { return "Subversion Cleanup"; }
  bool GetCommandLine(ICommandLineBuilder& builder) override;
};

class TLWCustomSubversionCommit : public TLWSubversionBaseAction {
 public:
  TLWCustomSubversionCommit();
  std::string GetActionName() override { return "Subversion Commit"; }
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  // Commit reports in words, not status letters, so whole words are matched: "Sending
  // a.txt" counts as one file. The trailing blank keeps longer words out.
  int ProcessedFileCount() override { return CountLinesBeginning({"Sending ", "Replacing ", "Deleting "}); }
};

// Copies Source to Destination, both required. Its Validate replaces the base check so that the
// work folder can be optional.
class TLWCustomSubversionCopy : public TLWSubversionBaseAction {
 public:
  TLWCustomSubversionCopy();
  std::string GetActionName() override { return "Subversion Copy"; }
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  int ProcessedFileCount() override { return CountLinesBeginning({"A  "}); }
  bool Validate(ILWActionValidationError& errors) override;
  bool GetServerSideCopy() const { return serverSideCopy_; }
  void SetServerSideCopy(bool v) { serverSideCopy_ = v; }

 private:
  // False means the work folder is required by Validate; true lifts that one check.
  bool serverSideCopy_ = false;
};

// Derives straight from the base action, with no separate behaviour and registered class, so it
// has to declare ClassInfo and override GetClassInfo itself.
class TLWSubversionDelete : public TLWSubversionBaseAction {
 public:
  TLWSubversionDelete();
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "Subversion Delete"; }
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  bool Validate(ILWActionValidationError& errors) override;
};

// Writes a tree without version control data; like Checkout it needs a source and may omit the
// destination.
class TLWCustomSubversionExport : public TLWSubversionBaseAction {
 public:
  TLWCustomSubversionExport();
  std::string GetActionName() override { return "Subversion Export"; }
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  int ProcessedFileCount() override { return CountLinesBeginning({"A  ", "U  "}); }
  bool Validate(ILWActionValidationError& errors) override;
};

// The reverse of Checkout in what it requires: the destination is mandatory and the source may be
// empty.
class TLWCustomSubversionImport : public TLWSubversionBaseAction {
 public:
  TLWCustomSubversionImport();
  std::string GetActionName() override { return "Subversion Import"; }
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  // Import announces files with the word Adding and not with the letter A that Add and Copy look
  // for.
  int ProcessedFileCount() override { return CountLinesBeginning({"Adding "}); }
  bool Validate(ILWActionValidationError& errors) override;
};

class TLWCustomSubversionMkDir : public TLWSubversionBaseAction {
 public:
  TLWCustomSubversionMkDir();
  std::string GetActionName() override { return "Subversion MkDir"; }
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  // One blank after the A is enough here, and a line padded with more blanks matches as well.
  int ProcessedFileCount() override { return CountLinesBeginning({"A "}); }
  bool Validate(ILWActionValidationError& errors) override;
  bool GetServerSideDir() const { return serverSideDir_; }
  void SetServerSideDir(bool v) { serverSideDir_ = v; }

 private:
  // False makes Validate ask for a work folder; the path is required in both settings.
  bool serverSideDir_ = false;
};

class TLWCustomSubversionRevert : public TLWSubversionBaseAction {
 public:
  TLWCustomSubversionRevert();
  std::string GetActionName() override { return "Subversion Revert"; }
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  // Matches lines such as "Reverted 'a.txt'"; a file the client skips is reported in other words
  // and is not counted.
  int ProcessedFileCount() override { return CountLinesBeginning({"Reverted "}); }
};

// Points a working copy at another URL or, with relocate_ set, rewrites the URL it already has.
// The extra property brings its own alias and help lines, which must be kept in step with the name
// published in ClassInfo.
class TLWCustomSubversionSwitch : public TLWSubversionBaseAction {
 public:
  TLWCustomSubversionSwitch();
  std::string GetActionName() override { return "Subversion Switch"; }
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  bool Validate(ILWActionValidationError& errors) override;
  void GetPropertyAlias(TStringVector& lines) override;
  void GetPropertyHelp(TStringVector& lines) override;
  bool GetRelocate() const { return relocate_; }
  void SetRelocate(bool v) { relocate_ = v; }

 private:
  // True makes Source mandatory and puts it before Destination on the command line; false leaves
  // Source out.
  bool relocate_ = false;
};

// Brings a working copy up to date and can treat conflicts as a failure, which the client's exit
// code alone need not show.
class TLWCustomSubversionUpdate : public TLWSubversionBaseAction {
 public:
  TLWCustomSubversionUpdate();
  std::string GetActionName() override { return "Subversion Update"; }
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  // Conflicting and merged files count as processed too. The output "U    a.txt", "C    b.txt",
  // "Updated to revision 7." gives 2, as the last line has no blank after its U.
  int ProcessedFileCount() override { return CountLinesBeginning({"Restored ", "A ", "D ", "U ", "C ", "G "}); }
  bool InterpretResult(uint32_t exitCode) override;
  bool GetFailOnConflicts() const { return failOnConflicts_; }
  void SetFailOnConflicts(bool v) { failOnConflicts_ = v; }

 private:
  // When false, InterpretResult returns the base result untouched.
  bool failOnConflicts_ = false;
};

// The registered classes: each publishes the settings of its behaviour
// class through its own ClassInfo, which GetClassInfo answers.
template <class Registered, class Custom>
class TLWRegisteredSubversion : public Custom {
 public:
  // Registered must declare its own ClassInfo. Without that declaration the call would still
  // compile, find the one inherited from the base action, and answer the wrong description.
  const TClassInfo& GetClassInfo() const override { return Registered::ClassInfo(); }
};

// The class passes itself as the first argument, so the template can reach its static ClassInfo;
// naming another class there would answer that class's description.
class TLWSubversionAdd : public TLWRegisteredSubversion<TLWSubversionAdd, TLWCustomSubversionAdd> {
 public:
  static const TClassInfo& ClassInfo();
};
class TLWSubversionCheckout : public TLWRegisteredSubversion<TLWSubversionCheckout, TLWCustomSubversionCheckout> {
 public:
  static const TClassInfo& ClassInfo();
};
class TLWSubversionCleanup : public TLWRegisteredSubversion<TLWSubversionCleanup, TLWCustomSubversionCleanup> {
 public:
  static const TClassInfo& ClassInfo();
};
class TLWSubversionCommit : public TLWRegisteredSubversion<TLWSubversionCommit, TLWCustomSubversionCommit> {
 public:
  static const TClassInfo& ClassInfo();
};
// The accessors that ClassInfo binds, such as GetServerSideCopy, are inherited from the behaviour
// class.
class TLWSubversionCopy : public TLWRegisteredSubversion<TLWSubversionCopy, TLWCustomSubversionCopy> {
 public:
  static const TClassInfo& ClassInfo();
};
class TLWSubversionExport : public TLWRegisteredSubversion<TLWSubversionExport, TLWCustomSubversionExport> {
 public:
  static const TClassInfo& ClassInfo();
};
class TLWSubversionImport : public TLWRegisteredSubversion<TLWSubversionImport, TLWCustomSubversionImport> {
 public:
  static const TClassInfo& ClassInfo();
};
class TLWSubversionMkDir : public TLWRegisteredSubversion<TLWSubversionMkDir, TLWCustomSubversionMkDir> {
 public:
  static const TClassInfo& ClassInfo();
};
class TLWSubversionRevert : public TLWRegisteredSubversion<TLWSubversionRevert, TLWCustomSubversionRevert> {
 public:
  static const TClassInfo& ClassInfo();
};
class TLWSubversionSwitch : public TLWRegisteredSubversion<TLWSubversionSwitch, TLWCustomSubversionSwitch> {
 public:
  static const TClassInfo& ClassInfo();
};
// Adds no state or behaviour, like the other registered classes; changes to how an update runs
// belong in TLWCustomSubversionUpdate.
class TLWSubversionUpdate : public TLWRegisteredSubversion<TLWSubversionUpdate, TLWCustomSubversionUpdate> {
 public:
  static const TClassInfo& ClassInfo();
};

}  // namespace lw
