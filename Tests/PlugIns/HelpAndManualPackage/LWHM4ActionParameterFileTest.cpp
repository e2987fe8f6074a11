// The parameter files of the two help build actions, line by line and byte
// by byte, as pure functions of the actions' settings.

#include "PlugIns/HelpAndManualPackage/LWHM3Action.h"
#include "PlugIns/HelpAndManualPackage/LWHM4Action.h"
#include "Platform/Encoding.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace lw;

// Expansion that marks what it expanded, so a test sees which values went
// through it.
std::string Expanded(const std::string& text) { return text.empty() ? text : text + "!"; }

// Gives a new action to the setter and returns the parameter lines it leads to, so each case shows
// just what differs from the defaults. Nothing is written to disk: the tests below compare the
// lines, then the file name, the bytes and the refusal of line breaks separately. Because Expanded
// appends an exclamation mark to text that is not empty, an expected line shows whether its value
// was expanded.
TStringVector HM3Lines(const std::function<void(THM3Action&)>& set, const std::string& variables = "") {
  THM3Action action;
  set(action);
  return HM3ParameterLines(action, Expanded, variables);
}

// The same for the newer action. The variables text is passed beside the action and comes out in
// the V= lines without the mark, so it is not expanded here.
TStringVector HM4Lines(const std::function<void(TLWHM4Action&)>& set, const std::string& variables = "") {
  TLWHM4Action action;
  set(action);
  return HM4ParameterLines(action, Expanded, variables);
}

TEST(HM3ParameterFile, BlocksPerFormat) {
  struct Case {
    const char* what;
    std::function<void(THM3Action&)> set;
    std::string variables;
    TStringVector lines;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"nothing to build", [](THM3Action&) {}, "", {}},
      {"a new action's HTML Help without a file: the key alone and the default mask",
       [](THM3Action& a) { a.CompileHTMLHelp = true; }, "", {"chm", "I=4"}},
      {"a mask of 0 writes no I= line",
       [](THM3Action& a) {
         // A mask of 0 drops the I= line altogether instead of writing I=0. The mark behind
         // out.hlp shows that the file name was expanded.
         a.CompileWinHelp = true;
         a.WinHelpFile = "out.hlp";
         a.WinHelpOpt = 0;
       },
       "", {"hlp=out.hlp!"}},
      {"PDF without a template writes no Template= line",
       [](THM3Action& a) { a.CompilePDF = true; }, "", {"pdf", "I=64"}},
      {"PDF with a template, expanded",
       [](THM3Action& a) {
         a.CompilePDF = true;
         a.PDFFile = "m.pdf";
         a.PDFTemplateFile = "t.mnl";
         // The mask is written as one decimal sum: 64 + 256 gives I=320.
         a.PDFOpt = 64 + 256;
       },
       "", {"pdf=m.pdf!", "Template=t.mnl!", "I=320"}},
      {"every format in order, each block with its own trimmed V= line",
       [](THM3Action& a) {
         // The blocks come in the writer's fixed order, from hlp to mmh, whatever the order in
         // which the formats are switched on. The blanks around the variables file name are
         // trimmed, and its V= line is repeated in each block.
         a.CompileMMH = a.CompileRTF = a.CompilePDF = a.CompileBrowserhlp = a.CompileMSHelp2 = a.CompileHTMLHelp =
             a.CompileWinHelp = true;
       },
       "  vars.txt ",
       {"hlp", "I=8", "V=vars.txt", "chm", "I=4", "V=vars.txt", "hxs", "I=2", "V=vars.txt", "htm", "I=16",
        "V=vars.txt", "pdf", "I=64", "V=vars.txt", "rtf", "I=32", "V=vars.txt", "mmh", "I=128", "V=vars.txt"}},
      {"the switches follow the blocks, /dontclose for every version",
       [](THM3Action& a) {
         // The switches stand once behind the last block and do not belong to a format.
         a.CompileRTF = true;
         a.RTFFile = "m.rtf";
         a.KeepTemp = a.DontClose = true;
       },
       "", {"rtf=m.rtf!", "I=32", "/keeptemp", "/dontclose"}},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(HM3Lines(c.set, c.variables), c.lines) << c.what;
}

TEST(HM4ParameterFile, BlocksPerFormatAndVersion) {
  // Switches on all ten formats, so the two version cases that use it show which blocks the
  // version itself removes.
  auto everything = [](TLWHM4Action& a) {
    a.CompileDocxHelp = a.CompileMobiHelp = a.CompileWinHelp = a.CompileHTMLHelp = a.CompileMSHelp2 =
        a.CompileBrowserhlp = a.CompilePDF = a.CompileRTF = a.CompileMMH = a.CompileEPub = true;
  };
  struct Case {
    const char* what;
    std::function<void(TLWHM4Action&)> set;
    std::string variables;
    TStringVector lines;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"a new action's HTML Help: the key alone, its options and an empty skin line",
       [](TLWHM4Action& a) { a.CompileHTMLHelp = true; }, "", {"CHM", "I=CHM", "O="}},
      {"an empty include-option text writes no I= line",
       [](TLWHM4Action& a) {
         // An empty option text leaves the key alone. EPUB is not a skin format, so no O= line
         // follows either.
         a.CompileEPub = true;
         a.EPubOpt = "";
       },
       "", {"EPUB"}},
      {"before 7: no Mobi or Docx, WinHelp and RTF written",
       [&](TLWHM4Action& a) {
         // The eight blocks that remain start with HLP. The two formats left out are skipped
         // silently, without an error, although they are switched on.
         everything(a);
         a.HMVersion = hm6;
       },
       "",
       {"HLP", "I=HLP", "CHM", "I=CHM", "O=", "HXS", "I=HXS", "O=", "HTML", "I=HTML", "O=", "PDF", "I=PDF", "RTF",
        "I=RTF", "EBOOK", "I=EBOOK", "O=", "EPUB", "I=EPUB"}},
      {"7 and later: Mobi and Docx, no WinHelp or RTF",
       [&](TLWHM4Action& a) {
         // Mobi and Docx come first and the blocks for WinHelp and RTF disappear. Mobi has its own
         // key but the include option EBOOK, the same as the EBOOK block near the end.
         everything(a);
         a.HMVersion = hm7;
       },
       "",
       {"MOBI", "I=EBOOK", "DOCX", "I=DOCX", "CHM", "I=CHM", "O=", "HXS", "I=HXS", "O=", "HTML", "I=HTML", "O=",
        "PDF", "I=PDF", "EBOOK", "I=EBOOK", "O=", "EPUB", "I=EPUB"}},
      {"templates, variables and skins in block order",
       [](TLWHM4Action& a) {
         // Within a block the lines go key, template, I=, V= and then O=. The PDF block has no O=
         // line, and its key stands alone because no PDF file is set.
         a.HMVersion = hm8;
         a.CompileDocxHelp = a.CompilePDF = a.CompileBrowserhlp = true;
         a.DocxHelpFile = "h.docx";
         a.DocxTemplateFile = "d.mnl";
         a.BrowserHelpFile = "web";
         a.WebSkinFileName = "web.hmskin";
         a.PDFTemplateFile = "p.mnl";
       },
       "v.txt",
       {"DOCX=h.docx!", "Template=d.mnl!", "I=DOCX", "V=v.txt", "HTML=web!", "I=HTML", "V=v.txt", "O=web.hmskin!",
        "PDF", "Template=p.mnl!", "I=PDF", "V=v.txt"}},
      {"several skins: one quoted O= line each, blanks kept",
       [](TLWHM4Action& a) {
         a.CompileMMH = true;
         a.MMHOpt = "";
         // The list is expanded as a whole and split at the semicolon afterwards, so the mark
         // shows up on the last skin alone. With a single skin the O= line has no quotes.
         a.MMSkinFileName = "a.hmskin;My Skins/b.hmskin";
       },
       "", {"EBOOK", "O=\"a.hmskin\"", "O=\"My Skins/b.hmskin!\""}},
      {"skin options become keys on the four skin formats only",
       [](TLWHM4Action& a) {
         // The same option name is set on both formats. HTML Help has a skin, so it becomes OPT_FB
         // there, while PDF has none and keeps the text as it is.
         a.CompileHTMLHelp = a.CompilePDF = true;
         a.HTMLHelpOpt = "CHM,Feedback button,BETA";
         a.PDFOpt = "PDF,Feedback button";
       },
       "", {"CHM", "I=CHM,OPT_FB,BETA", "O=", "PDF", "I=PDF,Feedback button"}},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(HM4Lines(c.set, c.variables), c.lines) << c.what;
}

TEST(HM4ParameterFile, DontCloseIsLeftOutForVersion7Only) {
  // Covers the versions on both sides of hm7, so a check written as a range instead of an exact
  // match would fail.
  for (THelpAndManualVersion version : {hm4, hm5, hm53, hm6, hm7, hm8, hm9}) {
    TStringVector lines = HM4Lines([&](TLWHM4Action& a) {
      a.HMVersion = version;
      a.DontClose = true;
      a.KeepTemp = true;
    });
    TStringVector expected = {"/keeptemp"};
    // Version 7 alone omits the switch, and /keeptemp is written for each version.
    if (version != hm7) expected.push_back("/dontclose");
    EXPECT_EQ(lines, expected) << HelpAndManualVersionNames()[version];
  }
}

// Each option name is replaced at its first occurrence, so a repeated one stays: Feedback button
// twice gives OPT_FB and then the plain text. Case is ignored in the comparison, and text that is
// no known option passes through unchanged, including characters outside ASCII.
TEST(HM4ParameterFile, SkinOptionNamesBecomeKeysOnceWithoutRegardToCase) {
  struct Case {
    std::string text, fixed;
  };
  const std::vector<Case> cases = {
      {"", ""},
      {"CHM,BETA", "CHM,BETA"},
      {"CHM,feedback BUTTON", "CHM,OPT_FB"},
      {"Feedback button,Feedback button", "OPT_FB,Feedback button"},
      {"3-frame layout,Breadcrumb trail,Print button,Toggle toggles button,WebHelp subtitle,URL link display,"
       "Auto-TOC,Sortable tables,Show/Hide Navigation Pane button",
       "OPT_3FRAME,OPT_BREADTRAIL,OPT_PRINT,OPT_TOGGLE,OPT_SUBTITLE,OPT_URL,OPT_ATOC,OPT_SORTABLE,OPT_TOGTOC"},
      {"HTML,Ümlaut build,auto-toc", "HTML,Ümlaut build,OPT_ATOC"},
  };
  for (const auto& c : cases) EXPECT_EQ(FixupSkinOptions(c.text), c.fixed) << c.text;
}

// The parameter file lies beside the project, and its name is the project's without the extension
// plus LW.ini. The expected bytes are split into two literals after the last escape, because a hex
// escape would otherwise take in the letter e that follows.
TEST(HMParameterFile, NameAndBytes) {
  EXPECT_EQ(HMParameterFileName("/help projects/Guide.hmxz"), "/help projects/GuideLW.ini");
  EXPECT_EQ(HMParameterFileName("/p/Manual.hm3"), "/p/ManualLW.ini");
  // CR LF after every line, in the ANSI page (1252 here).
  EXPECT_EQ(HMParameterFileBytes({"CHM=/out/Grüße.chm", "I=CHM"}),
            "CHM=/out/Gr\xFC\xDF"
            "e.chm\r\nI=CHM\r\n");
  // No lines give no bytes, not even a line break.
  EXPECT_EQ(HMParameterFileBytes({}), "");
  // A character the page lacks would become "?" and name another file.
  EXPECT_THROW(HMParameterFileBytes({"CHM=/out/\xE4\xB8\xAD.chm"}), EHMParameterError);
}

// A line break inside a value would start a new line in the file, so the first case would slip in
// /keeptemp as a switch of its own. LF and CR are refused each by itself.
TEST(HMParameterFile, LineBreaksInAValueAreRefused) {
  EXPECT_NO_THROW(CheckParameterLine(1, "CHM=/out/a.chm"));
  for (const char* line : {"CHM=/out/a\n/keeptemp", "V=a\rb", "\n"}) {
    try {
      // The first argument is the line number that the message has to report. The exception is
      // caught by hand so that its text can be checked too.
      CheckParameterLine(3, line);
      // Records the failure without leaving the loop, so the remaining values are still tried.
      ADD_FAILURE() << "accepted " << line;
    } catch (const EHMParameterError& e) {
      EXPECT_NE(std::string(e.what()).find("line 3"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
