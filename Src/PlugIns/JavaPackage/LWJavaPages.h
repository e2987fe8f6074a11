// The factories of the compilers' own settings pages, handed to the compiler
// factory with their adapters.
#pragma once

#include "PlugIns/JavaPackage/LWJavaCompilerSupport.h"
#include "Platform/UI/Controls.h"

#include <memory>

namespace lw {

// Settings pages of the compilers with settings of their own.
std::unique_ptr<TFrame> NewJikesSettingFrame();
std::unique_ptr<TFrame> NewBCJSettingFrame();

}  // namespace lw
