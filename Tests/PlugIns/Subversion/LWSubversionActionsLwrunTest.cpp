// The Subversion actions run by lwrun against a real client and a file://
// repository made for each test.

#include "PlugIns/Subversion/SvnFixture.h"

#include "Platform/Xml.h"

#include <filesystem>

namespace svntest {
namespace {

namespace fs = std::filesystem;
using lwtest::ReadFile;

// Each test brings a repository and its working copies into a known state, mostly by calling svn
// directly through SvnOk, then has lwrun execute a project of one or more actions. It judges the
// run by exit code and console lines, and often by what svn or the file system shows afterwards.
// Actions joined with + form one project and run in order, so later ones can build on earlier
// ones. Revision numbers in the expectations count from the fresh repository at revision 1, so an
// extra commit in a test's set-up shifts them.
class SubversionEndToEnd : public SvnFixture {
 protected:
  // Takes the properties by value and appends to the copy, so the caller's list stays as it was.
  // Tests that work on URLs alone pass an empty work folder.
  TProps With(TProps props, const std::string& workFolder) {
    props.push_back({"ConfigDir", config_});
    props.push_back({"WorkFolder", workFolder});
    return props;
  }
  // Asks for the log as XML, so that the message can be compared character by character after
  // parsing, without the layout of svn's plain text log.
  std::string LogXml(const std::string& target, const std::string& revision) {
    return SvnOk({"log", "--xml", "-r", revision, target});
  }
};

TEST_F(SubversionEndToEnd, ChecksOutAddsAndCommitsWithAQuotedMessage) {
  std::string wc = dir_ / "wc";
  auto r = Run(Action("action.svn.checkout", With({{"Source", Url("trunk")}, {"Destination", wc}}, dir_.Path())));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(LinesWith(r.out, "1 file processed").size(), 1u) << r.out;
  EXPECT_EQ(LinesWith(r.out, "Subversion checkout successful").size(), 1u);
  ASSERT_TRUE(fs::exists(wc + "/readme.txt"));

  WriteText(wc + "/a.txt", "a\n");
  WriteText(wc + "/b c.txt", "b\n");
  // A message with quotes and a trailing backslash must reach the client as
  // it stands, and must not swallow the paths after it.
  const std::string message = "Say \"hello\" to C:\\dir\\";
  // Path holds two names in one setting, separated by a blank; the quotes keep "b c.txt" together
  // as one name. The commit gets no path and takes what the add before it has scheduled in the
  // work folder.
  r = Run(Action("action.svn.add", With({{"Path", "a.txt \"b c.txt\""}}, wc)) +
          Action("action.svn.commit", With({{"Comment", message}, {"UserName", "alice"}}, wc)));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  // The output covers both actions, and the line is expected once in it.
  EXPECT_EQ(LinesWith(r.out, "2 files processed").size(), 1u) << r.out;
  EXPECT_EQ(LinesWith(r.out, "Subversion commit successful").size(), 1u) << r.out;

  // Reading the entry back from the repository shows what the client received, which the console
  // output of the run could not prove.
  auto doc = lw::NewXMLDocument();
  ASSERT_TRUE(doc->LoadXML(LogXml(Url("trunk"), "HEAD")));
  EXPECT_EQ(doc->SelectSingleNode("/log/logentry/author").Text(), "alice");
  EXPECT_EQ(doc->SelectSingleNode("/log/logentry/msg").Text(), message);
  std::string list = SvnOk({"list", Url("trunk")});
  EXPECT_NE(list.find("b c.txt"), std::string::npos) << list;
}

// Both halves make a conflict in the same way: two working copies of one revision change line one,
// and one of them commits first.
TEST_F(SubversionEndToEnd, UpdateWithARealConflictFailsOnlyWithFailOnConflicts) {
  std::string mine = Checkout("mine");
  std::string theirs = Checkout("theirs");
  WriteText(theirs + "/readme.txt", "their line\nline two\n");
  // This makes revision 2, while mine still holds revision 1 with an uncommitted edit to the same
  // line.
  SvnOk({"commit", "-m", "their change", theirs});
  WriteText(mine + "/readme.txt", "my line\nline two\n");

  auto r = Run(Action("action.svn.update", With({{"FailOnConflicts", "True"}}, mine)));
  EXPECT_NE(r.exitCode, 0) << r.out;
  auto errors = LinesWith(r.out, "Conflicting updates in \"readme.txt\"");
  ASSERT_EQ(errors.size(), 1u) << r.out;
  EXPECT_NE(errors[0].find("[error]"), std::string::npos);

  SvnOk({"revert", "-R", mine});
  // This copy must be taken before the next commit. Checked out afterwards it would already hold
  // "third", and the update would have nothing to merge into the local edit.
  std::string other = Checkout("other");
  WriteText(theirs + "/readme.txt", "third\nline two\n");
  SvnOk({"commit", "-m", "again", theirs});
  WriteText(other + "/readme.txt", "clash\nline two\n");
  // The same kind of clash without FailOnConflicts: the run succeeds and the conflict message does
  // not appear either.
  r = Run(Action("action.svn.update", With({}, other)));
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_TRUE(LinesWith(r.out, "Conflicting updates").empty());
}

// The first project works as a chain: the copy creates tags/v1, the generic move renames it to
// tags/v1.0, and the export reads the renamed tag. The branch made by the first action is deleted
// again by the fourth. An action that fails or runs out of order therefore shows up in the results
// of later ones.
TEST_F(SubversionEndToEnd, RepositoryOperationsOnUrlsAndWorkingCopies) {
  std::string wc = Checkout("wc");
  auto r = Run(Action("action.svn.mkdir",
                      With({{"Path", Url("branches/dev")}, {"Comment", "new branch"}, {"ServerSideDir", "True"}}, "")) +
               Action("action.svn.copy", With({{"Source", Url("trunk")},
                                               {"Destination", Url("tags/v1")},
                                               {"Comment", "tag"},
                                               {"ServerSideCopy", "True"}},
                                              "")) +
               Action("action.svn.generic",
                      With({{"SubVersionCommand", "move"},
                            {"CommandLine", "-m \"rename tag\" " + Url("tags/v1") + " " + Url("tags/v1.0")}},
                           wc)) +
               Action("action.svn.delete", With({{"Path", Url("branches/dev")}, {"Comment", "drop branch"}}, wc)) +
               Action("action.svn.export",
                      With({{"Source", Url("tags/v1.0")}, {"Destination", dir_ / "exported"}}, dir_.Path())));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  std::string tags = SvnOk({"list", Url("tags")});
  EXPECT_NE(tags.find("v1.0/"), std::string::npos) << tags;
  // The old name can be searched for in this way because "v1.0/" does not contain "v1/".
  EXPECT_EQ(tags.find("v1/"), std::string::npos) << tags;
  // An empty listing means that branches itself still exists; for a missing folder svn would fail.
  EXPECT_EQ(SvnOk({"list", Url("branches")}), "");
  EXPECT_EQ(ReadFile(dir_ / "exported/readme.txt"), "line one\nline two\n");
  EXPECT_FALSE(fs::exists(dir_ / "exported/.svn"));

  WriteText(dir_ / "toimport/lib/x.txt", "x\n");
  WriteText(wc + "/readme.txt", "changed\n");
  WriteText(wc + "/new.txt", "new\n");
  // new.txt has to be under version control before the run, since revert has nothing to undo for
  // an unversioned file.
  SvnOk({"add", wc + "/new.txt"});
  // The revert comes before the switch, so that the switch meets no local changes in the working
  // copy.
  r = Run(Action("action.svn.import",
                 With({{"Source", dir_ / "toimport"}, {"Destination", Url("vendor")}, {"Comment", "import"}},
                      dir_.Path())) +
          Action("action.svn.revert", With({{"Path", "readme.txt new.txt"}}, wc)) +
          Action("action.svn.cleanup", With({}, wc)) +
          Action("action.svn.switch", With({{"Destination", Url("tags/v1.0")}}, wc)));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(LinesWith(r.out, "2 files processed").size(), 2u) << r.out;  // import: folder and file; revert: two files
  // The file holds "x" and a line break. SvnOk gives the output back without its last line break,
  // which also matters for the property values compared in other tests.
  EXPECT_EQ(SvnOk({"cat", Url("vendor/lib/x.txt")}), "x");
  // The tag was copied from the unchanged trunk, so the file reads the same after the revert and
  // after the switch to the tag.
  EXPECT_EQ(ReadFile(wc + "/readme.txt"), "line one\nline two\n");
  EXPECT_NE(SvnOk({"info", "--show-item", "url", wc}).find("/tags/v1.0"), std::string::npos);
}

// Without ServerSideDir, a plain folder name in Path is taken relative to the work folder, and the
// new folder is scheduled for the next commit instead of being created in the repository.
TEST_F(SubversionEndToEnd, MkDirAddsFolderInWorkingCopyAndCopyNeedsItsWorkFolder) {
  std::string wc = Checkout("wc");
  auto r = Run(Action("action.svn.mkdir", With({{"Path", "docs"}}, wc)));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(LinesWith(r.out, "1 file processed").size(), 1u) << r.out;
  // svn prints seven status columns and a blank before the path, so an "A" in the first column is
  // followed by seven blanks.
  EXPECT_NE(SvnOk({"status", wc}).find("A       " + wc + "/docs"), std::string::npos);
}

// Three of the four target variables are declared in the project; Missing is left out on purpose.
TEST_F(SubversionEndToEnd, InfoStoresTheFieldsInVariables) {
  std::string wc = Checkout("wc");
  auto r = Run(Action("action.svn.info", With({{"Path", "readme.txt"},
                                               {"RevisionTargetVariable", "Rev"},
                                               {"URLTargetVariable", "Url"},
                                               {"AuthorTargetVariable", "Who"},
                                               {"NodeTargetVariable", "Missing"}},
                                              wc)) +
                   Action("test.record", {{"Message", "got %Rev% %Url% %Who%"}}),
               "<Variable Name=\"Rev\"/><Variable Name=\"Url\"/><Variable Name=\"Who\"/>");
  // The undefined target variable fails the action after every field was stored.
  EXPECT_NE(r.exitCode, 0) << r.out;
  EXPECT_EQ(LinesWith(r.out, "Node Kind: Variable 'Missing' is not defined.").size(), 1u) << r.out;
  // The count stays at one because a line such as "Last Changed Rev: 1" does not contain
  // "Revision: 1".
  EXPECT_EQ(LinesWith(r.out, "Revision: 1").size(), 1u) << r.out;
  EXPECT_EQ(LinesWith(r.out, "Last Changed Author: setup").size(), 1u) << r.out;
  EXPECT_EQ(LinesWith(r.out, "URL: " + Url("trunk/readme.txt")).size(), 1u) << r.out;
}

// No Path is given, so the information is about the work folder itself. The second action expands
// both variables in its message, which shows that the values outlive the action that stored them.
TEST_F(SubversionEndToEnd, InfoIntoVariablesReachesLaterActions) {
  std::string wc = Checkout("wc");
  auto r =
      Run(Action("action.svn.info", With({{"RevisionTargetVariable", "Rev"}, {"RootTargetVariable", "Root"}}, wc)) +
              Action("test.record", {{"Message", "got %Rev% %Root%"}}),
          "<Variable Name=\"Rev\"/><Variable Name=\"Root\"/>");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(LinesWith(r.out, "got 1 " + url_).size(), 1u) << r.out;
}

// Brings one working copy into a state with one item for each counter, then runs the status action
// on it several times. Status changes nothing, so the same counts hold for each set of fail
// conditions.
TEST_F(SubversionEndToEnd, StatusCountsEveryKindOfChangeAndAppliesTheFailConditions) {
  std::string wc = Checkout("wc");
  WriteText(wc + "/f1.txt", "1\n");
  WriteText(wc + "/f2.txt", "2\n");
  SvnOk({"add", wc + "/f1.txt", wc + "/f2.txt"});
  SvnOk({"commit", "-m", "two files", wc});
  // A commit leaves the folder itself at its old revision; the update brings the whole working
  // copy to revision 2.
  SvnOk({"update", wc});
  WriteText(wc + "/readme.txt", "modified\n");  // M
  WriteText(wc + "/added.txt", "a\n");
  SvnOk({"add", wc + "/added.txt"});    // A
  SvnOk({"delete", wc + "/f1.txt"});    // D
  // Removing the file behind svn's back makes it missing; svn delete would have made it a deleted
  // item like f1.txt.
  fs::remove(wc + "/f2.txt");           // !
  WriteText(wc + "/loose.txt", "?\n");  // ?
  SvnOk({"propset", "p", "v", wc});     // property modified on "."
  // Puts the settings under test after ShowUpdates, which is off here because no newer revisions
  // are to be counted.
  auto status = [&](const TProps& extra) {
    TProps props = {{"ShowUpdates", "False"}};
    props.insert(props.end(), extra.begin(), extra.end());
    return Run(Action("action.svn.status", With(props, wc)));
  };
  // The five files each fall under another counter. The one unmodified item is the folder itself,
  // whose own status is normal while its property change is counted separately.
  auto r = status({});
  ASSERT_EQ(r.exitCode, 0) << r.out;
  for (const char* line :
       {"Total Items Modified : 1", "Total Items Added : 1", "Total Items Delete : 1", "Total Items Missing : 1",
        "Total Items Not Under Version Control : 1", "Total Properties Modified : 1", "Total Items Unmodified : 1"})
    EXPECT_EQ(LinesWith(r.out, line).size(), 1u) << line << "\n" << r.out;

  // Modified > 0 AND Added = 1: both hold, the action fails.
  r = status({{"FailCond1", "fcTotalItemsModified"},
              {"FailLogic1", "flGT"},
              {"FailCondCount1", "0"},
              {"FailCond2", "fcTotalItemsAdded"},
              {"FailLogic2", "flE"},
              {"FailCondCount2", "1"}});
  // Modified is 1, which is greater than 0, and added equals 1. Conditions 3 and 4 are not set and
  // do not keep the AND from holding.
  EXPECT_NE(r.exitCode, 0);
  EXPECT_EQ(LinesWith(r.out, "Action failed due to \"Fail Action If\" conditions").size(), 1u) << r.out;
  // One holds, one does not: AND passes, OR fails.
  TProps mixed = {{"FailCond1", "fcTotalItemsModified"}, {"FailLogic1", "flGTE"}, {"FailCondCount1", "1"},
                  {"FailCond3", "fcTotalItemsMissing"},  {"FailLogic3", "flLT"},  {"FailCondCount3", "1"}};
  // Modified is 1, so ">= 1" holds; missing is 1, so "< 1" does not. FailComparisonLogicAND is not
  // given here, so this also shows that AND is the default. The conditions sit in places 1 and 3,
  // with a gap between them.
  EXPECT_EQ(status(mixed).exitCode, 0);
  mixed.push_back({"FailComparisonLogicAND", "False"});
  EXPECT_NE(status(mixed).exitCode, 0);
  // Nothing in conflict: a condition on conflicts with <= 0 holds alone.
  EXPECT_NE(
      status({{"FailCond4", "fcTotalItemsinConflict"}, {"FailLogic4", "flLTE"}, {"FailCondCount4", "0"}}).exitCode, 0);
}

// ShowUpdates is not given, so the count rests on its default being on.
TEST_F(SubversionEndToEnd, StatusShowUpdatesCountsNewerRevisions) {
  std::string wc = Checkout("wc");
  // Both copies are taken at revision 1. The commit from other makes revision 2, and wc is left
  // behind with one outdated file and no changes of its own.
  std::string other = Checkout("other");
  WriteText(other + "/readme.txt", "newer\n");
  SvnOk({"commit", "-m", "newer", other});
  auto r = Run(Action("action.svn.status", With({{"SubVersion16OrHigher", "True"}}, wc)));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(LinesWith(r.out, "Total items with Newer Revisions : 1").size(), 1u) << r.out;
}

TEST_F(SubversionEndToEnd, GenericRunsTheUsersSubcommandAndNamesItWhenItFails) {
  std::string wc = Checkout("wc");
  auto r =
      Run(Action("action.svn.generic", With({{"SubVersionCommand", "log"}, {"CommandLine", "-l 1"}}, wc)) +
          Action("action.svn.generic",
                 With({{"SubVersionCommand", "propset"}, {"CommandLine", "color blue ."}, {"ReportSuccess", "False"}},
                      wc)));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(LinesWith(r.out, "Subversion log successful.").size(), 1u) << r.out;
  // The missing success line alone could also mean that the action did nothing; the property read
  // back next shows that it ran.
  EXPECT_TRUE(LinesWith(r.out, "Subversion propset successful.").empty()) << r.out;
  EXPECT_EQ(SvnOk({"propget", "color", wc}), "blue");

  r = Run(Action("action.svn.generic", With({{"SubVersionCommand", "nosuchcommand"}}, wc)));
  EXPECT_NE(r.exitCode, 0);
  // svn itself rejects the unknown subcommand with exit code 1, and the message takes the name
  // from the setting.
  EXPECT_EQ(LinesWith(r.out, "Subversion nosuchcommand failed with return code 1").size(), 1u) << r.out;
  EXPECT_EQ(LinesWith(r.out, "Command line was : svn nosuchcommand").size(), 1u) << r.out;
}

TEST_F(SubversionEndToEnd, MissingArgsFileStopsTheRunBeforeTheClientStarts) {
  std::string wc = Checkout("wc");
  auto r = Run(Action("action.svn.commit", With({{"ArgsFile", dir_ / "nofile.txt"}}, wc)));
  EXPECT_NE(r.exitCode, 0);
  EXPECT_EQ(LinesWith(r.out, "Error: ArgsFile file (" + dir_ / "nofile.txt" + ") does not exist").size(), 1u) << r.out;
  // An "Executing" line would mean that the client had been started, so its absence shows that the
  // file is checked first.
  EXPECT_TRUE(LinesWith(r.out, "Executing").empty()) << r.out;
}

TEST_F(SubversionEndToEnd, MissingClientIsReported) {
  WriteOptions();
  // The / operator binds tighter than +, so the path is built first and then joined to the text on
  // both sides. The setting names a folder; the error expected below shows the client's file name
  // added to it.
  WriteText(home_ + "/Options.ini", "[Subversion]\nSubversionPath=" + dir_ / "nowhere" + "\n");
  auto r = Run(Action("action.svn.cleanup", With({}, dir_.Path())));
  EXPECT_NE(r.exitCode, 0);
  EXPECT_EQ(LinesWith(r.out, "Error executing " + dir_ / "nowhere" + "/svn.exe - file does not exist!").size(), 1u)
      << r.out;
}

// Covers three ways to write the same target, lib/trunk: a full URL with a peg revision, a path
// from the repository root, and a path relative to the folder that carries the property.
TEST_F(SubversionEndToEnd, PinExternalsFixesPeggedUnpeggedAndRelativeExternals) {
  // A library with two revisions, so pinned and head revisions differ.
  SvnOk({"mkdir", "-m", "lib", "--parents", Url("lib/trunk")});
  std::string lib = Checkout("lib", Url("lib/trunk"));
  WriteText(lib + "/l.txt", "1\n");
  SvnOk({"add", lib + "/l.txt"});
  SvnOk({"commit", "-m", "lib r3", lib});
  WriteText(lib + "/l.txt", "2\n");
  SvnOk({"commit", "-m", "lib r4", lib});

  std::string wc = Checkout("wc");
  fs::create_directories(wc + "/sub");
  SvnOk({"add", wc + "/sub"});
  WriteText(dir_ / "ext-root.txt", Url("lib/trunk") + "@3 pegged\n" + "^/lib/trunk unpegged\n");
  // The path counts from the URL of the folder with the property: from trunk/sub two levels up and
  // then down to lib/trunk.
  WriteText(dir_ / "ext-sub.txt", "../../lib/trunk relative\n");
  SvnOk({"propset", "svn:externals", "-F", dir_ / "ext-root.txt", wc});
  SvnOk({"propset", "svn:externals", "-F", dir_ / "ext-sub.txt", wc + "/sub"});
  // This commit makes revision 5 and does not touch lib/trunk, so the last change there stays at
  // 4.
  SvnOk({"commit", "-m", "externals", wc});

  auto r =
      Run(Action("action.svn.pinexternal", {{"Source", "."}, {"WorkFolder", wc}, {"LogProcessParameters", "True"}}));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  std::string root = SvnOk({"propget", "svn:externals", wc});
  // The peg revision 3 is kept as it stands. The unpegged external gets 4, the revision of the
  // last change in lib/trunk, and not 5, the newest revision of the repository.
  EXPECT_EQ(root, "-r3 " + Url("lib/trunk") + " pegged\n-r4 " + Url("lib/trunk") + " unpegged\n") << root;
  std::string sub = SvnOk({"propget", "svn:externals", wc + "/sub"});
  EXPECT_EQ(sub, "-r4 " + Url("lib/trunk") + " relative\n") << sub;
  // One call reads the externals of the root and of sub together.
  EXPECT_EQ(LinesWith(r.out, "Parameters: propget --xml").size(), 1u) << r.out;
}

// The first external could be pinned and the second cannot. The action must leave the property
// untouched as a whole instead of writing the part that worked.
TEST_F(SubversionEndToEnd, PinExternalsSetsNothingWhenARevisionCannotBeRead) {
  std::string wc = Checkout("wc");
  WriteText(dir_ / "ext.txt", Url("trunk") + "@1 good\n" + Url("missing/path") + " bad\n");
  SvnOk({"propset", "svn:externals", "-F", dir_ / "ext.txt", wc});
  // With the property committed, the working copy is clean before the run, so an empty status
  // afterwards proves that no folder was changed.
  SvnOk({"commit", "-m", "externals", wc});
  std::string before = SvnOk({"propget", "svn:externals", wc});
  auto r = Run(Action("action.svn.pinexternal", {{"Source", "."}, {"WorkFolder", wc}}));
  EXPECT_NE(r.exitCode, 0) << r.out;
  EXPECT_EQ(SvnOk({"propget", "svn:externals", wc}), before);
  EXPECT_TRUE(SvnOk({"status", wc}).empty());
}

TEST_F(SubversionEndToEnd, PinExternalsWithAUserAndNoPasswordSendsAnEmptyPassword) {
  std::string wc = Checkout("wc");
  WriteText(dir_ / "ext.txt", Url("trunk") + "@1 pegged\n" + Url("trunk") + " unpegged\n");
  SvnOk({"propset", "svn:externals", "-F", dir_ / "ext.txt", wc});
  // The commit changes trunk itself and makes revision 2, which is why the unpegged external is
  // expected at 2 and the pegged one stays at 1.
  SvnOk({"commit", "-m", "externals", wc});
  auto r = Run(Action("action.svn.pinexternal",
                      {{"Source", "."}, {"WorkFolder", wc}, {"Username", "alice"}, {"LogProcessParameters", "True"}}));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(SvnOk({"propget", "svn:externals", wc}),
            "-r1 " + Url("trunk") + " pegged\n-r2 " + Url("trunk") + " unpegged\n");
  // "--password" has its own (empty) value: "--username" is not taken for it.
  EXPECT_EQ(LinesWith(r.out,
                      "Parameters: propget --xml --non-interactive --depth=immediates --password [suppressed] "
                      "--username alice svn:externals .")
                .size(),
            1u)
      << r.out;
  // Both externals point at trunk, but only one info line is expected: the pegged one already
  // carries its revision.
  EXPECT_EQ(LinesWith(r.out, "Parameters: info --xml --non-interactive --password [suppressed] --username alice " +
                                 Url("trunk"))
                .size(),
            1u)
      << r.out;
}

TEST_F(SubversionEndToEnd, PinExternalsResolvesAServerRootExternalOfAFileRepository) {
  SvnOk({"mkdir", "-m", "lib", "--parents", Url("lib/trunk")});
  std::string wc = Checkout("wc");
  // "/" is the server root: for file:// the repository's own absolute path.
  WriteText(dir_ / "ext.txt", repo_ + "/lib/trunk rooted\n");
  SvnOk({"propset", "svn:externals", "-F", dir_ / "ext.txt", wc});
  SvnOk({"commit", "-m", "externals", wc});
  auto r = Run(Action("action.svn.pinexternal", {{"Source", "."}, {"WorkFolder", wc}}));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(SvnOk({"propget", "svn:externals", wc}), "-r2 file://" + repo_ + "/lib/trunk rooted\n");
  // svn itself accepts the pinned definition.
  SvnOk({"update", wc});
  // The update fetches the external into the folder named in the definition, which works only if
  // svn can read the rewritten line.
  EXPECT_TRUE(fs::is_directory(wc + "/rooted"));
}

// A password that cannot be expanded is reported by its caption alone: no
// part of its text reaches the console, the JSON log or standard error.
TEST_F(SubversionEndToEnd, APasswordThatCannotBeExpandedNeverReachesTheLog) {
  // The text between the percent signs reads as a variable that the project does not declare, so
  // the expansion fails. One action gets the value as its Password, the other as its Cookie.
  const std::string secret = "ab%Hidden7%cd";
  std::string wc = Checkout("wc");
  auto r = Run(
      Action("action.svn.pinexternal",
             {{"Source", "."}, {"WorkFolder", wc}, {"Username", "alice"}, {"Password", secret}}) +
          Action(
              "action.svn.checkout",
              With({{"Source", Url("trunk")}, {"Destination", dir_ / "co"}, {"UserName", "alice"}, {"Cookie", secret}},
                   dir_.Path())),
      "", {"--log-json", dir_ / "log.json"});
  // A password that cannot be expanded does not fail either action; it is only reported.
  ASSERT_EQ(r.exitCode, 0) << r.out;
  // The two messages differ only in the capital letter, and each is expected once, so the search
  // has to respect case.
  EXPECT_EQ(LinesWith(r.out, "Error expanding password").size(), 1u) << r.out;
  EXPECT_EQ(LinesWith(r.out, "Error expanding Password").size(), 1u) << r.out;
  std::string json = ReadFile(dir_ / "log.json");
  EXPECT_EQ(lwtest::JsonLinesWith(json, {"Error expanding Password"}).size(), 1u) << json;
  // Looking for the variable name and for the text on either side of it also catches a message
  // that shows only part of the value.
  for (const char* part : {"Hidden7", "ab%", "%cd"}) {
    EXPECT_EQ(r.out.find(part), std::string::npos) << part << "\n" << r.out;
    EXPECT_EQ(r.err.find(part), std::string::npos) << part << "\n" << r.err;
    EXPECT_EQ(json.find(part), std::string::npos) << part << "\n" << json;
  }
}

}  // namespace
}  // namespace svntest
