/*
 * Describes the svn client to the Subversion actions. One constant table gives the text, kind and
 * property of a switch, the other the help page and switch set of a subcommand. Both are indexed
 * by the enumeration value, so their rows must stay in the order of TSVNOption and TSVNCommand.
 * The lookup functions check the index and hand out references to the rows. The switch store rests
 * on the switch table: before it touches a value it asks the table whether the switch is a flag or
 * takes an argument.
 */
#include "PlugIns/Subversion/LWSubversionConst.h"

#include <array>
#include <initializer_list>

namespace lw {
namespace {

// svfIsFileName is a bit position, not a mask. It is the first enumerator, so the shift gives 1u
// << 0 = 1, the bit that IsFileName tests. A row with flags 0 therefore does not count as a file
// name.
constexpr TSVNOptionFlags kFile = 1u << svfIsFileName;

// The client spells the two automatic-property switches with a hyphen
// ("--auto-props"); the property names keep their historic spelling.
// clang-format off
const std::array<TSVNOptionProperties, kSVNOptionCount> kOptions = {{
    {"--auto-props", svkFlag, "Enables automatic properties, overriding the enable-auto-props directive in the config file", "AutoProperties", 0},
    {"--config-dir", svkArgument, "Folder for user configuration files", "ConfigDir", 0},
    {"--diff-cmd", svkArgument, "Specifies an external program to use to diff files", "DiffCommand", kFile},
    {"--diff3-cmd", svkArgument, "Specifies an external program to use to merge files", "Diff3Command", kFile},
    {"--dry-run", svkFlag, "Go through all the motions of running a command, but makes no actual changes\xE2\x80\x94" "either on disk or in the repository", "DryRun", 0},
    {"--editor-cmd", svkArgument, "Specifies an external editor program", "EditorCommand", kFile},
    {"--encoding", svkArgument, "Tells Subversion that your commit message is encoded in the charset provided. The default is your operating system's native locale, encoding should be specified if your commit message is in any other encoding.", "Encoding", 0},
    {"--extensions", svkArgument, "Pass argument as bundled options to GNU diff", "Extensions", 0},
    {"--file", svkArgument, "Name of file containing the list of additional arguments to be used for the repository operation", "ArgsFile", kFile},
    {"--force", svkFlag, "Force repository operation to run", "Force", 0},
    {"--force-log", svkFlag, "Force validity of log message source", "ForceLog", 0},
    {"--ignore-ancestry", svkFlag, "Ignore ancestry when calculating merges", "IgnoreAncestry", 0},
    {"--ignore-externals", svkFlag, "Ignore external definitions", "IgnoreExternals", 0},
    {"--incremental", svkFlag, "Generate output sutiable for concatenation", "Incremental", 0},
    {"--limit", svkArgument, "Maximum number of log entries", "Limit", 0},
    {"--message", svkArgument, "Log message relating to the repository operation", "Comment", 0},
    {"--native-eol", svkArgument, "Use built-in support for normalizing line endings", "NativeEOL", 0},
    {"--new", svkArgument, "Use argument as the newer target", "New", 0},
    {"--no-auth-cache", svkFlag, "Do not cache authentication tokens", "NoAuthCache", 0},
    {"--no-auto-props", svkFlag, "Disables automatic properties, overriding the enable-auto-props directive in the config file", "NoAutoProperties", 0},
    {"--no-diff-deleted", svkFlag, "Don't print differences for deleted files", "NoDiffDeleted", 0},
    {"--no-ignore", svkFlag, "Disregard default ignore and svn:ignore property directives", "NoIgnore", 0},
    {"--no-unlock", svkFlag, "Don't unlock the targets", "NoUnlock", 0},
    {"--non-interactive", svkFlag, "No interactive prompting", "NonInteractive", 0},
    {"--non-recursive", svkFlag, "Operate in work folder only (not in sub-folders)", "NoRecurse", 0},
    {"--notice-ancestry", svkFlag, "Notice ancestry when calculating differences", "NoticeAncestry", 0},
    {"--old", svkArgument, "Use argument as the older target", "Old", 0},
    {"--password", svkArgument, "Password for repository operation", "Password", 0},
    {"--quiet", svkFlag, "Print as little as possible", "Quiet", 0},
    {"--recursive", svkFlag, "Operate in work folder and any sub-folders", "Recurse", 0},
    {"--revision", svkArgument, "Repository revision identifier for the repository operation", "Revision", 0},
    {"--revprop", svkFlag, "Operate on a revision property (used with Revision)", "RevProp", 0},
    {"--show-updates", svkFlag, "Output update information", "ShowUpdates", 0},
    {"--stop-on-copy", svkFlag, "Do not cross copis while traversing history", "StopOnCopy", 0},
    {"--strict", svkFlag, "Use strict semantics", "Strict", 0},
    {"--targets", svkArgument, "Name of file containing the list of files that you wish to operate on (instead of listing all the files on the command line)", "Targets", kFile},
    {"--username", svkArgument, "User name for repository operation", "UserName", 0},
    {"--verbose", svkFlag, "Output extra information", "Verbose", 0},
    {"--version", svkFlag, "Output svn client version information", "Version", 0},
    {"--xml", svkFlag, "Format output as XML", "XML", 0},
}};
// clang-format on

TSVNOptions Set(std::initializer_list<TSVNOption> options) {
  // Starts with all bits clear, so a switch that a row leaves out is absent from its set.
  TSVNOptions s;
  // The bit number is the enumeration value. For the help row, svoConfigDir, svoQuiet and
  // svoVersion set bits 1, 28 and 38. Naming a switch twice changes nothing, and a value past the
  // last bit makes bitset::set throw std::out_of_range.
  for (TSVNOption o : options) s.set(static_cast<size_t>(o));
  return s;
}

// Keeps the subcommand table inside a function because its sets are filled by running code. The
// table is built on the first call, so a lookup made while another unit's statics are still being
// set up finds complete rows. The array has a fixed size: a surplus row does not compile, but a
// missing one would leave a zeroed row with a null Text at the end, and a misplaced one would
// describe the wrong subcommand.
const std::array<TSVNCommandProperties, kSVNCommandCount>& Commands() {
  // clang-format off
  static const std::array<TSVNCommandProperties, kSVNCommandCount> commands = {{
      {"add", "Plugins\\Subversion\\SVNAdd.html", 3660,
       Set({svoAutoprops, svoConfigDir, svoForce, svoNoAutoprops, svoNonRecursive, svoQuiet, svoTargets}), true},
      {"blame", "", 0,
       Set({svoConfigDir, svoNoAuthCache, svoNonInteractive, svoPassword, svoRevision, svoUsername, svoVerbose}), false},
      {"cat", "", 0, Set({svoConfigDir, svoNoAuthCache, svoNonInteractive, svoPassword, svoRevision, svoUsername}),
       false},
      {"checkout", "Plugins\\Subversion\\SVNCheckout.html", 3670,
       Set({svoConfigDir, svoForce, svoIgnoreExternals, svoNoAuthCache, svoNonInteractive, svoNonRecursive,
            svoPassword, svoQuiet, svoRevision, svoUsername}),
       true},
      {"cleanup", "Plugins\\Subversion\\SVNCleanup.html", 3680, Set({svoConfigDir, svoDiff3Cmd}), true},
      {"commit", "Plugins\\Subversion\\SVNCommit.html", 3690,
       Set({svoConfigDir, svoEditorCmd, svoEncoding, svoFile, svoForceLog, svoMessage, svoNoAuthCache, svoNoUnlock,
            svoNonInteractive, svoNonRecursive, svoPassword, svoQuiet, svoTargets, svoUsername}),
       true},
      {"copy", "Plugins\\Subversion\\SVNCopy.html", 3700,
       Set({svoConfigDir, svoEditorCmd, svoEncoding, svoFile, svoForceLog, svoMessage, svoNoAuthCache,
            svoNonInteractive, svoPassword, svoQuiet, svoRevision, svoUsername}),
       true},
      {"delete", "Plugins\\Subversion\\SVNDelete.html", 7670,
       Set({svoConfigDir, svoEditorCmd, svoEncoding, svoFile, svoForce, svoForceLog, svoMessage, svoNoAuthCache,
            svoNonInteractive, svoPassword, svoQuiet, svoTargets, svoUsername}),
       false},
      {"diff", "", 0,
       Set({svoConfigDir, svoDiffCmd, svoExtensions, svoForce, svoNew, svoNoAuthCache, svoNoDiffDeleted,
            svoNonInteractive, svoNonRecursive, svoNoticeAncestry, svoOld, svoPassword, svoRevision, svoUsername}),
       false},
      {"export", "Plugins\\Subversion\\SVNExport.html", 3710,
       Set({svoConfigDir, svoForce, svoIgnoreExternals, svoNativeEol, svoNoAuthCache, svoNonInteractive,
            svoNonRecursive, svoPassword, svoQuiet, svoRevision, svoUsername}),
       true},
      {"help", "", 0, Set({svoConfigDir, svoQuiet, svoVersion}), false},
      {"import", "Plugins\\Subversion\\SVNImport.html", 3720,
       Set({svoAutoprops, svoConfigDir, svoEditorCmd, svoEncoding, svoFile, svoForceLog, svoMessage, svoNoAuthCache,
            svoNoAutoprops, svoNonInteractive, svoNonRecursive, svoPassword, svoQuiet, svoUsername}),
       true},
      {"info", "Plugins\\Subversion\\SVNInfo.html", 7680,
       Set({svoConfigDir, svoNoAuthCache, svoNonInteractive, svoPassword, svoRecursive, svoRevision, svoTargets,
            svoUsername}),
       true},
      {"list", "", 0,
       Set({svoConfigDir, svoIncremental, svoNoAuthCache, svoNoAutoprops, svoNonInteractive, svoPassword,
            svoRecursive, svoUsername, svoVerbose, svoXml}),
       false},
      {"lock", "", 0,
       Set({svoConfigDir, svoEncoding, svoFile, svoForce, svoForceLog, svoMessage, svoNoAuthCache, svoNonInteractive,
            svoPassword, svoTargets, svoUsername}),
       false},
      {"log", "", 0,
       Set({svoConfigDir, svoIgnoreExternals, svoIncremental, svoNoAuthCache, svoNonInteractive, svoPassword,
            svoQuiet, svoRevision, svoStopOnCopy, svoTargets, svoUsername, svoVerbose, svoXml}),
       false},
      {"merge", "", 0,
       Set({svoConfigDir, svoDiff3Cmd, svoDryRun, svoForce, svoIgnoreAncestry, svoNoAuthCache, svoNonInteractive,
            svoNonRecursive, svoPassword, svoQuiet, svoRevision, svoUsername}),
       false},
      {"mkdir", "Plugins\\Subversion\\SVNMkDir.html", 3730,
       Set({svoConfigDir, svoEditorCmd, svoEncoding, svoFile, svoForceLog, svoMessage, svoNoAuthCache,
            svoNonInteractive, svoPassword, svoQuiet, svoUsername}),
       true},
      {"move", "", 0,
       Set({svoConfigDir, svoEditorCmd, svoEncoding, svoFile, svoForce, svoForceLog, svoMessage, svoNoAuthCache,
            svoNonInteractive, svoPassword, svoQuiet, svoRevision, svoUsername}),
       false},
      {"propdel", "", 0,
       Set({svoConfigDir, svoNoAuthCache, svoNonInteractive, svoPassword, svoQuiet, svoRecursive, svoRevision,
            svoRevprop, svoUsername}),
       false},
      {"propedit", "", 0,
       Set({svoConfigDir, svoEditorCmd, svoEncoding, svoForce, svoNoAuthCache, svoNonInteractive, svoPassword,
            svoRevision, svoRevprop, svoUsername}),
       false},
      {"propget", "", 0,
       Set({svoConfigDir, svoNoAuthCache, svoNonInteractive, svoPassword, svoRecursive, svoRevision, svoRevprop,
            svoStrict, svoUsername}),
       false},
      {"proplist", "", 0,
       Set({svoConfigDir, svoNoAuthCache, svoNonInteractive, svoPassword, svoQuiet, svoRecursive, svoRevision,
            svoRevprop, svoUsername, svoVerbose}),
       false},
      {"propset", "", 0,
       Set({svoConfigDir, svoEncoding, svoFile, svoForce, svoNoAuthCache, svoNonInteractive, svoPassword, svoQuiet,
            svoRecursive, svoRevision, svoRevprop, svoTargets, svoUsername}),
       false},
      {"resolved", "", 0, Set({svoConfigDir, svoQuiet, svoRecursive, svoTargets}), false},
      {"revert", "Plugins\\Subversion\\SVNRevert.html", 7690, Set({svoConfigDir, svoQuiet, svoRecursive, svoTargets}),
       false},
      {"status", "Plugins\\Subversion\\SVNStatus.html", 3990,
       Set({svoConfigDir, svoIgnoreExternals, svoNoAuthCache, svoNoIgnore, svoNonInteractive, svoNonRecursive,
            svoPassword, svoQuiet, svoShowUpdates, svoUsername, svoVerbose}),
       true},
      {"switch", "Plugins\\Subversion\\SVNSwitch.html", 7700,
       Set({svoConfigDir, svoDiff3Cmd, svoNoAuthCache, svoNonInteractive, svoNonRecursive, svoPassword, svoQuiet,
            svoRevision, svoUsername}),
       true},
      {"unlock", "", 0,
       Set({svoConfigDir, svoForce, svoNoAuthCache, svoNonInteractive, svoPassword, svoTargets, svoUsername}), false},
      {"update", "Plugins\\Subversion\\SVNUpdate.html", 3740,
       Set({svoConfigDir, svoDiff3Cmd, svoForce, svoIgnoreAncestry, svoNoAuthCache, svoNonInteractive,
            svoNonRecursive, svoPassword, svoQuiet, svoRevision, svoUsername}),
       true},
  }};
  // clang-format on
  return commands;
}

// The store holds both a flag and a text for each switch, and the kind in the switch table decides
// which of the two may be used. The accessors go through Check, so a wrong index or kind raises an
// exception instead of reading a slot that has no meaning.
class TOptions : public ISVNOptions {
 public:
  // Needs the range check alone, as either kind is a valid answer here. Check runs first, so a bad
  // index surfaces as ESVNOptionsAssertion and not as the std::out_of_range of the table lookup.
  TSVNOptionKind GetOptionKind(TSVNOption option) const override { return SVNOptionProperties(Check(option)).Kind; }
  // A flag that was never set reads as false. Asking this of a switch such as svoMessage, which
  // takes an argument, throws.
  bool GetFlag(TSVNOption option) const override { return data_[Check(option, svkFlag)].Flag; }
  // Returns a copy, so later changes to the store do not affect a text already fetched. A switch
  // never set gives an empty text.
  std::string GetArgument(TSVNOption option) const override { return data_[Check(option, svkArgument)].Argument; }
  void SetFlag(TSVNOption option, bool value) override { data_[Check(option, svkFlag)].Flag = value; }
  void SetArgument(TSVNOption option, const std::string& value) override {
    // Check runs as part of the subscript, before the assignment, so a rejected switch leaves the
    // earlier values as they were.
    data_[Check(option, svkArgument)].Argument = value;
  }

 private:
  // The enumeration has int as its underlying type, so a cast can bring in values such as -1 or 40
  // that name no switch. Both ends are tested here, and the value passes through unchanged when it
  // lies in 0 to 39.
  static TSVNOption Check(TSVNOption option) {
    if (option < 0 || option >= kSVNOptionCount) throw ESVNOptionsAssertion("range error in AOption argument");
    return option;
  }
  // Turns a switch into an index of data_ after checking its range and then its kind. For example,
  // svoPassword with svkArgument gives 27, while svoPassword with svkFlag throws because its row
  // is of kind svkArgument.
  static size_t Check(TSVNOption option, TSVNOptionKind kind) {
    // The inner Check must come first: the table row can be read only for an index in range.
    if (SVNOptionProperties(Check(option)).Kind != kind)
      throw ESVNOptionsAssertion("wrong kind of value for argument AOption");
    return static_cast<size_t>(option);
  }
  // One slot per row of the switch table, at the same index. The member defaults of TSVNOptionData
  // start a new store with flags false and texts empty.
  std::array<TSVNOptionData, kSVNOptionCount> data_;
};

}  // namespace

// The reference stays valid for the life of the program, since the row belongs to a constant
// array. Callers may keep it, or the character pointers in it, without copying.
const TSVNOptionProperties& SVNOptionProperties(TSVNOption option) {
  // operator[] of std::array does not check its index, so the test has to be made here. The
  // exception type differs from the one the store throws, but both derive from std::logic_error,
  // so a handler for that base catches either.
  if (option < 0 || option >= kSVNOptionCount) throw std::out_of_range("range error in AOption argument");
  return kOptions[static_cast<size_t>(option)];
}

// Looks up a subcommand's row in the same way as the switch lookup. For example, svcCommit has the
// value 5 and gives the sixth row, "commit".
const TSVNCommandProperties& SVNCommandProperties(TSVNCommand command) {
  // Tested before Commands is called, so a bad value neither builds the table nor reads beyond its
  // 30 rows.
  if (command < 0 || command >= kSVNCommandCount) throw std::out_of_range("Subversion subcommand out of range");
  return Commands()[static_cast<size_t>(command)];
}

// Each call makes a separate store with default values. Copying the returned pointer shares the
// store, so two owners that need independent switch values must each call this.
std::shared_ptr<ISVNOptions> CreateSVNOptions() { return std::make_shared<TOptions>(); }

}  // namespace lw
