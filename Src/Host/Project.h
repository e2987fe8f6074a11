// A build project in memory: its variables, file sets, property sets and
// the tree of actions.
#pragma once

#include "Host/Action.h"
#include "Host/ProjectObjects.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace lw {

struct TFileSetRule {
  enum class Kind { Include, Exclude, File };
  Kind kind = Kind::Include;
  std::string pattern;   // a wildcard (Include, Exclude) or a path (File), relative to the base folder
  bool recurse = false;  // Include only
};

// A file set of the project: its list is computed from the rules on
// RefreshFileSet (and on first use), sorted by path.
class TProjectFileSet : public ILWFileSet {
 public:
  TProjectFileSet(std::string name, std::string baseFolder, std::vector<TFileSetRule> rules);

  std::string GetName() const override { return name_; }
  std::string GetFileListText(int kind, const std::string& separator) const override;
  std::vector<std::string> GetFiles() const override;
  void RefreshFileSet(TLWAction* action) override;
  std::string GetBaseFolder() const override { return baseFolder_; }
  int GetFileCount() const override;
  uint64_t GetTotalSize() const override;

  const std::vector<TFileSetRule>& Rules() const { return rules_; }

 private:
  void EnsureLoaded() const;
  std::vector<std::string> Compute() const;

  std::string name_;
  std::string baseFolder_;
  std::vector<TFileSetRule> rules_;
  mutable std::mutex mutex_;
  mutable bool loaded_ = false;
  mutable std::vector<std::string> files_;
};

class TProjectPropertySet : public ILWPropertySet {
 public:
  TProjectPropertySet(std::string name, std::string kind) : name_(std::move(name)), kind_(std::move(kind)) {}
  std::string GetName() const override { return name_; }
  const std::string& Kind() const { return kind_; }
  std::vector<std::pair<std::string, std::string>> GetValues() const override;
  bool GetValue(const std::string& name, std::string& value) const override;
  void SetValue(const std::string& name, const std::string& value) override;
  void Clear() override;

 private:
  std::string name_;
  std::string kind_;
  mutable std::mutex mutex_;
  std::vector<std::pair<std::string, std::string>> values_;
};

struct TProjectVariable {
  std::string name;
  TVariableType type = TVariableType::String;
  std::string value;
};

class TProject {
 public:
  std::string fileName;  // where it was loaded from
  std::vector<TProjectVariable> variables;
  std::vector<std::shared_ptr<TProjectFileSet>> fileSets;
  std::vector<std::shared_ptr<TProjectPropertySet>> propertySets;
  std::vector<std::shared_ptr<TLWAction>> actions;
  // The line of each loaded action's element in fileName, for reports.
  std::map<const TLWAction*, int> actionLines;
};

// Looks up the project's file sets and property sets by name (as entered,
// without regard to case).
class TProjectObjectService : public IProjectObjectService {
 public:
  explicit TProjectObjectService(TProject* project = nullptr) : project_(project) {}
  void SetProject(TProject* project) { project_ = project; }

  std::shared_ptr<ILWProjectObject> AcquireProjectObject(const std::string& name, const std::string& kind) override;
  void ReleaseProjectObject(const std::shared_ptr<ILWProjectObject>& object) override;
  std::vector<std::string> GetObjectNames(const std::string& kind) const override;
  // Objects acquired and not yet given back (tests check it is zero).
  int OutstandingCount() const;

 private:
  TProject* project_;
  mutable std::mutex mutex_;
  int outstanding_ = 0;
};

}  // namespace lw
