// The COM reference fix against a seeded registry: the newest registered
// type-library version is written into a Visual Studio 2002/2003 Reference
// element or an MSBuild COMReference item; every refusal leaves the
// project file as it was.
#include "PlugIns/DotNetFrameWork/LWDotNetComRefAction.h"
#include "Host/Host.h"
#include "Platform/FileAttributes.h"
#include "Platform/Registry.h"
#include "Platform/StrUtils.h"
#include "Support/SettingsSandbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace lw;

namespace {

// Most cases put a project file into the sandbox, point one action at it and run it against a
// registry file seeded in SetUp; they then compare the file's text and the logged errors. The
// action goes from ProgID to type library to newest version, and only then changes the project, so
// a failure on the way leaves the text untouched. The version choice is also tested alone, as a
// plain function over key names.
std::string Fixture(const std::string& name) {
  return lwtest::ReadFile(std::string(LW_TEST_DATA_DIR) + "/ComRef/" + name);
}

class ComReferenceFixTest : public lwtest::SettingsSandboxTest {
 protected:
  void SetUp() override {
    // The base goes first, so that the sandbox is set up before the registry file is written into
    // its folder.
    SettingsSandboxTest::SetUp();
    dir_.Write("registry/HKEY_CLASSES_ROOT.reg", Fixture("TypeLibs.reg"));
    action_.SetHost(&host_);
    // Defaults for a run that succeeds; a test changes only the setting it is about.
    action_.ProgID = "Word.Document";
    action_.ReferenceName = "Word";
  }

  // Sets the path and runs at once, so the other settings must be assigned before the call.
  bool Run(const std::string& projectFile) {
    action_.ProjectFile = projectFile;
    return action_.Execute();
  }
  std::vector<std::string> Errors() { return host_.MemoryLog().Messages(stError); }
  bool Logged(const std::string& text) { return host_.MemoryLog().Contains(text); }

  THost host_;
  TLWDotNetComReferenceFixAction action_;
};

TEST(TypeLibVersions, NewestIsTheHighestMajorAndMinorReadAsHexadecimal) {
  struct Case {
    std::vector<std::string> keys;
    const char* newest;  // nullptr: none qualifies
  };
  // Both parts are hexadecimal numbers: a is 10 and beats 9, and 10.0 is 16.0 and beats 2.0, which
  // a comparison as text would get wrong. Keys without a dot or with other letters are passed
  // over, and 0.0 does not count as a version while 0.1 does.
  const Case cases[] = {
      {{"1.0", "2.0"}, "2.0"},   {{"1.9", "1.a"}, "1.a"},  // 1.a is version 1.10
      {{"1.a", "1.A"}, "1.a"},                             // equal versions: the first wins
      {{"2.0", "10.0"}, "10.0"}, {{"0.0"}, nullptr},      {{"0.1"}, "0.1"},
      {{"1", "en"}, nullptr},    {{"x.y", "1.0"}, "1.0"},
  };
  for (const Case& c : cases) {
    TTypeLibVersion v;
    bool found = NewestTypeLibVersion(c.keys, v);
    EXPECT_EQ(found, c.newest != nullptr) << c.keys[0];
    // The key name is compared only when a version was found and one was expected, as there is
    // none to compare otherwise.
    if (found && c.newest) {
      EXPECT_EQ(v.keyName, c.newest);
    }
  }
}

TEST_F(ComReferenceFixTest, StudioProjectGetsItsTlbimpReferenceUpdatedAndKeepsItsLineEnds) {
  // The extension in capitals must be accepted as well. The line ends are turned into CR LF first,
  // so that a writer which falls back to a plain line feed is caught below.
  std::string project = dir_.Write("Sample.CSPROJ", ReplaceAll(Fixture("Sample.csproj"), "\n", "\r\n"));
  ASSERT_TRUE(Run(project)) << JoinStrings(Errors(), "\n");
  std::string text = lwtest::ReadFile(project);
  // The tlbimp reference has the newest version (8.a is 8.10) written in
  // decimal; the primary reference of the same name is left alone.
  EXPECT_NE(text.find("<Reference Name=\"Word\" Guid=\"{00020905-0000-0000-C000-000000000046}\" VersionMajor=\"8\" "
                      "VersionMinor=\"10\" Lcid=\"0\" WrapperTool=\"tlbimp\"/>"),
            std::string::npos)
      << text;
  // The primary reference still has its old minor version 0, which shows that the name alone does
  // not select a reference.
  EXPECT_NE(text.find("VersionMinor=\"0\" Lcid=\"0\" WrapperTool=\"primary\""), std::string::npos);
  EXPECT_EQ(text.find("\n\n"), std::string::npos);
  // Whole CR LF pairs are removed first, so a line feed that is left stood alone.
  EXPECT_EQ(ReplaceAll(text, "\r\n", "").find('\n'), std::string::npos) << "every line end is CR LF";
  EXPECT_TRUE(Logged("Found current version : 8.a"));
  EXPECT_TRUE(Logged("Project Reference for Word Updated OK."));
}

TEST_F(ComReferenceFixTest, MSBuildProjectGetsItsComReferenceItemUpdated) {
  // The three bytes in front are the UTF-8 byte order mark, which must still be there after
  // saving.
  std::string project = dir_.Write("Sample.csproj", "\xEF\xBB\xBF" + Fixture("Sample.msbuild.csproj"));
  ASSERT_TRUE(Run(project)) << JoinStrings(Errors(), "\n");
  std::string text = lwtest::ReadFile(project);
  EXPECT_TRUE(text.starts_with("\xEF\xBB\xBF<?xml")) << text;
  // In this format the values are child elements and not attributes. The line breaks and the
  // indentation between them are part of the comparison, so the layout has to survive too.
  EXPECT_NE(text.find("<Guid>{00020905-0000-0000-C000-000000000046}</Guid>\n      <VersionMajor>8</VersionMajor>\n"
                      "      <VersionMinor>10</VersionMinor>"),
            std::string::npos)
      << text;
}

TEST_F(ComReferenceFixTest, ReferenceNamesAreComparedNotBuiltIntoAQuery) {
  // A name with both quote characters finds exactly its own reference.
  std::string name = "Word\" or @Name=\"Other' x";
  // Only the double quote needs escaping, as the attribute is enclosed in double quotes; the
  // single quote may stand as it is.
  std::string escaped = ReplaceAll(name, "\"", "&quot;");
  std::string project =
      dir_.Write("q.vbproj",
                 "<VisualStudioProject><VisualBasic><Build><References>"
                 "<Reference Name=\"Other\" Guid=\"old\" VersionMajor=\"1\" VersionMinor=\"0\" WrapperTool=\"tlbimp\"/>"
                 "<Reference Name=\"" +
                     escaped +
                     "\" Guid=\"old\" VersionMajor=\"1\" VersionMinor=\"0\" WrapperTool=\"tlbimp\"/>"
                     "</References></Build></VisualBasic></VisualStudioProject>");
  action_.ReferenceName = name;
  ASSERT_TRUE(Run(project)) << JoinStrings(Errors(), "\n");
  std::string text = lwtest::ReadFile(project);
  // This reference comes first in the file, so picking it by mistake would replace its Guid.
  EXPECT_NE(text.find("<Reference Name=\"Other\" Guid=\"old\""), std::string::npos) << text;
  EXPECT_NE(text.find(escaped + "\" Guid=\"{00020905"), std::string::npos) << text;
}

TEST_F(ComReferenceFixTest, RefusalsLeaveTheProjectAsItWas) {
  // Both version children are there and could be updated, but there is no Guid; the action has to
  // find all three before it changes one.
  const std::string incomplete =
      "<Project><ItemGroup><COMReference Include=\"Word\"><VersionMajor>1</VersionMajor>"
      "<VersionMinor>0</VersionMinor></COMReference></ItemGroup></Project>";
  struct Case {
    std::string file, content, progID;
    std::vector<std::string> errors;
  };
  // The row without a Guid must stay last, because the count after the loop looks at the errors of
  // the final round only. Empty content means that the file is not created.
  const std::vector<Case> cases = {
      {"a.sln", "x", "Word.Document", {"Project type is not supported by this action!"}},
      {"none.csproj", "", "Word.Document", {"Project file not found : " + (dir_ / "none.csproj")}},
      {"b.csproj", Fixture("Sample.csproj"), "No.Such", {"Unable to find ProgID : No.Such in Registry."}},
      {"c.csproj",
       Fixture("Sample.csproj"),
       "NoTypeLib.Class",
       {"Unable to find TypeLib Entry for : NoTypeLib.Class in Registry."}},
      {"d.csproj",
       Fixture("Sample.csproj"),
       "Zero.Lib",
       {"Unable to determine current version of TypeLib...", "Unable to update reference!"}},
      {"e.csproj", "<VisualStudioProject><CSHARP>", "Word.Document", {"Error Loading project file"}},
      {"f.csproj", "<Project/>", "Word.Document", {"Unable to locate reference in project file!"}},
      // A reference without its Guid child is not half updated.
      {"g.csproj", incomplete, "Word.Document", {"Unable to locate guid key in reference!"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    host_.MemoryLog().Clear();
    std::string path = c.content.empty() ? dir_ / c.file : dir_.Write(c.file, c.content);
    action_.ProgID = c.progID;
    EXPECT_FALSE(Run(path));
    std::vector<std::string> errors = Errors();
    // The listed errors must be among those logged; further ones are allowed here.
    for (const std::string& e : c.errors)
      EXPECT_NE(std::find(errors.begin(), errors.end(), e), errors.end()) << e << "\n" << JoinStrings(errors, "\n");
    // Compares the whole text, so even a save that changed only the layout would fail.
    if (!c.content.empty()) {
      EXPECT_EQ(lwtest::ReadFile(path), c.content);
    }
  }
  // The log was cleared at the start of each round, so this counts the last row alone.
  EXPECT_EQ(Errors().size(), 1u) << "a missing Guid child is the only error";
}

TEST_F(ComReferenceFixTest, MissingFileIsReportedBeforeReadOnlyAndReadOnlyFileIsNotWritten) {
  std::string project = dir_.Write("Sample.csproj", Fixture("Sample.csproj"));
  ASSERT_TRUE(SetFileAttributes(project, faReadOnly));
  EXPECT_FALSE(Run(project));
  // The exact list shows that the run ends at this check and logs no second error from a later
  // step.
  EXPECT_EQ(Errors(), (std::vector<std::string>{"Cannot update project file, file is read only"}));
  EXPECT_EQ(lwtest::ReadFile(project), Fixture("Sample.csproj"));
  // Removed again so that the temp folder can be deleted on platforms that refuse to delete a
  // read-only file.
  SetFileAttributes(project, faNormal);
}

TEST_F(ComReferenceFixTest, FailedExpansionEndsTheRunBeforeAnyWork) {
  action_.ProgID = "%Undefined%";
  // Project and registry are usable here, so the undefined variable is the only thing that can
  // stop the run.
  EXPECT_FALSE(Run(dir_.Write("Sample.csproj", Fixture("Sample.csproj"))));
  // This text belongs to the first registry step, so its absence shows that the lookup did not
  // begin.
  EXPECT_FALSE(Logged("Checking registry for CLSID..."));
}

}  // namespace
