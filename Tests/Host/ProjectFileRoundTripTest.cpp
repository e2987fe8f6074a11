// Saving and loading a project are exact inverses, for hard values of every
// kind of setting; values out of a setting's range fail the load with the
// file, the line and the range.

#include "Host/Host.h"
#include "Host/ProjectFile.h"
#include "Host/Registration.h"
#include "Support/PackageRegistration.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace lw {
namespace {

class ProjectRoundTripTest : public ::testing::Test {
 protected:
  // Each test gets an empty settings folder of its own, so the options of the user running the
  // tests play no part.
  void SetUp() override { SetSettingsFolder(home_.Path()); }

  // Goes through text alone: p.lwproj is never opened and only names the source in messages. A
  // warning fails the test but still returns the project, so the caller's comparisons run as well.
  std::unique_ptr<TProject> SaveAndLoad(const TProject& project) {
    std::vector<TProjectWarning> warnings;
    auto loaded = TProjectFile::LoadFromText(TProjectFile::Serialize(project), "p.lwproj", warnings);
    EXPECT_TRUE(warnings.empty());
    return loaded;
  }

  lwtest::TPackageRegistration package_{false};
  lwtest::TempDir home_;
};

// Creates the action through the registry, the way a class is found by its id. A missing
// registration throws with a clear text instead of following a null pointer; a class that is not
// an action gives a null result.
std::shared_ptr<TLWAction> NewKinds() {
  const TClassInfo* info = TSerializationRegistry::FindById("test.kinds");
  if (!info) throw std::runtime_error("test.kinds is not registered");
  return std::dynamic_pointer_cast<TLWAction>(info->Create());
}

TEST_F(ProjectRoundTripTest, EverySettingKindKeepsItsHardValues) {
  struct Case {
    const char* property;
    TValue value;
  };
  // The values are those a careless writer would change. An XML parser turns CR LF and a lone CR
  // into LF, so they survive only when escaped, and the characters ]]> may not stand raw in text.
  // 0.1 + 0.2 needs 17 significant digits to come back as the same double. A list with one empty
  // line must not become an empty list.
  const std::vector<Case> cases = {
      {"Text", std::string("tab\there")},
      {"Text", std::string("two\nlines\r\nand a CR\r")},
      {"Text", std::string("  blanks around  ")},
      {"Text", std::string("<&>\"' ]]>")},
      {"Number", int64_t{std::numeric_limits<int32_t>::min()}},
      {"Number", int64_t{std::numeric_limits<int32_t>::max()}},
      {"Code", int64_t{4294967295}},
      {"WideCode", int64_t{4294967295}},
      {"Ratio", 0.1 + 0.2},
      {"Ratio", 1e-300},
      {"Stamp", 0.0},  // starts as the current time, so 0 must be written
      {"Stamp", 45287.123456789012},
      {"Flag", false},
      {"Flags", int64_t{5}},
      {"Lines", TStringVector{""}},
      {"Lines", TStringVector{" a ", "", "b\tc"}},
      {"Target", std::string("Var\nName")},
  };
  for (const Case& c : cases) {
    // A new project for each case leaves the other settings at their defaults, so a failure points
    // to one property.
    TProject project;
    auto action = NewKinds();
    action->SetPropertyValue(c.property, c.value);
    project.actions.push_back(action);
    auto loaded = SaveAndLoad(project);
    // The count is asserted because the next line indexes the list.
    ASSERT_EQ(loaded->actions.size(), 1u);
    // The comparison is exact, with no tolerance for the floating point values.
    EXPECT_EQ(loaded->actions[0]->GetPropertyValue(c.property), c.value)
        << c.property << " = " << ValueToText(c.value) << "\n"
        << TProjectFile::Serialize(project);
  }
}

TEST_F(ProjectRoundTripTest, VariablesFileSetsAndPropertySetsKeepLineBreaksAndTabsInNames) {
  TProject project;
  // Variable names are XML attributes, in which a parser replaces a raw tab or line break with a
  // blank. They keep them only if the writer uses character references.
  project.variables.push_back({"Name\nwith break", TVariableType::String, "value\r\nwith CRLF"});
  project.variables.push_back({"Tab\tName", TVariableType::Integer, "-5"});
  project.variables.push_back({"Stamp", TVariableType::DateTime, "0"});
  // The blanks around the pattern belong to it and must not be trimmed.
  project.fileSets.push_back(std::make_shared<TProjectFileSet>(
      "Set\tOne", "/base\nfolder", std::vector<TFileSetRule>{{TFileSetRule::Kind::Include, " *.cpp ", true}}));
  auto set = std::make_shared<TProjectPropertySet>("Props\n", "Kind\t");
  // Keys and values of a property set are put to the same test, with a CR LF inside the key and a
  // tab at the start of the value.
  set->SetValue("Key\r\nName", "\tvalue");
  project.propertySets.push_back(set);

  auto loaded = SaveAndLoad(project);
  ASSERT_EQ(loaded->variables.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(loaded->variables[i].name, project.variables[i].name);
    EXPECT_EQ(loaded->variables[i].type, project.variables[i].type);
    EXPECT_EQ(loaded->variables[i].value, project.variables[i].value);
  }
  ASSERT_EQ(loaded->fileSets.size(), 1u);
  EXPECT_EQ(loaded->fileSets[0]->GetName(), "Set\tOne");
  EXPECT_EQ(loaded->fileSets[0]->GetBaseFolder(), "/base\nfolder");
  ASSERT_EQ(loaded->fileSets[0]->Rules().size(), 1u);
  EXPECT_EQ(loaded->fileSets[0]->Rules()[0].pattern, " *.cpp ");
  ASSERT_EQ(loaded->propertySets.size(), 1u);
  EXPECT_EQ(loaded->propertySets[0]->GetName(), "Props\n");
  EXPECT_EQ(loaded->propertySets[0]->Kind(), "Kind\t");
  EXPECT_EQ(loaded->propertySets[0]->GetValues(), set->GetValues());
}

TEST_F(ProjectRoundTripTest, OutOfRangeNumbersFailWithTheLineTheSettingAndItsRange) {
  struct Case {
    std::string element;  // on line 3 of the project
    std::string expected;
  };
  // The values miss their limit by one: -1 and 4294967296 for the range 0 to 4294967295, and
  // likewise at both ends of the signed 32-bit range. The last one, with twenty digits, does not
  // fit 64 bits either, so it fails as a number before a range can be checked and gets the other
  // message.
  const std::vector<Case> cases = {
      {R"(<Action Id="test.kinds"><Property Name="Code">-1</Property></Action>)",
       "property Code: '-1' is outside the range 0 to 4294967295"},
      {R"(<Action Id="test.kinds"><Property Name="Code">4294967296</Property></Action>)",
       "property Code: '4294967296' is outside the range 0 to 4294967295"},
      {R"(<Action Id="test.kinds"><Property Name="WideCode">-1</Property></Action>)",
       "property WideCode: '-1' is outside the range 0 to 4294967295"},
      {R"(<Action Id="test.kinds"><Property Name="Number">2147483648</Property></Action>)",
       "property Number: '2147483648' is outside the range -2147483648 to 2147483647"},
      {R"(<Action Id="test.kinds"><Property Name="Number">-2147483649</Property></Action>)",
       "property Number: '-2147483649' is outside the range -2147483648 to 2147483647"},
      {R"(<Action Id="test.kinds"><Property Name="Number">99999999999999999999</Property></Action>)",
       "property Number: '99999999999999999999' is not a valid integer value"},
  };
  // Integer variables have the full signed 64-bit range, so 9223372036854775808 is one too many.
  // Decimals need a point: 1,5 is refused and not read as 1 or 15.
  const std::vector<Case> variables = {
      {R"(<Variable Name="N" Type="Integer">abc</Variable>)",
       "variable N: 'abc' is not a whole number from -9223372036854775808 to 9223372036854775807"},
      {R"(<Variable Name="N" Type="Integer">9223372036854775808</Variable>)",
       "variable N: '9223372036854775808' is not a whole number from -9223372036854775808 to 9223372036854775807"},
      {R"(<Variable Name="B" Type="Boolean">maybe</Variable>)",
       "variable B: 'maybe' is not True, False, Yes, No, 1 or 0"},
      {R"(<Variable Name="F" Type="Float">1,5</Variable>)", "variable F: '1,5' is not a number"},
  };
  // Loading without an error counts as a failure. Only EProjectLoadError is caught, so any other
  // exception fails the test too. The whole message is compared, with the file name passed in and
  // the line in front.
  auto check = [](const std::string& xml, const std::string& expected) {
    std::vector<TProjectWarning> warnings;
    try {
      TProjectFile::LoadFromText(xml, "p.lwproj", warnings);
      ADD_FAILURE() << "loaded: " << xml;
    } catch (const EProjectLoadError& e) {
      EXPECT_EQ(std::string(e.what()), "p.lwproj:3: " + expected);
    }
  };
  for (const Case& c : variables)
    check("<Project>\n<Variables>\n" + c.element + "\n</Variables>\n</Project>\n", c.expected);
  for (const Case& c : cases) check("<Project>\n<Actions>\n" + c.element + "\n</Actions>\n</Project>\n", c.expected);
}

}  // namespace
}  // namespace lw

namespace lw {
namespace {

// Classes are found by id and by name without regard to case, the first
// registered winning, also for names outside ASCII and for classes
// registered after a look-up.
TEST(SerializationRegistryTest, FindsTheFirstClassOfAnIdOrNameWithoutRegardToCase) {
  // The registry hands out the addresses of these objects and outlives the test, so they are
  // static. They stay registered for the rest of the run, hence ids that other tests do not use.
  static const TClassInfo first("TLookupFirst", "test.lookup.first", nullptr, nullptr);
  // Differs from the first only in case. Registering it is accepted, but both look-ups below still
  // answer the first.
  static const TClassInfo second("TLOOKUPFIRST", "TEST.LOOKUP.FIRST", nullptr, nullptr);
  static const TClassInfo umlaut("TLookup\xC3\x84rger", "test.lookup.\xC3\x84rger", nullptr, nullptr);
  static const TClassInfo later("TLookupLater", "test.lookup.later", nullptr, nullptr);
  TSerializationRegistry::RegisterClass(first);
  TSerializationRegistry::RegisterClass(second);
  TSerializationRegistry::RegisterClass(umlaut);
  EXPECT_EQ(TSerializationRegistry::FindById("Test.Lookup.First"), &first);
  EXPECT_EQ(TSerializationRegistry::FindByName("tlookupfirst"), &first);
  // The class was registered with the capital letter, bytes C3 84, and is looked up with the small
  // one, C3 A4. Folding single ASCII letters would miss it.
  EXPECT_EQ(TSerializationRegistry::FindById("test.lookup.\xC3\xA4rger"), &umlaut);
  EXPECT_EQ(TSerializationRegistry::FindByName("TLOOKUP\xC3\x84RGER"), &umlaut);
  // The beginning of an id is not a match.
  EXPECT_EQ(TSerializationRegistry::FindById("test.lookup"), nullptr);
  // The miss must not be remembered: the same class is found once it is registered, so a table
  // built for earlier look-ups has to take in later classes.
  EXPECT_EQ(TSerializationRegistry::FindById("test.lookup.later"), nullptr);
  TSerializationRegistry::RegisterClass(later);
  EXPECT_EQ(TSerializationRegistry::FindById("TEST.lookup.LATER"), &later);
}

}  // namespace
}  // namespace lw
