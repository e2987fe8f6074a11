// The adapters of the javac family (1.2 to 1.8) and of the Symantec compiler.
#pragma once

#include "PlugIns/JavaPackage/LWJavaCompilerSupport.h"

namespace lw {

// Root of the javac family: each later version derives from the one before it and overrides only
// what differs, so a change here reaches 1.8 and Jikes too. CompilerExe is inherited unchanged by
// all javac versions.
class TLWJavac12Adapter : public TLWDefaultCompilerAdapter {
 public:
  static constexpr const char* kCompilerName = "Sun Javac 1.2";
  using TLWDefaultCompilerAdapter::TLWDefaultCompilerAdapter;
  std::string CompilerName() const override { return kCompilerName; }
  std::string CompilerExe() const override { return "bin/javac.exe"; }
};

class TLWJavac13Adapter : public TLWJavac12Adapter {
 public:
  static constexpr const char* kCompilerName = "Sun Javac 1.3";
  using TLWJavac12Adapter::TLWJavac12Adapter;
  // Needed although the body looks the same as the base's: that one refers to its own class's
  // kCompilerName, so without this override 1.3 would report "Sun Javac 1.2".
  std::string CompilerName() const override { return kCompilerName; }
};

class TLWJavac14Adapter : public TLWJavac13Adapter {
 public:
  static constexpr const char* kCompilerName = "Sun Javac 1.4";
  using TLWJavac13Adapter::TLWJavac13Adapter;
  std::string CompilerName() const override { return kCompilerName; }
};

class TLWJavac15Adapter : public TLWJavac14Adapter {
 public:
  static constexpr const char* kCompilerName = "Sun Javac 1.5";
  using TLWJavac14Adapter::TLWJavac14Adapter;
  std::string CompilerName() const override { return kCompilerName; }
  // The versions from 1.2 to 1.4 keep the default of TLWDefaultCompilerAdapter; from here on each
  // version states its own.
  TJavaTarget DefaultSDKVersion() const override { return jt15; }
};

class TLWJavac16Adapter : public TLWJavac15Adapter {
 public:
  static constexpr const char* kCompilerName = "Sun Javac 1.6";
  using TLWJavac15Adapter::TLWJavac15Adapter;
  std::string CompilerName() const override { return kCompilerName; }
  // Must be overridden again at every step, otherwise this adapter would inherit jt15 from 1.5.
  TJavaTarget DefaultSDKVersion() const override { return jt16; }
};

class TLWJavac17Adapter : public TLWJavac16Adapter {
 public:
  static constexpr const char* kCompilerName = "Sun Javac 1.7";
  using TLWJavac16Adapter::TLWJavac16Adapter;
  std::string CompilerName() const override { return kCompilerName; }
  TJavaTarget DefaultSDKVersion() const override { return jt17; }
};

class TLWJavac18Adapter : public TLWJavac17Adapter {
 public:
  static constexpr const char* kCompilerName = "Oracle Javac 1.8";
  using TLWJavac17Adapter::TLWJavac17Adapter;
  std::string CompilerName() const override { return kCompilerName; }
  TJavaTarget DefaultSDKVersion() const override { return jt18; }
};

// Derives from the default adapter directly, so changes to the javac classes do not affect it.
class TLWSymantecAdapter : public TLWDefaultCompilerAdapter {
 public:
  static constexpr const char* kCompilerName = "Symantec Java Compiler";
  using TLWDefaultCompilerAdapter::TLWDefaultCompilerAdapter;
  std::string CompilerName() const override { return kCompilerName; }
  std::string CompilerExe() const override { return "sj.exe"; }
};

}  // namespace lw
