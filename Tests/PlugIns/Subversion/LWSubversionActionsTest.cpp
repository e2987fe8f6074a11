// Unit tests of the Subversion package: the switch store and tables, the
// command-line builder, token lists, paths, the URL model and the options.

#include "Host/Crypto.h"
#include "Host/Host.h"
#include "Host/Registration.h"
#include "PlugIns/Subversion/LWSubversionActions.h"
#include "PlugIns/Subversion/LWSubversionGeneric.h"
#include "PlugIns/Subversion/LWSubversionInfo.h"
#include "PlugIns/Subversion/LWSubversionOptions.h"
#include "PlugIns/Subversion/LWSubversionPinExternals.h"
#include "PlugIns/Subversion/LWSubversionReg.h"
#include "PlugIns/Subversion/LWSubversionStatus.h"
#include "PlugIns/Subversion/LWSubversionTokens.h"
#include "PlugIns/Subversion/LWSubversionUtils.h"
#include "Platform/Process.h"
#include "Support/OptionsStore.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>

namespace lw {
namespace {

// Registers the package once, without the designer, into the process's
// registrations; the options object is found through the host from then on.
TSubversionOptions& Global() {
  // The lambda runs on the first call alone, because a function-local static is initialised once.
  // Every later call skips LWRegister, so the process-wide registrations hold one set of the
  // package's actions for the test that counts them.
  static bool registered = [] {
    TPackageLoadContext context(false);
    LWRegister(context);
    return true;
  }();
  (void)registered;
  // Each caller gets a reference to the one shared options object. What a test sets here stays set
  // for the next test unless SetUp puts it back.
  return SubversionOptions()->GetImplementation();
}

// Tests in this fixture compare whole command lines, and those depend on process-wide options.
// SetUp therefore gives every test the same starting values, whatever the test before it left
// behind, such as the user "dora" or an empty client location.
class SubversionUnit : public ::testing::Test {
 protected:
  void SetUp() override {
    // The last argument 1 replaces a key inherited from the environment, so the outcome does not
    // depend on the machine. It is set before the options object is first touched.
    setenv("LOOMWRIGHT_KEY", "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff", 1);
    TSubversionOptions& g = Global();
    // An empty default user and password keep the credentials fall-back from adding --password and
    // --username to the argument lists expected below.
    g.SetDefUser("");
    g.SetDefPassword("");
    g.SetSubversionLocation("/usr/bin");
    g.SetDefaultRepository("");
    g.SetConfigDir("");
    g.SetQuiet(false);
  }
  // Builds with a new TCommandLine on each call, so a test can change the action and build it
  // again without arguments left from the earlier build.
  static std::vector<std::string> Args(TLWSubversionBaseAction& action) {
    TCommandLine builder;
    // EXPECT is used because gtest's ASSERT macros return void and do not compile in a function
    // that returns a value. After a failed build the arguments gathered so far are still returned.
    EXPECT_TRUE(action.GetCommandLine(builder));
    return builder.GetArguments();
  }
};

using Strings = std::vector<std::string>;

// A flag switch takes only SetFlag and a text switch only SetArgument. The wrong kind or an index
// outside the table throws, and the last two lines check that the refused calls left the store as
// it was.
TEST_F(SubversionUnit, SwitchStoreChecksRangeAndKind) {
  auto store = CreateSVNOptions();
  EXPECT_EQ(store->GetArgument(svoRevision), "");
  EXPECT_FALSE(store->GetFlag(svoQuiet));
  // EXPECT_THROW checks the type but not the text. The inner handler compares the text and then
  // rethrows, since otherwise the outer macro would see no exception and fail.
  EXPECT_THROW(
      {
        try {
          store->SetFlag(svoRevision, true);
        } catch (const ESVNOptionsAssertion& e) {
          EXPECT_STREQ(e.what(), "wrong kind of value for argument AOption");
          throw;
        }
      },
      ESVNOptionsAssertion);
  EXPECT_THROW(store->SetArgument(svoQuiet, "x"), ESVNOptionsAssertion);
  // The table has 40 switches with indexes 0 to 39, so 40 is the first value out of range. The
  // cast is needed to get such a value past the compiler.
  EXPECT_THROW(store->GetFlag(static_cast<TSVNOption>(40)), ESVNOptionsAssertion);
  EXPECT_FALSE(store->GetFlag(svoQuiet));
  EXPECT_EQ(store->GetArgument(svoRevision), "");
}

// The expected list is worked out from the same tables that the builder uses. The loop thus proves
// order and filtering, while the literal texts at the end check the tables themselves.
TEST_F(SubversionUnit, EverySubcommandWritesExactlyTheSwitchesItAcceptsInTableOrder) {
  // Each of the 40 switches set on an action of each of the 30 subcommands:
  // only the accepted ones reach the command line, in table order.
  lwtest::TempDir dir;
  // Switches that take a file name get the path of a file that really exists. The other arguments
  // get "v" plus their index, such as v7 at index 7, so a value written after the wrong switch
  // shows up in the comparison.
  std::string file = dir.Write("f.txt", "x");
  // A small subclass picks the subcommand in its constructor, so the loop can cover all
  // subcommands without one of the concrete action classes for each.
  struct TAction : TLWSubversionBaseAction {
    explicit TAction(TSVNCommand cmd) { SetCommand(cmd); }
  };
  for (int c = 0; c < kSVNCommandCount; ++c) {
    auto command = static_cast<TSVNCommand>(c);
    // A new action for each subcommand starts with no switches from the previous pass.
    TAction action(command);
    for (int o = 0; o < kSVNOptionCount; ++o) {
      auto option = static_cast<TSVNOption>(o);
      if (SVNOptionProperties(option).Kind == svkFlag) action.SetFlagOption(option, true);
      else action.SetArgumentOption(option, SVNOptionProperties(option).IsFileName() ? file : "v" + std::to_string(o));
    }
    TCommandLine builder;
    ASSERT_TRUE(action.GetCommandLine(builder));
    Strings expected = {SVNCommandProperties(command).Text};
    for (int o = 0; o < kSVNOptionCount; ++o) {
      auto option = static_cast<TSVNOption>(o);
      // A switch that the subcommand does not accept was set above all the same, and must leave no
      // trace. Walking the indexes upwards gives the table order.
      if (!SVNCommandProperties(command).Options.test(static_cast<size_t>(o))) continue;
      expected.push_back(SVNOptionProperties(option).Text);
      // A flag adds one entry to the list. A switch with a value adds two, the switch and then the
      // value as an argument of its own.
      if (SVNOptionProperties(option).Kind == svkArgument)
        expected.push_back(SVNOptionProperties(option).IsFileName() ? file : "v" + std::to_string(o));
    }
    EXPECT_EQ(builder.GetArguments(), expected) << SVNCommandProperties(command).Text;
  }
  // A wrong switch text in the table would pass the loop, because both sides would read it. These
  // literals catch that for the two auto-property switches, whose spelling with a hyphen differs
  // from the names used in the code.
  EXPECT_STREQ(SVNOptionProperties(svoAutoprops).Text, "--auto-props");
  EXPECT_STREQ(SVNOptionProperties(svoNoAutoprops).Text, "--no-auto-props");
  EXPECT_STREQ(SVNOptionProperties(svoNoAutoprops).LWProperty, "NoAutoProperties");
}

// The path text is split at blanks, and an item in quotes stays one argument without its quotes.
// --non-interactive is expected although the test does not set it, because it is on in a new
// update action.
TEST_F(SubversionUnit, UpdateWritesSwitchesInTableOrderThenThePathItems) {
  TLWSubversionUpdate update;
  update.SetFlagOption(svoQuiet, true);
  update.SetArgumentOption(svoRevision, "HEAD");
  update.SetPath("src \"my folder\"");
  EXPECT_EQ(Args(update),
            (Strings{"update", "--non-interactive", "--quiet", "--revision", "HEAD", "src", "my folder"}));
  // Two blanks in a row enclose an empty item, and it is passed on as an empty argument instead of
  // being dropped.
  update.SetPath("a  b");
  EXPECT_EQ(Args(update), (Strings{"update", "--non-interactive", "--quiet", "--revision", "HEAD", "a", "", "b"}));
}

// The error leaves GetCommandLine as an exception, not as a false result. Its text holds the part
// from the open quote to the end of the path, here "open end with its opening quote, between angle
// brackets.
TEST_F(SubversionUnit, UnclosedQuoteInPathEndsTheBuildWithTheTokenError) {
  TLWSubversionUpdate update;
  update.SetPath("ok \"open end");
  TCommandLine builder;
  try {
    update.GetCommandLine(builder);
    FAIL() << "no error";
  } catch (const EXPTokenMissingDelimiter& e) {
    EXPECT_STREQ(e.what(), "EXPTokenMissingDelimiter: <\"open end>");
  }
}

// One build is looked at in two forms: the argument list, which must hold message and password
// character for character, and the text for the log, which must hold the mask. --force-log is
// expected without being set, as it is on in a new commit action.
TEST_F(SubversionUnit, MessagesReachTheClientExactlyAndPasswordsNeverReachTheLog) {
  TLWSubversionCommit commit;
  // A quote inside the text and a backslash at its end are the hard cases of quoting. A backslash
  // left bare before the closing quote would escape that quote and pull the next argument into the
  // message.
  commit.SetArgumentOption(svoMessage, "quote \" and end\\");
  commit.SetArgumentOption(svoPassword, "se cret\"");
  commit.SetPath("x.txt");
  TCommandLine builder;
  ASSERT_TRUE(commit.GetCommandLine(builder));
  Strings args = builder.GetArguments();
  Strings expected = {"commit",     "--force-log", "--message", "quote \" and end\\", "--non-interactive",
                      "--password", "se cret\"",   "x.txt"};
  EXPECT_EQ(args, expected);
  std::string logged = commit.GetParametersStrToLog(builder);
  // The search is for a piece of the password without its blank and quote, so it would also find a
  // password that had been quoted or escaped on the way to the log.
  EXPECT_EQ(logged.find("cret"), std::string::npos) << logged;
  EXPECT_NE(logged.find("--password [suppressed]"), std::string::npos) << logged;
  EXPECT_EQ(TLWSubversionBaseAction::MaskPassword("a --password \"x y\" b"), "a --password [suppressed] b");
}

// The mask covers exactly the one argument after the switch, as the client
// splits it, never the argument after it.
TEST(SubversionMaskPassword, MasksExactlyThePasswordArgument) {
  // Empty quotes count as an argument, or the mask would swallow --username in the first case. An
  // escaped or doubled quote does not end the value, but after two backslashes the quote does
  // close it. Quotes inside a word join their blanks to it, and an unclosed quote reaches to the
  // end. The switch is found in any case and written back in lower case, and text already masked
  // stays the same.
  const std::pair<const char*, const char*> cases[] = {
      {R"(propget --password "" --username alice svn:externals .)",
       "propget --password [suppressed] --username alice svn:externals ."},
      {"--password s3cret --username bob", "--password [suppressed] --username bob"},
      {R"(--password "a b" --username "c d" "e f")", R"(--password [suppressed] --username "c d" "e f")"},
      {R"(--password "q\" x" next)", "--password [suppressed] next"},
      {R"(--password "q""x" next)", "--password [suppressed] next"},
      {R"(--password "a\\" next)", "--password [suppressed] next"},
      {R"(--password pre"mid dle"post next)", "--password [suppressed] next"},
      {R"(--password "open to the end)", "--password [suppressed]"},
      {"--PASSWORD x y", "--password [suppressed] y"},
      {"--password [suppressed] --username bob", "--password [suppressed] --username bob"},
      {"no password here", "no password here"},
  };
  for (const auto& [text, masked] : cases) EXPECT_EQ(TLWSubversionBaseAction::MaskPassword(text), masked) << text;
}

// Empty credentials of an action are filled from the global options, each one separately. A
// generic action passes on what its user wrote and gets neither the defaults nor
// --non-interactive.
TEST_F(SubversionUnit, CredentialsFallBackOnTheGlobalDefaultsExceptInGeneric) {
  Global().SetDefUser("dora");
  Global().SetDefPassword("pw");
  TLWSubversionCheckout checkout;
  checkout.SetSource("file:///r");
  EXPECT_EQ(Args(checkout),
            (Strings{"checkout", "--non-interactive", "--password", "pw", "--username", "dora", "file:///r"}));
  checkout.SetArgumentOption(svoUsername, "own");
  // Index 5 is the value after --username: checkout, --non-interactive, --password, pw and
  // --username come before it. That it still stands there shows that the default password remains
  // in use beside the action's own user.
  EXPECT_EQ(Args(checkout)[5], "own");
  TLWSubversionGeneric generic;
  generic.SubVersionCommand = "log";
  generic.CommandLine = "-l 2";
  EXPECT_EQ(Args(generic), (Strings{"log", "-l", "2"}));
  // A password set on the generic action itself is passed on, as its last argument. The command
  // text of the same builder must not show it, so the argument list and the text have to be kept
  // apart.
  generic.SetArgumentOption(svoPassword, "p w");
  TCommandLine builder;
  ASSERT_TRUE(generic.GetCommandLine(builder));
  EXPECT_EQ(builder.GetArguments().back(), "p w");
  EXPECT_EQ(builder.GetCommandText().find("p w"), std::string::npos);
}

// The old address stays stored in the action but is written only together with --relocate, and
// then before the new one. Without relocation the destination alone follows the switches.
TEST_F(SubversionUnit, SwitchWritesSourceOnlyWhenRelocating) {
  TLWSubversionSwitch sw;
  sw.SetSource("old://x");
  sw.SetDestination("new://y");
  EXPECT_EQ(Args(sw), (Strings{"switch", "--non-interactive", "new://y"}));
  sw.SetRelocate(true);
  EXPECT_EQ(Args(sw), (Strings{"switch", "--non-interactive", "--relocate", "old://x", "new://y"}));
}

TEST_F(SubversionUnit, ValidationEntries) {
  TValidationErrors errors;
  TLWSubversionDelete del;
  // The client location and the path are both empty here, yet exactly one entry is expected, and
  // it is about the path.
  Global().SetSubversionLocation("");
  EXPECT_FALSE(del.Validate(errors));
  ASSERT_EQ(errors.entries.size(), 1u);
  EXPECT_EQ(errors.entries[0].message, "A path to the file to delete must be specified");
  TLWSubversionCopy copy;
  copy.SetSource("a");
  copy.SetDestination("b");
  // A copy made on the server needs no work folder. Clearing the flag on the same action makes the
  // missing folder an error, which is looked up as the newest entry of the list.
  copy.SetServerSideCopy(true);
  Global().SetSubversionLocation("/usr/bin");
  TValidationErrors none;
  EXPECT_TRUE(copy.Validate(none));
  copy.SetServerSideCopy(false);
  EXPECT_FALSE(copy.Validate(none));
  EXPECT_EQ(none.entries.back().name, "Work Folder");
}

// The constructor takes the default repository as it is at that moment. Changing the option later
// affects new actions but not this one, which keeps the first address.
TEST_F(SubversionUnit, NewActionsTakeTheDefaultRepositoryAtCreation) {
  Global().SetDefaultRepository("svn://host/repo");
  TLWSubversionCheckout checkout;
  Global().SetDefaultRepository("svn://other");
  EXPECT_EQ(checkout.GetSource(), "svn://host/repo");
}

// The counters add up over all parsed lines, so each expected number includes the lines before it.
// The column of the star that marks a newer revision depends on the client: with the 1.6 setting a
// star in the old column no longer counts and the total stays at 1.
TEST_F(SubversionUnit, StatusLineParser) {
  TLWSubversionStatus status;
  // M in the first column counts a modified item. The blanks after it count as well: one for
  // unmodified properties and one for an item without a lock.
  status.ParseLine("M       file.txt");
  EXPECT_EQ(status.Counter(fcTotalItemsModified), 1);
  EXPECT_EQ(status.Counter(fcTotalPropertiesUnModified), 1);
  EXPECT_EQ(status.Counter(fcTotalitemsUnlocked), 1);
  status.ParseLine("M      *file.txt");  // the 8th column
  EXPECT_EQ(status.Counter(fcTotalitemswithNewerRevisions), 1);
  status.SetSubVersion16OrHigher(true);
  status.ParseLine("M      *file.txt");
  EXPECT_EQ(status.Counter(fcTotalitemswithNewerRevisions), 1);
  status.ParseLine("M       *      1   file.txt");  // the 9th column
  EXPECT_EQ(status.Counter(fcTotalitemswithNewerRevisions), 2);
  status.ParseLine("?    ");  // five characters: ignored
  EXPECT_EQ(status.Counter(fcTotalItemsNotUnderVersionControl), 0);
}

// Output lines reach an action as the client prints them.
void Feed(TLWSubversionBaseAction& action, const std::vector<std::string>& lines) {
  // The process is created but not started here. It only fills the parameter of the output
  // handler.
  std::unique_ptr<IProcess> process = TProcess::NewProcess();
  for (const std::string& line : lines) action.OnStdOutData(*process, line);
}

// Each action has its own list of line beginnings, and the same output can give different counts.
// Revert also counts a line with blanks before the word.
TEST_F(SubversionUnit, ProcessedFilesAreTheLinesWithTheActionsBeginnings) {
  struct Case {
    const char* name;
    // A shared pointer lets a const table hold actions of different classes that the loop can
    // still change.
    std::shared_ptr<TLWSubversionBaseAction> action;
    std::vector<std::string> output;
    int count;
  };
  // Add requires two blanks after the letter and counts only a.txt. Mkdir is content with one and
  // counts a.txt and b. Checkout counts a.txt and c.txt. The closing line about the revision is
  // not a file for any of them.
  const std::vector<std::string> letters = {"A  a.txt", "A b", "U  c.txt", "D d", "Updated to revision 3."};
  const Case cases[] = {
      {"add: two spaces only", std::make_shared<TLWSubversionAdd>(), letters, 1},
      {"mkdir: one space", std::make_shared<TLWSubversionMkDir>(), letters, 2},
      {"checkout", std::make_shared<TLWSubversionCheckout>(), letters, 2},
      {"update", std::make_shared<TLWSubversionUpdate>(), {"Restored 'x'", "C  y", "G z", "U", "Updating '.':"}, 3},
      {"commit", std::make_shared<TLWSubversionCommit>(), {"Sending a", "Replacing b", "Deleting c", "Adding d"}, 3},
      {"import", std::make_shared<TLWSubversionImport>(), {"Adding a", "Adding  b", "A  c"}, 2},
      {"revert", std::make_shared<TLWSubversionRevert>(), {"Reverted 'a'", "   Reverted 'b'  "}, 2},
      {"switch counts none", std::make_shared<TLWSubversionSwitch>(), letters, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A host for each case keeps the log messages of one action away from the next.
    THost host;
    c.action->SetHost(&host);
    Feed(*c.action, c.output);
    EXPECT_EQ(c.action->ProcessedFileCount(), c.count);
  }
}

// The client's return code is 0, and the result is false only because conflicts were set to fail
// the action. A conflicting file is also a processed file, so three lines give "3 files processed"
// and two of them an error as well.
TEST_F(SubversionUnit, UpdateReportsEveryConflictAfterTheProcessedFilesAndFails) {
  THost host;
  TLWSubversionUpdate update;
  update.SetHost(&host);
  update.SetFailOnConflicts(true);
  // The third line has extra blanks before and after the name. They are cut off, while the blank
  // inside "my file.txt" stays.
  Feed(update, {"C  a.txt", "U  b.txt", "C    my file.txt  "});
  EXPECT_FALSE(update.InterpretResult(0));
  EXPECT_EQ(host.MemoryLog().Messages(stSuccess), (Strings{"3 files processed"}));
  EXPECT_EQ(host.MemoryLog().Messages(stError),
            (Strings{"Conflicting updates in \"a.txt\"", "Conflicting updates in \"my file.txt\""}));
  const Strings all = host.MemoryLog().Messages();
  ASSERT_FALSE(all.empty());
  EXPECT_NE(all.front().find("C  a.txt"), std::string::npos) << "the output lines come first";
  // Exactly two messages may follow the count, and these are the two conflicts. If the three
  // output lines take indexes 0 to 2, the count is at 3, and 3 + 3 equals the size of 6.
  EXPECT_EQ(std::find(all.begin(), all.end(), "3 files processed") - all.begin() + 3,
            static_cast<std::ptrdiff_t>(all.size()));
}

TEST_F(SubversionUnit, InfoReadsTheJoinedOutputAndSkipsAbsentFields) {
  // The entry element is left open, so that a case can add a commit element or go straight to the
  // closing tags. The first case cuts this text after 20 characters, between the ? and the > that
  // end the XML declaration. The pieces must therefore be joined with nothing between them.
  const std::string entry =
      "<?xml version=\"1.0\"?><info><entry kind=\"file\" path=\"a.txt\" revision=\"7\"><url>file:///r/a.txt</url>";
  const std::string commit = "<commit revision=\"5\"><author>alice</author><date>2024-01-02</date></commit>";
  struct Case {
    const char* name;
    std::vector<std::string> output;
    bool ok;
    Strings info;
    Strings errors;
  };
  // clang-format off
  const Case cases[] = {
      {"output in pieces", {entry.substr(0, 20), entry.substr(20), commit, "</entry></info>"}, true,
       {"Revision: 7", "Last Changed Author: alice", "Last Changed Rev: 5"}, {}},
      {"no commit element", {entry, "</entry></info>"}, true, {"Revision: 7"}, {}},
      {"empty output", {}, false, {}, {"Failed to load Subversion output as XML: "}},
      {"not XML", {"svn: E155007: not a working copy"}, false, {},
       {"Failed to load Subversion output as XML: svn: E155007: not a working copy"}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    THost host;
    host.Variables().Define("Rev", TVariableType::String, "");
    host.Variables().Define("Who", TVariableType::String, "");
    host.Variables().Define("Changed", TVariableType::String, "");
    TLWSubversionInfo info;
    info.SetHost(&host);
    // Only these three fields have a target variable. The URL and the date are in the XML too, but
    // no message about them is expected.
    info.RevisionTargetVariable = "Rev";
    info.AuthorTargetVariable = "Who";
    info.ChangedRevisionTargetVariable = "Changed";
    TCommandLine builder;
    info.BeforeExecute(builder);
    Feed(info, c.output);
    // The return code is 0 in every case, so a false result comes from the output alone.
    EXPECT_EQ(info.InterpretResult(0), c.ok);
    EXPECT_EQ(host.MemoryLog().Messages(stInfo), c.info) << "the output itself is not logged";
    EXPECT_EQ(host.MemoryLog().Messages(stError), c.errors);
    if (c.ok) {
      EXPECT_EQ(host.Variables().Find("Rev")->value, "7");
    }
  }
}

// Password and Cookie are two properties over one value: what is set through the switch reads back
// through Cookie as plain text. The property flags decide what a saved project holds, with
// Password left out and Cookie marked for encryption.
TEST_F(SubversionUnit, ProjectKeepsThePasswordOnlyEncryptedUnderCookie) {
  TLWSubversionCommit commit;
  commit.SetArgumentOption(svoPassword, "hunter2");
  const TClassInfo& info = commit.GetClassInfo();
  EXPECT_FALSE(info.FindProperty("Password")->stored);
  EXPECT_TRUE(info.FindProperty("Cookie")->encrypted);
  EXPECT_EQ(commit.GetPropertyText("Cookie"), "hunter2");
}

TEST_F(SubversionUnit, RegistersSixteenActionsAndOneOptionsObjectWithoutPages) {
  // gtest can run this test alone, so it makes sure itself that the package has been registered.
  Global();
  const auto& reg = TRegistrations::Instance();
  int svn = 0;
  for (const auto& a : reg.actions)
    if (a.category == "Subversion") ++svn;
  EXPECT_EQ(svn, 16);
  ASSERT_NE(reg.FindAction("action.svn.pinexternal"), nullptr);
  EXPECT_EQ(reg.FindAction("action.svn.add")->imageName, "Subversion_Add");
  // Registration outside the designer adds no pages, hence the empty list for an action that does
  // have pages in the designer.
  EXPECT_TRUE(reg.PagesFor(TLWSubversionAdd::ClassInfo()).empty());
  EXPECT_EQ(reg.options.back().imageName, "Subversion");
}

// ---------------------------------------------------------------- tokens

TEST(SubversionTokens, QuoteAwareSplitAndErrors) {
  // The list keeps the quotes on its items. Taking them off is a separate step, done with
  // UnDelimit.
  TXPDelimTokenList list("one \"two three\" four", ' ', '"');
  EXPECT_EQ(list.Items(), (Strings{"one", "\"two three\"", "four"}));
  list.SetTokenString("a  b");
  EXPECT_EQ(list.Items(), (Strings{"a", "", "b"}));
  // Discarding drops the empty item between the two blanks but not the one after the last blank,
  // so "a  b " still gives three items.
  list.SetDiscardEmptyTokens(true);
  list.SetTokenString("a  b ");
  EXPECT_EQ(list.Items(), (Strings{"a", "b", ""}));
  EXPECT_THROW(list.SetTokenString("x \"y"), EXPTokenMissingDelimiter);
  // Delimit doubles each quote inside the text and then puts quotes around the whole. UnDelimit
  // reverses this and returns text without quotes unchanged, but a single quote inside a quoted
  // text is an error.
  EXPECT_EQ(list.Delimit("say \"hi\""), "\"say \"\"hi\"\"\"");
  EXPECT_EQ(list.UnDelimit(list.Delimit("say \"hi\"")), "say \"hi\"");
  EXPECT_EQ(list.UnDelimit("plain"), "plain");
  EXPECT_THROW(list.UnDelimit("\"a\"b\""), EXPTokenMissingDelimiter);
  list.SetTokenString("a b c");
  // With three tokens the last index is 2. A range reaching to 5 is cut off there, and one that
  // starts at 3 gives empty text instead of an error. Item, below, is strict and throws.
  EXPECT_EQ(list.AsSubString(1, 5), "b c");
  EXPECT_EQ(list.AsSubString(3, 1), "");
  try {
    list.Item(7);
    FAIL();
  } catch (const EXPTokenIndexRange& e) {
    EXPECT_STREQ(e.what(), "EXPTokenIndexRange: <7> not in [0,2]");
  }
  EXPECT_THROW(list.SetStrings(nullptr), std::logic_error);
}

// Results are written with forward slashes whatever the input used. RelativePath returns false for
// a path that is not absolute, while a base that is not absolute or climbs above the root throws.
TEST(SubversionTokens, RelativeAndAbsolutePaths) {
  auto path = CreateXPPath();
  path->SetBasePath("C:\\work\\proj");
  std::string r;
  ASSERT_TRUE(path->RelativePath("C:\\work\\proj\\src", r));
  EXPECT_EQ(r, "src");
  // Windows paths are compared without regard to case: c:\WORK matches C:\work, so one step up
  // from proj is enough.
  ASSERT_TRUE(path->RelativePath("c:\\WORK\\other", r));
  EXPECT_EQ(r, "../other");
  // No relative path leads to another drive. The call still succeeds and returns the absolute
  // path.
  ASSERT_TRUE(path->RelativePath("D:\\x", r));
  EXPECT_EQ(r, "D:/x");
  ASSERT_TRUE(path->AbsolutePath("..\\lib", r));
  EXPECT_EQ(r, "C:/work/lib");
  EXPECT_FALSE(path->RelativePath("relative", r));
  // The slash at the end of the base adds no level, so the parent folder is one step up.
  path->SetBasePath("/home/u/wc/");
  ASSERT_TRUE(path->RelativePath("/home/u", r));
  EXPECT_EQ(r, "..");
  EXPECT_THROW(path->SetBasePath("folder"), EXPPath);
  EXPECT_THROW(path->SetBasePath("C:\\.."), EXPPath);
  // With a meta character set, a path that begins with a variable is accepted as a base, although
  // a plain "folder" was refused above. Variables are compared as text.
  path->SetMetaCharacter("%");
  path->SetBasePath("%ROOT%\\src");
  ASSERT_TRUE(path->RelativePath("%ROOT%\\src\\a", r));
  EXPECT_EQ(r, "a");
}

// ------------------------------------------------------------- URL model

TEST(SubversionUrl, ComposesAndTakesApart) {
  auto url = CreateLWSubversionURL();
  // The protocol is trimmed and put into lower case before use.
  url->SetAccessProtocol(" SVN ");
  url->SetHost("host");
  // 3690 is the standard port of svn and is left out of the URL, while 3691 has to be written.
  url->SetPort(3690);
  url->SetPath("repo/trunk");
  EXPECT_EQ(url->GetURL(), "svn://host/repo/trunk");
  url->SetPort(3691);
  EXPECT_EQ(url->GetURL(), "svn://host:3691/repo/trunk");
  url->SetAccessProtocol("http");
  // Every protocol here but file needs a host. Without one the URL is empty and the object reports
  // itself as not valid.
  url->SetHost("");
  EXPECT_EQ(url->GetURL(), "");
  EXPECT_FALSE(url->IsValid());

  url->SetAccessProtocol("file");
  // A file URL leaves out the host, even when one is set, and has three slashes before the path.
  url->SetHost("anything");
  url->SetPort(0);
  url->SetPath("C:/repo x");
  bool valid;
  EXPECT_EQ(url->GetURL(), "file:///C:/repo x");
  // The percent signs are doubled, because a single one would mark a variable to the host. With a
  // tunnel protocol the URL is put in quotes instead and its blank is kept.
  EXPECT_EQ(url->GetEncodedURL(valid), "file:///C%%3A/repo%%20x");
  EXPECT_TRUE(valid);
  url->SetAccessProtocol("svn+ssh");
  url->SetHost("h");
  url->SetPath("a b");
  EXPECT_EQ(url->GetEncodedURL(valid), "\"svn+ssh://h/a b\"");

  url->SetURL("https://server:8443/svn/repo");
  EXPECT_EQ(url->GetAccessProtocol(), "https");
  EXPECT_EQ(url->GetHost(), "server");
  EXPECT_EQ(url->GetPort(), 8443);
  EXPECT_EQ(url->GetPath(), "svn/repo");
  // An address without a path must come back without a slash added at its end.
  url->SetURL("svn://onlyhost");
  EXPECT_EQ(url->GetHost(), "onlyhost");
  EXPECT_EQ(url->GetPath(), "");
  EXPECT_EQ(url->GetURL(), "svn://onlyhost");
  url->SetURL("file:///C:/repos/x");
  EXPECT_EQ(url->GetHost(), "");
  EXPECT_EQ(url->GetPath(), "/C:/repos/x");
  url->SetURL("file://server\\share/repo");
  EXPECT_EQ(url->GetPath(), "\\\\server\\share/repo");
}

TEST(SubversionUrl, ConnectionStringEscapingAndVariables) {
  std::string url;
  LWSVNBuildConnectionString(amSvn, true, "tun", url, "repo", 0, "host");
  EXPECT_EQ(url, "svn+tun://host/repo");
  // Port 80 is the standard port of http and is left out, just as 0 stands for no port in the call
  // above.
  LWSVNBuildConnectionString(amHttp, false, "", url, "a b", 80, "web");
  EXPECT_EQ(url, "http://web/a%%20b");
  // The decoder takes doubled percent signs: %%20 becomes a blank and %%41 an A.
  EXPECT_EQ(HTTPDecode("a%%20b%%41"), "a bA");
  EXPECT_EQ(HTTPEncode("a\\b", true), "a/b");
  // A variable is a name between two percent signs, so the lone sign in "100% sure" does not
  // count.
  EXPECT_TRUE(LWStringContainsVariable("x %ROOT% y"));
  EXPECT_FALSE(LWStringContainsVariable("100% sure"));
}

// The line is both input and output: the whole definition goes in, and only the URL is left in it
// afterwards. The URL may stand before or after the local path, and the revision may follow an @
// or a -r with or without a blank. The result -1 means that none was given.
TEST(SubversionPinExternals, ParsesEveryDefinitionSyntax) {
  struct TCase {
    std::string line, url, localPath;
    int revision;
  };
  const TCase cases[] = {
      {"http://h/lib@1234 third/lib", "http://h/lib", "third/lib", 1234},
      {"-r 12 svn://h/lib lib", "svn://h/lib", "lib", 12},
      {"^/lib/trunk lib", "^/lib/trunk", "lib", -1},
      {"../sibling s", "../sibling", "s", -1},
      {"oldpath -r5 http://h/x", "http://h/x", "oldpath", 5},
      {"oldpath file:///r/x", "file:///r/x", "oldpath", -1},
  };
  for (const TCase& c : cases) {
    std::string line = c.line;
    // The revision starts at 0, so an expected -1 proves that the call wrote it.
    int revision = 0;
    std::string local;
    ASSERT_TRUE(TLWSubversionPinExternal::ExtractExternalAndRevURLFrom(line, revision, local)) << c.line;
    EXPECT_EQ(line, c.url) << c.line;
    EXPECT_EQ(local, c.localPath) << c.line;
    EXPECT_EQ(revision, c.revision) << c.line;
  }
  std::string bad = "nothing here";
  int revision;
  std::string local;
  EXPECT_FALSE(TLWSubversionPinExternal::ExtractExternalAndRevURLFrom(bad, revision, local));
}

TEST(SubversionPinExternals, ResolvesRelativeUrls) {
  const std::string target = "svn://host:3690/repo/trunk/sub", root = "svn://host:3690/repo";
  std::string url;
  // ^/ stands for the root of the repository, which replaces it.
  TLWSubversionPinExternal::ExpandRelativeExternalUrl(target, root, url, "^/lib/trunk");
  EXPECT_EQ(url, "svn://host:3690/repo/lib/trunk");
  // Two steps up from repo/trunk/sub lead to repo, and lib is added there. The slash at the end is
  // removed.
  TLWSubversionPinExternal::ExpandRelativeExternalUrl(target, root, url, "../../lib/");
  EXPECT_EQ(url, "svn://host:3690/repo/lib");
  // One leading slash starts at the root of the server and drops the repository, but keeps host
  // and port. Two slashes keep only the protocol.
  TLWSubversionPinExternal::ExpandRelativeExternalUrl(target, root, url, "/other/x");
  EXPECT_EQ(url, "svn://host:3690/other/x");
  TLWSubversionPinExternal::ExpandRelativeExternalUrl(target, root, url, "//mirror/repo");
  EXPECT_EQ(url, "svn://mirror/repo");
  // A file:// URL has no host: the server root keeps its three slashes.
  const std::string fileTarget = "file:///tmp/r/trunk", fileRoot = "file:///tmp/r";
  TLWSubversionPinExternal::ExpandRelativeExternalUrl(fileTarget, fileRoot, url, "/tmp/r/lib");
  EXPECT_EQ(url, "file:///tmp/r/lib");
  TLWSubversionPinExternal::ExpandRelativeExternalUrl(fileTarget, fileRoot, url, "^/lib");
  EXPECT_EQ(url, "file:///tmp/r/lib");
}

// ---------------------------------------------------------------- options

using OptionsDouble = lwtest::TMemoryOptions;

// The password must survive saving and loading, but no stored value may contain it as plain text.
// The arguments file and the quiet flag apply to the current run only: they are not stored, and a
// loaded object has their defaults.
TEST(SubversionOptionsStore, RoundTripKeepsThePasswordOnlyEncrypted) {
  // This test does not use the fixture, so it sets the key itself before anything is encrypted.
  setenv("LOOMWRIGHT_KEY", "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff", 1);
  TSubversionOptions saved;
  saved.SetDefPassword("s3cret");
  saved.SetMakeFilesReadOnly(true);
  saved.SetAccessMethod(amSvn);
  saved.SetPort(3691);
  saved.SetArgsFile("args.txt");
  saved.SetQuiet(true);
  OptionsDouble store;
  saved.SaveOptions(store);
  for (const auto& [key, value] : store.values) EXPECT_EQ(value.find("s3cret"), std::string::npos) << key;
  EXPECT_TRUE(IsEncryptedText(store.values.at("DefaultPwd")));
  EXPECT_EQ(store.values.count("ArgsFile"), 0u);
  EXPECT_EQ(store.values.count("Quiet"), 0u);

  TSubversionOptions loaded;
  loaded.LoadOptions(store);
  EXPECT_EQ(loaded.GetDefPassword(), "s3cret");
  EXPECT_TRUE(loaded.GetMakeFilesReadOnly());
  EXPECT_EQ(loaded.GetAccessMethod(), amSvn);
  EXPECT_EQ(loaded.GetPort(), 3691);
  EXPECT_EQ(loaded.GetArgsFile(), "");
  EXPECT_FALSE(loaded.GetQuiet());

  OptionsDouble empty;
  TSubversionOptions fresh;
  fresh.LoadOptions(empty);
  EXPECT_EQ(fresh.GetDefPassword(), "");
  fresh.SetModified(false);
  // The new object's port is already 0, and setting an equal value must not mark the options as
  // modified. Only the change to 1 does.
  fresh.SetPort(0);
  EXPECT_FALSE(fresh.IsModified());
  fresh.SetPort(1);
  EXPECT_TRUE(fresh.IsModified());
}

}  // namespace
}  // namespace lw
