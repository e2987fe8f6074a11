// Text Find / Replace over a 200 MB file set, a literal and a regular
// expression, against GNU sed -i -E doing the same amount of work (each
// replacement is undone by the other tool's run). Prints the time ratios.
//   bench_TextFindReplace [megabytes]
#include "LWFileBench.h"

int main(int argc, char** argv) {
  const int megabytes = argc > 1 ? std::atoi(argv[1]) : 200;
  lwbench::Scratch scratch("lwbench-text");
  const int files = megabytes;  // 1 MB each
  for (int i = 0; i < files; ++i)
    lwbench::WriteFile(scratch / ("set/f" + std::to_string(i) + ".txt"),
                       "name=alpha version v1.2 of the build, line of ordinary text\n", 1u << 20);
  const std::string fileSet =
      "<FileSet Name=\"Texts\" BaseFolder=\"" + scratch / "set" + "\"><Include>*.txt</Include></FileSet>";
  const std::string sedFiles = lwbench::ShellQuote(scratch / "set") + "/*.txt";

  auto action = [](const std::string& search, const std::string& replacement, bool regex) {
    return "<Action Id=\"action.text.findreplace\">" + lwbench::Property("UseFileSet", "True") +
           lwbench::Property("FileSetName", "Texts") + lwbench::Property("SearchString", search) +
           lwbench::Property("MatchRegExpr", regex ? "True" : "False") +
           lwbench::Property("Substitute", regex ? "True" : "False") +
           lwbench::Property("ExpandVarsWhenReplacing", "False") + lwbench::Property("ReplacementText", replacement) +
           lwbench::Property("ReplacementMode", "trOriginalFile") + "</Action>";
  };

  const double oursLiteral = lwbench::TimeLwrun(scratch, action("alpha", "omega", false), fileSet);
  const double sedLiteral = lwbench::TimeCommand("sed -i -E 's/omega/alpha/g' " + sedFiles);
  lwbench::PrintRatio("literal (Text Find / Replace vs sed -i -E)", oursLiteral, sedLiteral, "sed");

  const double oursRegex = lwbench::TimeLwrun(scratch, action("v([0-9]+)\\.([0-9]+)", "w$1.$2", true), fileSet);
  const double sedRegex = lwbench::TimeCommand("sed -i -E 's/w([0-9]+)\\.([0-9]+)/v\\1.\\2/g' " + sedFiles);
  lwbench::PrintRatio("regex (Text Find / Replace vs sed -i -E)", oursRegex, sedRegex, "sed");
  return 0;
}
