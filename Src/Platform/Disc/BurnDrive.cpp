/*
 * Passes the request for a drive on to the disc engine.
 */
#include "Platform/Disc/BurnDrive.h"

#include "Platform/Disc/Engine/DiscEngine.h"

namespace lw::disc {

std::unique_ptr<TBurnDrive> TBurnDrive::Grab(const std::string& address) { return DiscEngine().GrabDrive(address); }

}  // namespace lw::disc
