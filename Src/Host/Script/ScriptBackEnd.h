// What the script engine library (liblwscript.so, Duktape) gives the host's
// TScriptContext. lwhost opens the library on the first script event, so a
// run that calls no script never loads Duktape.
#pragma once

#include "Host/Action.h"

#include <memory>
#include <string>

namespace lw {

// One engine heap of one running action; the calls mean what
// TScriptContext's mean.
class IScriptEngine {
 public:
  virtual ~IScriptEngine() = default;
  virtual bool Run(const std::string& event, const std::string& script, TScriptParams& params, std::string& error) = 0;
  virtual int Compilations() const = 0;
  virtual bool Usable() const = 0;
  virtual bool SimulateFatalError(std::string& error) = 0;
};

class IScriptBackEnd {
 public:
  // Creates the heap and its globals for action; throws std::runtime_error
  // when the engine cannot be set up.
  virtual std::unique_ptr<IScriptEngine> NewEngine(TLWAction& action) const = 0;

 protected:
  ~IScriptBackEnd() = default;
};

}  // namespace lw

// The library's one entry point; the object lives as long as the process.
extern "C" const lw::IScriptBackEnd* LWScriptBackEnd();
