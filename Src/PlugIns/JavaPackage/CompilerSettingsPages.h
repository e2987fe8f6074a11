// The settings pages of the Jikes and Borland compilers: check boxes and
// edits bound one to one to the settings object's properties.
#pragma once

#include "PlugIns/JavaPackage/BorlandJavaAdapter.h"
#include "PlugIns/JavaPackage/JikesCompiler.h"
#include "Platform/UI/StdControls.h"

#include <string>
#include <utility>
#include <vector>

namespace lw {

class TLWJikesSettingFrame : public TFrame, public ILWJavaCompilerSettingsPage {
 public:
  TLWJikesSettingFrame();
  void InitialisePage() override {}
  void ReadSettings(TLWJavaCompilerSettings& settings) override;
  void WriteSettings(TLWJavaCompilerSettings& settings) override;

 private:
  std::vector<std::pair<TCheckBox*, bool TLWJikesCompilerSettings::*>> boxes_;
  TEdit* dependencyReportFile_;
  TEdit* keyWordMap_;
};

class TLWBCJSettingFrame : public TFrame, public ILWJavaCompilerSettingsPage {
 public:
  TLWBCJSettingFrame();
  void InitialisePage() override {}
  void ReadSettings(TLWJavaCompilerSettings& settings) override;
  void WriteSettings(TLWJavaCompilerSettings& settings) override;

 private:
  TCheckBox* quiet_;
  TCheckBox* obfuscate_;
  TEdit* exclude_;
};

}  // namespace lw
