// The AssemblyInfo reader and writer on real files: golden rewrites of C#
// and Pascal sources, the other languages by one table, and what a rewrite
// keeps (encoding, byte-order mark, line ends) or refuses to touch.
#include "PlugIns/DotNetFrameWork/LWCorvaneAssemblyInfo.h"
#include "Platform/Encoding.h"
#include "Platform/FileAttributes.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

using namespace lw;

namespace {

class RecordingCallBack : public ICorvaneAssemblyInfoCallBack {
 public:
  void OnProcessFile(const std::string& fileName, ICorvaneAssemblyInfoUpdater&) override { files.push_back(fileName); }
  void AssemblyInfoProcessMessage(const std::string& message) override { messages.push_back(message); }
  void AssemblyInfoProcessEntry(const std::string&, const std::string& name, std::string& value) override {
    entries.push_back(name + "=" + value);
    if (auto it = changes.find(name); it != changes.end()) value = it->second;
  }
  bool Said(const std::string& start) const {
    for (const auto& m : messages)
      if (m.rfind(start, 0) == 0) return true;
    return false;
  }

  std::vector<std::string> files, messages, entries;
  std::map<std::string, std::string> changes;
};

std::string Fixture(const std::string& name) {
  return lwtest::ReadFile(std::string(LW_TEST_DATA_DIR) + "/AssemblyInfo/" + name);
}

class AssemblyInfoReaderTest : public ::testing::Test {
 protected:
  void SetUp() override { reader_.SetCallBack(&callBack_); }

  // Writes content under name, processes it and answers the file's content.
  std::string Rewrite(const std::string& name, const std::string& content, bool updateOnly = false) {
    return Rewrite(reader_, name, content, updateOnly);
  }
  std::string Rewrite(TCorvaneAssemblyInfo& reader, const std::string& name, const std::string& content,
                      bool updateOnly = false) {
    std::string path = dir_.Write(name, content);
    EXPECT_TRUE(reader.ProcessFile(path, false, false, updateOnly));
    return lwtest::ReadFile(path);
  }

  lwtest::TempDir dir_;
  TCorvaneAssemblyInfo reader_;
  RecordingCallBack callBack_;
};

TEST_F(AssemblyInfoReaderTest, CSharpRewriteKeepsRegionsCommentsAndVerbatimStringsAndAddsMissingAttributes) {
  reader_.AddEntry("AssemblyVersion", "2.1.0.5", true);
  reader_.AddEntry("AssemblyFileVersion", "2.1.0.5", true);
  reader_.AddEntry("AssemblyKeyFile", "D:\\keys\\new.snk", true);
  reader_.AddEntry("CLSCompliant", "false", false);
  reader_.AddEntry("AssemblyCompany", "Loomwright Ltd", true);
  reader_.AddEntry("AssemblyConfiguration", "", true);
  EXPECT_EQ(Rewrite("AssemblyInfo.cs", Fixture("AssemblyInfo.cs")), Fixture("AssemblyInfo.cs.golden"));
  EXPECT_TRUE(reader_.Entries().empty());
  // The callback sees the names as queued (AssemblyVersionAttribute is
  // AssemblyVersion) and the values about to be written.
  EXPECT_EQ(callBack_.entries,
            (std::vector<std::string>{"AssemblyTitle=\"Sample\"", "AssemblyDescription=\"See http://example.com/docs\"",
                                      "AssemblyKeyFile=D:\\keys\\new.snk", "AssemblyVersion=2.1.0.5",
                                      "AssemblyFileVersion=2.1.0.5", "CLSCompliant=false"}));
  EXPECT_TRUE(callBack_.Said("Setting Attribute : [assembly: AssemblyVersionAttribute(\"2.1.0.5\")]"));
  EXPECT_TRUE(callBack_.Said("Adding Entry : [assembly: AssemblyCompany(\"Loomwright Ltd\")]"));
}

TEST_F(AssemblyInfoReaderTest, PascalUnitGetsNewAttributesInARegionBeforeImplementation) {
  reader_.AddEntry("AssemblyVersion", "2.0.0.0", true);
  reader_.AddEntry("AssemblyCompany", "Loomwright Ltd", true);
  reader_.AddEntry("AssemblyCopyright", "Copyright (c) 2026", true);
  reader_.AddEntry("AssemblyDelaySign", "false", false);
  EXPECT_EQ(Rewrite("AssemblyInfo.pas", Fixture("AssemblyInfo.pas")), Fixture("AssemblyInfo.pas.golden"));
}

struct LanguageCase {
  const char* file;
  const char* input;
  const char* expected;
};

TEST_F(AssemblyInfoReaderTest, EveryLanguageRewritesItsOwnAttributeFormAndAddsBetweenItsMarkers) {
  const LanguageCase cases[] = {
      {"AssemblyInfo.vb", "<Assembly: AssemblyVersion(\"1.0.0.0\")> ' the version\n",
       "<Assembly: AssemblyVersion(\"2.0\")>\n#region \"Assembly Information Added By Loomwright\"\n"
       "<assembly: AssemblyCompany(\"Acme\")>\n#end region\n\n"},
      {"AssemblyInfo.cpp", "[assembly:AssemblyVersionAttribute(\"1.0.*\")];\n",
       "[assembly:AssemblyVersionAttribute(\"2.0\")];\n// Assembly Information Added By Loomwright\n"
       "[assembly:AssemblyCompany(\"Acme\")];\n// End Assembly Information Added By Loomwright\n\n"},
      {"AssemblyInfo.jsl", "/** @assembly AssemblyVersion(\"1.0.0.0\") */\n",
       "/** @assembly AssemblyVersion(\"2.0\") */\n// Assembly Information Added By Loomwright\n"
       "/** @assembly AssemblyCompany(\"Acme\") */\n// End Assembly Information Added By Loomwright\n\n"},
      {"Info.java", "/** @assembly AssemblyVersion(\"1.0.0.0\") */\n",
       "/** @assembly AssemblyVersion(\"2.0\") */\n// Assembly Information Added By Loomwright\n"
       "/** @assembly AssemblyCompany(\"Acme\") */\n// End Assembly Information Added By Loomwright\n\n"},
      {"AssemblyInfo.fs", "[<assembly: AssemblyVersion(\"1.0.0.0\")>]\ndo ()\n",
       "[<assembly: AssemblyVersion(\"2.0\")>]\ndo ()\n// Assembly Information Added By Loomwright\n"
       "[<assembly: AssemblyCompany(\"Acme\")>]\n// End Assembly Information Added By Loomwright\n\n"},
      // A program: new attributes go before its first attribute line.
      {"Sample.dpr", "program Sample;\n\n[assembly: AssemblyTitle('Sample')]\nbegin\nend.\n",
       "program Sample;\n\n{$REGION 'Program/Assembly Information Added By Loomwright'}\n"
       "[assembly: AssemblyVersion('2.0')]\n[assembly: AssemblyCompany('Acme')]\n{$ENDREGION}\n\n[assembly: "
       "AssemblyTitle('Sample')]\nbegin\nend.\n"},
      // A program without attributes gets them at the end.
      {"Plain.dpr", "program Plain;\nbegin\nend.\n",
       "program Plain;\nbegin\nend.\n{$REGION 'Program/Assembly Information Added By Loomwright'}\n"
       "[assembly: AssemblyVersion('2.0')]\n[assembly: AssemblyCompany('Acme')]\n{$ENDREGION}\n\n"},
      // A package without attributes: before its closing "end.".
      {"Pack.dpk", "package Pack;\nrequires rtl;\nend.\n",
       "package Pack;\nrequires rtl;\n{$REGION 'Program/Assembly Information Added By Loomwright'}\n"
       "[assembly: AssemblyVersion('2.0')]\n[assembly: AssemblyCompany('Acme')]\n{$ENDREGION}\n\nend.\n"},
      // Another extension: the C# form, no marker lines.
      {"Info.txt", "[assembly: AssemblyVersion(\"1.0\")]\n",
       "[assembly: AssemblyVersion(\"2.0\")]\n\n[assembly: AssemblyCompany(\"Acme\")]\n\n"},
  };
  for (const LanguageCase& c : cases) {
    SCOPED_TRACE(c.file);
    TCorvaneAssemblyInfo reader;
    reader.AddEntry("AssemblyVersion", "2.0", true);
    reader.AddEntry("AssemblyCompany", "Acme", true);
    EXPECT_EQ(Rewrite(reader, c.file, c.input), c.expected);
    EXPECT_TRUE(reader.Entries().empty());
  }
  // Upper-case extensions are the same language.
  std::string upper = "[assembly: AssemblyVersion(\"1.0\")]\n";
  reader_.AddEntry("AssemblyVersion", "3.0", true);
  EXPECT_EQ(Rewrite("UPPER.CS", upper, true), "[assembly: AssemblyVersion(\"3.0\")]\n");
  EXPECT_EQ(reader_.Language(), TCorvaneAssemblyInfoLanguage::alCSharp);
}

TEST_F(AssemblyInfoReaderTest, CommentMarkersInsideStringsArePartOfTheValue) {
  struct Case {
    const char* file;
    const char* input;     // holds an AssemblyDescription line
    const char* expected;  // the line with the new value, nothing added
  };
  const Case cases[] = {
      {"a.cs", "[assembly: AssemblyDescription(\"Loom // Weaving\")]\n", "[assembly: AssemblyDescription(\"New\")]\n"},
      {"b.cs", "[assembly: AssemblyDescription(@\"C:\\Loom\\ // x\"\"y\")] // the description\n",
       "[assembly: AssemblyDescription(@\"New\")]\n"},
      {"c.cs", "[assembly: AssemblyDescription(\"say \\\"//\\\" \\\\\")] // a comment\n",
       "[assembly: AssemblyDescription(\"New\")]\n"},
      {"d.cs", "[assembly: AssemblyDescription($@\"x // y\")]\n", "[assembly: AssemblyDescription(\"New\")]\n"},
      {"m.cs", "[assembly: AssemblyDescription(\"a\" + '\"' + '\\'' + \"b // c\")] /* it's */ // c\n",
       "[assembly: AssemblyDescription(\"New\")]\n"},
      {"e.vb", "<Assembly: AssemblyDescription(\"O'Brien & Sons \"\"' x\"\"\")> ' the maker\n",
       "<Assembly: AssemblyDescription(\"New\")>\n"},
      {"f.pas", "[assembly: AssemblyDescription('Loom // it''s')] // comment\n",
       "[assembly: AssemblyDescription('New')]\n"},
      {"n.pas", "{ it's } [assembly: AssemblyDescription('Loom')] // comment\n",
       "[assembly: AssemblyDescription('New')]\n"},
      {"g.cpp", "[assembly:AssemblyDescriptionAttribute(\"a // b \\\" // c\")];\n",
       "[assembly:AssemblyDescriptionAttribute(\"New\")];\n"},
      {"h.cpp", "[assembly:AssemblyDescription(R\"x(raw \" // )x\")]; // c\n",
       "[assembly:AssemblyDescription(\"New\")];\n"},
      {"i.fs", "[<assembly: AssemblyDescription(\"\"\"triple \" // x\"\"\")>]\n",
       "[<assembly: AssemblyDescription(\"New\")>]\n"},
      {"j.fs", "[<assembly: AssemblyDescription(@\"v \"\" // w\")>] // c\n",
       "[<assembly: AssemblyDescription(\"New\")>]\n"},
      {"k.jsl", "/** @assembly AssemblyDescription(\"http://x // y\") */\n",
       "/** @assembly AssemblyDescription(\"New\") */\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    TCorvaneAssemblyInfo reader;
    reader.AddEntry("AssemblyDescription", "New", true);
    EXPECT_EQ(Rewrite(reader, c.file, c.input, true), c.expected);
    EXPECT_TRUE(reader.Entries().empty());
  }
  // Outside a string the marker still starts a comment: a commented line
  // is no attribute line.
  TCorvaneAssemblyInfo reader;
  reader.AddEntry("AssemblyDescription", "New", true);
  EXPECT_EQ(Rewrite(reader, "l.vb", "' <Assembly: AssemblyDescription(\"Old\")>\n", true),
            "' <Assembly: AssemblyDescription(\"Old\")>\n");
  EXPECT_EQ(reader.Entries().size(), 1u);
}

TEST_F(AssemblyInfoReaderTest, AValueTheCodePageCannotHoldRaisesWithTheFileAndItsBackupAsTheyWere) {
  // No mark and a byte that is not UTF-8: the file is in code page 1252.
  const std::string content = "// \xA9 Loom\r\n[assembly: AssemblyTitle(\"Old\")]\r\n";
  const std::string path = dir_.Write("a.cs", content);
  dir_.Write("a.cs.bak", "an older backup");
  for (bool updateOnly : {true, false}) {
    SCOPED_TRACE(updateOnly);
    TCorvaneAssemblyInfo reader;
    reader.SetCallBack(&callBack_);
    // Replacing the title's value, or adding an attribute that is not there.
    reader.AddEntry(updateOnly ? "AssemblyTitle" : "AssemblyCompany",
                    "\xC5\x81\xC3\xB3"
                    "d\xC5\xBA",
                    true);
    try {
      reader.ProcessFile(path, true, false, updateOnly);
      ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(updateOnly ? "AssemblyTitle" : "AssemblyCompany"), std::string::npos) << message;
      EXPECT_NE(message.find(path), std::string::npos) << message;
      EXPECT_NE(message.find("code page 1252"), std::string::npos) << message;
    }
    EXPECT_EQ(lwtest::ReadFile(path), content);
    EXPECT_EQ(lwtest::ReadFile(path + ".bak"), "an older backup");
  }
  // A value the page holds is written in it, after the backup.
  reader_.AddEntry("AssemblyTitle", "Caf\xC3\xA9", true);
  ASSERT_TRUE(reader_.ProcessFile(path, true, false, true));
  EXPECT_EQ(lwtest::ReadFile(path), "// \xA9 Loom\r\n[assembly: AssemblyTitle(\"Caf\xE9\")]\r\n");
  EXPECT_EQ(lwtest::ReadFile(path + ".bak"), content);
}

// New attributes go at the end of the file (in a Pascal unit before
// "implementation"); inside a block comment they would be commented out,
// so the update is refused and the file stays as it was. Attributes that
// are replaced in place are not affected.
TEST_F(AssemblyInfoReaderTest, AFileEndingInsideABlockCommentGetsNoNewAttributes) {
  const std::string content = "[assembly: AssemblyTitle(\"Old\")]\r\n/* notes that never end\r\n";
  const std::string path = dir_.Write("a.cs", content);
  reader_.AddEntry("AssemblyCompany", "Loom", true);
  try {
    reader_.ProcessFile(path, false, false, false);
    ADD_FAILURE() << "no error";
  } catch (const std::exception& e) {
    const std::string message = e.what();
    EXPECT_EQ(message, path +
                           ": new attributes would go inside a block comment (up to \"*/\"), where the compiler "
                           "never sees them");
  }
  EXPECT_EQ(lwtest::ReadFile(path), content);

  const std::string unit = "unit A;\ninterface\n(* uses\nimplementation\n*)\nend.\n";
  const std::string unitPath = dir_.Write("a.pas", unit);
  TCorvaneAssemblyInfo pascal;
  pascal.SetCallBack(&callBack_);
  pascal.AddEntry("AssemblyCompany", "Loom", true);
  EXPECT_THROW(pascal.ProcessFile(unitPath, false, false, false), std::runtime_error);
  EXPECT_EQ(lwtest::ReadFile(unitPath), unit);

  TCorvaneAssemblyInfo update;
  update.SetCallBack(&callBack_);
  update.AddEntry("AssemblyTitle", "New", true);
  EXPECT_EQ(Rewrite(update, "a.cs", content, true),
            "[assembly: AssemblyTitle(\"New\")]\r\n/* notes that never end\r\n");
}

// A rewritten attribute line loses its own comment, but keeps the start of
// a block comment that goes on below it and the end of one that began
// above it, so no line around changes between code and comment.
TEST_F(AssemblyInfoReaderTest, ARewrittenLineKeepsTheEndsOfBlockCommentsThatSpanLines) {
  reader_.AddEntry("AssemblyTitle", "New", true);
  reader_.AddEntry("AssemblyCompany", "Loom", true);
  reader_.AddEntry("AssemblyProduct", "Weave", true);
  EXPECT_EQ(Rewrite("a.cs",
                    "[assembly: AssemblyTitle(\"Old\")] // mine\r\n"
                    "[assembly: AssemblyCompany(\"Old\")] /* opens\r\n"
                    "[assembly: AssemblyTitle(\"Kept\")]\r\n"
                    "closes */ [assembly: AssemblyProduct(\"Old\")]\r\n",
                    true),
            "[assembly: AssemblyTitle(\"New\")]\r\n"
            "[assembly: AssemblyCompany(\"Loom\")]/* opens\r\n"
            "[assembly: AssemblyTitle(\"Kept\")]\r\n"
            "closes */[assembly: AssemblyProduct(\"Weave\")]\r\n");
}

// A value is written as given (quotes are only added around it), so one
// holding a quote or a comment mark can run into the text kept around it:
// the line would read back as other code, the lines below could change
// between code and comment, and a second update would change the file
// again. Such an update fails naming the file and the line, and the file
// stays as it was.
TEST_F(AssemblyInfoReaderTest, AValueThatWouldNotReadBackAsWrittenFailsAndLeavesTheFile) {
  struct Case {
    const char* file;
    const char* content;
    const char* name;
    const char* value;
    bool quoted;
    const char* error;  // the start of the message after the path
  };
  const Case cases[] = {
      // The open quote left by the value swallows the comment kept after it,
      // and the attribute inside that comment would come alive.
      {"a.cpp",
       "[assembly:AssemblyTitleAttribute(\"App\")] /* notes\r\n[assembly:AssemblyCompany(\"Kept\")];\r\n*/\r\n",
       "AssemblyTitle", "Fuzz \"Title\"", true, ": AssemblyTitle cannot be set to \"Fuzz \"Title\" on line 1: "},
      // A line comment in the value leaves no attribute on the line.
      {"b.cs", "/* begins\r\nends */ [assembly: ComVisible(true)]\r\n", "ComVisible", "false // x", false,
       ": ComVisible cannot be set to false // x on line 2: "},
      // An added line that would open a comment over the closing marker.
      {"c.cs", "[assembly: AssemblyTitle(\"Old\")]\r\n", "AssemblyCompany", "1 /* 2", false,
       ": AssemblyCompany cannot be added as [assembly: AssemblyCompany(1 /* 2)]: "},
      {"d.fs", "[<assembly: AssemblyTitle(\"Old\")>]\r\n", "AssemblyCompany", "1 (* 2", false,
       ": AssemblyCompany cannot be added as [<assembly: AssemblyCompany(1 (* 2)>]: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = dir_.Write(c.file, c.content);
    TCorvaneAssemblyInfo reader;
    reader.SetCallBack(&callBack_);
    reader.AddEntry(c.name, c.value, c.quoted);
    try {
      reader.ProcessFile(path, true, false, false);
      ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
      const std::string message = e.what();
      EXPECT_EQ(message.rfind(path + c.error, 0), 0u) << message;
    }
    EXPECT_EQ(lwtest::ReadFile(path), c.content);
    EXPECT_FALSE(lwtest::PathExists(path + ".bak"));
  }
  // The same value where it reads back is written, and a second update
  // leaves the file as the first left it.
  const std::string path = dir_.Write("e.cpp", "[assembly:AssemblyTitleAttribute(\"App\")];\r\n");
  for (int update = 0; update < 2; ++update) {
    TCorvaneAssemblyInfo reader;
    reader.SetCallBack(&callBack_);
    reader.AddEntry("AssemblyTitle", "Fuzz \"Title\"", true);
    ASSERT_TRUE(reader.ProcessFile(path, false, false, true));
    EXPECT_EQ(lwtest::ReadFile(path), "[assembly:AssemblyTitleAttribute(\"Fuzz \"Title\")];\r\n");
  }
}

// F# block comments, "(* ... *)", hide the attributes inside them as the
// other languages' block comments do; "(*)", the operator, opens none.
TEST_F(AssemblyInfoReaderTest, FSharpBlockCommentsHideTheirAttributes) {
  reader_.AddEntry("AssemblyTitle", "New", true);
  reader_.AddEntry("AssemblyProduct", "Weave", true);
  const std::string comments =
      "(* [<assembly: AssemblyTitle(\"one line\")>] *)\n"
      "(*\n[<assembly: AssemblyTitle(\"many lines\")>]\n*)\n"
      "let times = (*)\n";
  EXPECT_EQ(Rewrite("a.fs", comments + "[<assembly: AssemblyTitle(\"Old\")>] (* the title *)\n"),
            comments +
                "[<assembly: AssemblyTitle(\"New\")>]\n// Assembly Information Added By Loomwright\n"
                "[<assembly: AssemblyProduct(\"Weave\")>]\n// End Assembly Information Added By Loomwright\n\n");
  // Nothing is added inside a comment that never closes.
  TCorvaneAssemblyInfo open;
  open.SetCallBack(&callBack_);
  open.AddEntry("AssemblyProduct", "Weave", true);
  const std::string path = dir_.Write("b.fs", "[<assembly: AssemblyTitle(\"Old\")>]\n(* notes\n");
  EXPECT_THROW(open.ProcessFile(path, false, false, false), std::runtime_error);
  EXPECT_EQ(lwtest::ReadFile(path), "[<assembly: AssemblyTitle(\"Old\")>]\n(* notes\n");
}

TEST_F(AssemblyInfoReaderTest, UnquotedValuesStayUnquotedAndScriptChangesKeepTheLinesOwnForm) {
  // A line without a queued entry that the callback changes is written in
  // its own form: unquoted stays unquoted, verbatim stays verbatim, even
  // after a line of another form.
  callBack_.changes = {{"ComVisible", "true"}, {"AssemblyKeyFile", "@\"E:\\k.snk\""}, {"AssemblyTitle", "New"}};
  std::string out = Rewrite("a.cs",
                            "[assembly: AssemblyTitle(\"Old\")]\n[assembly: ComVisible(false)]\n"
                            "[assembly: AssemblyKeyFile(@\"C:\\k.snk\")]\n",
                            true);
  EXPECT_EQ(out,
            "[assembly: AssemblyTitle(\"New\")]\n[assembly: ComVisible(true)]\n"
            "[assembly: AssemblyKeyFile(@\"E:\\k.snk\")]\n");
}

TEST_F(AssemblyInfoReaderTest, QueueRulesForEmptyAndRepeatedValues) {
  reader_.AddEntry("AssemblyTitle", "One", true);
  reader_.AddEntry("assemblytitle", "Two", false);
  reader_.AddEntry("AssemblyTitle", "", true);
  reader_.AddEntry("AssemblyTitle", "", true);
  ASSERT_EQ(reader_.Entries().size(), 3u);
  EXPECT_EQ(reader_.Entries()[0].value, "Two");
  EXPECT_FALSE(reader_.Entries()[0].quoted);
  reader_.RemoveEntry("ASSEMBLYTITLE");
  ASSERT_EQ(reader_.Entries().size(), 2u);
  EXPECT_EQ(reader_.Entries()[0].value, "");
}

TEST_F(AssemblyInfoReaderTest, RewriteKeepsEncodingByteOrderMarkAndLineEnds) {
  reader_.AddEntry("AssemblyVersion", "2.0", true);
  reader_.AddEntry("AssemblyCompany", "Zoë", true);
  // UTF-8 with a mark, CR LF, a last line without a line end.
  std::string bom = "\xEF\xBB\xBF";
  EXPECT_EQ(Rewrite("a.cs", bom + "// © Zoë\r\n[assembly: AssemblyVersion(\"1.0\")]\r\n#endregion"),
            bom +
                "// © Zoë\r\n[assembly: AssemblyVersion(\"2.0\")]\r\n#endregion\r\n"
                "#region Assembly Information Added By Loomwright\r\n[assembly: AssemblyCompany(\"Zoë\")]\r\n"
                "#endregion\r\n\r\n");

  // UTF-16 LE with its mark.
  reader_.AddEntry("AssemblyVersion", "2.0", true);
  std::string utf16 = "\xFF\xFE" + EncodeText("// ©\r\n[assembly: AssemblyVersion(\"1.0\")]\r\n", TEncoding::UTF16LE());
  EXPECT_EQ(Rewrite("b.cs", utf16, true),
            "\xFF\xFE" + EncodeText("// ©\r\n[assembly: AssemblyVersion(\"2.0\")]\r\n", TEncoding::UTF16LE()));

  // No mark and bytes that are not UTF-8: the ANSI page, written back in it.
  reader_.AddEntry("AssemblyVersion", "2.0", true);
  EXPECT_EQ(Rewrite("c.cs", "// \xA9 1999\n[assembly: AssemblyVersion(\"1.0\")]\n", true),
            "// \xA9 1999\n[assembly: AssemblyVersion(\"2.0\")]\n");
}

TEST_F(AssemblyInfoReaderTest, BackupIsMadeBeforeTheRewrite) {
  std::string path = dir_.Write("a.cs", "[assembly: AssemblyVersion(\"1.0\")]\n");
  dir_.Write("a.cs.bak", "an older backup");
  reader_.AddEntry("AssemblyVersion", "2.0", true);
  ASSERT_TRUE(reader_.ProcessFile(path, true, false, true));
  EXPECT_EQ(lwtest::ReadFile(path + ".bak"), "[assembly: AssemblyVersion(\"1.0\")]\n");
  EXPECT_EQ(lwtest::ReadFile(path), "[assembly: AssemblyVersion(\"2.0\")]\n");
  EXPECT_TRUE(callBack_.Said("Backing up AssemblyInfo File : " + path + " to :" + path + ".bak"));
}

TEST_F(AssemblyInfoReaderTest, FailedBackupRaisesAndLeavesTheFileAsItWas) {
  const std::string content = "[assembly: AssemblyVersion(\"1.0\")]\n";
  std::string path = dir_.Write("a.cs", content);
  std::filesystem::create_directory(path + ".bak");  // a folder where the backup should go
  reader_.AddEntry("AssemblyVersion", "2.0", true);
  EXPECT_THROW(reader_.ProcessFile(path, true, false, false), std::runtime_error);
  EXPECT_EQ(lwtest::ReadFile(path), content);
  EXPECT_TRUE(callBack_.files.empty());
}

TEST_F(AssemblyInfoReaderTest, ReadOnlyFileIsRefusedForWritingAndReadForReading) {
  const std::string content = "[assembly: AssemblyVersion(\"1.0\")]\n";
  std::string path = dir_.Write("a.cs", content);
  ASSERT_TRUE(SetFileAttributes(path, faReadOnly));
  reader_.AddEntry("AssemblyVersion", "2.0", true);
  EXPECT_FALSE(reader_.ProcessFile(path, true, false, false));
  EXPECT_TRUE(callBack_.Said("File : " + path + "- is read only!"));
  EXPECT_FALSE(lwtest::PathExists(path + ".bak"));
  EXPECT_EQ(lwtest::ReadFile(path), content);
  // Opened for reading the file is read, and never written or backed up,
  // whatever the callback changes and whatever is queued.
  callBack_.changes = {{"AssemblyVersion", "9.9"}};
  EXPECT_TRUE(reader_.ProcessFile(path, true, true, false));
  EXPECT_EQ(callBack_.entries.back(), "AssemblyVersion=2.0");
  EXPECT_EQ(lwtest::ReadFile(path), content);
  EXPECT_FALSE(lwtest::PathExists(path + ".bak"));
  SetFileAttributes(path, faNormal);
}

TEST_F(AssemblyInfoReaderTest, MissingFileIsReportedAndNothingIsWritten) {
  EXPECT_FALSE(reader_.ProcessFile(dir_ / "none.cs", true, false, false));
  EXPECT_TRUE(callBack_.Said("File : " + (dir_ / "none.cs") + "- does not exist!"));
  EXPECT_FALSE(lwtest::PathExists(dir_ / "none.cs.bak"));
}

TEST_F(AssemblyInfoReaderTest, UnchangedFileIsNotWritten) {
  std::string path = dir_.Write("a.cs", "[assembly: AssemblyVersion(\"1.0\")]\n");
  auto before = std::filesystem::last_write_time(path);
  std::filesystem::last_write_time(path, before - std::chrono::hours(1));
  before = std::filesystem::last_write_time(path);
  ASSERT_TRUE(reader_.ProcessFile(path, false, false, false));
  EXPECT_EQ(std::filesystem::last_write_time(path), before);
}

TEST_F(AssemblyInfoReaderTest, TestableInterfaceAddsOnlyWhenNoLineChanged) {
  std::vector<std::string> lines = {"[assembly: AssemblyVersion(\"1.0\")]"};
  reader_.AddEntry("AssemblyCompany", "Acme", true);
  EXPECT_TRUE(reader_.TestFile(lines, "x.cs", false));
  EXPECT_EQ(lines, (std::vector<std::string>{"[assembly: AssemblyVersion(\"1.0\")]",
                                             "#region Assembly Information Added By Loomwright",
                                             "[assembly: AssemblyCompany(\"Acme\")]", "#endregion", ""}));
  std::string text = "[assembly: AssemblyVersion(\"1.0\")]\r\n";
  reader_.AddEntry("AssemblyVersion", "2.0", true);
  reader_.AddEntry("AssemblyCompany", "Acme", true);
  EXPECT_TRUE(reader_.TestLine(text, "x.cs", false));
  EXPECT_EQ(text, "[assembly: AssemblyVersion(\"2.0\")]\r\n");
  EXPECT_EQ(reader_.Entries().size(), 1u);
}

}  // namespace
