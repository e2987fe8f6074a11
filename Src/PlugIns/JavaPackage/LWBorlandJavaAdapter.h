// The Borland Java compiler: its adapter and its settings object.
#pragma once

#include "PlugIns/JavaPackage/LWJavacAdapters.h"

namespace lw {

// Takes everything but the compiler's name and executable path from the javac 1.2 adapter. The
// extra switches live in a separate settings object; a new one needs a field here, a property in
// ClassInfo and a step in GetCommandLine.
class TLWBorlandJavaCompilerAdapter : public TLWJavac12Adapter {
 public:
  static constexpr const char* kCompilerName = "Borland Java Compiler";
  using TLWJavac12Adapter::TLWJavac12Adapter;
  std::string CompilerName() const override { return kCompilerName; }
  std::string CompilerExe() const override { return "bin/bcj.exe"; }
};

class TLWBorlandJavaCompilerSettings : public TLWJavaCompilerSettings {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetCommandLine() const override;
  std::shared_ptr<ILWJavaCompilerSettings> Clone() const override;

  std::string Exclude;
  bool Quiet = false;
  bool Obfuscate = false;
};

}  // namespace lw
