// The host's script runner: one JavaScript context per running action,
// created on the action's first script event and freed when its run ends.
#pragma once

#include "Host/Action.h"
#include "Host/ScriptEngine.h"

#include <memory>
#include <mutex>
#include <unordered_map>

namespace lw {

class TDuktapeScriptRunner : public IScriptRunner {
 public:
  // The runner lwrun gives its host: one for the process.
  static TDuktapeScriptRunner& Process();

  bool Run(TLWAction& action, const std::string& event, const std::string& script, TScriptParams& params,
           std::string& error) override;
  void Forget(TLWAction& action) override;

  // Events compiled by every context this runner made, alive or freed.
  int Compilations() const;
  // Contexts alive: actions whose run has not ended.
  size_t ContextCount() const;

 private:
  // The action's context, made when it has none or its engine failed.
  TScriptContext& ContextFor(TLWAction& action);

  mutable std::mutex mutex_;
  std::unordered_map<TLWAction*, std::unique_ptr<TScriptContext>> contexts_;
  int freedCompilations_ = 0;
};

}  // namespace lw
