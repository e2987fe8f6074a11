/*
 * Holds the Delphi compiler settings of an action and publishes them as named, persistent
 * properties. TCustomDelphiCompilerOptions keeps the values and their accessors, while
 * TDelphiCompilerOptions adds the property table and the persistence id. A new object takes its
 * library path from the default Delphi release, after which setters change the values one by one.
 * GenerateCFG passes the whole object to the free function of the same name, which fills the
 * configuration lines. RegisterCompilerOptionsClass makes the concrete class known to the
 * serialization registry.
 */
#include "PlugIns/DelphiPackage/LWBuildDelphiOpt.h"

#include "PlugIns/DelphiPackage/LWDelphiCfgGenerator.h"
#include "PlugIns/DelphiPackage/LWDelphiOptions.h"
#include "PlugIns/DelphiPackage/LWDelphiRegistryPaths.h"

#include <stdexcept>

namespace lw {

// Each entry is a complete compiler switch, "-w-" followed by the name of the warning to turn off.
// The function returns a fresh list on every call, so a caller may change its copy without
// affecting new objects.
TStringVector DefaultCompilerWarnings() { return {"-w-UNSAFE_TYPE=0", "-w-UNSAFE_CODE=0", "-w-UNSAFE_CAST=0"}; }

TCustomDelphiCompilerOptions::TCustomDelphiCompilerOptions() : compilerWarnings_(DefaultCompilerWarnings()) {
  // Without a registered options object, the release a fresh one starts with.
  const TLWDelphiOptions* options = DelphiOptions();
  // DelphiOptions() may return null, hence the fallback; the constructor therefore also works
  // before any options object is registered.
  const TCompilerVersion version = options ? options->GetDefaultCompilerVersion() : TCompilerVersion::Delphi10_3;
  // The path is looked up once, for Win32 and the default release, and stays until SetLibraryPath
  // replaces it. Choosing another version or platform for GenerateCFG does not repeat the lookup.
  // The value depends on the machine's settings, so two new objects on different machines can
  // start with different paths.
  libraryPath_ = UseRegistryForLibraryPath() ? GetLibraryPathFromRegistry(version, TPlatform::Win32)
                                             : GetDelphiLibraryPath(version, TPlatform::Win32);
}

// The root of this class tree: it has no parent and lists no properties. The table sits in the
// derived class, although it points to this class's accessors.
const TClassInfo& TCustomDelphiCompilerOptions::ClassInfo() {
  static const TClassInfo info =
      DefineClass<TCustomDelphiCompilerOptions>("TCustomDelphiCompilerOptions", "", nullptr, [](auto&) {});
  return info;
}

// The table is built on the first call and shared afterwards. Each row ties a quoted property name
// to a getter and a setter, with the default last where one is given. The quoted name is the
// property's identity: an accessor can be renamed freely, but changing the string changes the
// property. A default here should agree with the value a new object starts with.
const TClassInfo& TDelphiCompilerOptions::ClassInfo() {
  static const TClassInfo info = DefineClass<TDelphiCompilerOptions>(
      "TDelphiCompilerOptions", kPersistenceId, &TCustomDelphiCompilerOptions::ClassInfo(),
      [](TClassBuilder<TDelphiCompilerOptions>& c) {
        // clang-format off
        c.Boolean("Optimisation", &TCustomDelphiCompilerOptions::GetOptimisation, &TCustomDelphiCompilerOptions::SetOptimisation, true);
        // Not stored, because RecordFieldAlign already carries the information in finer steps. An
        // alignment of fa4 reads here as true, and setting that true back would turn it into fa8.
        c.Boolean("AlignFields", &TCustomDelphiCompilerOptions::GetAlignFields, &TCustomDelphiCompilerOptions::SetAlignFields, true).stored = false;
        // The names must follow the order of the TFieldAlign values. Setting this property also
        // updates AlignFields.
        c.Enum<TFieldAlign>("RecordFieldAlign", &TCustomDelphiCompilerOptions::GetRecordFieldAlign, &TCustomDelphiCompilerOptions::SetRecordFieldAlign, {"fa1", "fa2", "fa4", "fa8", "fa16"}, TFieldAlign::fa8);
        c.Boolean("StackFrames", &TCustomDelphiCompilerOptions::GetStackFrames, &TCustomDelphiCompilerOptions::SetStackFrames, false);
        c.Boolean("SafeDivide", &TCustomDelphiCompilerOptions::GetSafeDivide, &TCustomDelphiCompilerOptions::SetSafeDivide, false);
        c.Boolean("VarStringChecks", &TCustomDelphiCompilerOptions::GetVarStringChecks, &TCustomDelphiCompilerOptions::SetVarStringChecks, true);
        c.Boolean("BoolEval", &TCustomDelphiCompilerOptions::GetBoolEval, &TCustomDelphiCompilerOptions::SetBoolEval, false);
        c.Boolean("ExtendedSyntax", &TCustomDelphiCompilerOptions::GetExtendedSyntax, &TCustomDelphiCompilerOptions::SetExtendedSyntax, true);
        c.Boolean("TypedPointers", &TCustomDelphiCompilerOptions::GetTypedPointers, &TCustomDelphiCompilerOptions::SetTypedPointers, false);
        c.Boolean("OpenStrings", &TCustomDelphiCompilerOptions::GetOpenStrings, &TCustomDelphiCompilerOptions::SetOpenStrings, true);
        c.Boolean("HugeStrings", &TCustomDelphiCompilerOptions::GetHugeStrings, &TCustomDelphiCompilerOptions::SetHugeStrings, true);
        c.Boolean("AssignableConst", &TCustomDelphiCompilerOptions::GetAssignableConst, &TCustomDelphiCompilerOptions::SetAssignableConst, false);
        c.Boolean("StringChecks", &TCustomDelphiCompilerOptions::GetStringChecks, &TCustomDelphiCompilerOptions::SetStringChecks, true);
        c.Boolean("RangeChecking", &TCustomDelphiCompilerOptions::GetRangeChecking, &TCustomDelphiCompilerOptions::SetRangeChecking, false);
        c.Boolean("IOChecking", &TCustomDelphiCompilerOptions::GetIOChecking, &TCustomDelphiCompilerOptions::SetIOChecking, true);
        c.Boolean("OverflowChecking", &TCustomDelphiCompilerOptions::GetOverflowChecking, &TCustomDelphiCompilerOptions::SetOverflowChecking, false);
        c.Boolean("DebugInfo", &TCustomDelphiCompilerOptions::GetDebugInfo, &TCustomDelphiCompilerOptions::SetDebugInfo, true);
        c.Boolean("LocalSymbols", &TCustomDelphiCompilerOptions::GetLocalSymbols, &TCustomDelphiCompilerOptions::SetLocalSymbols, true);
        c.Boolean("ReferenceInfo", &TCustomDelphiCompilerOptions::GetReferenceInfo, &TCustomDelphiCompilerOptions::SetReferenceInfo, true);
        c.Boolean("DefinitionsOnly", &TCustomDelphiCompilerOptions::GetDefinitionsOnly, &TCustomDelphiCompilerOptions::SetDefinitionsOnly, true);
        c.Boolean("Assertions", &TCustomDelphiCompilerOptions::GetAssertions, &TCustomDelphiCompilerOptions::SetAssertions, true);
        c.Boolean("UseDebugDCU", &TCustomDelphiCompilerOptions::GetUseDebugDCU, &TCustomDelphiCompilerOptions::SetUseDebugDCU, false);
        // Three states rather than a flag, so it is published by name; the strings must keep the
        // order of TLWInlining.
        c.Enum<TLWInlining>("Inlining", &TCustomDelphiCompilerOptions::GetInlining, &TCustomDelphiCompilerOptions::SetInlining, {"inOn", "inOff", "inAuto"}, TLWInlining::inOn);
        c.Boolean("ShowHints", &TCustomDelphiCompilerOptions::GetShowHints, &TCustomDelphiCompilerOptions::SetShowHints, true);
        c.Boolean("ShowWarnings", &TCustomDelphiCompilerOptions::GetShowWarnings, &TCustomDelphiCompilerOptions::SetShowWarnings, true);
        // Published as a plain integer, so no names guard its range; the setter takes any int.
        // LinkerOutput below works the same way.
        c.Integer("Mapfile", &TCustomDelphiCompilerOptions::GetMapfile, &TCustomDelphiCompilerOptions::SetMapfile, 0);
        c.Boolean("ConsoleApp", &TCustomDelphiCompilerOptions::GetConsoleApp, &TCustomDelphiCompilerOptions::SetConsoleApp, false);
        c.Boolean("IncludeTD32", &TCustomDelphiCompilerOptions::GetIncludeTD32, &TCustomDelphiCompilerOptions::SetIncludeTD32, false);
        c.Boolean("ExternalTD32", &TCustomDelphiCompilerOptions::GetExternalTD32, &TCustomDelphiCompilerOptions::SetExternalTD32, true);
        c.Boolean("IncludeRemoteSymbols", &TCustomDelphiCompilerOptions::GetIncludeRemoteSymbols, &TCustomDelphiCompilerOptions::SetIncludeRemoteSymbols, false);
        c.Integer("LinkerOutput", &TCustomDelphiCompilerOptions::GetLinkerOutput, &TCustomDelphiCompilerOptions::SetLinkerOutput, 0);
        c.Boolean("IncludeNamespaces", &TCustomDelphiCompilerOptions::GetIncludeNamespaces, &TCustomDelphiCompilerOptions::SetIncludeNamespaces, false);
        c.Boolean("ExportAllSymbols", &TCustomDelphiCompilerOptions::GetExportAllSymbols, &TCustomDelphiCompilerOptions::SetExportAllSymbols, false);
        c.Boolean("GenerateHPP", &TCustomDelphiCompilerOptions::GetGenerateHPP, &TCustomDelphiCompilerOptions::SetGenerateHPP, false);
        // Unsigned 32-bit values in bytes: 16384 is 16 KB and the maximum of 1048576 is 1 MB.
        // Neither setter compares the two, so a caller must keep the minimum at or below the
        // maximum.
        c.Cardinal("MinStackSize", &TCustomDelphiCompilerOptions::GetMinStackSize, &TCustomDelphiCompilerOptions::SetMinStackSize, 16384);
        c.Cardinal("MaxStackSize", &TCustomDelphiCompilerOptions::GetMaxStackSize, &TCustomDelphiCompilerOptions::SetMaxStackSize, 1048576);
        // 0x00400000, or 4 MB, is the customary load address of a 32-bit Windows executable.
        c.Cardinal("ImageBase", &TCustomDelphiCompilerOptions::GetImageBase, &TCustomDelphiCompilerOptions::SetImageBase, 0x00400000);
        c.String("ExeDescription", &TCustomDelphiCompilerOptions::GetExeDescription, &TCustomDelphiCompilerOptions::SetExeDescription);
        // This and the following directories are independent strings; setting one does not fill in
        // another.
        c.String("OutputDir", &TCustomDelphiCompilerOptions::GetOutputDir, &TCustomDelphiCompilerOptions::SetOutputDir);
        c.String("UnitOutputDir", &TCustomDelphiCompilerOptions::GetUnitOutputDir, &TCustomDelphiCompilerOptions::SetUnitOutputDir);
        c.String("BPLOutputDir", &TCustomDelphiCompilerOptions::GetBPLOutputDir, &TCustomDelphiCompilerOptions::SetBPLOutputDir);
        c.String("DCPOutputDir", &TCustomDelphiCompilerOptions::GetDCPOutputDir, &TCustomDelphiCompilerOptions::SetDCPOutputDir);
        c.String("BPIOutputDir", &TCustomDelphiCompilerOptions::GetBPIOutputDir, &TCustomDelphiCompilerOptions::SetBPIOutputDir);
        c.String("HPPOutputDir", &TCustomDelphiCompilerOptions::GetHPPOutputDir, &TCustomDelphiCompilerOptions::SetHPPOutputDir);
        c.String("OBJOutputDir", &TCustomDelphiCompilerOptions::GetOBJOutputDir, &TCustomDelphiCompilerOptions::SetOBJOutputDir);
        c.String("Conditionals", &TCustomDelphiCompilerOptions::GetConditionals, &TCustomDelphiCompilerOptions::SetConditionals);
        c.String("SearchPath", &TCustomDelphiCompilerOptions::GetSearchPath, &TCustomDelphiCompilerOptions::SetSearchPath);
        // No default is given here, yet a new object is not necessarily empty: the constructor has
        // already filled in the path it looked up.
        c.String("LibraryPath", &TCustomDelphiCompilerOptions::GetLibraryPath, &TCustomDelphiCompilerOptions::SetLibraryPath);
        // Pairs of alias and real unit, separated by semicolons: with "WinTypes=Windows", code
        // that uses WinTypes gets the unit Windows. The closing semicolon is part of the default
        // text, so a value without it is a different string.
        c.String("UnitAliases", &TCustomDelphiCompilerOptions::GetUnitAliases, &TCustomDelphiCompilerOptions::SetUnitAliases, "WinTypes=Windows;WinProcs=Windows;DbiTypes=BDE;DbiProcs=BDE;DbiErrs=BDE;");
        c.String("Packages", &TCustomDelphiCompilerOptions::GetPackages, &TCustomDelphiCompilerOptions::SetPackages);
        // Separate from the Packages list, so switching this off and on again keeps the list.
        c.Boolean("UsePackages", &TCustomDelphiCompilerOptions::GetUsePackages, &TCustomDelphiCompilerOptions::SetUsePackages, false);
        c.Boolean("AlwaysUseDOFSearchPath", &TCustomDelphiCompilerOptions::GetAlwaysUseDOFSearchPath, &TCustomDelphiCompilerOptions::SetAlwaysUseDOFSearchPath, false);
        c.Boolean("AlwaysUseDelphiLibraryPath", &TCustomDelphiCompilerOptions::GetAlwaysUseDelphiLibraryPath, &TCustomDelphiCompilerOptions::SetAlwaysUseDelphiLibraryPath, false);
        c.Boolean("AlwaysUseConditionalsFromDOF", &TCustomDelphiCompilerOptions::GetAlwaysUseConditionalsFromDOF, &TCustomDelphiCompilerOptions::SetAlwaysUseConditionalsFromDOF, false);
        // A list property, read and replaced as a whole. It has no default here; a new object gets
        // the entries of DefaultCompilerWarnings.
        c.List("CompilerWarnings", &TCustomDelphiCompilerOptions::GetCompilerWarnings, &TCustomDelphiCompilerOptions::SetCompilerWarnings);
        // The published name is plural while the accessors are singular; both lead to
        // namespacePrefixes_.
        c.String("NamespacePrefixes", &TCustomDelphiCompilerOptions::GetNamespacePrefix, &TCustomDelphiCompilerOptions::SetNamespacePrefix);
        c.String("DefaultNamespace", &TCustomDelphiCompilerOptions::GetDefaultNamespace, &TCustomDelphiCompilerOptions::SetDefaultNameSpace);
        c.Boolean("GenerateDocumentation", &TCustomDelphiCompilerOptions::GetGenerateDocumentation, &TCustomDelphiCompilerOptions::SetGenerateDocumentation, false);
        c.Boolean("EmitRuntimeTypeInformation", &TCustomDelphiCompilerOptions::GetEmitRuntimeTypeInformation, &TCustomDelphiCompilerOptions::SetEmitRuntimeTypeInformation, false);
        // The published names differ in style from the other enums but follow the same rule: their
        // order is that of the TFrameWorkType values.
        c.Enum<TFrameWorkType>("FrameworkType", &TCustomDelphiCompilerOptions::GetFrameworkType, &TCustomDelphiCompilerOptions::SetFrameWorkType, {"None", "VCL", "FMX"}, TFrameWorkType::None);
        c.String("CustomVCLStyles", &TCustomDelphiCompilerOptions::GetCustomVCLStyles, &TCustomDelphiCompilerOptions::SetCustomVCLStyles);
        // clang-format on
      });
  return info;
}

// Keeps the old on/off switch and the newer alignment size in step. True gives fa8 and false gives
// fa1, so an earlier fa2, fa4 or fa16 is lost even when the switch was already true. Code that
// sets both properties must set RecordFieldAlign last.
void TCustomDelphiCompilerOptions::SetAlignFields(bool value) {
  alignFields_ = value;
  recordFieldAlign_ = value ? TFieldAlign::fa8 : TFieldAlign::fa1;
}

// The reverse direction: fa1 means unaligned and clears the switch, every other size sets it, so
// fa4 gives true and keeps fa4. Both setters write the two fields directly; if they called each
// other, they would recurse without end.
void TCustomDelphiCompilerOptions::SetRecordFieldAlign(TFieldAlign value) {
  recordFieldAlign_ = value;
  alignFields_ = value != TFieldAlign::fa1;
}

// Replaces the list instead of adding to it. Passing an empty list also drops the three default
// entries, so a caller who wants to keep them must include them.
void TCustomDelphiCompilerOptions::SetCompilerWarnings(const TStringVector& value) { compilerWarnings_ = value; }

// From here to SetCustomVCLStyles each setter stores its value as given, with no check, no
// conversion and no effect on another field. The alignment pair above is the exception. A rule
// that links two of these options therefore has to be applied by the code that reads them.
void TCustomDelphiCompilerOptions::SetOptimisation(bool value) { optimisation_ = value; }
void TCustomDelphiCompilerOptions::SetStackFrames(bool value) { stackFrames_ = value; }
void TCustomDelphiCompilerOptions::SetSafeDivide(bool value) { safeDivide_ = value; }
void TCustomDelphiCompilerOptions::SetVarStringChecks(bool value) { varStringChecks_ = value; }
void TCustomDelphiCompilerOptions::SetBoolEval(bool value) { boolEval_ = value; }
void TCustomDelphiCompilerOptions::SetExtendedSyntax(bool value) { extendedSyntax_ = value; }
void TCustomDelphiCompilerOptions::SetTypedPointers(bool value) { typedPointers_ = value; }
void TCustomDelphiCompilerOptions::SetOpenStrings(bool value) { openStrings_ = value; }
void TCustomDelphiCompilerOptions::SetHugeStrings(bool value) { hugeStrings_ = value; }
void TCustomDelphiCompilerOptions::SetAssignableConst(bool value) { assignableConst_ = value; }
void TCustomDelphiCompilerOptions::SetStringChecks(bool value) { stringChecks_ = value; }
void TCustomDelphiCompilerOptions::SetRangeChecking(bool value) { rangeChecking_ = value; }
void TCustomDelphiCompilerOptions::SetIOChecking(bool value) { iOChecking_ = value; }
void TCustomDelphiCompilerOptions::SetOverflowChecking(bool value) { overflowChecking_ = value; }
// Turning debug information off leaves the local symbol and reference settings alone, so they are
// still there when it is turned on again.
void TCustomDelphiCompilerOptions::SetDebugInfo(bool value) { debugInfo_ = value; }
void TCustomDelphiCompilerOptions::SetLocalSymbols(bool value) { localSymbols_ = value; }
void TCustomDelphiCompilerOptions::SetReferenceInfo(bool value) { referenceInfo_ = value; }
void TCustomDelphiCompilerOptions::SetDefinitionsOnly(bool value) { definitionsOnly_ = value; }
void TCustomDelphiCompilerOptions::SetAssertions(bool value) { assertions_ = value; }
void TCustomDelphiCompilerOptions::SetUseDebugDCU(bool value) { useDebugDCU_ = value; }
void TCustomDelphiCompilerOptions::SetInlining(TLWInlining value) { inlining_ = value; }
void TCustomDelphiCompilerOptions::SetShowHints(bool value) { showHints_ = value; }
void TCustomDelphiCompilerOptions::SetShowWarnings(bool value) { showWarnings_ = value; }
void TCustomDelphiCompilerOptions::SetMapfile(int value) { mapfile_ = value; }
void TCustomDelphiCompilerOptions::SetConsoleApp(bool value) { consoleApp_ = value; }
// Independent of ExternalTD32, which is true by default while this is false; each flag is kept
// whatever the other says.
void TCustomDelphiCompilerOptions::SetIncludeTD32(bool value) { includeTD32_ = value; }
void TCustomDelphiCompilerOptions::SetExternalTD32(bool value) { externalTD32_ = value; }
void TCustomDelphiCompilerOptions::SetIncludeRemoteSymbols(bool value) { includeRemoteSymbols_ = value; }
void TCustomDelphiCompilerOptions::SetLinkerOutput(int value) { linkerOutput_ = value; }
void TCustomDelphiCompilerOptions::SetIncludeNamespaces(bool value) { includeNamespaces_ = value; }
void TCustomDelphiCompilerOptions::SetExportAllSymbols(bool value) { exportAllSymbols_ = value; }
void TCustomDelphiCompilerOptions::SetGenerateHPP(bool value) { generateHPP_ = value; }
// Any 32-bit value is accepted, including 0 or one above the maximum stack size.
void TCustomDelphiCompilerOptions::SetMinStackSize(uint32_t value) { minStackSize_ = value; }
void TCustomDelphiCompilerOptions::SetMaxStackSize(uint32_t value) { maxStackSize_ = value; }
void TCustomDelphiCompilerOptions::SetImageBase(uint32_t value) { imageBase_ = value; }
void TCustomDelphiCompilerOptions::SetExeDescription(const std::string& value) { exeDescription_ = value; }
void TCustomDelphiCompilerOptions::SetOutputDir(const std::string& value) { outputDir_ = value; }
void TCustomDelphiCompilerOptions::SetUnitOutputDir(const std::string& value) { unitOutputDir_ = value; }
void TCustomDelphiCompilerOptions::SetBPLOutputDir(const std::string& value) { bPLOutputDir_ = value; }
void TCustomDelphiCompilerOptions::SetDCPOutputDir(const std::string& value) { dCPOutputDir_ = value; }
void TCustomDelphiCompilerOptions::SetBPIOutputDir(const std::string& value) { bPIOutputDir_ = value; }
void TCustomDelphiCompilerOptions::SetHPPOutputDir(const std::string& value) { hPPOutputDir_ = value; }
void TCustomDelphiCompilerOptions::SetOBJOutputDir(const std::string& value) { oBJOutputDir_ = value; }
void TCustomDelphiCompilerOptions::SetConditionals(const std::string& value) { conditionals_ = value; }
void TCustomDelphiCompilerOptions::SetSearchPath(const std::string& value) { searchPath_ = value; }
// Overwrites the path found by the constructor; an empty string clears it and does not start a new
// lookup.
void TCustomDelphiCompilerOptions::SetLibraryPath(const std::string& value) { libraryPath_ = value; }
void TCustomDelphiCompilerOptions::SetUnitAliases(const std::string& value) { unitAliases_ = value; }
void TCustomDelphiCompilerOptions::SetPackages(const std::string& value) { packages_ = value; }
void TCustomDelphiCompilerOptions::SetUsePackages(bool value) { usePackages_ = value; }
// This and the next two setters only record a preference. They leave the search path, library path
// and conditionals held in this object unchanged.
void TCustomDelphiCompilerOptions::SetAlwaysUseDOFSearchPath(bool value) { alwaysUseDOFSearchPath_ = value; }
void TCustomDelphiCompilerOptions::SetAlwaysUseDelphiLibraryPath(bool value) { alwaysUseDelphiLibraryPath_ = value; }
void TCustomDelphiCompilerOptions::SetAlwaysUseConditionalsFromDOF(bool value) {
  alwaysUseConditionalsFromDOF_ = value;
}
void TCustomDelphiCompilerOptions::SetNamespacePrefix(const std::string& value) { namespacePrefixes_ = value; }
void TCustomDelphiCompilerOptions::SetDefaultNameSpace(const std::string& value) { defaultNamespace_ = value; }
void TCustomDelphiCompilerOptions::SetGenerateDocumentation(bool value) { generateDocumentation_ = value; }
void TCustomDelphiCompilerOptions::SetEmitRuntimeTypeInformation(bool value) { emitRuntimeTypeInformation_ = value; }
void TCustomDelphiCompilerOptions::SetFrameWorkType(TFrameWorkType value) { frameworkType_ = value; }
void TCustomDelphiCompilerOptions::SetCustomVCLStyles(const std::string& value) { customVCLStyles_ = value; }

// Returns the SDK set for one platform, from an array with one slot per platform ordinal. The SDKs
// are reached through this pair of methods and have no row in the property table.
std::string TCustomDelphiCompilerOptions::GetPlatformSDK(TPlatform platform) const {
  // Both bounds are checked before the cast: as size_t, a negative ordinal would become a huge
  // index. Valid ordinals run from 0 to kPlatformCount - 1, and anything else throws
  // std::out_of_range.
  if (Ordinal(platform) < 0 || Ordinal(platform) >= kPlatformCount) throw std::out_of_range("Unknown platform");
  return platformSDK_[static_cast<size_t>(Ordinal(platform))];
}

// Applies the same bounds as the getter, so a bad platform throws before anything is written and
// the other slots stay as they were.
void TCustomDelphiCompilerOptions::SetPlatformSDK(TPlatform platform, const std::string& value) {
  if (Ordinal(platform) < 0 || Ordinal(platform) >= kPlatformCount) throw std::out_of_range("Unknown platform");
  platformSDK_[static_cast<size_t>(Ordinal(platform))] = value;
}

// A thin forwarder that lets callers generate from the object itself. It is const, so the options
// serve as input only; the result goes into cfg, which the caller owns. The version and platform
// come from the caller and need not match the release used for the library path.
void TCustomDelphiCompilerOptions::GenerateCFG(TLWAction& action, const std::string& projectFile,
                                               const std::string& settingsFile, TStringVector& cfg,
                                               TCompilerVersion version, TPlatform platform,
                                               const std::string& configName) const {
  // The lw:: prefix is required: inside the class the plain name finds this member first, which
  // hides the free function and does not accept these arguments.
  lw::GenerateCFG(*this, action, projectFile, settingsFile, cfg, version, platform, configName);
}

// Registers the concrete class only; asking for its ClassInfo builds that of its parent as well.
// It has to be called before the registry is expected to know the class.
void RegisterCompilerOptionsClass() { TSerializationRegistry::RegisterClass(TDelphiCompilerOptions::ClassInfo()); }

}  // namespace lw
