// Subversion Status: "svn status" on a working copy, the status letters of
// every line counted, the totals logged, and up to four conditions on the
// counters that fail the action.
#pragma once

#include "PlugIns/Subversion/LWSubversionBase.h"

#include <array>

namespace lw {

// clang-format off
enum TFailCond : int {
  fcNone, fcTotalItemsModified, fcTotalItemsUnmodified, fcTotalItemsAdded, fcTotalItemsDelete,
  fcTotalItemsinConflict, fcTotalItemsrelatedtoExternalsDefinition, fcTotalItemsIgnored,
  fcTotalItemsNotUnderVersionControl, fcTotalItemsMissing, fcTotalItemswithTypeMismatch, fcTotalPropertiesModified,
  fcTotalPropertiesUnModified, fcTotalPropertiesinConflict, fcTotalitemsUnlocked, fcTotalitemsLocked,
  fcTotalitemswithHistorywithCommit, fcTotalitemsSwitched, fcTotalitemswithNewerRevisions
};
// clang-format on
constexpr int kStatusCounterCount = 18;
enum TFailLogic : int { flLT, flLTE, flE, flGT, flGTE };

// The counter of a condition (1 to 18): its property name and total label.
const char* StatusCounterProperty(TFailCond cond);
const char* StatusCounterLabel(TFailCond cond);
const std::vector<std::string>& FailCondNames();
const std::vector<std::string>& FailLogicNames();

struct TStatusCondition {
  TFailCond Cond = fcNone;
  TFailLogic Logic = flE;
  int Count = 0;
};

class TLWCustomSubversionStatus : public TLWSubversionBaseAction {
 public:
  TLWCustomSubversionStatus();
  std::string GetActionName() override { return "Subversion Status"; }
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  void BeforeExecute(ICommandLineBuilder& builder) override;
  void OnStdOutData(IProcess& process, const std::string& line) override;
  bool InterpretResult(uint32_t exitCode) override;
  void GetHiddenProperties(TStringVector& names) override;

  // Counter of a condition (1 to 18).
  int Counter(TFailCond cond) const { return counters_[static_cast<size_t>(cond - 1)]; }
  // Condition 1 to 4.
  TStatusCondition& Condition(int index) { return conditions_.at(static_cast<size_t>(index - 1)); }
  const TStatusCondition& Condition(int index) const { return conditions_.at(static_cast<size_t>(index - 1)); }
  bool GetSubVersion16OrHigher() const { return subversion16_; }
  void SetSubVersion16OrHigher(bool v) { subversion16_ = v; }
  bool GetFailComparisonLogicAND() const { return logicAnd_; }
  void SetFailComparisonLogicAND(bool v) { logicAnd_ = v; }

  // Adds one status line to the counters.
  void ParseLine(const std::string& line);

 private:
  void Count(TFailCond cond) { ++counters_[static_cast<size_t>(cond - 1)]; }
  std::array<int, kStatusCounterCount> counters_{};
  std::array<TStatusCondition, 4> conditions_{};
  bool subversion16_ = false;
  bool logicAnd_ = true;
};

class TLWSubversionStatus : public TLWCustomSubversionStatus {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
};

}  // namespace lw
