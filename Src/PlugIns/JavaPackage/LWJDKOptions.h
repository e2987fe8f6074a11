// JDK definitions and the two global options objects of the Java package:
// the JDK list (option key "JDK") and the Ant location (option key "ant").
#pragma once

#include "Host/Options.h"
#include "Host/ToolLocationOptions.h"

#include <memory>
#include <string>
#include <vector>

namespace lw {

class TJDKInfo;

// One JDK definition: where it is installed, the class path it adds and the
// compiler adapter that compiles with it.
class IJDKInfo {
 public:
  virtual ~IJDKInfo() = default;
  virtual std::string getName() const = 0;
  virtual void setName(const std::string& value) = 0;
  virtual std::string getJDKDir() const = 0;
  virtual void setJDKDir(const std::string& value) = 0;
  // Entries separated by ";".
  virtual std::string getClassPath() const = 0;
  virtual void setClassPath(const std::string& value) = 0;
  virtual bool GetIsDefault() const = 0;
  virtual void SetIsDefault(bool value) = 0;
  virtual void SetCompilerType(const std::string& value) = 0;
  virtual std::string GetCompilerType() const = 0;
  virtual TJDKInfo& GetImpl() = 0;
};

using IJDKInfoPtr = std::shared_ptr<IJDKInfo>;

class TJDKInfo : public TSerializableObject, public IJDKInfo {
 public:
  TJDKInfo() = default;
  // A copy of every field of info (an empty definition for nullptr).
  static std::shared_ptr<TJDKInfo> CreateEx(const IJDKInfo* info);

  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  std::string getName() const override { return name_; }
  void setName(const std::string& value) override { name_ = value; }
  std::string getJDKDir() const override { return jdkDir_; }
  void setJDKDir(const std::string& value) override { jdkDir_ = value; }
  std::string getClassPath() const override { return classPath_; }
  void setClassPath(const std::string& value) override { classPath_ = value; }
  bool GetIsDefault() const override { return isDefault_; }
  void SetIsDefault(bool value) override { isDefault_ = value; }
  void SetCompilerType(const std::string& value) override { compilerType_ = value; }
  std::string GetCompilerType() const override { return compilerType_; }
  TJDKInfo& GetImpl() override { return *this; }

 private:
  std::string name_, jdkDir_, classPath_, compilerType_;
  bool isDefault_ = false;
};

class ILWJDKOptions {
 public:
  virtual ~ILWJDKOptions() = default;
  virtual int getJDKCount() const = 0;
  // nullptr for an index outside the list.
  virtual IJDKInfoPtr getJDKInfo(int index) const = 0;
  // The first definition with exactly this name (case counts), or nullptr.
  virtual IJDKInfoPtr getJDKInfoByName(const std::string& name) const = 0;
  virtual void setDefaultJDK(const IJDKInfoPtr& jdk) = 0;
  // The first definition marked default; else the first one, marked
  // default in passing; nullptr for an empty list.
  virtual IJDKInfoPtr getDefaultJDK() = 0;
  // Appends the names in list order (the list is not cleared).
  virtual void GetJDKList(std::vector<std::string>& names) const = 0;
};

class ILWManageJDKOptions : public ILWJDKOptions {
 public:
  virtual void Clear() = 0;
  virtual void AddJDK(const IJDKInfoPtr& jdk) = 0;
  virtual void RemoveJDK(const IJDKInfoPtr& jdk) = 0;
};

class TLWJDKOptions : public TLWOptionsObject, public ILWManageJDKOptions {
 public:
  static constexpr const char* kName = "JDK Configuration";
  static constexpr const char* kCategory = "Compilers";
  static constexpr const char* kOptionKey = "JDK";

  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  std::string GetName() const override { return kName; }
  std::string GetCategory() const override { return kCategory; }
  std::string GetOptionKey() const override { return kOptionKey; }
  void LoadOptions(ILWOptionsReader& reader) override;
  void SaveOptions(ILWOptionsWriter& writer) override;

  int getJDKCount() const override { return static_cast<int>(list_.size()); }
  IJDKInfoPtr getJDKInfo(int index) const override;
  IJDKInfoPtr getJDKInfoByName(const std::string& name) const override;
  void setDefaultJDK(const IJDKInfoPtr& jdk) override;
  IJDKInfoPtr getDefaultJDK() override;
  void GetJDKList(std::vector<std::string>& names) const override;
  void Clear() override;
  void AddJDK(const IJDKInfoPtr& jdk) override;
  void RemoveJDK(const IJDKInfoPtr& jdk) override;

 private:
  std::string DefaultJDKName() const;
  std::vector<IJDKInfoPtr> list_;
};

// The registered JDK options, looked up afresh; nullptr when none is
// registered.
ILWJDKOptions* JDKOptions();

class ILWAntOptions {
 public:
  virtual ~ILWAntOptions() = default;
  virtual std::string GetAntLocation() const = 0;
  virtual void SetAntLocation(const std::string& value) = 0;
};

class TLWAntOptions : public TLWToolLocationOptions, public ILWAntOptions {
 public:
  TLWAntOptions();
  static constexpr const char* kName = "Apache Ant";
  static constexpr const char* kCategory = "Build Tools";
  static constexpr const char* kOptionKey = "ant";

  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  std::string GetName() const override { return kName; }
  std::string GetCategory() const override { return kCategory; }
  std::string GetOptionKey() const override { return kOptionKey; }

  // "AntLocation"; there is nothing to look for when it is empty.
  std::string GetAntLocation() const override { return Location(0); }
  // Marks the object modified only when the value changes.
  void SetAntLocation(const std::string& value) override { SetLocation(0, value); }
};

// The registered Ant options, looked up afresh; nullptr when none is
// registered.
ILWAntOptions* AntOptions();

}  // namespace lw
