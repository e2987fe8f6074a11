/*
 * Moves settings between the registered options objects and their sections of the options file.
 * Loading wraps a parsed copy of the file in a reader and hands it to the object's LoadOptions;
 * saving wraps a freshly read copy in a writer, hands it to SaveOptions and then updates the file.
 * The modified flag links the two: both paths clear it when they finish, and SaveModified writes
 * just the objects that have it set.
 */
#include "Host/Host.h"
#include "Host/Registration.h"
#include "Platform/FileMutex.h"
#include "Platform/IniFile.h"
#include "Platform/StrUtils.h"

#include <filesystem>

namespace lw {
namespace {

// Reads one section of Options.ini (the object's option key).
class IniOptionsReader : public ILWOptionsReader {
 public:
  IniOptionsReader(const TCustomIniFile& ini, std::string section) : ini_(ini), section_(std::move(section)) {}
  bool ReadBool(const std::string& name, bool def) override { return ini_.ReadBool(section_, name, def); }
  int64_t ReadInteger(const std::string& name, int64_t def) override {
    std::string text = ini_.ReadString(section_, name, "");
    int64_t v;
    // v is uninitialised until the parse succeeds, so it is read only then. Text such as "abc"
    // with a def of 4 gives 4.
    return TryStrToInt64(text, v) ? v : def;
  }
  std::string ReadString(const std::string& name, const std::string& def) override {
    return ini_.ReadString(section_, name, def);
  }

 private:
  // Held by reference: the ini object must outlive the reader.
  const TCustomIniFile& ini_;
  std::string section_;
};

class IniOptionsWriter : public ILWOptionsWriter {
 public:
  IniOptionsWriter(TCustomIniFile& ini, std::string section) : ini_(ini), section_(std::move(section)) {}
  void WriteBool(const std::string& name, bool value) override { ini_.WriteBool(section_, name, value); }
  void WriteInteger(const std::string& name, int64_t value) override {
    ini_.WriteString(section_, name, std::to_string(value));
  }
  void WriteString(const std::string& name, const std::string& value) override {
    ini_.WriteString(section_, name, value);
  }

 private:
  TCustomIniFile& ini_;
  std::string section_;
};

void LoadFrom(TLWOptionsObject& options, const TCustomIniFile& ini) {
  IniOptionsReader reader(ini, options.GetOptionKey());
  options.LoadOptions(reader);
  // Setters called during the load may have set the flag; left set, SaveModified would write back
  // values that were just read.
  options.SetModified(false);
}

}  // namespace

TLWOptionsObject* TOptionsService::FindOptions(const std::string& category, const std::string& name) {
  for (auto& o : TRegistrations::Instance().options)
    if (SameText(o.object->GetName(), name) && SameText(o.object->GetCategory(), category)) return o.object.get();
  return nullptr;
}

std::vector<TLWOptionsObject*> TOptionsService::AllOptions() {
  std::vector<TLWOptionsObject*> all;
  for (auto& o : TRegistrations::Instance().options) all.push_back(o.object.get());
  return all;
}

void TOptionsService::SaveModified() {
  for (auto* o : AllOptions())
    if (o->IsModified()) Save(*o);
}

void TOptionsService::LoadAll() {
  // One read of the file serves every object: no object's load writes it.
  TMemIniFile ini(OptionsFileName());
  for (auto* o : AllOptions()) LoadFrom(*o, ini);
}

void TOptionsService::Save(TLWOptionsObject& options) {
  // Several hosts may share the settings folder: edit the file under its
  // lock, so no one's values are lost.
  std::error_code ec;
  std::filesystem::create_directories(SettingsFolder(), ec);
  TFileMutex mutex;
  // The guard comes before the read and lasts to the end of the function. Read earlier, the copy
  // could miss another host's save, and UpdateFile would then put the old values back.
  TFileMutexGuard guard(mutex, OptionsFileName());
  TMemIniFile ini(OptionsFileName());
  IniOptionsWriter writer(ini, options.GetOptionKey());
  options.SaveOptions(writer);
  ini.UpdateFile();
  // Cleared last, so an exception on the way leaves the object marked for a later SaveModified.
  options.SetModified(false);
}

void TOptionsService::Load(TLWOptionsObject& options) { LoadFrom(options, TMemIniFile(OptionsFileName())); }

}  // namespace lw
