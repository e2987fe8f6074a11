// The JavaScript engine of one running action: a Duktape heap that holds
// the action's compiled script events, the wrapped action ("Action"), the
// registered script constants, enumerations and global objects, and the
// host functions (variables and log lines).
//
// An event is compiled on its first call and the compiled function is kept
// in the heap, so events that run per match or per file cost one
// compilation per run of the action. Globals a script sets stay in the heap
// until the context is freed.
#pragma once

#include "Host/Action.h"

#include <atomic>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct duk_hthread;

namespace lw {

class TScriptHeapMemory;

class TScriptContext {
 public:
  // Creates the heap and its globals; throws std::runtime_error when the
  // engine cannot be set up.
  explicit TScriptContext(TLWAction& action);
  ~TScriptContext();
  TScriptContext(const TScriptContext&) = delete;
  TScriptContext& operator=(const TScriptContext&) = delete;

  // Runs the event's script with params as global variables and reads the
  // in/out parameters back. False, with the engine's message and the line
  // in error, when the script failed.
  bool Run(const std::string& event, const std::string& script, TScriptParams& params, std::string& error);

  // How many times an event was compiled in this context.
  int Compilations() const { return compilations_; }
  // False once the engine reported a fatal error: the heap is abandoned and
  // the context must be replaced.
  bool Usable() const { return !broken_; }

  // Raises an engine fatal error inside a guarded call, as Duktape does on
  // an internal failure; tests use it to check the process survives and
  // the heap's memory is returned.
  bool SimulateFatalError(std::string& error);

 private:
  class Natives;
  friend class Natives;

  void Setup();
  bool RunEvent(const std::string& event, const std::string& script, TScriptParams& params, std::string& error);
  bool Compile(const std::string& key, const std::string& event, const std::string& script, std::string& error);
  std::string TakeError();
  int AddObject(TSerializableObject* object);
  TSerializableObject& Object(int id) const;

  TLWAction& action_;
  std::unique_ptr<TScriptHeapMemory> memory_;
  duk_hthread* ctx_ = nullptr;
  bool broken_ = false;
  std::atomic<int> compilations_{0};
  // Wrapped objects by the id their script wrappers carry; ids of event
  // parameters are removed when the call ends, so a wrapper a script kept
  // reports the object as gone instead of reaching freed memory.
  std::unordered_map<int, TSerializableObject*> objects_;
  int nextObjectId_ = 1;
  std::vector<int> callObjects_;  // ids of the running call's object parameters
  // The text each compiled event was compiled from (by folded event name).
  std::unordered_map<std::string, std::string> compiledText_;
};

}  // namespace lw
