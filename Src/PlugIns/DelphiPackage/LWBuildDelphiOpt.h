// The compiler options of a Delphi build: every switch, folder, path list
// and message setting passed to a Delphi or C++Builder command-line
// compiler. The build action keeps one as a settings sub-object saved inside
// it in the project file (persistence id "delphi.compileroptions"); the
// project-settings loaders fill such objects and the pages edit them.
#pragma once

#include "Host/Reflection.h"
#include "PlugIns/DelphiPackage/LWDelphiTypes.h"

#include <array>
#include <cstdint>
#include <string>

namespace lw {

// A forward declaration is enough because GenerateCFG takes the action by reference, so nothing in
// this header needs its size or members.
class TLWAction;

// The values of the Mapfile and LinkerOutput settings.
enum class TMapFileType { mfNone, mfSegments, mfPublics, mfDetailed };
// Both enums count from 0 in the order written, while the options object keeps these two settings
// as plain int. An enum class does not convert by itself, so callers must cast: mfPublics becomes
// 2 and loGenerateAllCBuilder becomes 3. Inserting a value in the middle would change the meaning
// of numbers held elsewhere.
enum class TLinkerOutputType { loGenerateDCU, loGenerateCOBJ, loGenerateCPlusObj, loGenerateAllCBuilder };
using TPlatformSKDArray = std::array<std::string, kPlatformCount>;

// Lets callers work with the settings without depending on the class that stores them. Apart from
// the destructor the methods are pure, so a new setting needs a getter and setter here as well as
// overrides and a field in TCustomDelphiCompilerOptions; without the overrides that class turns
// abstract and can no longer be created. Strings and lists are returned by value, so editing a
// returned copy changes nothing until it is passed to the setter.
class IDelphiCompilerOptions {
 public:
  // Virtual so that deleting an options object through an interface pointer also runs the
  // destructors of the class behind it, which frees its strings and lists.
  virtual ~IDelphiCompilerOptions() = default;
  virtual bool GetOptimisation() const = 0;
  virtual void SetOptimisation(bool value) = 0;
  virtual bool GetAlignFields() const = 0;
  virtual void SetAlignFields(bool value) = 0;
  // Tied to AlignFields, so code that copies settings between objects should expect a call to
  // either setter to affect both values, and should read them back rather than assume the other
  // stayed put.
  virtual TFieldAlign GetRecordFieldAlign() const = 0;
  virtual void SetRecordFieldAlign(TFieldAlign value) = 0;
  virtual bool GetStackFrames() const = 0;
  virtual void SetStackFrames(bool value) = 0;
  virtual bool GetSafeDivide() const = 0;
  virtual void SetSafeDivide(bool value) = 0;
  virtual bool GetVarStringChecks() const = 0;
  virtual void SetVarStringChecks(bool value) = 0;
  virtual bool GetBoolEval() const = 0;
  virtual void SetBoolEval(bool value) = 0;
  virtual bool GetExtendedSyntax() const = 0;
  virtual void SetExtendedSyntax(bool value) = 0;
  virtual bool GetTypedPointers() const = 0;
  virtual void SetTypedPointers(bool value) = 0;
  virtual bool GetOpenStrings() const = 0;
  virtual void SetOpenStrings(bool value) = 0;
  virtual bool GetHugeStrings() const = 0;
  virtual void SetHugeStrings(bool value) = 0;
  virtual bool GetAssignableConst() const = 0;
  virtual void SetAssignableConst(bool value) = 0;
  virtual bool GetStringChecks() const = 0;
  virtual void SetStringChecks(bool value) = 0;
  virtual bool GetRangeChecking() const = 0;
  virtual void SetRangeChecking(bool value) = 0;
  virtual bool GetIOChecking() const = 0;
  virtual void SetIOChecking(bool value) = 0;
  virtual bool GetOverflowChecking() const = 0;
  virtual void SetOverflowChecking(bool value) = 0;
  virtual bool GetDebugInfo() const = 0;
  virtual void SetDebugInfo(bool value) = 0;
  virtual bool GetLocalSymbols() const = 0;
  virtual void SetLocalSymbols(bool value) = 0;
  virtual bool GetReferenceInfo() const = 0;
  virtual void SetReferenceInfo(bool value) = 0;
  virtual bool GetDefinitionsOnly() const = 0;
  virtual void SetDefinitionsOnly(bool value) = 0;
  virtual bool GetAssertions() const = 0;
  virtual void SetAssertions(bool value) = 0;
  virtual bool GetUseDebugDCU() const = 0;
  virtual void SetUseDebugDCU(bool value) = 0;
  virtual TLWInlining GetInlining() const = 0;
  virtual void SetInlining(TLWInlining value) = 0;
  virtual bool GetShowHints() const = 0;
  virtual void SetShowHints(bool value) = 0;
  virtual bool GetShowWarnings() const = 0;
  virtual void SetShowWarnings(bool value) = 0;
  // Holds a TMapFileType number, from 0 for mfNone to 3 for mfDetailed. The int type itself does
  // not enforce that range, so check a number before casting it back to the enum.
  virtual int GetMapfile() const = 0;
  virtual void SetMapfile(int value) = 0;
  virtual bool GetConsoleApp() const = 0;
  virtual void SetConsoleApp(bool value) = 0;
  virtual bool GetIncludeTD32() const = 0;
  virtual void SetIncludeTD32(bool value) = 0;
  virtual bool GetExternalTD32() const = 0;
  virtual void SetExternalTD32(bool value) = 0;
  virtual bool GetIncludeRemoteSymbols() const = 0;
  virtual void SetIncludeRemoteSymbols(bool value) = 0;
  // Holds a TLinkerOutputType number, from 0 for loGenerateDCU to 3 for loGenerateAllCBuilder,
  // with the same need for a cast as Mapfile.
  virtual int GetLinkerOutput() const = 0;
  virtual void SetLinkerOutput(int value) = 0;
  virtual bool GetIncludeNamespaces() const = 0;
  virtual void SetIncludeNamespaces(bool value) = 0;
  virtual bool GetExportAllSymbols() const = 0;
  virtual void SetExportAllSymbols(bool value) = 0;
  virtual bool GetGenerateHPP() const = 0;
  virtual void SetGenerateHPP(bool value) = 0;
  // Stack sizes are in bytes and unsigned. The minimum is the part committed at program start and
  // the maximum is the part reserved, so the minimum must not exceed the maximum.
  virtual uint32_t GetMinStackSize() const = 0;
  virtual void SetMinStackSize(uint32_t value) = 0;
  virtual uint32_t GetMaxStackSize() const = 0;
  virtual void SetMaxStackSize(uint32_t value) = 0;
  // The preferred load address of the linked module. Windows requires it to be a multiple of 64
  // KB, that is, the low four hex digits are zero.
  virtual uint32_t GetImageBase() const = 0;
  virtual void SetImageBase(uint32_t value) = 0;
  virtual std::string GetExeDescription() const = 0;
  virtual void SetExeDescription(const std::string& value) = 0;
  virtual std::string GetOutputDir() const = 0;
  virtual void SetOutputDir(const std::string& value) = 0;
  virtual std::string GetUnitOutputDir() const = 0;
  virtual void SetUnitOutputDir(const std::string& value) = 0;
  virtual std::string GetBPLOutputDir() const = 0;
  virtual void SetBPLOutputDir(const std::string& value) = 0;
  virtual std::string GetDCPOutputDir() const = 0;
  virtual void SetDCPOutputDir(const std::string& value) = 0;
  virtual std::string GetBPIOutputDir() const = 0;
  virtual void SetBPIOutputDir(const std::string& value) = 0;
  virtual std::string GetHPPOutputDir() const = 0;
  virtual void SetHPPOutputDir(const std::string& value) = 0;
  virtual std::string GetOBJOutputDir() const = 0;
  virtual void SetOBJOutputDir(const std::string& value) = 0;
  // One string holding a whole list of defines with semicolons between them, not a vector. The
  // string reader in the CodeGear settings loader joins inherited and own values in the same form.
  virtual std::string GetConditionals() const = 0;
  virtual void SetConditionals(const std::string& value) = 0;
  // Also a semicolon list in a single string. Order matters, because the compiler takes the first
  // matching file it meets along the path.
  virtual std::string GetSearchPath() const = 0;
  virtual void SetSearchPath(const std::string& value) = 0;
  virtual std::string GetLibraryPath() const = 0;
  virtual void SetLibraryPath(const std::string& value) = 0;
  // Alias pairs of the form Old=New with semicolons between them, as in the default value of
  // unitAliases_.
  virtual std::string GetUnitAliases() const = 0;
  virtual void SetUnitAliases(const std::string& value) = 0;
  virtual std::string GetPackages() const = 0;
  virtual void SetPackages(const std::string& value) = 0;
  virtual bool GetUsePackages() const = 0;
  virtual void SetUsePackages(bool value) = 0;
  virtual bool GetAlwaysUseDOFSearchPath() const = 0;
  virtual void SetAlwaysUseDOFSearchPath(bool value) = 0;
  virtual bool GetAlwaysUseDelphiLibraryPath() const = 0;
  virtual void SetAlwaysUseDelphiLibraryPath(bool value) = 0;
  virtual bool GetAlwaysUseConditionalsFromDOF() const = 0;
  virtual void SetAlwaysUseConditionalsFromDOF(bool value) = 0;
  // Returns a copy of the lines. To change one warning, take the list, edit it and hand the whole
  // list to SetCompilerWarnings.
  virtual TStringVector GetCompilerWarnings() const = 0;
  virtual void SetCompilerWarnings(const TStringVector& value) = 0;
  virtual std::string GetNamespacePrefix() const = 0;
  virtual void SetNamespacePrefix(const std::string& value) = 0;
  virtual std::string GetDefaultNamespace() const = 0;
  // The capital S differs from the getter's spelling. C++ names are case-sensitive, so callers and
  // overrides must use exactly this form.
  virtual void SetDefaultNameSpace(const std::string& value) = 0;
  virtual bool GetGenerateDocumentation() const = 0;
  virtual void SetGenerateDocumentation(bool value) = 0;
  virtual bool GetEmitRuntimeTypeInformation() const = 0;
  virtual void SetEmitRuntimeTypeInformation(bool value) = 0;
  virtual TFrameWorkType GetFrameworkType() const = 0;
  // Spelled with a capital W, unlike GetFrameworkType; an override must match this spelling to
  // replace the pure method.
  virtual void SetFrameWorkType(TFrameWorkType value) = 0;
  virtual std::string GetCustomVCLStyles() const = 0;
  virtual void SetCustomVCLStyles(const std::string& value) = 0;

  // Settings a loader or the action sets for one build; not saved.
  virtual TCodeGearTriState GetWarningsLevel() const = 0;
  // Takes three states rather than a bool, because a project can ask for warnings to be treated as
  // errors: the settings loader turns the text "error" into wsError, "true" or "1" into wsTrue and
  // other text into wsFalse.
  virtual void SetWarningsLevel(TCodeGearTriState value) = 0;
  virtual std::string GetProjectIcon() const = 0;
  virtual void SetProjectIcon(const std::string& value) = 0;
  virtual std::string GetPlatformSDK(TPlatform platform) const = 0;
  // Each platform has its own string, so setting the SDK for one platform leaves the others as
  // they were.
  virtual void SetPlatformSDK(TPlatform platform, const std::string& value) = 0;
  virtual bool GetNoConfig() const = 0;
  virtual void SetNoConfig(bool value) = 0;

  // Appends the compiler configuration lines for a release and platform to
  // cfg; see LWDelphiCfgGenerator.h. Failures raise std::runtime_error.
  virtual void GenerateCFG(TLWAction& action, const std::string& projectFile, const std::string& settingsFile,
                           TStringVector& cfg, TCompilerVersion version, TPlatform platform,
                           const std::string& configName) const = 0;
};

// The settings and their rules. AlignFields and RecordFieldAlign move
// together; the warnings list is the object's own (a set copies the lines).
class TCustomDelphiCompilerOptions : public TSerializableObject, public IDelphiCompilerOptions {
 public:
  // The defaults; the library path is the Win32 path of the global options'
  // default release, from the IDE's registry or the options as they say.
  TCustomDelphiCompilerOptions();

  // The static form names the class when there is no object at hand, while GetClassInfo answers
  // for the actual object through a virtual call.
  static const TClassInfo& ClassInfo();
  // Here ClassInfo() resolves to this class at compile time, even when the object is of a derived
  // type. A subclass with its own ClassInfo must therefore override GetClassInfo too, or its
  // objects would report themselves as this base class.
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  // The simple getters return the stored field with no conversion or check, so what they show is
  // exactly what the setters, the initialisers or the constructor left there.
  bool GetOptimisation() const override { return optimisation_; }
  void SetOptimisation(bool value) override;
  bool GetAlignFields() const override { return alignFields_; }
  // Must keep recordFieldAlign_ in step. Writing alignFields_ directly, even from inside the
  // class, would bypass that and leave the pair in disagreement.
  void SetAlignFields(bool value) override;
  TFieldAlign GetRecordFieldAlign() const override { return recordFieldAlign_; }
  // The other half of the pair: it has to keep alignFields_ in step in the same way.
  void SetRecordFieldAlign(TFieldAlign value) override;
  bool GetStackFrames() const override { return stackFrames_; }
  void SetStackFrames(bool value) override;
  bool GetSafeDivide() const override { return safeDivide_; }
  void SetSafeDivide(bool value) override;
  bool GetVarStringChecks() const override { return varStringChecks_; }
  void SetVarStringChecks(bool value) override;
  bool GetBoolEval() const override { return boolEval_; }
  void SetBoolEval(bool value) override;
  bool GetExtendedSyntax() const override { return extendedSyntax_; }
  void SetExtendedSyntax(bool value) override;
  bool GetTypedPointers() const override { return typedPointers_; }
  void SetTypedPointers(bool value) override;
  bool GetOpenStrings() const override { return openStrings_; }
  void SetOpenStrings(bool value) override;
  bool GetHugeStrings() const override { return hugeStrings_; }
  void SetHugeStrings(bool value) override;
  bool GetAssignableConst() const override { return assignableConst_; }
  void SetAssignableConst(bool value) override;
  bool GetStringChecks() const override { return stringChecks_; }
  void SetStringChecks(bool value) override;
  bool GetRangeChecking() const override { return rangeChecking_; }
  void SetRangeChecking(bool value) override;
  bool GetIOChecking() const override { return iOChecking_; }
  void SetIOChecking(bool value) override;
  bool GetOverflowChecking() const override { return overflowChecking_; }
  void SetOverflowChecking(bool value) override;
  bool GetDebugInfo() const override { return debugInfo_; }
  void SetDebugInfo(bool value) override;
  bool GetLocalSymbols() const override { return localSymbols_; }
  void SetLocalSymbols(bool value) override;
  bool GetReferenceInfo() const override { return referenceInfo_; }
  void SetReferenceInfo(bool value) override;
  bool GetDefinitionsOnly() const override { return definitionsOnly_; }
  void SetDefinitionsOnly(bool value) override;
  bool GetAssertions() const override { return assertions_; }
  void SetAssertions(bool value) override;
  bool GetUseDebugDCU() const override { return useDebugDCU_; }
  void SetUseDebugDCU(bool value) override;
  TLWInlining GetInlining() const override { return inlining_; }
  void SetInlining(TLWInlining value) override;
  bool GetShowHints() const override { return showHints_; }
  void SetShowHints(bool value) override;
  bool GetShowWarnings() const override { return showWarnings_; }
  void SetShowWarnings(bool value) override;
  int GetMapfile() const override { return mapfile_; }
  void SetMapfile(int value) override;
  bool GetConsoleApp() const override { return consoleApp_; }
  void SetConsoleApp(bool value) override;
  bool GetIncludeTD32() const override { return includeTD32_; }
  void SetIncludeTD32(bool value) override;
  bool GetExternalTD32() const override { return externalTD32_; }
  void SetExternalTD32(bool value) override;
  bool GetIncludeRemoteSymbols() const override { return includeRemoteSymbols_; }
  void SetIncludeRemoteSymbols(bool value) override;
  int GetLinkerOutput() const override { return linkerOutput_; }
  void SetLinkerOutput(int value) override;
  bool GetIncludeNamespaces() const override { return includeNamespaces_; }
  void SetIncludeNamespaces(bool value) override;
  bool GetExportAllSymbols() const override { return exportAllSymbols_; }
  void SetExportAllSymbols(bool value) override;
  bool GetGenerateHPP() const override { return generateHPP_; }
  void SetGenerateHPP(bool value) override;
  uint32_t GetMinStackSize() const override { return minStackSize_; }
  void SetMinStackSize(uint32_t value) override;
  uint32_t GetMaxStackSize() const override { return maxStackSize_; }
  void SetMaxStackSize(uint32_t value) override;
  uint32_t GetImageBase() const override { return imageBase_; }
  void SetImageBase(uint32_t value) override;
  std::string GetExeDescription() const override { return exeDescription_; }
  void SetExeDescription(const std::string& value) override;
  std::string GetOutputDir() const override { return outputDir_; }
  void SetOutputDir(const std::string& value) override;
  std::string GetUnitOutputDir() const override { return unitOutputDir_; }
  void SetUnitOutputDir(const std::string& value) override;
  std::string GetBPLOutputDir() const override { return bPLOutputDir_; }
  void SetBPLOutputDir(const std::string& value) override;
  std::string GetDCPOutputDir() const override { return dCPOutputDir_; }
  void SetDCPOutputDir(const std::string& value) override;
  std::string GetBPIOutputDir() const override { return bPIOutputDir_; }
  void SetBPIOutputDir(const std::string& value) override;
  std::string GetHPPOutputDir() const override { return hPPOutputDir_; }
  void SetHPPOutputDir(const std::string& value) override;
  std::string GetOBJOutputDir() const override { return oBJOutputDir_; }
  void SetOBJOutputDir(const std::string& value) override;
  std::string GetConditionals() const override { return conditionals_; }
  void SetConditionals(const std::string& value) override;
  std::string GetSearchPath() const override { return searchPath_; }
  void SetSearchPath(const std::string& value) override;
  std::string GetLibraryPath() const override { return libraryPath_; }
  void SetLibraryPath(const std::string& value) override;
  std::string GetUnitAliases() const override { return unitAliases_; }
  void SetUnitAliases(const std::string& value) override;
  std::string GetPackages() const override { return packages_; }
  void SetPackages(const std::string& value) override;
  bool GetUsePackages() const override { return usePackages_; }
  void SetUsePackages(bool value) override;
  bool GetAlwaysUseDOFSearchPath() const override { return alwaysUseDOFSearchPath_; }
  void SetAlwaysUseDOFSearchPath(bool value) override;
  bool GetAlwaysUseDelphiLibraryPath() const override { return alwaysUseDelphiLibraryPath_; }
  void SetAlwaysUseDelphiLibraryPath(bool value) override;
  bool GetAlwaysUseConditionalsFromDOF() const override { return alwaysUseConditionalsFromDOF_; }
  void SetAlwaysUseConditionalsFromDOF(bool value) override;
  // Copies the whole vector on each call, so a loop should take the list once and then walk its
  // own copy.
  TStringVector GetCompilerWarnings() const override { return compilerWarnings_; }
  void SetCompilerWarnings(const TStringVector& value) override;
  // The field behind this getter has a plural name, namespacePrefixes_, though the accessor pair
  // uses the singular.
  std::string GetNamespacePrefix() const override { return namespacePrefixes_; }
  void SetNamespacePrefix(const std::string& value) override;
  std::string GetDefaultNamespace() const override { return defaultNamespace_; }
  void SetDefaultNameSpace(const std::string& value) override;
  bool GetGenerateDocumentation() const override { return generateDocumentation_; }
  void SetGenerateDocumentation(bool value) override;
  bool GetEmitRuntimeTypeInformation() const override { return emitRuntimeTypeInformation_; }
  void SetEmitRuntimeTypeInformation(bool value) override;
  TFrameWorkType GetFrameworkType() const override { return frameworkType_; }
  void SetFrameWorkType(TFrameWorkType value) override;
  std::string GetCustomVCLStyles() const override { return customVCLStyles_; }
  void SetCustomVCLStyles(const std::string& value) override;

  TCodeGearTriState GetWarningsLevel() const override { return warningsLevel_; }
  // A bare store is enough here, as for the project icon and NoConfig, since these settings apply
  // to one build and are not saved with the project.
  void SetWarningsLevel(TCodeGearTriState value) override { warningsLevel_ = value; }
  std::string GetProjectIcon() const override { return projectIcon_; }
  void SetProjectIcon(const std::string& value) override { projectIcon_ = value; }
  // The platform selects one entry of platformSDK_. That array has kPlatformCount entries, so only
  // platform values from 0 to kPlatformCount - 1 have one.
  std::string GetPlatformSDK(TPlatform platform) const override;
  void SetPlatformSDK(TPlatform platform, const std::string& value) override;
  bool GetNoConfig() const override { return noConfig_; }
  void SetNoConfig(bool value) override { noConfig_ = value; }

  // Being const, it cannot alter the settings while it works; its result goes out through cfg.
  // Lines already in cfg stay, so a caller that wants only this configuration must pass an empty
  // list.
  void GenerateCFG(TLWAction& action, const std::string& projectFile, const std::string& settingsFile,
                   TStringVector& cfg, TCompilerVersion version, TPlatform platform,
                   const std::string& configName) const override;

 private:
  // The initialisers from here on are the defaults of a new object. They take effect before the
  // constructor body runs, so the constructor needs to deal only with values that have to be
  // computed, such as the library path.
  bool optimisation_ = true;
  // Starts as true to agree with the fa8 below; change the two defaults together.
  bool alignFields_ = true;
  TFieldAlign recordFieldAlign_ = TFieldAlign::fa8;
  // Off means that the compiler creates a stack frame only for routines that need one.
  bool stackFrames_ = false;
  bool safeDivide_ = false;
  bool varStringChecks_ = true;
  // Off selects short-circuit evaluation: in "A and B", B is not evaluated once A is false.
  // Turning it on can break code that relies on A to guard B.
  bool boolEval_ = false;
  bool extendedSyntax_ = true;
  // Off means that the @ operator yields an untyped pointer, which can be assigned to a variable
  // of another pointer type.
  bool typedPointers_ = false;
  bool openStrings_ = true;
  // On makes the plain "string" type a long string instead of a short string of at most 255
  // characters.
  bool hugeStrings_ = true;
  // Off makes typed constants read-only, so older code that assigns to them will not compile until
  // this is switched on.
  bool assignableConst_ = false;
  bool stringChecks_ = true;
  // Off, like overflowChecking_ below, so by default a bad array index or an integer overflow
  // raises no exception at run time.
  bool rangeChecking_ = false;
  // On makes a failed file operation raise an exception; with it off, the program has to query
  // IOResult itself.
  bool iOChecking_ = true;
  bool overflowChecking_ = false;
  bool debugInfo_ = true;
  // Local symbols have an effect only when debug information is on as well, which is the case with
  // these defaults.
  bool localSymbols_ = true;
  bool referenceInfo_ = true;
  bool definitionsOnly_ = true;
  bool assertions_ = true;
  bool useDebugDCU_ = false;
  TLWInlining inlining_ = TLWInlining::inOn;
  bool showHints_ = true;
  bool showWarnings_ = true;
  // 0 is mfNone, so a new object asks for no map file.
  int mapfile_ = 0;
  bool consoleApp_ = false;
  bool includeTD32_ = false;
  bool externalTD32_ = true;
  bool includeRemoteSymbols_ = false;
  // 0 is loGenerateDCU, so a new object asks for compiled Delphi units and no C++ object files.
  int linkerOutput_ = 0;
  bool includeNamespaces_ = false;
  bool exportAllSymbols_ = false;
  bool generateHPP_ = false;
  // 16 * 1024 bytes, that is 16 KB.
  uint32_t minStackSize_ = 16384;
  // 1024 * 1024 bytes, that is 1 MB, which is 64 times the minimum above.
  uint32_t maxStackSize_ = 1048576;
  // 4 MB, the customary load address of a 32-bit Windows executable; its low four hex digits are
  // zero, as the 64 KB rule demands.
  uint32_t imageBase_ = 0x00400000;
  std::string exeDescription_;
  std::string outputDir_;
  std::string unitOutputDir_;
  std::string bPLOutputDir_;
  std::string dCPOutputDir_;
  std::string bPIOutputDir_;
  std::string hPPOutputDir_;
  std::string oBJOutputDir_;
  std::string conditionals_;
  std::string searchPath_;
  // Has no initialiser because its default depends on the machine's setup; the constructor works
  // it out.
  std::string libraryPath_;
  // Five alias pairs, each closed by a semicolon, so another pair can be appended directly. With
  // the first one, a unit that uses WinTypes is compiled against Windows instead, which keeps very
  // old sources building.
  std::string unitAliases_ = "WinTypes=Windows;WinProcs=Windows;DbiTypes=BDE;DbiProcs=BDE;DbiErrs=BDE;";
  std::string packages_;
  bool usePackages_ = false;
  bool alwaysUseDOFSearchPath_ = false;
  bool alwaysUseDelphiLibraryPath_ = false;
  bool alwaysUseConditionalsFromDOF_ = false;
  // Owned by value, so two options objects never share a list and editing one cannot disturb the
  // other.
  TStringVector compilerWarnings_;
  std::string namespacePrefixes_;
  std::string defaultNamespace_;
  bool generateDocumentation_ = false;
  bool emitRuntimeTypeInformation_ = false;
  TFrameWorkType frameworkType_ = TFrameWorkType::None;
  std::string customVCLStyles_;
  // Starts with warnings on but not treated as errors, in line with showWarnings_ above.
  TCodeGearTriState warningsLevel_ = TCodeGearTriState::wsTrue;
  std::string projectIcon_;
  // The strings start empty, so an empty entry means that no SDK has been set for that platform.
  TPlatformSKDArray platformSDK_;
  bool noConfig_ = false;
};

// The class the build action creates and saves, with its persistence id.
class TDelphiCompilerOptions : public TCustomDelphiCompilerOptions {
 public:
  // This text is written into saved projects as the name of the sub-object. Changing it would stop
  // existing project files from finding the class again.
  static constexpr const char* kPersistenceId = "delphi.compileroptions";
  // Hides the base class's static function of the same name, giving this class its own class
  // information.
  static const TClassInfo& ClassInfo();
  // Needed although it looks like the base version: only here does ClassInfo() mean the function
  // just above.
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
};

// The warnings a new object lists as off.
TStringVector DefaultCompilerWarnings();

// Lets project files name the sub-object by its persistence id.
void RegisterCompilerOptionsClass();

}  // namespace lw
