// Small PDF files written for the tests, and the Debian tools that read
// them back.
#pragma once

#include <string>
#include <vector>

namespace pdftest {

struct PdfSpec {
  int pages = 1;
  // Page n (from 1) shows the words "<label> page <n>".
  std::string label = "Doc";
  // One outline item "<label> <n>" per page, pointing at that page.
  bool outlines = false;
  // Text fields on page 1, by name.
  std::vector<std::string> fields;
  double width = 612, height = 792;
  int rotate = 0;  // the pages' /Rotate
};

// The bytes of a valid PDF file with those pages, outlines and fields.
std::string MakePdf(const PdfSpec& spec);

struct ToolResult {
  int exitCode = -1;
  std::string out;  // standard output and standard error together
};

// Runs a shell command line (its words quoted by the caller).
ToolResult RunTool(const std::string& commandLine);

// pdftotext of pages first to last (0: all), in layout order.
std::string PdfText(const std::string& path, int first = 0, int last = 0);
int PdfPageCount(const std::string& path);
// "ok" when qpdf --check finds no error, else its report.
std::string QpdfCheck(const std::string& path);
// Python 3 of the system (with Debian's modules) running script with args.
ToolResult Python(const std::string& script, const std::vector<std::string>& args);

}  // namespace pdftest
