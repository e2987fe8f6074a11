/*
 * Publishes the properties of the Jikes and Borland settings objects, turns them into command-line
 * text and duplicates the objects. Each class does this in the same three steps: ClassInfo ties
 * property names to fields, GetCommandLine reads those fields into a TCommandLine, and Clone fills
 * a fresh object through CopyPropertiesTo. Both command lines end in SettingsText, so the caller
 * can append the result directly to what it already has.
 */
#include "Host/ToolArguments.h"
#include "PlugIns/JavaPackage/LWBorlandJavaAdapter.h"
#include "PlugIns/JavaPackage/LWJikesCompiler.h"
#include "Platform/CommandLine.h"
#include "Platform/StrUtils.h"

namespace lw {

namespace {

// The switches as the compile action appends them: each after a blank.
std::string SettingsText(const TCommandLine& args) {
  const std::string text = args.GetCommandText();
  // With no switch set the result stays empty rather than a lone blank; "-quiet" becomes "
  // -quiet".
  return text.empty() ? text : " " + text;
}

}  // namespace

// Setters of plain fields assign unconditionally; an equal value changes
// nothing either way.

const TClassInfo& TLWJikesCompilerSettings::ClassInfo() {
  using S = TLWJikesCompilerSettings;
  // Built once, on the first call, and shared by every later one. Passing the parent's ClassInfo()
  // makes sure the parent's description exists before this one refers to it.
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
  // Jikes joins each switch to its value.
  TCommandLine args;
  // The empty separator must be set before the first valued switch is added: "+DR=" with the value
  // "deps.txt" has to come out as "+DR=deps.txt", and "+K" takes its value the same way.
  args.SetSeparator("");
  AddToolFlags(
      args,
      {{NoLineNumberTable, "-O"}, {IncrementalMode, "++"}, {NoByteCodeCompiler, "+B"}, {EmacErrorReporting, "+D"}});
  // A value of blanks only counts as unset, because the test is made on the trimmed text.
  // Otherwise a bare "+DR=" would reach the compiler.
  if (!Trim(DependancyReportFile).empty()) args.AddArgument("+DR=", Trim(DependancyReportFile), kArgRaw);
  AddToolFlags(args, {{ListErrorsInEmacsFormat, "+E"}, {FullDependancyNoZip, "+F"}});
  if (!Trim(KeyWordMap).empty()) args.AddArgument("+K", Trim(KeyWordMap), kArgRaw);
  AddToolFlags(args, {{GenerateMakeFileDependancies, "+M"},
                      {Pedantic, "+P"},
                      {FullDependancyInclZip, "+U"},
                      {CautionsAsErrors, "+Z"},
                      {DoNotDiscardComments, "+c"}});
  return SettingsText(args);
}

std::shared_ptr<ILWJavaCompilerSettings> TLWJikesCompilerSettings::Clone() const {
  // Creates the concrete type, so the caller gets a separate Jikes object even when it holds this
  // one only through the interface.
  auto copy = std::make_shared<TLWJikesCompilerSettings>();
  CopyPropertiesTo(*copy);
  return copy;
}

const TClassInfo& TLWBorlandJavaCompilerSettings::ClassInfo() {
  using S = TLWBorlandJavaCompilerSettings;
  // The property names are the keys by which the fields are known outside this class, so renaming
  // a field need not change them.
  static const TClassInfo info = DefineClass<S>("TLWBorlandJavaCompilerSettings", "java.compilersettings.borland",
                                                &TLWJavaCompilerSettings::ClassInfo(), [](TClassBuilder<S>& c) {
                                                  c.String("Exclude", &S::Exclude);
                                                  c.Boolean("Quiet", &S::Quiet);
                                                  c.Boolean("Obfuscate", &S::Obfuscate);
                                                });
  return info;
}

std::string TLWBorlandJavaCompilerSettings::GetCommandLine() const {
  TCommandLine args;
  // Unlike for Jikes, the separator is left as TCommandLine sets it, since "-exclude" and its
  // value are not joined here. Blanks alone again mean no switch.
  if (!Trim(Exclude).empty()) args.AddArgument("-exclude", Trim(Exclude), kArgRaw);
  AddToolFlags(args, {{Quiet, "-quiet"}, {Obfuscate, "-obfuscate"}});
  return SettingsText(args);
}

std::shared_ptr<ILWJavaCompilerSettings> TLWBorlandJavaCompilerSettings::Clone() const {
  auto copy = std::make_shared<TLWBorlandJavaCompilerSettings>();
  CopyPropertiesTo(*copy);
  return copy;
}

}  // namespace lw
