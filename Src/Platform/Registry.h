// The Windows registry, kept as one ".reg" text file per root key
// ("Windows Registry Editor Version 5.00" format, e.g. HKEY_CURRENT_USER.reg)
// in the registry folder, so that users and tests can seed tool
// installations by writing a file.
//
// Key and value names compare without regard to case and keep the case
// they were created with; enumeration is in case-insensitive order. Every
// read sees the file as it is now (re-read when it changed); every write
// re-reads the file under a TFileMutex, applies the change and replaces the
// file, so concurrent writers do not lose each other's values. The file is
// written in UTF-8 with CR LF line ends; it may be read as UTF-8 or as the
// UTF-16 LE that regedit exports. Comments in a seeded file are not kept.
// As in Windows, a key path has at most 512 names below its root: a file
// holding a deeper one is refused when it is read ("<file>:<line>: ..."),
// and no deeper key is created.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace lw {

using HKEY = uint32_t;
constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;
constexpr HKEY HKEY_USERS = 0x80000003u;
constexpr HKEY HKEY_CURRENT_CONFIG = 0x80000005u;

// Access rights: only the write bits matter here; the view flags are
// accepted and have no effect (there is one view).
constexpr uint32_t KEY_QUERY_VALUE = 0x0001;
constexpr uint32_t KEY_SET_VALUE = 0x0002;
constexpr uint32_t KEY_CREATE_SUB_KEY = 0x0004;
constexpr uint32_t KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr uint32_t KEY_WOW64_64KEY = 0x0100;
constexpr uint32_t KEY_WOW64_32KEY = 0x0200;
constexpr uint32_t KEY_READ = 0x20019;
constexpr uint32_t KEY_WRITE = 0x20006;
constexpr uint32_t KEY_ALL_ACCESS = 0xF003F;

// Value types with the Windows numbers.
constexpr uint32_t REG_NONE = 0;
constexpr uint32_t REG_SZ = 1;
constexpr uint32_t REG_EXPAND_SZ = 2;
constexpr uint32_t REG_BINARY = 3;
constexpr uint32_t REG_DWORD = 4;
constexpr uint32_t REG_MULTI_SZ = 7;
constexpr uint32_t REG_QWORD = 11;

enum TRegDataType { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary, rdMultiString, rdInt64 };

// A failed registry operation: a read of a missing value or of the wrong
// type, a write through a read-only key, a store file that cannot be read,
// parsed ("<file>:<line>: <problem>") or written.
class ERegistryException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where the .reg files live: set by the host at start-up; by default
// $LOOMWRIGHT_HOME/registry, else ~/.config/loomwright/registry.
class RegistryStore {
 public:
  static void SetFolder(const std::string& folder);
  static std::string Folder();
  // "HKEY_CURRENT_USER" and so on; raises for an unknown root.
  static std::string RootName(HKEY root);
  static std::string FileFor(HKEY root);
};

class TRegistry {
 public:
  explicit TRegistry(uint32_t access = KEY_ALL_ACCESS) : access_(access) {}

  HKEY RootKey() const { return root_; }
  // Changing the root closes the current key.
  void SetRootKey(HKEY root);
  uint32_t Access() const { return access_; }
  void SetAccess(uint32_t access) { access_ = access; }
  // The open key's path below the root ("Software\Vendor"), empty for none.
  const std::string& CurrentPath() const { return currentPath_; }

  // Keys are relative to the open key, or to the root with a leading "\".
  // OpenKey creates the key when it is missing and canCreate is set (and the
  // access allows writing).
  bool OpenKey(const std::string& key, bool canCreate);
  bool OpenKeyReadOnly(const std::string& key);
  void CloseKey();
  bool CreateKey(const std::string& key);
  // Deletes the key with everything below it; false when it does not exist.
  bool DeleteKey(const std::string& key);
  bool KeyExists(const std::string& key) const;

  // Values of the open key (of the root when none is open); "" is the
  // key's default value.
  bool ValueExists(const std::string& name) const;
  bool DeleteValue(const std::string& name);
  std::vector<std::string> GetValueNames() const;
  std::vector<std::string> GetKeyNames() const;
  bool HasSubKeys() const;
  // rdUnknown also when the value does not exist.
  TRegDataType GetDataType(const std::string& name) const;

  // A missing value reads as "". A value of another type raises.
  std::string ReadString(const std::string& name) const;
  // The following raise "Failed to get data for '<name>'" when the value is
  // missing and "Invalid data type for '<name>'" for another type.
  int32_t ReadInteger(const std::string& name) const;
  uint32_t ReadCardinal(const std::string& name) const;
  int64_t ReadInt64(const std::string& name) const;  // REG_QWORD (a DWORD is accepted too)
  bool ReadBool(const std::string& name) const;
  std::string ReadBinaryData(const std::string& name) const;
  std::vector<std::string> ReadMultiString(const std::string& name) const;

  // Writes raise "Failed to set data for '<name>'" through a read-only key
  // and when the store cannot be written.
  void WriteString(const std::string& name, const std::string& value);
  void WriteExpandString(const std::string& name, const std::string& value);
  void WriteInteger(const std::string& name, int32_t value);
  void WriteCardinal(const std::string& name, uint32_t value);
  void WriteInt64(const std::string& name, int64_t value);
  void WriteBool(const std::string& name, bool value);
  void WriteBinaryData(const std::string& name, const std::string& bytes);
  void WriteMultiString(const std::string& name, const std::vector<std::string>& strings);

 private:
  bool CanWrite() const { return !readOnly_ && (access_ & (KEY_SET_VALUE | KEY_CREATE_SUB_KEY)) != 0; }
  std::vector<std::string> Resolve(const std::string& key) const;
  std::vector<std::string> CurrentParts() const;
  // The raw data of a value of the open key; false when it is missing.
  bool GetValue(const std::string& name, uint32_t& type, std::string& data) const;
  void PutValue(const std::string& name, uint32_t type, std::string data);

  HKEY root_ = HKEY_CURRENT_USER;
  uint32_t access_;
  std::string currentPath_;
  bool hasCurrentKey_ = false;
  bool readOnly_ = false;
};

}  // namespace lw
