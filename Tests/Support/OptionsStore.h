// The options store double of the tests: values by name, read and written
// as the host's options reader and writer do (Booleans as "1" and "0").
#pragma once

#include "Host/Options.h"

#include <map>
#include <string>

namespace lwtest {

class TMemoryOptions : public lw::ILWOptionsReader, public lw::ILWOptionsWriter {
 public:
  bool ReadBool(const std::string& name, bool def) override {
    auto it = values.find(name);
    return it == values.end() ? def : it->second == "1";
  }
  int64_t ReadInteger(const std::string& name, int64_t def) override {
    auto it = values.find(name);
    return it == values.end() ? def : std::stoll(it->second);
  }
  std::string ReadString(const std::string& name, const std::string& def) override {
    auto it = values.find(name);
    return it == values.end() ? def : it->second;
  }
  void WriteBool(const std::string& name, bool value) override { values[name] = value ? "1" : "0"; }
  void WriteInteger(const std::string& name, int64_t value) override { values[name] = std::to_string(value); }
  void WriteString(const std::string& name, const std::string& value) override { values[name] = value; }

  std::map<std::string, std::string> values;
};

}  // namespace lwtest
