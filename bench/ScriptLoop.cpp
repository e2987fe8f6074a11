// What the stop check costs a script: a loop counting to 100 million, run
// on Duktape compiled from its installed source with its installed
// configuration (no interrupt, as Debian's libduktape runs it: "stock") and
// through the host's script engine (liblwscript.so, whose executor asks
// every 256k instructions whether the action was stopped: "ours"). Both are
// compiled from the same source with the same flags, in this process.
//   bench_ScriptLoop   (pairs: $LWBENCH_PAIRS, default 5)
#include "LWFileBench.h"

#include "Host/Action.h"
#include "Host/Host.h"
#include "Host/ScriptEngine.h"

#include <duktape.h>

namespace {

const char kCount[] =
    "var n = 0;\nfor (var i = 0; i < 100000000; i++) n++;\nif (n !== 100000000) throw new Error('miscounted');";

class TBenchAction : public lw::TLWAction {
 public:
  const lw::TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "Bench Script"; }
};

double Seconds(const std::function<void()>& run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void RunStock() {
  duk_context* ctx = duk_create_heap_default();
  if (!ctx) throw std::runtime_error("stock Duktape: no heap");
  const bool failed = duk_peval_string(ctx, kCount) != 0;
  const std::string error = failed ? duk_safe_to_string(ctx, -1) : "";
  duk_destroy_heap(ctx);
  if (failed) throw std::runtime_error("stock Duktape: " + error);
}

void RunOurs() {
  lw::THost host;
  TBenchAction action;
  action.SetHost(&host);
  lw::TScriptContext context(action);
  lw::TScriptParams params;
  std::string error;
  if (!context.Run("OnExecute", kCount, params, error)) throw std::runtime_error("liblwscript: " + error);
}

}  // namespace

int main() {
  lwbench::PrintHeader();
  const int pairs = lwbench::Pairs(5);
  std::vector<double> ours, stock, ratios;
  RunOurs();  // opens liblwscript.so outside the timed runs
  for (int pair = 0; pair < pairs; ++pair) {
    double a = 0, b = 0;
    if (pair % 2 == 0) {
      a = Seconds(RunOurs);
      b = Seconds(RunStock);
    } else {
      b = Seconds(RunStock);
      a = Seconds(RunOurs);
    }
    ours.push_back(a);
    stock.push_back(b);
    ratios.push_back(a / b);
  }
  std::printf("%-34s %5d %10.4f %10.4f %-8s %6.2f %6.2f %6.2f %9s %9s\n", "script counting to 100 million", pairs,
              lwbench::Median(ours), lwbench::Median(stock), "stock", *std::min_element(ratios.begin(), ratios.end()),
              lwbench::Median(ratios), *std::max_element(ratios.begin(), ratios.end()), "-", "-");
  return 0;
}
