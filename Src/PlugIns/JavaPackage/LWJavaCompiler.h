// The "Java Compiler" action: compiles Java sources with the compiler of the
// JDK definition it names, through that compiler's adapter.
#pragma once

#include "Host/Action.h"
#include "PlugIns/JavaPackage/LWJavaCompilerSupport.h"

#include <memory>
#include <string>

namespace lw {

// The settings and the logic; TLWJavaCompilerAction publishes them.
class TCustomJavaCompilerAction : public TLWAction {
 public:
  TCustomJavaCompilerAction();

  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  std::string GetActionName() override { return "Java Compiler"; }
  void GetHiddenProperties(TStringVector& names) override;
  void GetPropertyAlias(TStringVector& lines) override;
  int GetHelpTopicID() override { return 2270; }
  std::string GetQuickHelpFilename() override { return "Plugins\\JavaCompiler.html"; }
  bool Validate(ILWActionValidationError& errors) override;
  bool Execute() override;
  std::vector<std::shared_ptr<TSerializableObject>> GetChildren() override;
  bool AddChildObject(std::shared_ptr<TSerializableObject> child) override;
  void Loaded() override;

  std::string GetBaseDirectory() const { return baseDirectory_; }
  void SetBaseDirectory(const std::string& v) { baseDirectory_ = v; }
  // True only while Target is 1.4 or later.
  bool GetAssertions() const { return assertions_; }
  void SetAssertions(bool v);
  std::string GetClassPath() const { return classPath_; }
  void SetClassPath(const std::string& v) { classPath_ = v; }
  bool GetWarnings() const { return disableWarnings_; }
  void SetWarnings(bool v) { disableWarnings_ = v; }
  std::string GetDestDirectory() const { return destDirectory_; }
  void SetDestDirectory(const std::string& v) { destDirectory_ = v; }
  std::string GetSourcePath() const { return sourcePath_; }
  void SetSourcePath(const std::string& v) { sourcePath_ = v; }
  std::string GetEncoding() const { return encoding_; }
  void SetEncoding(const std::string& v) { encoding_ = v; }
  std::string GetJVMOptions() const { return jvmOptions_; }
  void SetJVMOptions(const std::string& v) { jvmOptions_ = v; }
  bool GetVerbose() const { return verbose_; }
  void SetVerbose(bool v) { verbose_ = v; }
  bool GetDeprication() const { return deprecation_; }
  void SetDeprication(bool v) { deprecation_ = v; }
  std::string GetBootClassPath() const { return bootClassPath_; }
  void SetBootClassPath(const std::string& v) { bootClassPath_ = v; }
  std::string GetExtDirs() const { return extDirs_; }
  void SetExtDirs(const std::string& v) { extDirs_ = v; }
  TJavaDebugOptions GetDebugOptions() const { return debugOptions_; }
  void SetDebugOptions(TJavaDebugOptions v) { debugOptions_ = v & kAllDebugOptions; }
  std::string GetAdditionalArgs() const { return additionalArgs_; }
  void SetAdditionalArgs(const std::string& v) { additionalArgs_ = v; }
  std::string GetSourceFiles() const { return sourceFiles_; }
  void SetSourceFiles(const std::string& v) { sourceFiles_ = v; }
  TJavaTarget GetTarget() const { return target_; }
  // A target below 1.4 clears Assertions.
  void SetTarget(TJavaTarget v);
  std::string GetJDK() const { return jdk_; }
  void SetJDK(const std::string& v) { jdk_ = v; }
  // The JDK's compiler type as it was when the action was last loaded.
  std::string CompilerType;

  const TLWJavaCompilerSettingsPtr& GetCompilerSettings() const { return compilerSettings_; }
  // Assigning a settings object records the JDK's compiler type with it, so
  // the next Loaded keeps the object instead of replacing it by defaults.
  void SetCompilerSettings(TLWJavaCompilerSettingsPtr settings);

 protected:
  std::string baseDirectory_, classPath_, destDirectory_, sourcePath_, encoding_, jvmOptions_, bootClassPath_, extDirs_,
      additionalArgs_, sourceFiles_, jdk_;
  bool assertions_ = true, disableWarnings_ = true, verbose_ = false, deprecation_ = false;
  TJavaDebugOptions debugOptions_ = DebugOptionBit(doSource) | DebugOptionBit(doLines);
  TJavaTarget target_ = jt14;

 private:
  // Drops the settings object and makes a fresh one for compilerType.
  void ResetSettingsFor(const std::string& compilerType);
  TLWJavaCompilerSettingsPtr compilerSettings_;
};

class TLWJavaCompilerAction : public TCustomJavaCompilerAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
};

}  // namespace lw
