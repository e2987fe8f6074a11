// INI and registry actions end to end through lwrun.

#include "PlugIns/FileAndMiscPackage/LWFileRun.h"

#include <gtest/gtest.h>

namespace {

using lwfiletest::Action;
using lwfiletest::Variable;
using lwtest::ReadFile;

// All eight actions run in one script and in order, so the five reads see the file as seeded
// before the two writes and the section erase change it. The variables are checked first and the
// file's exact bytes last.
TEST(IniActions, ReadWriteAndEraseWithValueTypes) {
  lwfiletest::LWFileProject p;
  // The comment line, the hex number and the CRLF endings are there for the byte comparison at the
  // end: an edit must leave the lines it does not touch exactly as they were.
  std::string ini =
      p.dir.Write("cfg/app.ini", "; settings\r\n[Main]\r\nName=%Who%\r\nCount=0x10\r\nOn=1\r\n[Old]\r\nx=1\r\n");
  // The section is passed as " Main " although the file says [Main], so each read also depends on
  // the name being trimmed before the lookup.
  auto read = [&](const std::string& name, const std::string& type, const std::string& var, const std::string& def,
                  bool expand = false) {
    return Action("action.ini.read", {{"IniFile", ini},
                                      {"Section", " Main "},
                                      {"ValueName", name},
                                      {"ValueType", type},
                                      {"VariableName", var},
                                      {"DefaultValue", def},
                                      {"ExpandVariablesInValue", expand ? "True" : "False"}});
  };
  // Defaults are checked against the value type even when the value exists, so "-99098700" must
  // pass as an integer and " TRUE " as a boolean despite its spaces and capitals. Neither may end
  // up in its variable, because both values are in the file. Only Missing falls back to its
  // default.
  auto r =
      p.Run(read("Name", "vtString", "Raw", "") + read("Name", "vtString", "Expanded", "", true) +
                read("Count", "vtInteger", "Count", "-99098700") + read("On", "vtBool", "On", " TRUE ") +
                read("Missing", "vtString", "Missing", "fallback") +
                Action("action.ini.write", {{"IniFile", ini},
                                            {"Section", "Main"},
                                            {"ValueName", "Flag"},
                                            {"ValueType", "vtBool"},
                                            {"NewValue", "false"}}) +
                Action("action.ini.write", {{"IniFile", ini},
                                            {"Section", "Main"},
                                            {"ValueName", "Name"},
                                            {"NewValue", ""},
                                            {"DeleteIfBlank", "True"}}) +
                Action("action.ini.section.erase", {{"IniFile", ini}, {"Section", "Old"}}),
            Variable("Who", "String", "world") + Variable("Raw", "String") + Variable("Expanded", "String") +
                Variable("Count", "Integer", "0") + Variable("On", "Boolean", "False") + Variable("Missing", "String"));
  // Stops the test here if the run failed, since the variables and the file would then say little;
  // the output is printed to show which action broke.
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  std::string vars = p.Vars();
  // Name is read twice from the same line: without expansion the text %Who% is kept, with
  // expansion it becomes the value of Who.
  EXPECT_NE(vars.find(R"("Raw": "%Who%")"), std::string::npos) << vars;
  EXPECT_NE(vars.find(R"("Expanded": "world")"), std::string::npos);
  // 0x10 is read as hexadecimal, so the variable holds decimal 16, while the file keeps its own
  // spelling.
  EXPECT_NE(vars.find(R"("Count": "16")"), std::string::npos);
  EXPECT_NE(vars.find(R"("On": "True")"), std::string::npos);
  EXPECT_NE(vars.find(R"("Missing": "fallback")"), std::string::npos);
  // Name is gone because a blank new value with DeleteIfBlank removes the entry instead of storing
  // "Name=". Flag is added at the end of its section, with the boolean "false" stored as 0. [Old]
  // disappears together with its x=1.
  EXPECT_EQ(ReadFile(ini), "; settings\r\n[Main]\r\nCount=0x10\r\nOn=1\r\nFlag=0\r\n");
}

TEST(IniActions, RefusalsAndFailures) {
  struct Case {
    std::string action;
    std::vector<std::pair<std::string, std::string>> props;
    // Each of these must appear in the log as an error. The list may not be empty, because the
    // first entry also labels a failed exit code check.
    std::vector<std::string> lines;
  };
  lwfiletest::LWFileProject p;
  std::string ini = p.dir.Write("a.ini", "[S]\r\nk=v\r\n");
  // clang-format off
  const std::vector<Case> cases = {
      {"action.ini.read", {{"IniFile", "bare.ini"}, {"Section", "S"}, {"ValueName", "k"}, {"VariableName", "V"}},
       {"No path to the Ini File specified!"}},
      {"action.ini.read", {{"IniFile", ini}, {"Section", "   "}, {"ValueName", "k"}, {"VariableName", "V"}},
       {"Unable to Read from Section :    ", "Section Name not specified"}},
      {"action.ini.read",
       {{"IniFile", ini}, {"Section", "S"}, {"ValueName", "k"}, {"VariableName", "V"}, {"ValueType", "vtBool"}},
       {"Default Value is not True or False and the Value Type is Boolean"}},
      {"action.ini.read",
       {{"IniFile", ini}, {"Section", "S"}, {"ValueName", "k"}, {"VariableName", "V"}, {"ValueType", "vtInteger"},
        {"DefaultValue", "abc"}},
       {"Default Value : abc : is not an integer and the Value Type is Integer"}},
      {"action.ini.write", {{"IniFile", ini}, {"Section", "S"}, {"ValueName", "k"}, {"ValueType", "vtBool"}, {"NewValue", "yes"}},
       {"Unable to Write to Ini File : " + ini, "'yes' is not a valid boolean value"}},
      {"action.ini.write",
       {{"IniFile", ini}, {"Section", "S"}, {"ValueName", "k"}, {"ValueType", "vtInteger"}, {"NewValue", "12a"}},
       {"New Value is not an integer : 12a"}},
      {"action.ini.write", {{"IniFile", p.dir / "none.ini"}, {"Section", "S"}, {"ValueName", "k"}, {"NewValue", "1"}},
       {"Unable to Write to Ini File : " + (p.dir / "none.ini"), "File does not Exist!"}},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Each case gets a run of its own, so the failure of one cannot keep the next from being
    // tried. V is declared so that the read cases fail for the reason listed and not for want of a
    // variable.
    auto r = p.Run(Action(c.action, c.props), Variable("V", "String"));
    EXPECT_NE(r.exitCode, 0) << c.lines[0];
    for (const auto& line : c.lines) EXPECT_TRUE(p.Logged(line, "error")) << line << "\n" << p.Log();
  }
  // The cases share one file, so this single comparison covers them all: a refused write must not
  // have changed k, nor left a partly written file.
  EXPECT_EQ(ReadFile(ini), "[S]\r\nk=v\r\n");
}

TEST(IniActions, WriteCreatesAMissingFileWhenAllowed) {
  lwfiletest::LWFileProject p;
  // The same kind of write to an absent file is refused in the test above; AllowCreate is what
  // makes the difference. The value is negative to show that a leading minus sign passes the
  // integer check.
  auto r = p.Run(Action("action.ini.write", {{"IniFile", p.dir / "new.ini"},
                                             {"Section", "S"},
                                             {"ValueName", "n"},
                                             {"ValueType", "vtInteger"},
                                             {"NewValue", "-990234"},
                                             {"AllowCreate", "True"}}));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  // The new file gets the section header before the entry, both with CRLF endings, and nothing
  // else.
  EXPECT_EQ(ReadFile(p.dir / "new.ini"), "[S]\r\nn=-990234\r\n");
}

// An INI file of the ANSI code page reads into valid UTF-8 variables and
// keeps its encoding when written; padded names find what they wrote.
TEST(IniActions, AnsiFileAndPaddedNamesRoundTrip) {
  lwfiletest::LWFileProject p;
  // The single byte E9 is "é" in the Windows Western code page. Followed by a carriage return it
  // is not valid UTF-8, so the file can only be read as ANSI text.
  std::string ini = p.dir.Write("ansi.ini", "[Main]\r\nName=Jos\xE9\r\n");
  // The write stands between the two reads so that the last read looks up what was just stored. If
  // reading and writing treated the padded " City " differently, the variable would hold "not
  // found".
  auto r = p.Run(
      Action("action.ini.read",
             {{"IniFile", ini}, {"Section", "Main"}, {"ValueName", "Name"}, {"VariableName", "Name"}}) +
          Action("action.ini.write",
                 {{"IniFile", ini}, {"Section", " Main "}, {"ValueName", " City "}, {"NewValue", "K\xC3\xB6ln"}}) +
          Action("action.ini.read", {{"IniFile", ini},
                                     {"Section", " Main "},
                                     {"ValueName", " City "},
                                     {"VariableName", "City"},
                                     {"DefaultValue", "not found"}}),
      Variable("Name", "String") + Variable("City", "String"));
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  // The one byte E9 from the file has become the two UTF-8 bytes C3 A9 in the variable.
  EXPECT_TRUE(p.VarIs("Name", "Jos\xC3\xA9")) << p.Vars();
  EXPECT_TRUE(p.VarIs("City", "K\xC3\xB6ln")) << p.Vars();
  // The conversion also runs the other way: "ö" arrives as C3 B6 and is stored as the single byte
  // F6. The section is not duplicated and the new name is written without its padding.
  EXPECT_EQ(ReadFile(ini), "[Main]\r\nName=Jos\xE9\r\nCity=K\xF6ln\r\n");
}

TEST(RegistryActions, EveryValueTypeReadSetAndDeleted) {
  lwfiletest::LWFileProject p;
  // Only Sub\Deep is listed, so Sub exists merely as a parent. The recursive delete further down
  // has to find it all the same.
  p.SeedRegistry("HKEY_CURRENT_USER",
                 "[HKEY_CURRENT_USER\\Software\\T]\r\n\"Big\"=dword:ffffffff\r\n\"Name\"=\"tool\"\r\n"
                 "[HKEY_CURRENT_USER\\Software\\T\\Sub\\Deep]\r\n\"x\"=\"1\"\r\n");
  // Puts the root and key shared by most of the actions in front of the given properties.
  // 0x80000001 is the Windows handle value of HKEY_CURRENT_USER, the hive seeded above. The last
  // delete needs another key and therefore calls Action directly.
  auto reg = [](const std::string& id, std::vector<std::pair<std::string, std::string>> props) {
    props.insert(props.begin(), {{"RegRoot", "0x80000001"}, {"RegKey", "Software\\T"}});
    return Action(id, props);
  };
  // Big is read three times as different types, so one stored value has to give three results. The
  // reads come before the writes and deletes, and E is written with a variable reference in its
  // value.
  auto r = p.Run(
      reg("action.registry.read", {{"RegValueName", "Big"}, {"RegValType", "rtDWord"}, {"LWVariable", "U"}}) +
          reg("action.registry.read", {{"RegValueName", "Big"}, {"RegValType", "rtInteger"}, {"LWVariable", "I"}}) +
          reg("action.registry.read", {{"RegValueName", "Big"}, {"RegValType", "rtBoolean"}, {"LWVariable", "B"}}) +
          reg("action.registry.read", {{"RegValueName", "Nope"}, {"RegValType", "rtString"}, {"LWVariable", "S"}}) +
          reg("action.registry.write", {{"RegValueName", "D"}, {"RegValType", "rtDWord"}, {"RegValue", "4294967295"}}) +
          reg("action.registry.write", {{"RegValueName", "N"}, {"RegValType", "rtInteger"}, {"RegValue", "-5"}}) +
          reg("action.registry.write", {{"RegValueName", "F"}, {"RegValType", "rtBoolean"}, {"RegValue", "True"}}) +
          reg("action.registry.write", {{"RegValueName", "E"}, {"RegValType", "rtExpandString"}, {"RegValue", "%U%"}}) +
          reg("action.registry.delete", {{"RegValueName", "Name"}}) +
          Action("action.registry.delete", {{"RegRoot", "0x80000001"},
                                            {"RegKey", "Software\\T\\Sub"},
                                            {"DeleteKey", "True"},
                                            {"Recursive", "True"}}),
      Variable("U", "Integer") + Variable("I", "Integer") + Variable("B", "Boolean") + Variable("S", "String", "x"));
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  std::string vars = p.Vars();
  EXPECT_NE(vars.find(R"("U": "4294967295")"), std::string::npos) << vars;
  // With all 32 bits set, ffffffff is 4294967295 when taken as unsigned and -1 when taken as a
  // signed integer. As a boolean, anything but zero counts as True.
  EXPECT_NE(vars.find(R"("I": "-1")"), std::string::npos);
  EXPECT_NE(vars.find(R"("B": "True")"), std::string::npos);
  // S starts as "x", so the empty result shows that a missing string value overwrites the variable
  // without failing the run. A missing integer value is an error instead, as the refusals test
  // shows.
  EXPECT_NE(vars.find(R"("S": "")"), std::string::npos);
  EXPECT_TRUE(p.Logged("Read Value : 4294967295", "info"));
  std::string file = p.RegistryFile("HKEY_CURRENT_USER");
  EXPECT_NE(file.find("\"D\"=dword:ffffffff"), std::string::npos) << file;
  // -5 is stored in two's complement: 4294967296 - 5 = 4294967291, which is fffffffb.
  EXPECT_NE(file.find("\"N\"=dword:fffffffb"), std::string::npos);
  EXPECT_NE(file.find("\"F\"=dword:00000001"), std::string::npos);
  // Registry files write an expandable string as hex(2) with a list of bytes, not as quoted text,
  // so the prefix alone proves the type.
  EXPECT_NE(file.find("\"E\"=hex(2):"), std::string::npos);
  EXPECT_EQ(file.find("\"Name\""), std::string::npos);
  // The search covers the whole file, so neither the deleted key nor Deep below it may remain in
  // any header.
  EXPECT_EQ(file.find("Sub"), std::string::npos);
}

TEST(RegistryActions, RefusalsAreLogged) {
  struct Case {
    std::string action;
    std::vector<std::pair<std::string, std::string>> props;
    std::string line;
  };
  lwfiletest::LWFileProject p;
  // T exists only as the parent of Sub. The last case needs exactly this, since a delete without
  // recursion is refused because of the subkey.
  p.SeedRegistry("HKEY_CURRENT_USER", "[HKEY_CURRENT_USER\\Software\\T\\Sub]\r\n\"x\"=\"1\"\r\n");
  // clang-format off
  const std::vector<Case> cases = {
      {"action.registry.read", {{"RegKey", "Software\\T"}, {"RegValueName", "x"}, {"LWVariable", "Undefined"}},
       "Variable : Undefined is not defined"},
      {"action.registry.read", {{"RegKey", "Software\\T\\Sub"}, {"RegValueName", "none"}, {"RegValType", "rtInteger"}, {"LWVariable", "V"}},
       "Failed to get data for 'none'"},
      {"action.registry.write", {{"RegKey", "Software\\Missing"}, {"RegValueName", "x"}, {"RegValue", "1"}},
       "Key does not exist : [Software\\Missing]"},
      {"action.registry.write", {{"RegKey", "Software\\T"}, {"RegValueName", "x"}, {"RegValType", "rtBoolean"}, {"RegValue", "maybe"}},
       "Error expanding Value : 'maybe' is not a valid boolean value"},
      {"action.registry.delete", {{"RegKey", "Software\\T"}, {"DeleteKey", "True"}},
       "The key cannot be deleted as it contains subkeys. Enable recursion to delete all child keys and values."},
  };
  // clang-format on
  for (Case c : cases) {
    // The root is the same for all cases and is added here, which is why the loop takes each case
    // by copy: the table itself is const.
    c.props.insert(c.props.begin(), {"RegRoot", "0x80000001"});
    // V is the only variable declared. The first case names Undefined and relies on its absence.
    auto r = p.Run(Action(c.action, c.props), Variable("V", "String"));
    EXPECT_NE(r.exitCode, 0) << c.line;
    EXPECT_TRUE(p.Logged(c.line, "error")) << c.line << "\n" << p.Log();
  }
}

// A registry file holding a key far deeper than Windows allows fails the
// write with the file and line, and stays as it was.
TEST(RegistryActions, AKeyTooDeepInTheFileFailsTheWriteWithItsLine) {
  lwfiletest::LWFileProject p;
  std::string deep = "[HKEY_CURRENT_USER\\Software\\T";
  // Software and T are two levels and the loop adds 100000, which makes the 100002 in the expected
  // message; the root is not counted.
  for (int i = 0; i < 100000; ++i) deep += "\\k";
  p.SeedRegistry("HKEY_CURRENT_USER", "[HKEY_CURRENT_USER\\Software\\T]\r\n\"x\"=\"1\"\r\n\r\n" + deep + "]\r\n");
  // Read back from disk, not taken from the text above, so that the final comparison includes
  // everything seeding wrote.
  const std::string seeded = p.RegistryFile("HKEY_CURRENT_USER");
  auto r =
      p.Run(Action("action.registry.write",
                   {{"RegRoot", "0x80000001"}, {"RegKey", "Software\\T"}, {"RegValueName", "x"}, {"RegValue", "2"}}));
  EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
  // The count must be exactly one: the error names the file and line and is not logged a second
  // time on the way out.
  EXPECT_EQ(p.Tagged("error", p.dir / "home/registry/HKEY_CURRENT_USER.reg" +
                                  ":6: the key path is 100002 levels deep (at most 512 are allowed)"),
            1u)
      << p.Log();
  EXPECT_EQ(p.RegistryFile("HKEY_CURRENT_USER"), seeded);
}

TEST(IfCOMClassRegistered, GatesChildrenByTheRegistryStandIn) {
  lwfiletest::LWFileProject p;
  // A lookup by ProgID takes two steps: the default value under its CLSID key gives the class ID,
  // and that ID has its own key with a LocalServer32 entry.
  p.SeedRegistry("HKEY_CLASSES_ROOT",
                 "[HKEY_CLASSES_ROOT\\Word.Document\\CLSID]\r\n@=\"{00020906-0000-0000-C000-000000000046}\"\r\n"
                 "[HKEY_CLASSES_ROOT\\CLSID\\{00020906-0000-0000-C000-000000000046}\\LocalServer32]\r\n@=\"word\"\r\n");
  // Each child logs its own text, so the log shows which conditions let their children run.
  auto child = [](const std::string& text) { return lwfiletest::Children(Action("test.record", {{"Message", text}})); };
  // The class ID is passed without braces and with a lower-case c000, while the seeded key has
  // braces and capitals. The lookup must add the braces and ignore case.
  auto r =
      p.Run(Action("action.comclass.registered", {{"ProgID", "Word.Document"}}, child("prog child")) +
            Action("action.comclass.registered",
                   {{"UseProgID", "False"}, {"CLSID", "00020906-0000-0000-c000-000000000046"}}, child("clsid child")) +
            Action("action.comclass.registered", {{"ProgID", "No.Such"}}, child("skipped child")) +
            Action("action.comclass.registered", {{"ProgID", "No.Such"}, {"Invert", "True"}}, child("inverted child")));
  // An unregistered class is not an error by default; its children are skipped and the run still
  // succeeds.
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_TRUE(p.Logged("prog child"));
  EXPECT_TRUE(p.Logged("clsid child"));
  // The message shows the braces added but keeps the letter case as given, not that of the
  // registry.
  EXPECT_TRUE(p.Logged("COM Class {00020906-0000-0000-c000-000000000046} is registered."));
  EXPECT_TRUE(p.Logged("COM Class No.Such is not registered."));
  EXPECT_FALSE(p.Logged("skipped child"));
  EXPECT_TRUE(p.Logged("inverted child"));
  // The same unknown ProgID now fails the run, because FailIfNotRegistered turns the negative
  // answer into an error.
  r = p.Run(Action("action.comclass.registered", {{"ProgID", "No.Such"}, {"FailIfNotRegistered", "True"}}));
  EXPECT_NE(r.exitCode, 0);
  // The braces are added before the format check, so they also appear around the rejected text in
  // the message.
  r = p.Run(Action("action.comclass.registered", {{"UseProgID", "False"}, {"CLSID", "not-a-guid"}}));
  EXPECT_TRUE(p.Logged("Class ID {not-a-guid} is not a valid GUID.", "error"));
}

}  // namespace
