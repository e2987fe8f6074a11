// The designer pages of the Java package: the compiler settings pages, the
// compile action's "Options" and "Custom Settings" pages, the Ant action's
// pages and the two option pages.
#pragma once

#include "Host/Registration.h"
#include "PlugIns/JavaPackage/JavaCompilerSupport.h"
#include "Platform/UI/Controls.h"

#include <memory>

namespace lw {

// Settings pages of the compilers with settings of their own.
std::unique_ptr<TFrame> NewJikesSettingFrame();
std::unique_ptr<TFrame> NewBCJSettingFrame();

// Registers the property pages and option pages (designer only).
void RegisterJavaPages(IPackageLoadContext& context);

}  // namespace lw
