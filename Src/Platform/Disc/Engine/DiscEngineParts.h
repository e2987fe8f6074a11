// The parts of the disc engine, each in its own file: the image trees on
// libisofs and the drives on libburn. DiscEngine.cpp hands them out through
// the engine's entry point.
#pragma once

#include "Platform/Disc/Engine/DiscEngine.h"

#include <chrono>
#include <memory>
#include <string>

struct iso_data_source;

namespace lw::disc {

std::unique_ptr<IImageTree> NewIsoImageTree();
void SetIsoItemTime(void* item, TItemTime which, std::chrono::system_clock::time_point time);

std::unique_ptr<TBurnDrive> GrabLibburnDrive(const std::string& address);
TDriveScanResult ScanLibburnDrives();
// A libisofs data source reading the disc in drive; it keeps the drive.
iso_data_source* NewDriveDataSource(std::shared_ptr<TBurnDrive> drive);

}  // namespace lw::disc
