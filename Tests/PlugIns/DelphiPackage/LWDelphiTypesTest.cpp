// The release and platform conversions, and the names scripts convert.

#include "PlugIns/DelphiPackage/LWDelphiTypes.h"

#include <gtest/gtest.h>

namespace {

using namespace lw;
using V = TCompilerVersion;
using P = TPlatform;

// Every row's member name converts back to its release and every release's
// table row sits at its own ordinal: the table and the enumeration agree.
TEST(DelphiTypesTest, TheTableAndTheEnumerationAgree) {
  // A fatal assertion, because the loop below indexes the table by ordinal and a shorter table
  // would be read past its end.
  ASSERT_EQ(CompilerVersionTable().size(), static_cast<size_t>(kCompilerVersionCount));
  for (int i = 0; i < kCompilerVersionCount; ++i) {
    const auto& row = CompilerVersionTable()[static_cast<size_t>(i)];
    EXPECT_EQ(Ordinal(row.version), i);
    // The conversion yields an ordinal, with -1 for an unknown name, so it is compared with the
    // loop index and not with an enumerator.
    EXPECT_EQ(StringToDelphiCompilerVersion(row.memberName), i);
    EXPECT_FALSE(row.platforms.empty());
    EXPECT_EQ(row.platforms.front(), P::Win32) << row.memberName;
  }
  // Platforms have no table here, so the round trip through the name stands in: each ordinal must
  // come back from its own text.
  for (int i = 0; i < kPlatformCount; ++i) EXPECT_EQ(StringToDelphiPlatform(PlatformToString(static_cast<P>(i))), i);
}

// One expected row of the release test. The cases fill it by position, so a new field must be
// added at the same place in every row.
struct TReleaseCase {
  V version;
  std::string display, registryKey, prefix;
  // EurekaLog's own numbering, which has gaps: 2009 is 12 but 2010 is 14, and Delphi 12 is 29 but
  // Delphi 13 is 37. It can't be had by counting up from the previous release.
  int eureka;
  std::vector<P> platforms;
};

// The rows sit where a rule changes: the vendor part of the registry key, the gap from BDS 12.0 to
// 14.0, the jump from 23.0 to 37.0, and the platform lists. C++ Builder 5 has no registry key and
// shares the DELPHI5 prefix.
TEST(DelphiTypesTest, ReleaseConversions) {
  // clang-format off
  const std::vector<TReleaseCase> cases = {
      {V::Delphi3, "Delphi 3", "Software\\Borland\\Delphi\\3.0", "DELPHI3", 3, {P::Win32}},
      {V::BCB5, "C++ Builder 5", "", "DELPHI5", 5, {P::Win32}},
      {V::Delphi2005, "Delphi 2005", "Software\\Borland\\BDS\\3.0", "DELPHI2005", 9, {P::Win32}},
      {V::Delphi2009, "Delphi 2009", "Software\\CodeGear\\BDS\\6.0", "DELPHI2009", 12, {P::Win32}},
      {V::Delphi2010, "Delphi 2010", "Software\\CodeGear\\BDS\\7.0", "DELPHI2010", 14, {P::Win32}},
      {V::DelphiXE5, "Delphi XE5", "Software\\Embarcadero\\BDS\\12.0", "DELPHIXE5", 19, {P::Win32, P::Win64}},
      {V::DelphiXE6, "Delphi XE6", "Software\\Embarcadero\\BDS\\14.0", "DELPHIXE6", 20, {P::Win32, P::Win64}},
      {V::Delphi10_3, "Delphi 10.3 Rio", "Software\\Embarcadero\\BDS\\20.0", "DELPHI10RIO", 26,
       {P::Win32, P::Win64, P::OSX32, P::OSX64, P::Linux64}},
      // 10.4 drops OSX32 again.
      {V::Delphi10_4, "Delphi 10.4 Sydney", "Software\\Embarcadero\\BDS\\21.0", "DELPHI10SYDNEY", 27,
       {P::Win32, P::Win64, P::OSX64, P::Linux64}},
      {V::Delphi12, "Delphi 12", "Software\\Embarcadero\\BDS\\23.0", "DELPHI12", 29,
       {P::Win32, P::Win64, P::Win64x, P::OSX64, P::OSXARM64, P::Linux64}},
      {V::Delphi13, "Delphi 13", "Software\\Embarcadero\\BDS\\37.0", "DELPHI13", 37,
       {P::Win32, P::Win64, P::Win64x, P::OSX64, P::OSXARM64, P::Linux64}},
  };
  // clang-format on
  for (const auto& c : cases) {
    // All rows share the checks below, so the trace is what tells which release failed.
    SCOPED_TRACE(c.display);
    EXPECT_EQ(CompilerVersionToString(c.version), c.display);
    EXPECT_EQ(CompilerVersionRegistryKey(c.version), c.registryKey);
    EXPECT_EQ(CompilerVersionToVariablePrefix(c.version), c.prefix);
    EXPECT_EQ(CompilerToEurekaCompilerVersion(c.version), c.eureka);
    // Vectors compare element by element, so the order of the platforms counts as well as their
    // presence.
    EXPECT_EQ(PopulatePlatforms(c.version), c.platforms);
  }
}

TEST(DelphiTypesTest, ValuesOutsideTheirDomainRaiseWithTheirMessages) {
  // One past the last ordinal, the smallest value with no release behind it.
  const V beyond = static_cast<V>(kCompilerVersionCount);
  // Turns a raised exception into its text. A call that raises nothing gives "no exception", which
  // then fails the comparison instead of passing unnoticed.
  auto message = [](auto f) -> std::string {
    try {
      f();
    } catch (const std::exception& e) {
      return e.what();
    }
    return "no exception";
  };
  EXPECT_EQ(message([&] { PopulatePlatforms(beyond); }), "New compiler version not handled!");
  EXPECT_EQ(message([&] { CompilerVersionToVariablePrefix(beyond); }), "Unknown Delphi Version to Name");
  // XE and XE2 are neighbours on either side of the limit: XE raises, XE2 gives a string.
  EXPECT_EQ(message([] { CompilerVersionToDPMString(V::DelphiXE); }), "Invalid compiler version for DPM variables");
  EXPECT_EQ(CompilerVersionToDPMString(V::DelphiXE2), "XE2");
  EXPECT_EQ(CompilerVersionToDPMString(V::Delphi11), "11.0");
  // A release known by name but without a package manager string raises, whereas an unknown name
  // such as "NoSuchDelphi" in the next test gives an empty string.
  EXPECT_EQ(message([] { DelphiToDPMCompilerVersionString("Delphi2010"); }),
            "Invalid Delphi Compiler Version : Delphi2010");
  EXPECT_EQ(message([] { DelphiToDPMCompilerVersionString("BCB6"); }), "Invalid Delphi Compiler Version : BCB6");
}

TEST(DelphiTypesTest, PackageManagerStringsConvertBothWays) {
  const std::vector<std::pair<std::string, std::string>> toDpm = {
      {"DelphiXE7", "XE7"}, {"Delphi10Seattle", "10.0"}, {"Delphi10Tokyo", "10.2"}, {"Delphi10_4", "10.4"},
      {"Delphi11", "11"},   {"Delphi13", "13"},          {"NoSuchDelphi", ""}};
  for (const auto& [name, dpm] : toDpm) {
    EXPECT_EQ(DelphiToDPMCompilerVersionString(name), dpm) << name;
    // An empty result names no release, so there is nothing to convert back.
    if (!dpm.empty()) {
      EXPECT_EQ(DPMCompilerToDelphiCompilerVersion(dpm), StringToDelphiCompilerVersion(name));
    }
  }
  EXPECT_EQ(DPMCompilerToDelphiCompilerVersion("10.2"), 25);
  EXPECT_EQ(DPMCompilerToDelphiCompilerVersion("12"), 29);
  // "11.0" is what CompilerVersionToDPMString gives for Delphi 11, but this direction knows it as
  // "11", so the longer form is not found.
  EXPECT_EQ(DPMCompilerToDelphiCompilerVersion("11.0"), -1);
  EXPECT_EQ(StringToDelphiPlatform("OSXARM64"), 6);
  EXPECT_EQ(StringToDelphiPlatform("Win128"), -1);
  EXPECT_EQ(StringToDelphiCompilerVersion(""), -1);
}

TEST(DelphiTypesTest, WarningStates) {
  // The character after the W carries the state: + is true and ^ is error. The W may be in either
  // case, and a bare "-" counts as false.
  EXPECT_EQ(TriStateFromPrefix("-W+UNSAFE_CODE"), TCodeGearTriState::wsTrue);
  EXPECT_EQ(TriStateFromPrefix("-w^SYMBOL"), TCodeGearTriState::wsError);
  EXPECT_EQ(TriStateFromPrefix("-"), TCodeGearTriState::wsFalse);
  EXPECT_EQ(TriStateFromName("ERROR"), TCodeGearTriState::wsError);
  // An unrecognised name falls back to false and raises nothing.
  EXPECT_EQ(TriStateFromName("yes"), TCodeGearTriState::wsFalse);
  for (auto state : {TCodeGearTriState::wsFalse, TCodeGearTriState::wsTrue, TCodeGearTriState::wsError}) {
    // The X stands in for a warning's name, which follows the prefix in real options.
    EXPECT_EQ(TriStateFromPrefix(PrefixFromTriState(state) + "X"), state);
    EXPECT_EQ(TriStateFromName(NameFromTriState(state)), state);
  }
}

TEST(DelphiTypesTest, NamespacePrefixes) {
  // XE gets no prefixes at all, while XE2 below gets the full list for Win32 and VCL.
  EXPECT_EQ(GetNamespacePrefixes(V::DelphiXE, P::Win32, TFrameWorkType::VCL), "");
  EXPECT_EQ(GetNamespacePrefixes(V::Delphi12, P::Win64x, TFrameWorkType::FMX),
            "System;Xml;Data;Datasnap;Web;Soap;FMX;");
  EXPECT_EQ(GetNamespacePrefixes(V::DelphiXE2, P::Win32, TFrameWorkType::VCL),
            "System;Xml;Data;Datasnap;Web;Soap;Winapi;System.Win;Data.Win;Web.Win;Soap.Win;Bde;"
            "Vcl;Vcl.Imaging;Vcl.Touch;Vcl.Samples;Vcl.Shell;");
  // Without a framework the list ends after the platform's own names, with no Vcl or FMX part.
  EXPECT_EQ(GetNamespacePrefixes(V::Delphi11, P::OSXARM64, TFrameWorkType::None),
            "System;Xml;Data;Datasnap;Web;Soap;System.Mac;Macapi;Posix;");
}

}  // namespace
