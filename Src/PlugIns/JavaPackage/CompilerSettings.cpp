/*
 * Holds the options of two Java compilers and turns them into command line text. ClassInfo binds
 * property names to fields, GetCommandLine writes the fields that are set as switches, and Clone
 * makes a new object of the same class and fills it through CopyPropertiesTo. An option that
 * should reach the compiler therefore needs a field, an entry in ClassInfo and a line in
 * GetCommandLine.
 */
#include "PlugIns/JavaPackage/BorlandJavaAdapter.h"
#include "PlugIns/JavaPackage/JikesCompiler.h"
#include "Platform/StrUtils.h"

namespace lw {

// Setters of plain fields assign unconditionally; an equal value changes
// nothing either way.

const TClassInfo& TLWJikesCompilerSettings::ClassInfo() {
  using S = TLWJikesCompilerSettings;
  // Built on the first call and shared by later ones, so the returned reference stays valid.
  static const TClassInfo info =
      DefineClass<S>("TLWJikesCompilerSettings", "java.compilersettings.jikes", &TLWJavaCompilerSettings::ClassInfo(),
                     [](TClassBuilder<S>& c) {
                       c.Boolean("NoLineNumberTable", &S::NoLineNumberTable);
                       c.Boolean("IncrementalMode", &S::IncrementalMode);
                       c.Boolean("NoByteCodeCompiler", &S::NoByteCodeCompiler);
                       c.Boolean("EmacErrorReporting", &S::EmacErrorReporting);
                       c.String("DependancyReportFile", &S::DependancyReportFile);
                       c.Boolean("ListErrorsInEmacsFormat", &S::ListErrorsInEmacsFormat);
                       c.Boolean("FullDependancyNoZip", &S::FullDependancyNoZip);
                       c.String("KeyWordMap", &S::KeyWordMap);
                       c.Boolean("GenerateMakeFileDependancies", &S::GenerateMakeFileDependancies);
                       c.Boolean("Pedantic", &S::Pedantic);
                       c.Integer("TabValue", &S::TabValue, -1);
                       c.Boolean("FullDependancyInclZip", &S::FullDependancyInclZip);
                       c.Boolean("CautionsAsErrors", &S::CautionsAsErrors);
                       c.Boolean("DoNotDiscardComments", &S::DoNotDiscardComments);
                     });
  return info;
}

std::string TLWJikesCompilerSettings::GetCommandLine() const {
  // Each switch brings its own leading blank, so the result can be appended to other text.
  // NoLineNumberTable and Pedantic alone give " -O +P"; with nothing set the result is empty.
  std::string r;
  if (NoLineNumberTable) r += " -O";
  if (IncrementalMode) r += " ++";
  if (NoByteCodeCompiler) r += " +B";
  if (EmacErrorReporting) r += " +D";
  // Text of blanks only counts as not set, and outer blanks are dropped: " deps.txt " gives "
  // +DR=deps.txt".
  if (!Trim(DependancyReportFile).empty()) r += " +DR=" + Trim(DependancyReportFile);
  if (ListErrorsInEmacsFormat) r += " +E";
  if (FullDependancyNoZip) r += " +F";
  // The value follows +K directly, without the equals sign that +DR has.
  if (!Trim(KeyWordMap).empty()) r += " +K" + Trim(KeyWordMap);
  if (GenerateMakeFileDependancies) r += " +M";
  if (Pedantic) r += " +P";
  if (FullDependancyInclZip) r += " +U";
  if (CautionsAsErrors) r += " +Z";
  if (DoNotDiscardComments) r += " +c";
  return r;
}

std::shared_ptr<ILWJavaCompilerSettings> TLWJikesCompilerSettings::Clone() const {
  // The copy must have this concrete class, since the settings page recognises its object by
  // dynamic_cast.
  auto copy = std::make_shared<TLWJikesCompilerSettings>();
  CopyPropertiesTo(*copy);
  return copy;
}

const TClassInfo& TLWBorlandJavaCompilerSettings::ClassInfo() {
  using S = TLWBorlandJavaCompilerSettings;
  static const TClassInfo info = DefineClass<S>("TLWBorlandJavaCompilerSettings", "java.compilersettings.borland",
                                                &TLWJavaCompilerSettings::ClassInfo(), [](TClassBuilder<S>& c) {
                                                  c.String("Exclude", &S::Exclude);
                                                  c.Boolean("Quiet", &S::Quiet);
                                                  c.Boolean("Obfuscate", &S::Obfuscate);
                                                });
  return info;
}

std::string TLWBorlandJavaCompilerSettings::GetCommandLine() const {
  std::string r;
  // The value is a word of its own after the switch. Without the blank test a lone -exclude would
  // be followed by the next switch in place of its value. "com.x" with Quiet gives " -exclude
  // com.x -quiet".
  if (!Trim(Exclude).empty()) r += " -exclude " + Trim(Exclude);
  if (Quiet) r += " -quiet";
  if (Obfuscate) r += " -obfuscate";
  return r;
}

std::shared_ptr<ILWJavaCompilerSettings> TLWBorlandJavaCompilerSettings::Clone() const {
  auto copy = std::make_shared<TLWBorlandJavaCompilerSettings>();
  CopyPropertiesTo(*copy);
  return copy;
}

}  // namespace lw
