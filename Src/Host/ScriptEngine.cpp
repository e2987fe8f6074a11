// The host's side of the script engine: TScriptContext hands each call to an
// engine heap of liblwscript.so, which is opened on the first context.

#include "Host/ScriptEngine.h"

#include "Host/OnDemandHooks.h"

#include "Host/Script/ScriptBackEnd.h"
#include "Platform/BackEndLibrary.h"

#include <mutex>

namespace lw {
namespace {

const IScriptBackEnd& ScriptBackEnd() {
  static const IScriptBackEnd& backEnd = OpenBackEnd<IScriptBackEnd>(
      reinterpret_cast<const void*>(&ScriptBackEnd), "liblwscript.so", "LWScriptBackEnd", "the script engine");
  return backEnd;
}

// Recursive: a context the preparation itself makes does not wait for it.
std::recursive_mutex& PreparationMutex() {
  static std::recursive_mutex mutex;
  return mutex;
}
std::function<void()>& Preparation() {
  static std::function<void()> prepare;
  return prepare;
}

// Runs the preparation if it is still pending; a context made while it runs
// (on another thread) waits for it.
void RunScriptPreparation() {
  std::lock_guard<std::recursive_mutex> lock(PreparationMutex());
  std::function<void()> prepare;
  prepare.swap(Preparation());
  if (prepare) prepare();
}

}  // namespace

void SetScriptPreparation(std::function<void()> prepare) {
  std::lock_guard<std::recursive_mutex> lock(PreparationMutex());
  Preparation() = std::move(prepare);
}

TScriptContext::TScriptContext(TLWAction& action) {
  RunScriptPreparation();
  engine_ = ScriptBackEnd().NewEngine(action);
}

TScriptContext::~TScriptContext() = default;

bool TScriptContext::Run(const std::string& event, const std::string& script, TScriptParams& params,
                         std::string& error) {
  return engine_->Run(event, script, params, error);
}

int TScriptContext::Compilations() const { return engine_->Compilations(); }

bool TScriptContext::Usable() const { return engine_->Usable(); }

bool TScriptContext::SimulateFatalError(std::string& error) { return engine_->SimulateFatalError(error); }

}  // namespace lw
