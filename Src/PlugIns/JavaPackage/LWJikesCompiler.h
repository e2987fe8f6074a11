// The Jikes compiler: its adapter and its settings object.
#pragma once

#include "PlugIns/JavaPackage/LWJavacAdapters.h"

namespace lw {

// Takes over the behaviour of the 1.2 adapter except for the name, the executable and two options.
class TLWJikesAdapter : public TLWJavac12Adapter {
 public:
  static constexpr const char* kCompilerName = "Jikes";
  using TLWJavac12Adapter::TLWJavac12Adapter;
  std::string CompilerName() const override { return kCompilerName; }
  std::string CompilerExe() const override { return "jikes.exe"; }
  TLWJavaCompilerOptions GetValidOptions() const override {
    // Clears the bits for debug options and target and leaves the others as the 1.2 adapter
    // reports them, so an option added there becomes valid here too.
    return TLWJavac12Adapter::GetValidOptions() & ~(CompilerOptionBit(coDebugOptions) | CompilerOptionBit(coTarget));
  }
};

class TLWJikesCompilerSettings : public TLWJavaCompilerSettings {
 public:
  static const TClassInfo& ClassInfo();
  // Lets an object held through a base pointer report this class rather than its base.
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetCommandLine() const override;
  // The copy has to carry the fields below as well, so a new field must be considered here.
  std::shared_ptr<ILWJavaCompilerSettings> Clone() const override;

  bool NoLineNumberTable = false;
  bool IncrementalMode = false;
  bool NoByteCodeCompiler = false;
  bool EmacErrorReporting = false;
  std::string DependancyReportFile;
  bool ListErrorsInEmacsFormat = false;
  bool FullDependancyNoZip = false;
  std::string KeyWordMap;
  bool GenerateMakeFileDependancies = false;
  bool Pedantic = false;
  int TabValue = -1;
  bool FullDependancyInclZip = false;
  bool CautionsAsErrors = false;
  bool DoNotDiscardComments = false;
};

}  // namespace lw
