/*
 * Builds the two compiler settings pages and moves values between their controls and a settings
 * object. Each constructor creates the controls and binds each to a member pointer. ReadSettings
 * and WriteSettings then only check the object's type and let the bindings do the copying. A new
 * option therefore needs just one more binding in a constructor.
 */
#include "PlugIns/JavaPackage/LWCompilerSettingsPages.h"
#include <tuple>

#include "Forms/LWFramePage.h"
#include "PlugIns/JavaPackage/LWJavaPages.h"

namespace lw {

TLWJikesSettingFrame::TLWJikesSettingFrame() {
  using S = TLWJikesCompilerSettings;
  AddLabel(*this, "lblTitle", "Jikes custom compiler settings");
  // Control name, caption and bound field of each check box. The controls are created in this
  // order, which is not the order of the switches on the command line.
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
  for (const auto& [name, caption, field] : boxes) bindings_.Check(Control<TCheckBox>(name, caption), field);
  bindings_.Text(LabelledField<TEdit>(*this, "DependencyReport", "Dependency report file :"), &S::DependancyReportFile);
  bindings_.Text(LabelledField<TEdit>(*this, "KeyWordMap", "Map name to type keyword"), &S::KeyWordMap);
}

void TLWJikesSettingFrame::ReadSettings(TLWJavaCompilerSettings& settings) {
  // The page receives the base type, so the cast decides whether the settings belong to this
  // compiler. Settings of another compiler leave the controls as they were.
  auto* jikes = dynamic_cast<TLWJikesCompilerSettings*>(&settings);
  if (!jikes) return;
  bindings_.Read(*jikes);
}

void TLWJikesSettingFrame::WriteSettings(TLWJavaCompilerSettings& settings) {
  // Here a mismatch leaves the settings object untouched.
  auto* jikes = dynamic_cast<TLWJikesCompilerSettings*>(&settings);
  if (!jikes) return;
  bindings_.Write(*jikes);
}

TLWBCJSettingFrame::TLWBCJSettingFrame() {
  AddLabel(*this, "lblTitle", "Borland custom compiler settings");
  using S = TLWBorlandJavaCompilerSettings;
  // No table is needed for two boxes, but the bindings work as on the Jikes page: a member pointer
  // names the field, and the object is supplied only on reading or writing.
  bindings_.Check(Control<TCheckBox>("chkQuiet", "Quiet"), &S::Quiet);
  bindings_.Check(Control<TCheckBox>("chkObfuscate", "Obfuscate"), &S::Obfuscate);
  bindings_.Text(LabelledField<TEdit>(*this, "Exclude", "Exclude :"), &S::Exclude);
}

void TLWBCJSettingFrame::ReadSettings(TLWJavaCompilerSettings& settings) {
  auto* bcj = dynamic_cast<TLWBorlandJavaCompilerSettings*>(&settings);
  if (!bcj) return;
  bindings_.Read(*bcj);
}

void TLWBCJSettingFrame::WriteSettings(TLWJavaCompilerSettings& settings) {
  auto* bcj = dynamic_cast<TLWBorlandJavaCompilerSettings*>(&settings);
  if (!bcj) return;
  bindings_.Write(*bcj);
}

// These let callers create a page as a plain TFrame, which they then own, without knowing its
// class.
std::unique_ptr<TFrame> NewJikesSettingFrame() { return std::make_unique<TLWJikesSettingFrame>(); }
std::unique_ptr<TFrame> NewBCJSettingFrame() { return std::make_unique<TLWBCJSettingFrame>(); }

}  // namespace lw
