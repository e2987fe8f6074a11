/*
 * Builds and checks the command lines of the Subversion subcommands and publishes the settings of
 * their actions. A constructor picks the command and takes defaults from the global options;
 * Validate looks for missing settings; GetCommandLine lets the base write the subcommand and its
 * options, then appends the path, source or destination items. The order of the Add calls is the
 * order of the items on the command line. Update also reads the captured output, where a conflict
 * can turn a successful run into a failure. The ClassInfo functions describe each registered class
 * once, on first use.
 */
#include "PlugIns/Subversion/LWSubversionActions.h"

#include "PlugIns/Subversion/LWSubversionOptions.h"

namespace lw {
namespace {

// Defaults of new actions taken from the global options at creation.
struct TGlobalDefaults {
  // SubversionOptions may answer null, so each reader below tests the pointer first and falls back
  // to false or an empty string. The struct only borrows the pointer and never frees it.
  TGlobalDefaults() : options(SubversionOptions()) {}
  bool Quiet() const { return options && options->GetQuiet(); }
  std::string ConfigDir() const { return options ? options->GetConfigDir() : ""; }
  std::string Diff3() const { return options ? options->GetDiff3Command() : ""; }
  std::string ArgsFile() const { return options ? options->GetArgsFile() : ""; }
  std::string Encoding() const { return options ? options->GetEncoding() : ""; }
  std::string Editor() const { return options ? options->GetEditorCommand() : ""; }
  std::string Repository() const { return options ? options->GetDefaultRepository() : ""; }
  std::string User() const { return options ? options->GetDefUser() : ""; }
  // True only when options exist and hold a location; CheckLocation relies on this to treat both
  // missing cases alike.
  bool HasLocation() const { return options && !options->GetSubversionLocation().empty(); }
  ILWSubversionOptions* options;
};

// Clears ok on an empty value but never sets it back to true, so several checks can run in a row
// on one flag and each missing setting gets its own error. With no message given, the name builds
// it: "Path" yields "Path has not been set".
void CheckPath(const std::string& value, const char* name, ILWActionValidationError& errors, bool& ok,
               const char* message = nullptr) {
  // Only emptiness is tested. Expressions in the text are expanded later, when GetCommandLine
  // calls AddItems, so a non-empty setting can still be refused there.
  if (!value.empty()) return;
  errors.AddError(name, message ? message : std::string(name) + " has not been set");
  ok = false;
}

// Makes the same location test, with the same message, as the base Validate. Copy and MkDir call
// it because they do not run the base Validate, which would also demand a work folder.
void CheckLocation(ILWActionValidationError& errors, bool& ok) {
  if (TGlobalDefaults().HasLocation()) return;
  errors.AddError("Subversion Location",
                  "Subversion location has not been set, please check location in Tools->Options");
  ok = false;
}

}  // namespace

// ------------------------------------------------------------------- Add

TLWCustomSubversionAdd::TLWCustomSubversionAdd() {
  // The command chosen here decides which subcommand text, help and set of permitted options the
  // base uses. An option set below reaches the command line only if that command's set contains
  // it.
  SetCommand(svcAdd);
  // Starts as false whatever the global options say, unlike the constructors that pass on their
  // Quiet setting.
  SetFlagOption(svoQuiet, false);
  SetFlagOption(svoNonRecursive, false);
  SetArgumentOption(svoConfigDir, TGlobalDefaults().ConfigDir());
}
// The base part has to succeed first, as it writes the subcommand and options that precede the
// items. The && stops at the first failure, and nothing more is appended after it. The path is
// required.
bool TLWCustomSubversionAdd::GetCommandLine(ICommandLineBuilder& b) {
  return TLWSubversionBaseAction::GetCommandLine(b) && AddPath(b, true);
}
// The base check comes first and its verdict is carried on in ok, so a missing location, work
// folder and path are all reported in one pass.
bool TLWCustomSubversionAdd::Validate(ILWActionValidationError& errors) {
  bool ok = TLWSubversionBaseAction::Validate(errors);
  CheckPath(GetPath(), "Path", errors, ok);
  return ok;
}

// -------------------------------------------------------------- Checkout

TLWCustomSubversionCheckout::TLWCustomSubversionCheckout() {
  // One instance serves all the reads below, so the options are looked up once per new action.
  TGlobalDefaults g;
  SetCommand(svcCheckout);
  SetFlagOption(svoQuiet, g.Quiet());
  SetFlagOption(svoNonRecursive, false);
  SetArgumentOption(svoDiff3Cmd, g.Diff3());
  SetArgumentOption(svoConfigDir, g.ConfigDir());
  SetSource(g.Repository());
}
// The client takes the source URL first and the target folder second. The destination is optional:
// without it the client names the folder after the last part of the URL.
bool TLWCustomSubversionCheckout::GetCommandLine(ICommandLineBuilder& b) {
  return TLWSubversionBaseAction::GetCommandLine(b) && AddSource(b, true) && AddDestination(b, false);
}
bool TLWCustomSubversionCheckout::Validate(ILWActionValidationError& errors) {
  bool ok = TLWSubversionBaseAction::Validate(errors);
  // Only the source is checked, matching GetCommandLine, where the destination may stay empty.
  CheckPath(GetSource(), "Source", errors, ok);
  return ok;
}

// --------------------------------------------------------------- Cleanup

TLWCustomSubversionCleanup::TLWCustomSubversionCleanup() {
  SetCommand(svcCleanup);
  SetArgumentOption(svoConfigDir, TGlobalDefaults().ConfigDir());
}
// An empty path adds no item, and the client then cleans up its current directory, which is the
// work folder. For that reason no path check is added to the base Validate.
bool TLWCustomSubversionCleanup::GetCommandLine(ICommandLineBuilder& b) {
  return TLWSubversionBaseAction::GetCommandLine(b) && AddPath(b, false);
}

// ---------------------------------------------------------------- Commit

TLWCustomSubversionCommit::TLWCustomSubversionCommit() {
  TGlobalDefaults g;
  SetCommand(svcCommit);
  SetFlagOption(svoQuiet, g.Quiet());
  SetFlagOption(svoNonRecursive, false);
  SetArgumentOption(svoFile, g.ArgsFile());
  SetArgumentOption(svoEncoding, g.Encoding());
  SetArgumentOption(svoConfigDir, g.ConfigDir());
}
// The path may be empty: the client then commits from its current directory, or takes its items
// from the targets argument this action publishes.
bool TLWCustomSubversionCommit::GetCommandLine(ICommandLineBuilder& b) {
  return TLWSubversionBaseAction::GetCommandLine(b) && AddPath(b, false);
}

// ------------------------------------------------------------------ Copy

TLWCustomSubversionCopy::TLWCustomSubversionCopy() {
  TGlobalDefaults g;
  SetCommand(svcCopy);
  SetFlagOption(svoQuiet, g.Quiet());
  SetArgumentOption(svoFile, g.ArgsFile());
  SetArgumentOption(svoEncoding, g.Encoding());
  SetArgumentOption(svoEditorCmd, g.Editor());
  SetArgumentOption(svoConfigDir, g.ConfigDir());
}
// Both items are required and their order carries the meaning: what comes first is copied to what
// comes second.
bool TLWCustomSubversionCopy::GetCommandLine(ICommandLineBuilder& b) {
  return TLWSubversionBaseAction::GetCommandLine(b) && AddSource(b, true) && AddDestination(b, true);
}
// Does not call the base Validate, which rejects an empty work folder, something a server-side
// copy is allowed to have. The location check is repeated through CheckLocation instead. With a
// location set, all three texts empty and serverSideCopy_ false, this reports three errors; with
// serverSideCopy_ true it reports two.
bool TLWCustomSubversionCopy::Validate(ILWActionValidationError& errors) {
  bool ok = true;
  CheckLocation(errors, ok);
  CheckPath(GetSource(), "Source", errors, ok);
  CheckPath(GetDestination(), "Destination", errors, ok);
  if (!serverSideCopy_) CheckPath(GetWorkFolder(), "Work Folder", errors, ok);
  return ok;
}

// ---------------------------------------------------------------- Delete

TLWSubversionDelete::TLWSubversionDelete() { SetCommand(svcDelete); }
// The message is sent only after the path has been added, so it shows the path too. The text
// passes through MaskPassword first because the base may have put a password argument on the
// command line.
bool TLWSubversionDelete::GetCommandLine(ICommandLineBuilder& b) {
  if (!TLWSubversionBaseAction::GetCommandLine(b) || !AddPath(b, true)) return false;
  SendMessage(MaskPassword(b.GetCommandText()), stInfo);
  return true;
}
bool TLWSubversionDelete::Validate(ILWActionValidationError& errors) {
  bool ok = true;
  // The text given here replaces the default "Path has not been set"; the error is still filed
  // under the name Path.
  CheckPath(GetPath(), "Path", errors, ok, "A path to the file to delete must be specified");
  return ok;
}

// ---------------------------------------------------------------- Export

TLWCustomSubversionExport::TLWCustomSubversionExport() {
  TGlobalDefaults g;
  SetCommand(svcExport);
  SetFlagOption(svoQuiet, g.Quiet());
  // Stores the global user in the action itself, so a later change of the global user does not
  // reach this action. The other constructors here leave the user name alone, and the base looks
  // up the global user when the command line is built.
  SetArgumentOption(svoUsername, g.User());
}
// The destination is optional; without it the client derives the target name from the source.
bool TLWCustomSubversionExport::GetCommandLine(ICommandLineBuilder& b) {
  return TLWSubversionBaseAction::GetCommandLine(b) && AddSource(b, true) && AddDestination(b, false);
}
bool TLWCustomSubversionExport::Validate(ILWActionValidationError& errors) {
  bool ok = TLWSubversionBaseAction::Validate(errors);
  CheckPath(GetSource(), "Source", errors, ok);
  return ok;
}

// ---------------------------------------------------------------- Import

TLWCustomSubversionImport::TLWCustomSubversionImport() {
  TGlobalDefaults g;
  SetCommand(svcImport);
  SetFlagOption(svoQuiet, g.Quiet());
  SetArgumentOption(svoFile, g.ArgsFile());
  SetArgumentOption(svoEditorCmd, g.Editor());
  SetArgumentOption(svoEncoding, g.Encoding());
  SetArgumentOption(svoConfigDir, g.ConfigDir());
}
// Here the required item is the second one, the repository target. Without a source the client
// imports its current directory, and the single item left is read as the target.
bool TLWCustomSubversionImport::GetCommandLine(ICommandLineBuilder& b) {
  return TLWSubversionBaseAction::GetCommandLine(b) && AddSource(b, false) && AddDestination(b, true);
}
bool TLWCustomSubversionImport::Validate(ILWActionValidationError& errors) {
  bool ok = TLWSubversionBaseAction::Validate(errors);
  // The destination is the one item GetCommandLine requires, so it is the one checked on top of
  // the base.
  CheckPath(GetDestination(), "Destination", errors, ok);
  return ok;
}

// ----------------------------------------------------------------- MkDir

TLWCustomSubversionMkDir::TLWCustomSubversionMkDir() {
  TGlobalDefaults g;
  SetCommand(svcMkdir);
  SetFlagOption(svoQuiet, g.Quiet());
  SetArgumentOption(svoConfigDir, g.ConfigDir());
  SetArgumentOption(svoFile, g.ArgsFile());
  SetArgumentOption(svoEditorCmd, g.Editor());
  SetArgumentOption(svoEncoding, g.Encoding());
}
// The path names the directory to create, in the working copy or in the repository, and has no
// usable default, hence required.
bool TLWCustomSubversionMkDir::GetCommandLine(ICommandLineBuilder& b) {
  return TLWSubversionBaseAction::GetCommandLine(b) && AddPath(b, true);
}
// Follows the same pattern as the Copy check: the base Validate is left out because it insists on
// a work folder, which is needed here only when serverSideDir_ is false. The location and the path
// are needed either way.
bool TLWCustomSubversionMkDir::Validate(ILWActionValidationError& errors) {
  bool ok = true;
  CheckLocation(errors, ok);
  if (!serverSideDir_) CheckPath(GetWorkFolder(), "Work Folder", errors, ok);
  CheckPath(GetPath(), "Path", errors, ok);
  return ok;
}

// ---------------------------------------------------------------- Revert

TLWCustomSubversionRevert::TLWCustomSubversionRevert() {
  TGlobalDefaults g;
  SetCommand(svcRevert);
  SetFlagOption(svoQuiet, g.Quiet());
  SetArgumentOption(svoConfigDir, g.ConfigDir());
}
// The path is optional because the items to revert can also come from the targets argument, which
// this action publishes.
bool TLWCustomSubversionRevert::GetCommandLine(ICommandLineBuilder& b) {
  return TLWSubversionBaseAction::GetCommandLine(b) && AddPath(b, false);
}

// ---------------------------------------------------------------- Switch

TLWCustomSubversionSwitch::TLWCustomSubversionSwitch() {
  TGlobalDefaults g;
  SetCommand(svcSwitch);
  SetArgumentOption(svoConfigDir, g.ConfigDir());
  SetFlagOption(svoQuiet, g.Quiet());
  SetFlagOption(svoNonRecursive, false);
  SetArgumentOption(svoDiff3Cmd, g.Diff3());
}
// The item order follows the client's two forms. With Source A, Destination B and Path C,
// relocate_ true appends --relocate A B C, while false appends B C and ignores the source.
// Swapping A and B would relocate in the wrong direction.
bool TLWCustomSubversionSwitch::GetCommandLine(ICommandLineBuilder& b) {
  if (!TLWSubversionBaseAction::GetCommandLine(b)) return false;
  if (relocate_) {
    // The base loop does not write this switch, as it is kept in relocate_ and not as a flag
    // option; it therefore lands after the options and the extra arguments.
    b.AddFlag("--relocate");
    if (!AddSource(b, true)) return false;
  }
  // The destination is needed in both forms. An empty path leaves the client to work on its
  // current directory.
  return AddDestination(b, true) && AddPath(b, false);
}
bool TLWCustomSubversionSwitch::Validate(ILWActionValidationError& errors) {
  bool ok = TLWSubversionBaseAction::Validate(errors);
  CheckPath(GetDestination(), "Destination", errors, ok);
  // The source is checked only when relocating, the one case in which GetCommandLine uses it.
  if (relocate_) CheckPath(GetSource(), "Source", errors, ok);
  return ok;
}
// The base call comes first so that its lines, with the [Subversion] heading, precede this one.
// Relocate has to be added by hand because it is a member of this class.
void TLWCustomSubversionSwitch::GetPropertyAlias(TStringVector& lines) {
  TLWSubversionBaseAction::GetPropertyAlias(lines);
  lines.push_back("Relocate=Relocate");
}
void TLWCustomSubversionSwitch::GetPropertyHelp(TStringVector& lines) {
  TLWSubversionBaseAction::GetPropertyHelp(lines);
  // Written in the shape the base gives its option rows, with the switch in brackets before the
  // explanation.
  lines.push_back("Relocate=[--relocate] relocate repository for working copy via URL-rewriting");
}

// ---------------------------------------------------------------- Update

TLWCustomSubversionUpdate::TLWCustomSubversionUpdate() {
  TGlobalDefaults g;
  SetCommand(svcUpdate);
  SetArgumentOption(svoConfigDir, g.ConfigDir());
  SetFlagOption(svoQuiet, g.Quiet());
  SetFlagOption(svoNonRecursive, false);
  SetArgumentOption(svoDiff3Cmd, g.Diff3());
}
bool TLWCustomSubversionUpdate::GetCommandLine(ICommandLineBuilder& b) {
  return TLWSubversionBaseAction::GetCommandLine(b) && AddPath(b, false);
}
// Runs the base first, so the file count is reported whether or not conflicts follow. A run that
// has already failed keeps its result, and without failOnConflicts_ the output is not searched.
// Otherwise a line such as "C    src/a.txt" yields the error: Conflicting updates in "src/a.txt".
bool TLWCustomSubversionUpdate::InterpretResult(uint32_t exitCode) {
  bool ok = TLWSubversionBaseAction::InterpretResult(exitCode);
  if (!ok || !failOnConflicts_) return ok;
  // The loop goes on after a hit, so every matching line gets its own message before the run is
  // reported as failed.
  for (const std::string& line : OutputLines()) {
    // rfind with position 0 can match only at the start of the line, so this is a prefix test. The
    // two blanks after the C keep out text that merely begins with that letter.
    if (line.rfind("C  ", 0) != 0) continue;
    // Cuts off the three characters just matched; Trim removes the rest of the column padding
    // before the name.
    SendMessage("Conflicting updates in \"" + Trim(line.substr(3)) + "\"", stError);
    ok = false;
  }
  return ok;
}

// ------------------------------------------------- the registered classes

const TClassInfo& TLWSubversionAdd::ClassInfo() {
  using T = TLWSubversionAdd;
  // A function-local static is built on the first call and once only, even with several threads
  // calling, and callers may keep the reference for the life of the program. The other ClassInfo
  // functions below work the same way.
  static const TClassInfo info = DefineSubversionClass<T>("TLWSubversionAdd", "action.svn.add", [](auto& c) {
    c.Path();
    c.Flag(svoQuiet);
    c.Flag(svoNonRecursive);
    c.Flag(svoForce);
    c.Flag(svoAutoprops);
    c.Flag(svoNoAutoprops);
    c.Argument(svoTargets);
  });
  return info;
}

const TClassInfo& TLWSubversionCheckout::ClassInfo() {
  using T = TLWSubversionCheckout;
  // The configuration directory, work folder and extra arguments are not listed because the base
  // class's own ClassInfo publishes them.
  static const TClassInfo info = DefineSubversionClass<T>("TLWSubversionCheckout", "action.svn.checkout", [](auto& c) {
    c.Source();
    c.Destination();
    c.Argument(svoRevision);
    c.Flag(svoNonRecursive);
    c.Flag(svoQuiet);
    c.Flag(svoIgnoreExternals);
    c.Credentials();
    c.Flag(svoNoAuthCache);
    // The true agrees with the base constructor, which switches this flag on. Whoever changes one
    // has to look at the other; the same holds for the rows of svoForceLog.
    c.Flag(svoNonInteractive, true);
  });
  return info;
}

const TClassInfo& TLWSubversionCleanup::ClassInfo() {
  using T = TLWSubversionCleanup;
  static const TClassInfo info = DefineSubversionClass<T>("TLWSubversionCleanup", "action.svn.cleanup", [](auto& c) {
    c.Path();
    // Published here and also named in the base's GetHiddenProperties, so the property exists but
    // is among the hidden ones.
    c.Boolean("OverrideRepository", &T::GetOverrideRepository, &T::SetOverrideRepository);
    c.Argument(svoDiff3Cmd);
  });
  return info;
}

const TClassInfo& TLWSubversionCommit::ClassInfo() {
  using T = TLWSubversionCommit;
  static const TClassInfo info = DefineSubversionClass<T>("TLWSubversionCommit", "action.svn.commit", [](auto& c) {
    c.Path();
    c.Flag(svoQuiet);
    c.Flag(svoNonRecursive);
    c.Argument(svoMessage);
    c.Argument(svoFile);
    c.Argument(svoTargets);
    c.Flag(svoNoUnlock);
    c.Flag(svoForceLog, true);
    c.Credentials();
    c.Flag(svoNoAuthCache);
    c.Flag(svoNonInteractive, true);
    c.Argument(svoEditorCmd);
    c.Argument(svoEncoding);
  });
  return info;
}

const TClassInfo& TLWSubversionCopy::ClassInfo() {
  using T = TLWSubversionCopy;
  static const TClassInfo info = DefineSubversionClass<T>("TLWSubversionCopy", "action.svn.copy", [](auto& c) {
    c.Path();
    c.Source();
    c.Destination();
    c.Argument(svoMessage);
    c.Argument(svoFile);
    c.Argument(svoRevision);
    c.Flag(svoQuiet);
    c.Credentials();
    c.Flag(svoNoAuthCache);
    c.Flag(svoNonInteractive, true);
    c.Flag(svoForceLog, true);
    c.Argument(svoEditorCmd);
    c.Argument(svoEncoding);
    // Affects Validate, which drops the work folder check when it is true; GetCommandLine builds
    // the same items either way.
    c.Boolean("ServerSideCopy", &T::GetServerSideCopy, &T::SetServerSideCopy);
  });
  return info;
}

const TClassInfo& TLWSubversionDelete::ClassInfo() {
  using T = TLWSubversionDelete;
  // This class is its own behaviour class, so T is where Validate and GetCommandLine are defined
  // as well.
  static const TClassInfo info = DefineSubversionClass<T>("TLWSubversionDelete", "action.svn.delete", [](auto& c) {
    c.Path();
    c.Argument(svoMessage);
    c.Argument(svoFile);
    c.Flag(svoQuiet);
    c.Credentials();
    c.Flag(svoNonInteractive, true);
    c.Flag(svoForceLog, true);
  });
  return info;
}

const TClassInfo& TLWSubversionExport::ClassInfo() {
  using T = TLWSubversionExport;
  static const TClassInfo info = DefineSubversionClass<T>("TLWSubversionExport", "action.svn.export", [](auto& c) {
    c.Source();
    c.Destination();
    c.Argument(svoRevision);
    c.Flag(svoQuiet);
    c.Flag(svoNonRecursive);
    c.Flag(svoForce);
    c.Credentials();
    c.Flag(svoNoAuthCache);
    c.Flag(svoNonInteractive, true);
    c.Argument(svoNativeEol);
    c.Flag(svoIgnoreExternals);
  });
  return info;
}

const TClassInfo& TLWSubversionImport::ClassInfo() {
  using T = TLWSubversionImport;
  static const TClassInfo info = DefineSubversionClass<T>("TLWSubversionImport", "action.svn.import", [](auto& c) {
    c.Path();
    c.Source();
    c.Destination();
    c.Argument(svoMessage);
    c.Argument(svoFile);
    c.Flag(svoQuiet);
    c.Flag(svoNonRecursive);
    c.Credentials();
    c.Flag(svoNoAuthCache);
    c.Flag(svoNonInteractive, true);
    c.Flag(svoForceLog, true);
    c.Argument(svoEditorCmd);
    c.Argument(svoEncoding);
    c.Flag(svoAutoprops);
    c.Flag(svoNoAutoprops);
  });
  return info;
}

const TClassInfo& TLWSubversionMkDir::ClassInfo() {
  using T = TLWSubversionMkDir;
  static const TClassInfo info = DefineSubversionClass<T>("TLWSubversionMkDir", "action.svn.mkdir", [](auto& c) {
    c.Path();
    c.Argument(svoMessage);
    c.Argument(svoFile);
    c.Flag(svoQuiet);
    c.Credentials();
    c.Flag(svoNoAuthCache);
    c.Flag(svoNonInteractive, true);
    c.Argument(svoEditorCmd);
    c.Argument(svoEncoding);
    c.Flag(svoForceLog, true);
    // Like ServerSideCopy, this relaxes the work folder check in Validate and leaves the command
    // line unchanged.
    c.Boolean("ServerSideDir", &T::GetServerSideDir, &T::SetServerSideDir);
  });
  return info;
}

const TClassInfo& TLWSubversionRevert::ClassInfo() {
  using T = TLWSubversionRevert;
  static const TClassInfo info = DefineSubversionClass<T>("TLWSubversionRevert", "action.svn.revert", [](auto& c) {
    c.Path();
    c.Flag(svoQuiet);
    // Lets a file supply the items, which is why the path can stay empty in GetCommandLine.
    c.Argument(svoTargets);
    c.Flag(svoRecursive);
  });
  return info;
}

const TClassInfo& TLWSubversionSwitch::ClassInfo() {
  using T = TLWSubversionSwitch;
  static const TClassInfo info = DefineSubversionClass<T>("TLWSubversionSwitch", "action.svn.switch", [](auto& c) {
    c.Argument(svoRevision);
    c.Flag(svoNonRecursive);
    c.Flag(svoQuiet);
    c.Argument(svoDiff3Cmd);
    c.Credentials();
    c.Flag(svoNoAuthCache);
    c.Flag(svoNonInteractive, true);
    // Bound to relocate_ through its accessors; it decides whether Source is checked and written
    // at all.
    c.Boolean("Relocate", &T::GetRelocate, &T::SetRelocate);
    c.Source();
    c.Destination();
    c.Path();
  });
  return info;
}

const TClassInfo& TLWSubversionUpdate::ClassInfo() {
  using T = TLWSubversionUpdate;
  static const TClassInfo info = DefineSubversionClass<T>("TLWSubversionUpdate", "action.svn.update", [](auto& c) {
    c.Path();
    // Off unless set, in which case conflicts do not change the result of an update.
    c.Boolean("FailOnConflicts", &T::GetFailOnConflicts, &T::SetFailOnConflicts);
    c.Argument(svoRevision);
    c.Flag(svoNonRecursive);
    c.Flag(svoQuiet);
    c.Argument(svoDiff3Cmd);
    c.Credentials();
    c.Flag(svoNoAuthCache);
    c.Flag(svoNonInteractive, true);
    c.Flag(svoIgnoreExternals);
    c.Flag(svoForce);
  });
  return info;
}

}  // namespace lw
