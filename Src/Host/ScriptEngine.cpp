// The host's side of the script engine: TScriptContext hands each call to an
// engine heap of liblwscript.so, which is opened on the first context.

#include "Host/ScriptEngine.h"

#include "Host/Script/ScriptBackEnd.h"
#include "Platform/BackEndLibrary.h"

namespace lw {
namespace {

const IScriptBackEnd& ScriptBackEnd() {
  static const IScriptBackEnd& backEnd = OpenBackEnd<IScriptBackEnd>(
      reinterpret_cast<const void*>(&ScriptBackEnd), "liblwscript.so", "LWScriptBackEnd", "the script engine");
  return backEnd;
}

}  // namespace

TScriptContext::TScriptContext(TLWAction& action) : engine_(ScriptBackEnd().NewEngine(action)) {}

TScriptContext::~TScriptContext() = default;

bool TScriptContext::Run(const std::string& event, const std::string& script, TScriptParams& params,
                         std::string& error) {
  return engine_->Run(event, script, params, error);
}

int TScriptContext::Compilations() const { return engine_->Compilations(); }

bool TScriptContext::Usable() const { return engine_->Usable(); }

bool TScriptContext::SimulateFatalError(std::string& error) { return engine_->SimulateFatalError(error); }

}  // namespace lw
