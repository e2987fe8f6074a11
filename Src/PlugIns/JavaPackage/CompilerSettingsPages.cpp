/*
 * Builds the settings frames of two compilers and moves values between their controls and a
 * settings object. The constructors create the controls and keep pointers to them; ReadSettings
 * fills the controls from the object, and WriteSettings stores their state back. Both directions
 * first test the object's class and do nothing when it belongs to another compiler.
 */
#include "PlugIns/JavaPackage/CompilerSettingsPages.h"
#include <tuple>

#include "Forms/LWFramePage.h"
#include "PlugIns/JavaPackage/JavaPages.h"

namespace lw {

TLWJikesSettingFrame::TLWJikesSettingFrame() {
  using S = TLWJikesCompilerSettings;
  Add<TLabel>("lblTitle").SetCaption("Jikes custom compiler settings");
  // Each row ties a check box to a bool member of the settings class. The pairs kept in boxes_
  // drive both reading and writing, so a further flag needs only a row here.
  const std::vector<std::tuple<const char*, const char*, bool S::*>> boxes = {
      {"chkIncremental", "Incremental compile", &S::IncrementalMode},
      {"chkNoByteCode", "Do not invoke bytecode compiler", &S::NoByteCodeCompiler},
      {"chkReportImmediately", "Report errors immediately", &S::EmacErrorReporting},
      {"chkEmacsErrors", "List errors in emacs form", &S::ListErrorsInEmacsFormat},
      {"chkDependNoZip", "Full dependence check, except zip/jars", &S::FullDependancyNoZip},
      {"chkMakeDepend", "Generate makefile dependencies", &S::GenerateMakeFileDependancies},
      {"chkPedantic", "Pedantic compilation", &S::Pedantic},
      {"chkDependZip", "Full dependence check, including zip/jars", &S::FullDependancyInclZip},
      {"chkCautions", "Treat cautions as errors", &S::CautionsAsErrors},
      {"chkComments", "Do not discard comments from lexer output", &S::DoNotDiscardComments},
      {"chkNoLineNumbers", "Do not write LineNumber table", &S::NoLineNumberTable},
  };
  for (const auto& [name, caption, field] : boxes) {
    auto& box = Add<TCheckBox>(name);
    box.SetCaption(caption);
    // A plain pointer is kept, so the box has to live as long as the frame reads or writes
    // settings.
    boxes_.emplace_back(&box, field);
  }
  dependencyReportFile_ = &LabelledField<TEdit>(*this, "DependencyReport", "Dependency report file :");
  keyWordMap_ = &LabelledField<TEdit>(*this, "KeyWordMap", "Map name to type keyword");
}

void TLWJikesSettingFrame::ReadSettings(TLWJavaCompilerSettings& settings) {
  // The pointer form of dynamic_cast gives null for another settings class, where the reference
  // form would throw.
  auto* jikes = dynamic_cast<TLWJikesCompilerSettings*>(&settings);
  if (!jikes) return;
  // The member pointer picks the flag from this object: the "chkPedantic" box shows
  // jikes->Pedantic.
  for (auto& [box, field] : boxes_) box->SetChecked(jikes->*field);
  dependencyReportFile_->SetText(jikes->DependancyReportFile);
  keyWordMap_->SetText(jikes->KeyWordMap);
}

void TLWJikesSettingFrame::WriteSettings(TLWJavaCompilerSettings& settings) {
  auto* jikes = dynamic_cast<TLWJikesCompilerSettings*>(&settings);
  if (!jikes) return;
  for (auto& [box, field] : boxes_) jikes->*field = box->Checked();
  // Stored as typed, outer blanks included; GetCommandLine trims when it builds the switches.
  jikes->DependancyReportFile = dependencyReportFile_->Text();
  jikes->KeyWordMap = keyWordMap_->Text();
}

TLWBCJSettingFrame::TLWBCJSettingFrame() {
  Add<TLabel>("lblTitle").SetCaption("Borland custom compiler settings");
  quiet_ = &Add<TCheckBox>("chkQuiet");
  quiet_->SetCaption("Quiet");
  obfuscate_ = &Add<TCheckBox>("chkObfuscate");
  obfuscate_->SetCaption("Obfuscate");
  exclude_ = &LabelledField<TEdit>(*this, "Exclude", "Exclude :");
}

void TLWBCJSettingFrame::ReadSettings(TLWJavaCompilerSettings& settings) {
  auto* bcj = dynamic_cast<TLWBorlandJavaCompilerSettings*>(&settings);
  if (!bcj) return;
  quiet_->SetChecked(bcj->Quiet);
  obfuscate_->SetChecked(bcj->Obfuscate);
  exclude_->SetText(bcj->Exclude);
}

void TLWBCJSettingFrame::WriteSettings(TLWJavaCompilerSettings& settings) {
  auto* bcj = dynamic_cast<TLWBorlandJavaCompilerSettings*>(&settings);
  if (!bcj) return;
  bcj->Quiet = quiet_->Checked();
  bcj->Obfuscate = obfuscate_->Checked();
  bcj->Exclude = exclude_->Text();
}

// The adapter registration receives these functions themselves, so passing them builds no
// controls. The caller owns the frame that a call returns.
std::unique_ptr<TFrame> NewJikesSettingFrame() { return std::make_unique<TLWJikesSettingFrame>(); }
std::unique_ptr<TFrame> NewBCJSettingFrame() { return std::make_unique<TLWBCJSettingFrame>(); }

}  // namespace lw
