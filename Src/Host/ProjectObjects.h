// Named objects of the build project that actions look up at run time:
// file sets ("FileSetObject") and property sets ("PropertySetObject").
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lw {

class TLWAction;

class ILWProjectObject {
 public:
  virtual ~ILWProjectObject() = default;
  virtual std::string GetName() const = 0;
};

// A named set of files: include and exclude wildcards below a base folder,
// plus files named one by one.
class ILWFileSet : public ILWProjectObject {
 public:
  // The file list as one text joined by separator. Kind 2 is full paths
  // (the only kind the actions ask for; kind 1 gives names relative to the
  // base folder).
  virtual std::string GetFileListText(int kind, const std::string& separator) const = 0;
  virtual std::vector<std::string> GetFiles() const = 0;
  // Reads the file system again; the action is the one asking, for its log.
  virtual void RefreshFileSet(TLWAction* action) = 0;
  virtual std::string GetBaseFolder() const = 0;
  virtual int GetFileCount() const = 0;
  virtual uint64_t GetTotalSize() const = 0;
};

// A named list of name=value pairs.
class ILWPropertySet : public ILWProjectObject {
 public:
  virtual std::vector<std::pair<std::string, std::string>> GetValues() const = 0;
  virtual bool GetValue(const std::string& name, std::string& value) const = 0;
  virtual void SetValue(const std::string& name, const std::string& value) = 0;
  virtual void Clear() = 0;
};

inline constexpr const char* kFileSetObject = "FileSetObject";
inline constexpr const char* kPropertySetObject = "PropertySetObject";

class IProjectObjectService {
 public:
  virtual ~IProjectObjectService() = default;
  // The object of that name and kind, or none. Every object acquired is
  // given back with ReleaseProjectObject, also on failure.
  virtual std::shared_ptr<ILWProjectObject> AcquireProjectObject(const std::string& name, const std::string& kind) = 0;
  virtual void ReleaseProjectObject(const std::shared_ptr<ILWProjectObject>& object) = 0;
  // Names of the objects of a kind (design-time lists).
  virtual std::vector<std::string> GetObjectNames(const std::string& kind) const = 0;
};

}  // namespace lw
