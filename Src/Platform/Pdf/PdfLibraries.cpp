/*
 * Installs a poppler error callback that discards its messages, once per process however many
 * threads or callers ask.
 */
#include "Platform/Pdf/PdfLibraries.h"

#include <poppler/cpp/poppler-global.h>

#include <mutex>
#include <string>

namespace lw {

namespace {
void DropMessage(const std::string&, void*) {}
}  // namespace

void SilencePoppler() {
  static std::once_flag once;
  std::call_once(once, [] { poppler::set_debug_error_function(DropMessage, nullptr); });
}

}  // namespace lw
