// PDF Merge Files through lwrun: two PDF files of 500 pages each into one,
// against qpdf --empty --pages a.pdf b.pdf -- out.pdf. The inputs are made
// here through the PDF back end (pages of laid-out text, joined).
//   bench_PdfMerge [pages]   (default 500 per file; pairs: $LWBENCH_PAIRS, default 5)
#include "LWFileBench.h"
#include "Platform/Pdf/PdfDocument.h"
#include "Platform/Pdf/PdfExport.h"

namespace {

// A 20-page PDF of laid-out text, made by the RTF engine.
void MakeSource(const lwbench::Scratch& scratch, const std::string& path, const std::string& label) {
  std::string rtf = "{\\rtf1\\ansi ";
  for (int page = 1; page <= 20; ++page) {
    if (page > 1) rtf += "\\page ";
    for (int line = 1; line <= 30; ++line)
      rtf += label + " page " + std::to_string(page) + ", line " + std::to_string(line) +
             ": the quick brown fox jumps over the lazy dog.\\par ";
  }
  rtf += "}";
  const std::string source = scratch / "source.rtf";
  lwbench::WriteFile(source, rtf, rtf.size());
  lw::TgtPDFEngine engine;
  engine.FileName = path;
  engine.BeginDoc();
  engine.ExportRichText(source, 1, 1, 7, 8, 0, -1, 0xFFFFFF);
  engine.EndDoc();
}

// A PDF of about pages pages: copies of a 20-page source joined. Made by a
// process of its own (the benchmark run with --make PATH LABEL PAGES): a
// spawned child starts from its parent's high-water mark of memory, so the
// documents loaded here would show in both sides' peak memory.
void MakeLargePdf(const lwbench::Scratch& scratch, const std::string& path, const std::string& label, int pages) {
  const std::string source = scratch / (label + "-source.pdf");
  MakeSource(scratch, source, label);
  std::unique_ptr<lw::TgtPDFDocument> document = lw::NewPdfDocument();
  document->MergeDocs(std::vector<std::string>(static_cast<size_t>(std::max(1, pages / 20)), source));
  document->SaveToFile(path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "--make") {
    lwbench::Scratch scratch("lwbench-pdf-make");
    MakeLargePdf(scratch, argv[2], argv[3], std::atoi(argv[4]));
    return 0;
  }
  const int pages = argc > 1 ? std::atoi(argv[1]) : 500;
  lwbench::PrintHeader();
  lwbench::Scratch scratch("lwbench-pdf");
  const std::string a = scratch / "a.pdf", b = scratch / "b.pdf";
  const std::string self = lwbench::BinDir() + "/bench_PdfMerge";
  lwbench::RunCommand({self, "--make", a, "Alpha", std::to_string(pages)});
  lwbench::RunCommand({self, "--make", b, "Beta", std::to_string(pages)});

  const std::string ours = scratch / "ours.pdf", theirs = scratch / "theirs.pdf";
  const std::string merge = "<Action Id=\"action.pdf.merge\">" + lwbench::Property("PDFFile1", a) +
                            lwbench::Property("PDFFile2", b) + lwbench::Property("OutputPDFFile", ours) + "</Action>";
  const lwbench::Command lwrun = lwbench::LwrunProject(scratch, "merge", merge);
  const lwbench::Command qpdf = {"qpdf", "--empty", "--pages", a, b, "--", theirs};
  auto remove = [](const std::string& path) { return [path](int) { lwbench::Scratch::Remove(path); }; };
  const lwbench::LoadAverageReport load;
  lwbench::Compare("PDF merge, 2 files x " + std::to_string(pages) + " pages", lwbench::Pairs(5),
                   {"lwrun", remove(ours), [&](int) { return lwrun; }},
                   {"qpdf", remove(theirs), [&](int) { return qpdf; }}, scratch.Path());
  return 0;
}
