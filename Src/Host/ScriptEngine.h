// The JavaScript engine of one running action: a heap that holds the
// action's compiled script events, the wrapped action ("Action"), the
// registered script constants, enumerations and global objects, and the
// host functions (variables and log lines).
//
// An event is compiled on its first call and the compiled function is kept
// in the heap, so events that run per match or per file cost one
// compilation per run of the action. Globals a script sets stay in the heap
// until the context is freed.
//
// The engine (Duktape) lives in liblwscript.so beside lwhost, opened on the
// first context made, so a run that calls no script never loads it.
#pragma once

#include "Host/Action.h"

#include <memory>
#include <string>

namespace lw {

class IScriptEngine;

class TScriptContext {
 public:
  // Opens the engine library when no context did yet and creates the heap
  // and its globals; throws std::runtime_error when the library cannot be
  // loaded or the engine cannot be set up.
  explicit TScriptContext(TLWAction& action);
  ~TScriptContext();
  TScriptContext(const TScriptContext&) = delete;
  TScriptContext& operator=(const TScriptContext&) = delete;

  // Runs the event's script with params as global variables and reads the
  // in/out parameters back. False, with the engine's message and the line
  // in error, when the script failed.
  bool Run(const std::string& event, const std::string& script, TScriptParams& params, std::string& error);

  // How many times an event was compiled in this context.
  int Compilations() const;
  // False once the engine reported a fatal error: the heap is abandoned and
  // the context must be replaced.
  bool Usable() const;

  // Raises an engine fatal error inside a guarded call, as Duktape does on
  // an internal failure; tests use it to check the process survives and
  // the heap's memory is returned.
  bool SimulateFatalError(std::string& error);

 private:
  std::unique_ptr<IScriptEngine> engine_;
};

}  // namespace lw
