// The Subversion client's switches and subcommands as constant tables, and
// the per-action store of switch values indexed by the same enumeration.
#pragma once

#include <bitset>
#include <stdexcept>
#include <memory>
#include <string>

namespace lw {

// clang-format off
enum TSVNOption : int {
  svoAutoprops, svoConfigDir, svoDiffCmd, svoDiff3Cmd, svoDryRun, svoEditorCmd, svoEncoding, svoExtensions,
  svoFile, svoForce, svoForceLog, svoIgnoreAncestry, svoIgnoreExternals, svoIncremental, svoLimit, svoMessage,
  svoNativeEol, svoNew, svoNoAuthCache, svoNoAutoprops, svoNoDiffDeleted, svoNoIgnore, svoNoUnlock,
  svoNonInteractive, svoNonRecursive, svoNoticeAncestry, svoOld, svoPassword, svoQuiet, svoRecursive,
  svoRevision, svoRevprop, svoShowUpdates, svoStopOnCopy, svoStrict, svoTargets, svoUsername, svoVerbose,
  svoVersion, svoXml
};
// clang-format on
constexpr int kSVNOptionCount = 40;

// clang-format off
enum TSVNCommand : int {
  svcAdd, svcBlame, svcCat, svcCheckout, svcCleanup, svcCommit, svcCopy, svcDelete, svcDiff, svcExport, svcHelp,
  svcImport, svcInfo, svcList, svcLock, svcLog, svcMerge, svcMkdir, svcMove, svcPropdel, svcPropedit, svcPropget,
  svcProplist, svcPropset, svcResolved, svcRevert, svcStatus, svcSwitch, svcUnlock, svcUpdate
};
// clang-format on
constexpr int kSVNCommandCount = 30;

enum TSVNOptionKind { svkFlag, svkArgument };
enum TSVNOptionFlag { svfIsFileName };
using TSVNOptionFlags = unsigned;  // bits of TSVNOptionFlag
using TSVNOptions = std::bitset<kSVNOptionCount>;

struct TSVNOptionProperties {
  const char* Text;
  TSVNOptionKind Kind;
  const char* LWPropertyHelp;
  const char* LWProperty;
  TSVNOptionFlags Flags;
  bool IsFileName() const { return (Flags & (1u << svfIsFileName)) != 0; }
};

struct TSVNCommandProperties {
  const char* Text;
  const char* HelpFileName;
  int HelpTopicID;
  TSVNOptions Options;
  bool Implemented;
};

// The row of a switch or a subcommand; an index out of range throws
// std::out_of_range.
const TSVNOptionProperties& SVNOptionProperties(TSVNOption option);
const TSVNCommandProperties& SVNCommandProperties(TSVNCommand command);

// A programming error in the use of the switch store.
class ESVNOptionsAssertion : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

struct TSVNOptionData {
  bool Flag = false;
  std::string Argument;
};

// The value of every switch for one action. Accessors check the switch: an
// index outside the table raises "range error in AOption argument", a flag
// accessor on an argument switch (or the other way round) "wrong kind of
// value for argument AOption"; nothing is stored then.
class ISVNOptions {
 public:
  virtual ~ISVNOptions() = default;
  virtual TSVNOptionKind GetOptionKind(TSVNOption option) const = 0;
  virtual bool GetFlag(TSVNOption option) const = 0;
  virtual std::string GetArgument(TSVNOption option) const = 0;
  virtual void SetFlag(TSVNOption option, bool value) = 0;
  virtual void SetArgument(TSVNOption option, const std::string& value) = 0;
};

std::shared_ptr<ISVNOptions> CreateSVNOptions();

}  // namespace lw
