/*
 * Keeps one location string per table row, with the row index linking the two. Loading takes the
 * stored text first and asks FindLocation only for an empty one, which by default reads the
 * registry; saving writes the current strings back, including those found while loading.
 */
#include "Host/ToolLocationOptions.h"

#include "Platform/PathUtils.h"

#include <exception>

namespace lw {

// The table is viewed, not copied, so it must outlive this object.
TLWToolLocationOptions::TLWToolLocationOptions(std::span<const TToolLocation> locations)
    : rows_(locations), locations_(locations.size()) {}

void TLWToolLocationOptions::SetLocation(size_t index, const std::string& value) {
  std::string& location = locations_.at(index);
  if (value == location) return;
  location = value;
  SetModified();
}

void TLWToolLocationOptions::LoadOptions(ILWOptionsReader& reader) {
  for (size_t i = 0; i < rows_.size(); ++i) {
    locations_[i] = reader.ReadString(std::string(rows_[i].Name), "");
    if (!locations_[i].empty()) continue;
    std::string found = FindLocation(i);
    // SetLocation marks a change only when the text differs, so an unsuccessful search, empty
    // against empty, leaves the options unmodified.
    if (rows_[i].FoundMarksModified) SetLocation(i, found);
    else locations_[i] = found;
  }
}

void TLWToolLocationOptions::SaveOptions(ILWOptionsWriter& writer) {
  for (size_t i = 0; i < rows_.size(); ++i) writer.WriteString(std::string(rows_[i].Name), locations_[i]);
}

std::string TLWToolLocationOptions::FindLocation(size_t index) const { return RegistryToolLocation(rows_[index]); }

std::string RegistryToolLocation(const TToolLocation& row) {
  if (row.Key.empty()) return "";
  try {
    TRegistry registry(KEY_READ);
    registry.SetRootKey(row.Root);
    if (!registry.OpenKeyReadOnly(std::string(row.Key))) return "";
    const std::string name(row.Value);
    if (!registry.ValueExists(name)) return "";
    std::string value = registry.ReadString(name);
    // An empty value stays empty; otherwise FileName alone would pass for a found location.
    if (row.Use == TRegistryLocation::FolderOfValue && !value.empty())
      return ExtractFilePath(value) + std::string(row.FileName);
    return value;
  } catch (const std::exception&) {
    // A store that cannot be read, or a value of another type, finds nothing.
    return "";
  }
}

}  // namespace lw
