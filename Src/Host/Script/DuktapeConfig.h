/* The configuration liblwscript.so compiles Duktape with: the configuration
 * header installed beside the engine's single source file (duktape-dev),
 * plus the executor's interrupt counter and the execution-time check.
 *
 * Every few hundred thousand bytecode instructions the executor asks
 * LWScriptStopRequested whether to go on; while it answers "stop" each
 * further instruction raises a RangeError, also inside catch and finally
 * blocks, until the error has left every script frame. A script that loops
 * without calling back into the host thus still ends when its action is
 * stopped.
 *
 * Both the engine (DuktapeEngine.c) and the code that calls it include this
 * header before duktape.h, so they see one configuration. */
#ifndef LW_DUKTAPE_CONFIG_H
#define LW_DUKTAPE_CONFIG_H

#include <duk_config.h>

#define DUK_USE_INTERRUPT_COUNTER
#define DUK_USE_EXEC_TIMEOUT_CHECK(udata) LWScriptStopRequested(udata)

#ifdef __cplusplus
extern "C" {
#endif
/* Nonzero when the action whose heap has udata as its user data is stopped;
 * defined in DuktapeContext.cpp, and not exported from the library. */
__attribute__((visibility("hidden"))) duk_bool_t LWScriptStopRequested(void* udata);
#ifdef __cplusplus
}
#endif

#endif
