// The package a test program is linked with, registered for one test: the
// registrations are cleared, the package's LWRegister runs with a load
// context (designer or run time), and every registration is cleared again
// when the object goes (a fixture member, so after the fixture's TearDown).
// Only test programs that link a package include this header.
#pragma once

#include "Host/Registration.h"

extern "C" void LWRegister(lw::IPackageLoadContext& context);

namespace lwtest {

class TPackageRegistration {
 public:
  explicit TPackageRegistration(bool designTime = true) { Register(designTime); }
  ~TPackageRegistration() { lw::TRegistrations::Instance().Clear(); }
  TPackageRegistration(const TPackageRegistration&) = delete;
  TPackageRegistration& operator=(const TPackageRegistration&) = delete;

  // Registers the package afresh, as the designer or as a run.
  void Register(bool designTime) {
    lw::TRegistrations::Instance().Clear();
    lw::TPackageLoadContext context(designTime);
    LWRegister(context);
  }
};

}  // namespace lwtest
