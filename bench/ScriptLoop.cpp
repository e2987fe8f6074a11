// What the stop check costs a script: a loop counting to 100 million, run
// on Duktape compiled from its installed source with its installed
// configuration (no interrupt, as Debian's libduktape runs it: "stock") and
// through the host's script engine (liblwscript.so, whose executor counts
// every instruction and asks every 256k whether the action was stopped:
// "ours"). Both are compiled from the same source with the same flags, in
// this process.
//   bench_ScriptLoop   (pairs: $LWBENCH_PAIRS, default 3)
//
// Two loops: one on global variables, as an event's script is written at
// its top level, and one on a function's local variables, the executor's
// tightest loop, where the counting's share of the time is largest.
#include "LWFileBench.h"

#include "Host/Action.h"
#include "Host/Host.h"
#include "Host/ScriptEngine.h"

#include <duktape.h>

namespace {

const char kGlobalCount[] =
    "var n = 0;\n"
    "for (var i = 0; i < 100000000; i++) n++;\n"
    "if (n !== 100000000) throw new Error('miscounted');";

const char kLocalCount[] =
    "(function () {\n"
    "  var n = 0;\n"
    "  for (var i = 0; i < 100000000; i++) n++;\n"
    "  if (n !== 100000000) throw new Error('miscounted');\n"
    "})();";

class TBenchAction : public lw::TLWAction {
 public:
  const lw::TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "Bench Script"; }
};

void RunStock(const char* script) {
  duk_context* ctx = duk_create_heap_default();
  if (!ctx) throw std::runtime_error("stock Duktape: no heap");
  const bool failed = duk_peval_string(ctx, script) != 0;
  const std::string error = failed ? duk_safe_to_string(ctx, -1) : "";
  duk_destroy_heap(ctx);
  if (failed) throw std::runtime_error("stock Duktape: " + error);
}

void RunOurs(const char* script) {
  lw::THost host;
  TBenchAction action;
  action.SetHost(&host);
  lw::TScriptContext context(action);
  lw::TScriptParams params;
  std::string error;
  if (!context.Run("OnExecute", script, params, error)) throw std::runtime_error("liblwscript: " + error);
}

double Seconds(void (*run)(const char*), const char* script) {
  const auto start = std::chrono::steady_clock::now();
  run(script);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Alternating pairs, ours first in even pairs; one row as LWFileBench's
// comparisons print it (no memory columns).
void Compare(const std::string& what, int pairs, const char* script) {
  std::vector<double> ours, stock, ratios;
  for (int pair = 0; pair < pairs; ++pair) {
    double a = 0, b = 0;
    if (pair % 2 == 0) {
      a = Seconds(RunOurs, script);
      b = Seconds(RunStock, script);
    } else {
      b = Seconds(RunStock, script);
      a = Seconds(RunOurs, script);
    }
    ours.push_back(a);
    stock.push_back(b);
    ratios.push_back(a / b);
  }
  std::printf("%-34s %5d %10.4f %10.4f %-8s %6.2f %6.2f %6.2f %9s %9s\n", what.c_str(), pairs, lwbench::Median(ours),
              lwbench::Median(stock), "stock", *std::min_element(ratios.begin(), ratios.end()), lwbench::Median(ratios),
              *std::max_element(ratios.begin(), ratios.end()), "-", "-");
  std::fflush(stdout);
}

}  // namespace

int main() {
  lwbench::PrintHeader();
  const int pairs = lwbench::Pairs(3);
  RunOurs("var warm = 1;");  // opens liblwscript.so outside the timed runs
  Compare("script count to 100M, globals", pairs, kGlobalCount);
  Compare("script count to 100M, locals", pairs, kLocalCount);
  return 0;
}
