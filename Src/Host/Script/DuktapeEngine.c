/* The Duktape engine of liblwscript.so: the single source file installed by
 * duktape-dev, compiled with our configuration (DuktapeConfig.h). The
 * source includes duk_config.h again through duktape.h; that header's guard
 * keeps the configuration made here. DUK_COMPILING_DUKTAPE, which the source
 * defines before that include, is defined before ours, so duk_config.h
 * makes the engine's own part of the configuration (system headers and
 * their feature macros, the date and time providers) as it would there. */
#define DUK_COMPILING_DUKTAPE
#include "Host/Script/DuktapeConfig.h"

#include <duktape.c>

#if !defined(DUK_USE_INTERRUPT_COUNTER) || !defined(DUK_USE_EXEC_TIMEOUT_CHECK)
#error "the Duktape source dropped the interrupt counter or the execution-time check of DuktapeConfig.h"
#endif
#if DUK_VERSION < 20000L
#error "the script engine needs Duktape 2 or later (DUK_USE_EXEC_TIMEOUT_CHECK as the executor's interrupt check)"
#endif
