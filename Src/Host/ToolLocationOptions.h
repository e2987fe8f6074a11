// Options objects that keep where a tool lives: one named location per tool
// or tool version, stored under its name in the object's section of
// Options.ini. A location left empty there is looked for when the options
// load: by default in a registry value the tool's installer writes, or by a
// search of the object's own (FindLocation).
//
// A package describes its locations as a table of TToolLocation rows and
// derives from TLWToolLocationOptions; its published properties and
// interface getters read and write the rows by index.
#pragma once

#include "Host/Options.h"
#include "Platform/Registry.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lw {

// How a registry value becomes a location.
enum class TRegistryLocation {
  Value,         // the value as it stands
  FolderOfValue  // the folder of the file the value names, then FileName
};

struct TToolLocation {
  std::string_view Name{};  // the name in Options.ini
  // Where an empty location is looked for: the registry value Value of Key
  // under Root (no key: no registry look-up).
  HKEY Root = HKEY_CURRENT_USER;
  std::string_view Key{};
  std::string_view Value{};
  TRegistryLocation Use = TRegistryLocation::Value;
  std::string_view FileName{};  // for FolderOfValue
  // Whether a location found when loading marks the options modified (so
  // the host saves it) or is only kept for this run.
  bool FoundMarksModified = true;
};

class TLWToolLocationOptions : public TLWOptionsObject {
 public:
  explicit TLWToolLocationOptions(std::span<const TToolLocation> locations);

  size_t LocationCount() const { return locations_.size(); }
  const TToolLocation& LocationRow(size_t index) const { return rows_[index]; }
  // The location of row index; raises std::out_of_range for a wrong index.
  const std::string& Location(size_t index) const { return locations_.at(index); }
  // Stores a location; a different value (compared with case) marks the
  // options modified.
  void SetLocation(size_t index, const std::string& value);

  // Reads every row under its name, as stored (loading does not mark the
  // options modified); an empty one is looked for, and a find marks the
  // options modified when its row says so.
  void LoadOptions(ILWOptionsReader& reader) override;
  // Writes every row under its name, in row order.
  void SaveOptions(ILWOptionsWriter& writer) override;

 protected:
  // Where a location left empty is found: the row's registry value, empty
  // when the key or the value does not exist. Never raises.
  virtual std::string FindLocation(size_t index) const;

 private:
  std::span<const TToolLocation> rows_;
  std::vector<std::string> locations_;
};

// The location a registry value gives for the row (see TRegistryLocation);
// empty when the row names no key, or the key or value is missing.
std::string RegistryToolLocation(const TToolLocation& row);

}  // namespace lw
