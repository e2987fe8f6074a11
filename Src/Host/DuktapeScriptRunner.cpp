/*
 * Maps each action's address to its script context, with the mutex guarding the map and the count
 * of freed compilations. Run finds or makes the context under the lock, then runs the script
 * outside it so that actions do not wait for each other. Forget must be called before an action's
 * address can be reused, or a new action there would get the old context.
 */
#include "Host/DuktapeScriptRunner.h"

namespace lw {

TDuktapeScriptRunner& TDuktapeScriptRunner::Process() {
  static TDuktapeScriptRunner runner;
  return runner;
}

TScriptContext& TDuktapeScriptRunner::ContextFor(TLWAction& action) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto& slot = contexts_[&action];
  if (slot && !slot->Usable()) {
    freedCompilations_ += slot->Compilations();
    slot.reset();
  }
  if (!slot) {
    try {
      slot = std::make_unique<TScriptContext>(action);
    } catch (...) {
      // Removes the empty slot that operator[] made, since Compilations dereferences every entry.
      contexts_.erase(&action);
      throw;
    }
  }
  return *slot;
}

bool TDuktapeScriptRunner::Run(TLWAction& action, const std::string& event, const std::string& script,
                               TScriptParams& params, std::string& error) {
  TScriptContext* context = nullptr;
  try {
    context = &ContextFor(action);
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  // The context is the action's own: only the action's thread uses it,
  // so the call runs without the lock.
  return context->Run(event, script, params, error);
}

void TDuktapeScriptRunner::Forget(TLWAction& action) {
  // Declared outside the locked block so that the context is destroyed after the mutex is
  // released.
  std::unique_ptr<TScriptContext> freed;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = contexts_.find(&action);
    if (it == contexts_.end()) return;
    freed = std::move(it->second);
    contexts_.erase(it);
    freedCompilations_ += freed->Compilations();
  }
}

int TDuktapeScriptRunner::Compilations() const {
  std::lock_guard<std::mutex> lock(mutex_);
  int total = freedCompilations_;
  for (const auto& [action, context] : contexts_) total += context->Compilations();
  return total;
}

size_t TDuktapeScriptRunner::ContextCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return contexts_.size();
}

}  // namespace lw
