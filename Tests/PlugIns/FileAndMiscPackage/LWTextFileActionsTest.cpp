// Concatenate Files, Create Text File and Read Text File run by lwrun.

#include "PlugIns/FileAndMiscPackage/LWFileRun.h"

#include "PlugIns/FileAndMiscPackage/LWTextFileActions.h"

#include "Platform/FileAttributes.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

using lwfiletest::Prop;
using lwfiletest::Var;
using lwtest::ReadFile;

// The fixture tests put their input in dir_, hand action XML to Run, and then compare the exit
// code, the log and either the bytes on disk or the stored variables. Tagged counts log entries of
// one kind, so a message that appears twice fails as surely as one that is absent. Several tests
// run lwrun more than once on the same files and rely on a refused run having left them unchanged.
// The last test needs no process: it fills in an action object and asks it for its description.
class TextFileActionsTest : public lwfiletest::LWFileRunTest {};

TEST_F(TextFileActionsTest, CreatesInEachEncodingWithAndWithoutByteOrderMark) {
  struct Case {
    int encoding;
    bool bom;
    // The UTF-16 rows hold zero bytes, so their length is given explicitly; a plain literal would
    // end at the first one. The mark is a separate literal because the "c" after it is a hex digit
    // and would be read as part of the escape.
    std::string bytes;
  };
  // clang-format off
  const Case cases[] = {
      {0, false, "caf\xE9"},
      {0, true, "caf\xE9"},  // the ANSI page has no mark
      {1, false, "caf\xC3\xA9"},
      {1, true, "\xEF\xBB\xBF" "caf\xC3\xA9"},
      {2, false, std::string("c\0a\0f\0\xE9\0", 8)},
      {2, true, std::string("\xFF\xFE" "c\0a\0f\0\xE9\0", 10)},
      {3, false, std::string("\0c\0a\0f\0\xE9", 8)},
      {3, true, std::string("\xFE\xFF\0c\0a\0f\0\xE9", 10)},
  };
  // clang-format on
  for (const Case& c : cases) {
    // The name differs for every case, for example out/enc2bom.txt, because the action refuses a
    // file that exists. Nothing here creates the folder "out", so the first run has to.
    std::string name = "out/enc" + std::to_string(c.encoding) + (c.bom ? "bom" : "") + ".txt";
    // The text comes in through %Word%, so the variable is expanded before the result is encoded.
    auto r = Run("<Action Id=\"action.textfile.create\">" + Prop("NewFileName", dir_ / name) +
                     Prop("FileContents", "%Word%") + Prop("Encoding", std::to_string(c.encoding)) +
                     Prop("WriteBOM", c.bom ? "True" : "False") + "</Action>",
                 Var("Word", "String", "caf\xC3\xA9"));
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_EQ(ReadFile(dir_ / name), c.bytes) << name;
  }
}

TEST_F(TextFileActionsTest, CreateRefusesAnExistingFileAndABareNameWithCreateDirectory) {
  dir_.Write("exists.txt", "old");
  auto r = Run("<Action Id=\"action.textfile.create\">" + Prop("NewFileName", dir_ / "exists.txt") +
               Prop("FileContents", "new") + "</Action>");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(Tagged("error", "ERROR - File already exists: " + dir_ / "exists.txt"), 1u) << Log();
  EXPECT_EQ(ReadFile(dir_ / "exists.txt"), "old");

  // A bare name has no folder part, so creating its directory is tried with an empty path and
  // fails.
  r = Run("<Action Id=\"action.textfile.create\">" + Prop("NewFileName", "bare.txt") + "</Action>");
  EXPECT_EQ(r.exitCode, 1);
  // The backslashes are in the expected text because the log is compared in its JSON form, where
  // quotes are escaped.
  EXPECT_EQ(Tagged("error", "Failed to create directory \\\"\\\": "), 1u) << Log();
}

TEST_F(TextFileActionsTest, ReadStripsNulsEscapesMarkersAndHandsEachLineToTheScript) {
  // UTF-16 LE with its mark: "a%X%b" NUL "c", CRLF, "$(Y)" LF "last"
  std::string text = std::string("a%X%b\0c\r\n$(Y)\nlast", 19);
  // The text above has 18 characters, and its length of 19 takes in the literal's closing NUL. The
  // file therefore has one NUL inside a line and one at its end, and both must vanish.
  std::string bytes = "\xFF\xFE";
  // A zero byte after an ASCII character makes it a UTF-16 LE code unit.
  for (char ch : text) bytes += std::string(1, ch) + std::string(1, '\0');
  dir_.Write("in.txt", bytes);
  auto r = Run("<Action Id=\"action.textfile.read\">" + Prop("FileName", dir_ / "in.txt") +
                   Prop("LWVariable", "Contents") + Prop("PutContentsInVar", "True") +
                   "<Script Event=\"OnReadLine\">SetVariable('Seen', GetVariable('Seen') + '[' + LineText + ']' + "
                   "Action.FileName.length);</Script></Action>",
               Var("Contents") + Var("Seen"));
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err << Log();
  // Escaping doubles the percent signs and the dollar sign, so that later expansion gives the
  // file's own text back. The line breaks keep their kind, CRLF first and LF second.
  EXPECT_TRUE(VarIs("Contents", "a%%X%%bc\\r\\n$$(Y)\\nlast")) << Vars();
  const std::string len = std::to_string((dir_ / "in.txt").size());
  // The script gets lines without their breaks and already escaped. The path length after each one
  // shows that it can read the action's properties as well.
  EXPECT_TRUE(VarIs("Seen", "[a%%X%%bc]" + len + "[$$(Y)]" + len + "[last]" + len)) << Vars();
  EXPECT_EQ(Tagged("info", "Escaping variables..."), 1u);
  EXPECT_EQ(Tagged("success", "Successfully read file "), 1u);
}

TEST_F(TextFileActionsTest, ReadWithoutEscapingKeepsMarkersAndAMissingFileFails) {
  // The mark stands in a literal of its own because the digit 1 would otherwise extend the last
  // hex escape.
  dir_.Write("in.txt",
             "\xEF\xBB\xBF"
             "100%\n");
  auto r =
      Run("<Action Id=\"action.textfile.read\">" + Prop("FileName", dir_ / "in.txt") + Prop("LWVariable", "Contents") +
              Prop("PutContentsInVar", "True") + Prop("EscapeVariables", "False") + "</Action>",
          Var("Contents"));
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_TRUE(VarIs("Contents", "100%\\n")) << Vars();

  r = Run("<Action Id=\"action.textfile.read\">" + Prop("FileName", dir_ / "none.txt") + "</Action>");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(Tagged("error", "ERROR - File does not exists: "), 1u);
}

// An empty s2 is still written as a property and means that there is no second source.
std::string Concat(const std::string& s1, const std::string& s2, const std::string& dest, const std::string& mode) {
  return "<Action Id=\"action.files.concat\">" + Prop("SourceFile1", s1) + Prop("SourceFile2", s2) +
         Prop("DestinationFile", dest) + Prop("DestExistsAction", mode) + "</Action>";
}

TEST_F(TextFileActionsTest, ConcatenatesInEachDestinationMode) {
  // The zero byte at the end shows that the files are joined as bytes and not as text.
  std::string a = dir_.Write("a.bin", std::string("AA\0", 3));
  std::string b = dir_.Write("b.bin", "BB");
  struct Case {
    const char* name;
    bool destExists;
    std::string source2;
    const char* mode;
    int exitCode;
    std::string result;
  };
  // Appending is the one mode that takes a blank second source, whether or not the destination
  // exists: "old" plus "AA\0" gives six bytes. In the last row an empty result stands for a
  // destination that was not created.
  const Case cases[] = {
      {"new from two", false, b, "FailIfExists", 0, std::string("AA\0BB", 5)},
      {"fail keeps destination", true, b, "FailIfExists", 1, "old"},
      {"overwrite", true, b, "OverwriteIfExists", 0, std::string("AA\0BB", 5)},
      {"append one", true, "", "AppendIfExists", 0, std::string("oldAA\0", 6)},
      {"append creates", false, "", "AppendIfExists", 0, std::string("AA\0", 3)},
      {"blank second without append", false, "", "OverwriteIfExists", 1, ""},
  };
  for (const Case& c : cases) {
    // Each case has a destination of its own, so one case's output cannot be taken for another's
    // existing file.
    std::string dest = dir_ / (std::string("dest ") + c.name);
    if (c.destExists) dir_.Write(std::string("dest ") + c.name, "old");
    auto r = Run(Concat(a, c.source2, dest, c.mode));
    EXPECT_EQ(r.exitCode, c.exitCode) << c.name << Log();
    EXPECT_EQ(ReadFile(dest), c.result) << c.name;
  }
  EXPECT_EQ(Tagged("error", "It can only be blank if appending to an existing file."), 1u);
}

TEST_F(TextFileActionsTest, ConcatenateLosesNothingWhenASourceIsMissingOrIsTheDestination) {
  std::string a = dir_.Write("a.txt", "A");
  std::string dest = dir_.Write("dest.txt", "keep");
  auto r = Run(Concat(a, dir_ / "missing.txt", dest, "OverwriteIfExists"));
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(Tagged("error", "Source 2 file does not exist : " + dir_ / "missing.txt"), 1u) << Log();
  EXPECT_EQ(ReadFile(dest), "keep");

  // Opening the destination for writing would empty it before it was read as source 1, so the
  // clash has to be found first.
  r = Run(Concat(dest, a, dest, "OverwriteIfExists"));
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(Tagged("error", "Destination file is one of the source files: " + dest), 1u) << Log();
  EXPECT_EQ(ReadFile(dest), "keep");

  // A source that exists but cannot be opened is found before the
  // destination is replaced.
  std::string locked = dir_.Write("locked.txt", "L");
  ASSERT_TRUE(lw::SetFileAttributes(locked, lw::faNormal));
  ::chmod(locked.c_str(), 0);
  if (::access(locked.c_str(), R_OK) != 0) {  // root reads everything
    r = Run(Concat(a, locked, dest, "OverwriteIfExists"));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(ReadFile(dest), "keep");
  }
}

TEST(ConcatDescriptionTest, DropsFolderPartsInOrderUntilItFits) {
  const std::string f1 = "/first/folder/of/the/first/source/file/", f2 = "/second/folder/of/the/second/source/",
                    f3 = "/third/folder/of/the/destination/file/";
  struct Case {
    const char* name;
    std::string s1, s2, dest;
    lw::TDestExistsAct mode;
    std::string expected;
  };
  // Both source folders are dropped before the destination's. In the last row the folders are
  // doubled, so the destination's folder alone is still too long and goes too. A missing second
  // source shows as "?", and overwriting has the same single ">" as failing.
  const Case cases[] = {
      {"short stays whole", "/a/s1", "/b/s2", "/c/d", lw::FailIfExists, "Concatenate Files [/a/s1 + /b/s2 > /c/d]"},
      {"append marks both", "/a/s1", "/b/s2", "/c/d", lw::AppendIfExists, "Concatenate Files [/a/s1 + /b/s2 >> /c/d]"},
      {"no second file", "/a/s1", "", "/c/d", lw::OverwriteIfExists, "Concatenate Files [/a/s1 + ? > /c/d]"},
      {"source 1 and 2 folders go", f1 + "s1.txt", f2 + "s2.txt", f3 + "d.txt", lw::FailIfExists,
       "Concatenate Files [s1.txt + s2.txt > " + f3 + "d.txt]"},
      {"every folder goes", f1 + f1 + "s1.txt", f2 + f2 + "s2.txt", f3 + f3 + "d.txt", lw::AppendIfExists,
       "Concatenate Files [s1.txt + s2.txt >> d.txt]"},
  };
  for (const Case& c : cases) {
    // The action has no host here, so the description must be built from the properties alone.
    lw::TConcatAction action;
    action.SourceFile1 = c.s1;
    action.SourceFile2 = c.s2;
    action.DestinationFile = c.dest;
    action.DestExistsAction = c.mode;
    EXPECT_EQ(action.GetFormattedDescription(), c.expected) << c.name;
  }
}

}  // namespace
