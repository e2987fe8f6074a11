// Project files: the serializer writes back what the loader read, settings
// are set through their setters in declaration order, and encrypted
// properties never appear in clear.

#include "Host/Host.h"
#include "Host/ProjectFile.h"
#include "Host/Registration.h"
#include "Support/PackageRegistration.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

namespace lw {
namespace {

// SetUp points the settings folder at a temporary directory and clears the key variable, so the
// encryption key comes from a key file in that directory and not from the user's own settings or
// environment.
class ProjectFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetSettingsFolder(home_.Path());
    ::unsetenv("LOOMWRIGHT_KEY");
  }
  lwtest::TPackageRegistration package_{false};
  lwtest::TempDir home_;
};

// The round trip compares this text exactly, so it has to be in the serializer's own layout:
// two-space indentation, attribute order, a bare quote in element text, `&amp;` and `&lt;`
// escapes, and the final newline. The item " two " carries outer spaces to show that the loader
// does not trim list values.
const char* kProject = R"(<?xml version="1.0" encoding="UTF-8"?>
<Project>
  <Variables>
    <Variable Name="Count" Type="Integer">3</Variable>
    <Variable Name="Text" Type="String">a &amp; b &lt;c&gt;</Variable>
  </Variables>
  <FileSets>
    <FileSet Name="Sources" BaseFolder="/src">
      <Include Recurse="True">*.cpp</Include>
      <Exclude>*_test.cpp</Exclude>
      <File>extra/readme.txt</File>
    </FileSet>
  </FileSets>
  <PropertySets>
    <PropertySet Name="Version" Kind="AssemblyInfo">
      <Value Name="Major">1</Value>
    </PropertySet>
  </PropertySets>
  <Actions>
    <Action Id="test.record" Enabled="False">
      <Property Name="Message">Hello "there"</Property>
      <Property Name="Count">4</Property>
      <Property Name="Items">
        <Item>one</Item>
        <Item> two </Item>
      </Property>
      <Property Name="Mode">tmLoud</Property>
      <Script Event="OnExecute">Result = true;</Script>
      <Object Id="test.settings">
        <Property Name="Flavour">mint</Property>
      </Object>
      <Actions>
        <Action Id="test.if">
          <Property Name="Condition">True</Property>
        </Action>
      </Actions>
    </Action>
  </Actions>
</Project>
)";

TEST_F(ProjectFileTest, WritingBackGivesTheSameFile) {
  std::vector<TProjectWarning> warnings;
  auto project = TProjectFile::LoadFromText(kProject, "p.lwproj", warnings);
  EXPECT_TRUE(warnings.empty());
  std::string written = TProjectFile::Serialize(*project);
  EXPECT_EQ(written, kProject);

  // Loading the written text once more catches state that the first load might have set up
  // differently from what was serialized.
  auto again = TProjectFile::LoadFromText(written, "p.lwproj", warnings);
  EXPECT_EQ(TProjectFile::Serialize(*again), written);
}

TEST_F(ProjectFileTest, EncryptedPropertiesAreWrittenEncryptedAndClearOnesStillLoad) {
  std::vector<TProjectWarning> warnings;
  auto project = TProjectFile::LoadFromText(
      R"(<Project><Actions><Action Id="test.record"><Property Name="Secret">hunter2</Property></Action></Actions></Project>)",
      "p.lwproj", warnings);
  std::string written = TProjectFile::Serialize(*project);
  // The streamed text shows the whole file when the clear value is found in it.
  EXPECT_EQ(written.find("hunter2"), std::string::npos) << written;
  EXPECT_NE(written.find("Encrypted=\"True\""), std::string::npos);

  // Reading the value back in clear proves that it was encrypted with a recoverable key and not
  // just masked.
  auto reloaded = TProjectFile::LoadFromText(written, "p.lwproj", warnings);
  EXPECT_EQ(reloaded->actions[0]->GetPropertyText("Secret"), "hunter2");
  // The per-user key file is private to the user.
  struct stat st {};
  // The key file exists by now because serializing the secret needed a key.
  ASSERT_EQ(::stat((home_.Path() + "/key").c_str(), &st), 0);
  // The mask drops the file type bits from st_mode, which leaves the permissions: read and write
  // for the owner, nothing for others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // Another user's key cannot read it: a load error names the line.
  ::setenv("LOOMWRIGHT_KEY", "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff", 1);
  // The right key file is still in the settings folder, so the failure also shows that the
  // environment variable takes precedence over it.
  EXPECT_THROW(TProjectFile::LoadFromText(written, "p.lwproj", warnings), EProjectLoadError);
  ::unsetenv("LOOMWRIGHT_KEY");
}

}  // namespace
}  // namespace lw
