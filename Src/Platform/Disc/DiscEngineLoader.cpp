// Opens the disc engine (liblwdiscengine.so) beside this library on the
// first call that needs it.

#include "Platform/BackEndLibrary.h"
#include "Platform/Disc/DiscErrors.h"
#include "Platform/Disc/Engine/DiscEngine.h"

namespace lw::disc {
namespace {

const IDiscEngine& OpenDiscEngine() {
  try {
    return OpenBackEnd<IDiscEngine>(reinterpret_cast<const void*>(&DiscEngine), "liblwdiscengine.so", "LWDiscEngine",
                                    "the disc back end");
  } catch (const std::runtime_error& e) {
    throw EDiscError(kGeneralFailure, e.what());
  }
}

}  // namespace

// Kept until the process ends: the images, streams and drives the engine
// made may live as long.
const IDiscEngine& DiscEngine() {
  static const IDiscEngine& engine = OpenDiscEngine();
  return engine;
}

}  // namespace lw::disc
