// Global options objects: per-tool settings (tool locations, defaults) kept
// in the host's options store, one section of Options.ini per option key.
#pragma once

#include "Host/Reflection.h"

#include <memory>
#include <string>
#include <vector>

namespace lw {

class ILWOptionsReader {
 public:
  virtual ~ILWOptionsReader() = default;
  virtual bool ReadBool(const std::string& name, bool def) = 0;
  virtual int64_t ReadInteger(const std::string& name, int64_t def) = 0;
  virtual std::string ReadString(const std::string& name, const std::string& def) = 0;
};

class ILWOptionsWriter {
 public:
  virtual ~ILWOptionsWriter() = default;
  virtual void WriteBool(const std::string& name, bool value) = 0;
  virtual void WriteInteger(const std::string& name, int64_t value) = 0;
  virtual void WriteString(const std::string& name, const std::string& value) = 0;
};

class TLWOptionsObject : public TSerializableObject {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  virtual void SaveOptions(ILWOptionsWriter& writer) = 0;
  virtual void LoadOptions(ILWOptionsReader& reader) = 0;
  virtual std::string GetName() const = 0;
  virtual std::string GetCategory() const = 0;
  // The section of the options store ("Robocopy", "Subversion", "JDK", ...).
  virtual std::string GetOptionKey() const = 0;

  // Setters call this when a value really changes; the host then saves.
  void SetModified(bool modified = true) { modified_ = modified; }
  bool IsModified() const { return modified_; }

  // Secrets in the options store go through these (libsodium, per-user key).
  static std::string EncryptString(const std::string& clear);
  static std::string DecryptString(const std::string& stored);

 private:
  bool modified_ = false;
};

class IOptionsService {
 public:
  virtual ~IOptionsService() = default;
  // The registered options object or nullptr.
  virtual TLWOptionsObject* FindOptions(const std::string& category, const std::string& name) = 0;
  virtual std::vector<TLWOptionsObject*> AllOptions() = 0;
  // Writes every modified options object to the store.
  virtual void SaveModified() = 0;
};

}  // namespace lw
