// Merge of 50 PDF files of 20 pages each into one through the PDF back
// end (load every file, append its pages, save), against
// qpdf --empty --pages ... -- out.pdf.
//   bench_PdfMerge   (pairs: $LWBENCH_PAIRS, default 5)
// Run as "bench_PdfMerge --merge OUT IN..." it is the measured side itself.
#include "LWFileBench.h"
#include "Platform/Pdf/PdfDocument.h"
#include "Platform/Pdf/PdfExport.h"

#include <cstring>

namespace {

int Merge(int argc, char** argv) {
  std::vector<std::string> inputs(argv + 3, argv + argc);
  std::unique_ptr<lw::TgtPDFDocument> document = lw::NewPdfDocument();
  document->MergeOptions = lw::moIncludeOutlines;
  document->MergeDocs(inputs);
  document->SaveToFile(argv[2]);
  return 0;
}

// A 20-page PDF of laid-out text, made by the RTF engine.
void MakeSource(const lwbench::Scratch& scratch, const std::string& path) {
  std::string rtf = "{\\rtf1\\ansi ";
  for (int page = 1; page <= 20; ++page) {
    if (page > 1) rtf += "\\page ";
    for (int line = 1; line <= 30; ++line)
      rtf += "Page " + std::to_string(page) + ", line " + std::to_string(line) +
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

}  // namespace

int main(int argc, char** argv) {
  if (argc > 3 && std::strcmp(argv[1], "--merge") == 0) return Merge(argc, argv);
  lwbench::PrintHeader();
  lwbench::Scratch scratch("lwbench-pdf");
  const std::string master = scratch / "master.pdf";
  MakeSource(scratch, master);
  std::vector<std::string> inputs;
  for (int i = 1; i <= 50; ++i) {
    inputs.push_back(scratch / ("in" + std::to_string(i) + ".pdf"));
    std::filesystem::copy_file(master, inputs.back(), std::filesystem::copy_options::overwrite_existing);
  }
  const std::string ours = scratch / "ours.pdf", theirs = scratch / "theirs.pdf";
  lwbench::Command oursCommand = {lwbench::BinDir() + "/bench_PdfMerge", "--merge", ours};
  lwbench::Command qpdfCommand = {"qpdf", "--empty", "--pages"};
  for (const auto& in : inputs) {
    oursCommand.push_back(in);
    qpdfCommand.push_back(in);
  }
  qpdfCommand.push_back("--");
  qpdfCommand.push_back(theirs);
  auto remove = [](const std::string& path) { lwbench::Scratch::Remove(path); };
  lwbench::Compare("PDF merge, 50 files x 20 pages", lwbench::Pairs(5),
                   {"ours", [&](int) { remove(ours); }, [&](int) { return oursCommand; }},
                   {"qpdf", [&](int) { remove(theirs); }, [&](int) { return qpdfCommand; }}, scratch.Path());
  return 0;
}
