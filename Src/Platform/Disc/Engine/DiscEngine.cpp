/*
 * Joins the image tree and libburn drive functions behind one stateless interface object, which
 * callers reach through a single exported C function.
 */
#include "Platform/Disc/Engine/DiscEngineParts.h"

namespace lw::disc {
namespace {

class TDiscEngine final : public IDiscEngine {
 public:
  std::unique_ptr<IImageTree> NewImageTree() const override { return NewIsoImageTree(); }
  void SetItemTime(void* item, TItemTime which, std::chrono::system_clock::time_point time) const override {
    SetIsoItemTime(item, which, time);
  }
  std::unique_ptr<TBurnDrive> GrabDrive(const std::string& address) const override { return GrabLibburnDrive(address); }
  TDriveScanResult ScanDrives() const override { return ScanLibburnDrives(); }
};

}  // namespace
}  // namespace lw::disc

// C linkage keeps the symbol name unmangled for lookup. The static object is built once, even
// under concurrent first calls, and callers never own it.
extern "C" __attribute__((visibility("default"))) const lw::disc::IDiscEngine* LWDiscEngine() {
  static const lw::disc::TDiscEngine engine;
  return &engine;
}
