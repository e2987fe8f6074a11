/*
 * Builds a small PDF in memory as numbered objects and runs command-line tools that read PDF files
 * back. MakePdf settles the object numbers before it writes any text, so that objects can refer to
 * ones not yet written, and adds the cross-reference table last, when the byte offsets are known.
 * The readers go through RunTool, which hands back output and exit code; they quote paths and
 * arguments because the command line passes through a shell.
 */
#include "PlugIns/PdfPackage/PdfTestFiles.h"

#include "Support/Lwrun.h"
#include "Support/TempDir.h"

#include <sys/wait.h>

#include <cstdio>
#include <sstream>

namespace pdftest {

namespace {

// Parentheses delimit a PDF string and the backslash escapes, so these three get a backslash in
// front: "a(b" becomes "(a\(b)".
std::string PdfString(const std::string& text) {
  std::string out = "(";
  for (char c : text) {
    if (c == '(' || c == ')' || c == '\\') out += '\\';
    out += c;
  }
  return out + ")";
}

std::string Ref(int n) { return std::to_string(n) + " 0 R"; }

}  // namespace

std::string MakePdf(const PdfSpec& spec) {
  // Object numbers: 1 catalog, 2 pages, 3 font, then per page its page and
  // content stream, then the outlines, then the fields.
  const int firstPage = 4;
  auto pageObj = [&](int i) { return firstPage + 2 * i; };
  // With two pages, outlines and one field, the pages are objects 4 and 6, their streams 5 and 7,
  // the outline root 8, its items 9 and 10, and the field 11.
  const int outlineRoot = firstPage + 2 * spec.pages;
  const int firstItem = outlineRoot + 1;
  // Without outlines the numbering leaves no gap: the fields start where the outline root would
  // have been, at 8 for two pages.
  const int firstField = spec.outlines ? firstItem + spec.pages : outlineRoot;
  // The index is the object number. Index 0 stays empty, as PDF reserves object 0 for the list of
  // free objects.
  std::vector<std::string> objects(firstField + spec.fields.size());

  std::string fieldRefs;
  for (size_t f = 0; f < spec.fields.size(); ++f) fieldRefs += Ref(firstField + static_cast<int>(f)) + " ";
  objects[1] = "<< /Type /Catalog /Pages 2 0 R" + (spec.outlines ? " /Outlines " + Ref(outlineRoot) : "") +
               (spec.fields.empty() ? "" : " /AcroForm << /Fields [" + fieldRefs + "] >>") + " >>";
  std::string kids;
  for (int i = 0; i < spec.pages; ++i) kids += Ref(pageObj(i)) + " ";
  objects[2] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(spec.pages) + " >>";
  objects[3] = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>";
  char box[128];
  std::snprintf(box, sizeof box, "[0 0 %g %g]", spec.width, spec.height);
  for (int i = 0; i < spec.pages; ++i) {
    // A field is one object that serves as form field and as widget, so page 1 lists the same
    // references in /Annots as the catalog does in /Fields.
    std::string annots = i == 0 && !spec.fields.empty() ? " /Annots [" + fieldRefs + "]" : "";
    if (spec.rotate) annots += " /Rotate " + std::to_string(spec.rotate);
    objects[pageObj(i)] = "<< /Type /Page /Parent 2 0 R /MediaBox " + std::string(box) +
                          " /Resources << /Font << /F1 3 0 R >> >> /Contents " + Ref(pageObj(i) + 1) + annots + " >>";
    char top[32];
    std::snprintf(top, sizeof top, "%g", spec.height - 100);
    std::string content = "BT /F1 24 Tf 72 " + std::string(top) + " Td " +
                          PdfString(spec.label + " page " + std::to_string(i + 1)) + " Tj ET";
    // /Length counts the content alone, without the line break before endstream.
    objects[pageObj(i) + 1] =
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream";
  }
  if (spec.outlines) {
    objects[outlineRoot] = "<< /Type /Outlines /First " + Ref(firstItem) + " /Last " + Ref(firstItem + spec.pages - 1) +
                           " /Count " + std::to_string(spec.pages) + " >>";
    for (int i = 0; i < spec.pages; ++i) {
      std::string item = "<< /Title " + PdfString(spec.label + " " + std::to_string(i + 1)) + " /Parent " +
                         Ref(outlineRoot) + " /Dest [" + Ref(pageObj(i)) + " /Fit]";
      if (i > 0) item += " /Prev " + Ref(firstItem + i - 1);
      if (i + 1 < spec.pages) item += " /Next " + Ref(firstItem + i + 1);
      objects[firstItem + i] = item + " >>";
    }
  }
  for (size_t f = 0; f < spec.fields.size(); ++f)
    objects[firstField + f] = "<< /Type /Annot /Subtype /Widget /FT /Tx /T " + PdfString(spec.fields[f]) + " /V " +
                              PdfString("value") + " /Rect [72 " + std::to_string(500 - 40 * f) + " 272 " +
                              std::to_string(520 - 40 * f) + "] /P " + Ref(pageObj(0)) + " >>";

  std::string out = "%PDF-1.4\n";
  std::vector<size_t> offsets(objects.size(), 0);
  for (size_t n = 1; n < objects.size(); ++n) {
    // The offset has to be taken before the object is appended. Object 1 starts at 9, right after
    // the header line.
    offsets[n] = out.size();
    out += std::to_string(n) + " 0 obj\n" + objects[n] + "\nendobj\n";
  }
  size_t xref = out.size();
  out += "xref\n0 " + std::to_string(objects.size()) + "\n0000000000 65535 f \n";
  for (size_t n = 1; n < objects.size(); ++n) {
    char line[32];
    // A table entry must be exactly 20 bytes long, hence the padding to ten digits and the blank
    // before the line break.
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offsets[n]);
    out += line;
  }
  out += "trailer\n<< /Size " + std::to_string(objects.size()) + " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) +
         "\n%%EOF\n";
  return out;
}

ToolResult RunTool(const std::string& commandLine) {
  ToolResult result;
  // The empty standard input keeps a tool from waiting for someone to type.
  FILE* pipe = popen((commandLine + " 2>&1 </dev/null").c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, n);
  int status = pclose(pipe);
  // A tool ended by a signal has no exit code and yields -1, the same value as when popen fails.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string PdfText(const std::string& path, int first, int last) {
  std::string cmd = "pdftotext -layout";
  // The value of last counts only when first is given.
  if (first) cmd += " -f " + std::to_string(first) + " -l " + std::to_string(last);
  return RunTool(cmd + " " + lwtest::ShellQuote(path) + " -").out;
}

int PdfPageCount(const std::string& path) {
  std::string info = RunTool("pdfinfo " + lwtest::ShellQuote(path)).out;
  size_t at = info.find("Pages:");
  // stoi skips the blanks after the six characters of "Pages:". The result -1 means that the tool
  // printed no such line, for instance because it could not open the file.
  return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

std::string QpdfCheck(const std::string& path) {
  ToolResult r = RunTool("qpdf --check " + lwtest::ShellQuote(path));
  // qpdf exits with a non-zero code for mere warnings too, so a file with warnings also gets its
  // report back instead of "ok".
  return r.exitCode == 0 ? "ok" : r.out;
}

ToolResult Python(const std::string& script, const std::vector<std::string>& args) {
  std::string cmd = "/usr/bin/python3 -c " + lwtest::ShellQuote(script);
  for (const auto& a : args) cmd += " " + lwtest::ShellQuote(a);
  return RunTool(cmd);
}

}  // namespace pdftest
