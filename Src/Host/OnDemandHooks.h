// The hooks through which lwrun opens its packages as a run needs them
// (Host/PackageCatalog.h). Each is process-wide and unset by default; a
// hook is cleared by setting an empty function.
#pragma once

#include <functional>
#include <string>

namespace lw {

// TSerializationRegistry::FindById hands a persistence id no class has to
// handler and looks it up again after it returned (lwrun opens the package
// that registers it there). Look-ups made while the handler runs, on its
// thread, do not call it again.
void SetMissingClassHandler(std::function<void(const std::string& persistenceId)> handler);

// complete runs once, the first time a variable look-up (or a new
// variable) reaches the host's system variables, and defines those not
// defined yet (lwrun opens the packages still closed there, since the
// names a package registers are known only after its registration). It
// runs with the variable store unlocked; look-ups on other threads wait
// for it.
void SetSystemVariableCompletion(std::function<void()> complete);

// prepare runs once, before the first script context is made: scripts see
// the constants, enumerations, functions and global objects every package
// registered.
void SetScriptPreparation(std::function<void()> prepare);

}  // namespace lw
