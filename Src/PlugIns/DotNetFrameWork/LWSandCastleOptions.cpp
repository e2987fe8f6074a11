/*
 * Describes three external programs to the shared tool-location base and publishes their paths as
 * string properties. The location table, the tool enum and the index given to FindLocation share
 * one order, so a row added to one must be added at the same place in the others. Other code
 * reaches the registered object through the two lookup functions at the end.
 */
#include "PlugIns/DotNetFrameWork/LWSandCastleOptions.h"

#include "Host/Action.h"
#include "Platform/FileSystem.h"
#include "Platform/PathUtils.h"

#include <cstdlib>

namespace lw {

namespace {

// In the order of TSandCastleTool; FileName is the program's.
const TToolLocation kSandCastleLocations[] = {
    {.Name = "SandCastleMRefBuilderPath", .FileName = "MRefBuilder.exe", .FoundMarksModified = false},
    {.Name = "SandCastleBuildAssemblerPath", .FileName = "BuildAssembler.exe", .FoundMarksModified = false},
    {.Name = "SandCastleXslTransformPath", .FileName = "XslTransform.exe", .FoundMarksModified = false},
};

}  // namespace

TLWSandCastleOptions::TLWSandCastleOptions() : TLWToolLocationOptions(kSandCastleLocations) {}

const TClassInfo& TLWSandCastleOptions::ClassInfo() {
  using T = TLWSandCastleOptions;
  static const TClassInfo info =
      DefineClass<T>("TLWSandCastleOptions", "", &TLWOptionsObject::ClassInfo(), [](TClassBuilder<T>& c) {
        c.String("MRefBuilderPath", &T::GetMRefBuilderPath, &T::SetMRefBuilderPath);
        c.String("BuildAssemblerPath", &T::GetBuildAssemblerPath, &T::SetBuildAssemblerPath);
        c.String("XslTransformPath", &T::GetXslTransformPath, &T::SetXslTransformPath);
      });
  return info;
}

// With PROGRAMFILES set to C:\Program Files, index 0 is tried as C:\Program
// Files\Sandcastle\ProductionTools\MRefBuilder.exe. An unset or empty variable, or a missing file,
// gives an empty string.
std::string TLWSandCastleOptions::FindLocation(size_t index) const {
  const char* programFiles = std::getenv("PROGRAMFILES");
  if (!programFiles || !*programFiles) return "";
  const std::string tools = IncludeTrailingPathDelimiter(
      IncludeTrailingPathDelimiter(IncludeTrailingPathDelimiter(programFiles) + "Sandcastle") + "ProductionTools");
  const std::string path = tools + std::string(LocationRow(index).FileName);
  return FileExists(path) ? path : "";
}

// An object of another class registered under this category and name also gives nullptr, because
// the cast checks the type at run time.
TLWSandCastleOptions* SandCastleOptionsObject() {
  return dynamic_cast<TLWSandCastleOptions*>(
      CurrentHostOptions(TLWSandCastleOptions::kCategory, TLWSandCastleOptions::kName));
}

// The conversion to the interface keeps a null pointer null.
ILWSandCastleOptions* SandCastleOptions() { return SandCastleOptionsObject(); }

}  // namespace lw
