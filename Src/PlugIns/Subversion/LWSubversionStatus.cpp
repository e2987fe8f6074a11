/*
 * Runs a Subversion status command and turns its output into eighteen counters that can make the
 * action fail. BeforeExecute clears the counters, OnStdOutData cuts the output into lines for
 * ParseLine to count, and InterpretResult logs the totals and then weighs up to four conditions
 * against them. TFailCond ties the parts together: its values 1 to 18, less one, index both the
 * counter array and the table of names and labels. ClassInfo publishes the conditions as editable
 * properties and the counters as read-only ones.
 */
#include "PlugIns/Subversion/LWSubversionStatus.h"

#include "Platform/StrUtils.h"
#include "PlugIns/Subversion/LWSubversionOptions.h"

namespace lw {
namespace {

// One counter's published property name and the text put before its total in the log.
struct TCounterRow {
  const char* property;
  const char* label;
};
// Row order must follow TFailCond without fcNone, since lookups use cond - 1: fcTotalItemsAdded is
// 3 and finds row 2. Too few rows would still compile and leave null pointers at the end.
const TCounterRow kCounters[kStatusCounterCount] = {
    {"TotalItemsModified", "Total Items Modified : "},
    {"TotalItemsUnmodified", "Total Items Unmodified : "},
    {"TotalItemsAdded", "Total Items Added : "},
    {"TotalItemsDeleted", "Total Items Delete : "},
    {"TotalItemsInConflict", "Total Items in Conflict : "},
    {"TotalItemsWithExtDefinition", "Total Items related to Externals Definition : "},
    {"TotalItemsIgnored", "Total Items Ignored : "},
    {"TotalItemsNotUnderVCS", "Total Items Not Under Version Control : "},
    {"TotalItemsMissing", "Total Items Missing : "},
    {"TotalItemsWithTypeMismatch", "Total Items with Type Mismatch : "},
    {"TotalPropModified", "Total Properties Modified : "},
    {"TotalPropUnModified", "Total Properties UnModified : "},
    {"TotalPropConflict", "Total Properties in Conflict : "},
    {"TotalItemsUnlocked", "Total items Unlocked : "},
    {"TotalItemsLocked", "Total items Locked : "},
    {"TotalItemsWithHistoryWithCommit", "Total items with History with Commit : "},
    {"TotalItemsSwitched", "Total items Switched : "},
    {"TotalItemsWithNewerRevisions", "Total items with Newer Revisions : "},
};

// The counter is the left operand: with flLT, a counter of 3 and a count of 5 the condition holds.
bool Holds(int counter, TFailLogic logic, int count) {
  switch (logic) {
    case flLT: return counter < count;
    case flLTE: return counter <= count;
    case flE: return counter == count;
    case flGT: return counter > count;
    case flGTE: return counter >= count;
  }
  // Reached only for a value outside the enumeration, which then counts as a condition that does
  // not hold.
  return false;
}

}  // namespace

// Needs a cond from 1 to 18; fcNone has no row.
const char* StatusCounterProperty(TFailCond cond) { return kCounters[cond - 1].property; }
const char* StatusCounterLabel(TFailCond cond) { return kCounters[cond - 1].label; }

// A name's position is its enum value, with fcNone at 0, because the FailCond properties use this
// list as their enumNames. Reordering TFailCond means reordering this list and kCounters as well.
const std::vector<std::string>& FailCondNames() {
  // clang-format off
  static const std::vector<std::string> names = {
      "fcNone", "fcTotalItemsModified", "fcTotalItemsUnmodified", "fcTotalItemsAdded", "fcTotalItemsDelete",
      "fcTotalItemsinConflict", "fcTotalItemsrelatedtoExternalsDefinition", "fcTotalItemsIgnored",
      "fcTotalItemsNotUnderVersionControl", "fcTotalItemsMissing", "fcTotalItemswithTypeMismatch",
      "fcTotalPropertiesModified", "fcTotalPropertiesUnModified", "fcTotalPropertiesinConflict",
      "fcTotalitemsUnlocked", "fcTotalitemsLocked", "fcTotalitemswithHistorywithCommit", "fcTotalitemsSwitched",
      "fcTotalitemswithNewerRevisions"};
  // clang-format on
  return names;
}

const std::vector<std::string>& FailLogicNames() {
  static const std::vector<std::string> names = {"flLT", "flLTE", "flE", "flGT", "flGTE"};
  return names;
}

// The switches set here should agree with the defaults declared in ClassInfo, where svoShowUpdates
// is likewise the one of them that starts as true.
TLWCustomSubversionStatus::TLWCustomSubversionStatus() {
  SetCommand(svcStatus);
  SetFlagOption(svoQuiet, false);
  SetFlagOption(svoNonRecursive, false);
  ILWSubversionOptions* global = SubversionOptions();
  // Without a global options object the configuration folder starts out empty.
  SetArgumentOption(svoConfigDir, global ? global->GetConfigDir() : "");
  SetFlagOption(svoShowUpdates, true);
  SetFlagOption(svoVerbose, false);
  SetFlagOption(svoNoIgnore, false);
}

bool TLWCustomSubversionStatus::GetCommandLine(ICommandLineBuilder& builder) {
  // The path is added only after the base class has succeeded, so it follows whatever the base put
  // on the command line.
  return TLWSubversionBaseAction::GetCommandLine(builder) && AddPath(builder, false);
}

void TLWCustomSubversionStatus::BeforeExecute(ICommandLineBuilder& builder) {
  TLWSubversionBaseAction::BeforeExecute(builder);
  // An action object can run more than once; without this the totals of an earlier run would be
  // added to the new ones.
  counters_.fill(0);
}

void TLWCustomSubversionStatus::OnStdOutData(IProcess& process, const std::string& line) {
  TLWSubversionBaseAction::OnStdOutData(process, line);
  size_t start = 0;
  while (start < line.size()) {
    // One call may carry several lines. For "M      a\r\n?      b" the break is found at 8, the
    // first piece is nine characters long including the carriage return, and the next starts at
    // 10. Text ending in a line break leaves start at the size, so no empty piece follows.
    size_t end = line.find("\r\n", start);
    if (end == std::string::npos) {
      ParseLine(line.substr(start));
      break;
    }
    ParseLine(line.substr(start, end + 1 - start));  // the piece keeps its carriage return
    start = end + 2;
  }
}

void TLWCustomSubversionStatus::ParseLine(const std::string& line) {
  // Guarantees that columns 0 to 4 can be read below without further checks.
  if (line.size() <= 5) return;
  // Each column is judged separately, so one line raises several counters: " M      file" counts
  // as an unmodified item, a modified property and an unlocked item.
  switch (line[0]) {
    case 'M': Count(fcTotalItemsModified); break;
    case ' ': Count(fcTotalItemsUnmodified); break;
    case 'A': Count(fcTotalItemsAdded); break;
    case 'D': Count(fcTotalItemsDelete); break;
    case 'C': Count(fcTotalItemsinConflict); break;
    case 'X': Count(fcTotalItemsrelatedtoExternalsDefinition); break;
    case 'I': Count(fcTotalItemsIgnored); break;
    case '?': Count(fcTotalItemsNotUnderVersionControl); break;
    case '!': Count(fcTotalItemsMissing); break;
    case '~': Count(fcTotalItemswithTypeMismatch); break;
    default: break;
  }
  switch (line[1]) {
    case 'M': Count(fcTotalPropertiesModified); break;
    case ' ': Count(fcTotalPropertiesUnModified); break;
    case 'C': Count(fcTotalPropertiesinConflict); break;
    default: break;
  }
  if (line[2] == ' ') Count(fcTotalitemsUnlocked);
  else if (line[2] == 'L') Count(fcTotalitemsLocked);
  if (line[3] == '+') Count(fcTotalitemswithHistorywithCommit);
  if (line[4] == 'S') Count(fcTotalitemsSwitched);
  // The update column is read only when the command was set to ask for updates.
  if (!GetFlagOption(svoShowUpdates)) return;
  char update;
  // The update mark is at index 8 with the 1.6 setting on and at index 7 otherwise; a line of
  // exactly eight characters uses index 7 in both cases.
  if (subversion16_ && line.size() > 8) update = line[8];
  else if (line.size() < 8) return;
  else update = line[7];
  if (update == '*') Count(fcTotalitemswithNewerRevisions);
}

bool TLWCustomSubversionStatus::InterpretResult(uint32_t exitCode) {
  // The base verdict is kept back so that the totals are logged even when the command failed.
  bool ok = TLWSubversionBaseAction::InterpretResult(exitCode);
  SendMessage("", stInfo);
  for (int i = 1; i <= kStatusCounterCount; ++i) {
    auto cond = static_cast<TFailCond>(i);
    SendMessage(StatusCounterLabel(cond) + std::to_string(Counter(cond)), stInfo);
  }
  if (!ok) return false;
  int active = 0, holding = 0;
  for (const TStatusCondition& c : conditions_) {
    // A condition left at fcNone is not in use and must not count as one that failed to hold.
    if (c.Cond <= fcNone || c.Cond > kStatusCounterCount) continue;
    ++active;
    if (Holds(Counter(c.Cond), c.Logic, c.Count)) ++holding;
  }
  // Needed before the AND test, where zero holding out of zero active would otherwise fail the
  // action.
  if (active == 0) return true;
  // With 3 modified and 0 conflicts, the conditions "modified > 0" and "conflicts >= 1" give
  // holding 1 of 2: AND lets the action pass, OR fails it.
  bool fail = logicAnd_ ? holding == active : holding > 0;
  if (!fail) return true;
  SendMessage("Action failed due to \"Fail Action If\" conditions", stError);
  return false;
}

void TLWCustomSubversionStatus::GetHiddenProperties(TStringVector& names) {
  TLWSubversionBaseAction::GetHiddenProperties(names);
  for (const TCounterRow& row : kCounters) names.push_back(row.property);
}

const TClassInfo& TLWSubversionStatus::ClassInfo() {
  using T = TLWSubversionStatus;
  static const TClassInfo info = DefineSubversionClass<T>("TLWSubversionStatus", "action.svn.status", [](auto& c) {
    c.Boolean("SubVersion16OrHigher", &T::GetSubVersion16OrHigher, &T::SetSubVersion16OrHigher);
    c.Path();
    c.Flag(svoShowUpdates, true);
    c.Flag(svoVerbose);
    c.Flag(svoNonRecursive);
    c.Flag(svoQuiet);
    c.Flag(svoNoIgnore);
    c.Credentials();
    c.Flag(svoNoAuthCache);
    c.Flag(svoNonInteractive, true);
    c.Flag(svoIgnoreExternals);
    // Hides the outer static of the same name, which is still being initialised while this lambda
    // runs.
    TClassInfo& info = c.Info();
    for (int n = 1; n <= 4; ++n) {
      std::string suffix = std::to_string(n);
      TPropInfo cond;
      cond.name = "FailCond" + suffix;
      cond.kind = TPropKind::Enum;
      cond.enumNames = FailCondNames();
      cond.defaultValue = TValue(int64_t{fcNone});
      // n is captured by value because the accessors outlive the loop.
      cond.get = [n](const TSerializableObject& o) {
        return TValue(int64_t{static_cast<const T&>(o).Condition(n).Cond});
      };
      cond.set = [n](TSerializableObject& o, const TValue& v) {
        int64_t i = TClassBuilder<T>::template FromValue<int64_t>(v);
        // An out-of-range number becomes fcNone, which switches the condition off.
        static_cast<T&>(o).Condition(n).Cond = i >= 0 && i <= kStatusCounterCount ? static_cast<TFailCond>(i) : fcNone;
      };
      info.Add(std::move(cond));
      TPropInfo logic;
      logic.name = "FailLogic" + suffix;
      logic.kind = TPropKind::Enum;
      logic.enumNames = FailLogicNames();
      logic.defaultValue = TValue(int64_t{flE});
      logic.get = [n](const TSerializableObject& o) {
        return TValue(int64_t{static_cast<const T&>(o).Condition(n).Logic});
      };
      logic.set = [n](TSerializableObject& o, const TValue& v) {
        int64_t i = TClassBuilder<T>::template FromValue<int64_t>(v);
        // Out-of-range logic falls back to flE, the default in TStatusCondition.
        static_cast<T&>(o).Condition(n).Logic = i >= flLT && i <= flGTE ? static_cast<TFailLogic>(i) : flE;
      };
      info.Add(std::move(logic));
      TPropInfo count;
      count.name = "FailCondCount" + suffix;
      count.kind = TPropKind::Integer;
      count.defaultValue = TValue(int64_t{0});
      count.get = [n](const TSerializableObject& o) {
        return TValue(int64_t{static_cast<const T&>(o).Condition(n).Count});
      };
      count.set = [n](TSerializableObject& o, const TValue& v) {
        static_cast<T&>(o).Condition(n).Count = TClassBuilder<T>::template FromValue<int>(v);
      };
      info.Add(std::move(count));
    }
    c.Boolean("FailComparisonLogicAND", &T::GetFailComparisonLogicAND, &T::SetFailComparisonLogicAND, true);
    // Counters are results, not settings: they get no setter and are marked as neither stored nor
    // visible.
    for (int i = 1; i <= kStatusCounterCount; ++i) {
      auto cond = static_cast<TFailCond>(i);
      TPropInfo p;
      p.name = StatusCounterProperty(cond);
      p.kind = TPropKind::Integer;
      p.stored = false;
      p.hidden = true;
      p.readOnly = true;
      p.get = [cond](const TSerializableObject& o) { return TValue(int64_t{static_cast<const T&>(o).Counter(cond)}); };
      info.Add(std::move(p));
    }
  });
  return info;
}

}  // namespace lw
