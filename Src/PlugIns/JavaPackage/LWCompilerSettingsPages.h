// The settings pages of the Jikes and Borland compilers: check boxes and
// edits bound one to one to the settings object's properties.
#pragma once

#include "Forms/LWFramePage.h"
#include "Forms/LWSettingBindings.h"
#include "PlugIns/JavaPackage/LWBorlandJavaAdapter.h"
#include "PlugIns/JavaPackage/LWJikesCompiler.h"
#include "Platform/UI/StdControls.h"

#include <string>
#include <utility>
#include <vector>

namespace lw {

class TLWJikesSettingFrame : public TLWPageFrame, public ILWJavaCompilerSettingsPage {
 public:
  TLWJikesSettingFrame();
  void InitialisePage() override {}
  void ReadSettings(TLWJavaCompilerSettings& settings) override;
  void WriteSettings(TLWJavaCompilerSettings& settings) override;

 private:
  TSettingBindings<TLWJikesCompilerSettings> bindings_;
};

class TLWBCJSettingFrame : public TLWPageFrame, public ILWJavaCompilerSettingsPage {
 public:
  TLWBCJSettingFrame();
  void InitialisePage() override {}
  void ReadSettings(TLWJavaCompilerSettings& settings) override;
  void WriteSettings(TLWJavaCompilerSettings& settings) override;

 private:
  TSettingBindings<TLWBorlandJavaCompilerSettings> bindings_;
};

}  // namespace lw
