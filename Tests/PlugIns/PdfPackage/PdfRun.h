// End-to-end set-up of the PDF package's tests: a folder with PDF files
// and lwrun running one-action projects on them.
#pragma once

#include "PlugIns/PdfPackage/PdfTestFiles.h"
#include "Support/Lwrun.h"
#include "Support/ProjectXml.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace pdftest {

class PdfRunTest : public ::testing::Test {
 protected:
  std::string Pdf(const std::string& name, const PdfSpec& spec) { return dir_.Write(name, MakePdf(spec)); }

  // Runs one action with the given settings (name to value).
  lwtest::LwrunResult Run(const std::string& id, const std::map<std::string, std::string>& settings) {
    std::string action = "<Action Id=\"" + id + "\">";
    for (const auto& [name, value] : settings)
      action += "<Property Name=\"" + name + "\">" + lwtest::XmlEscape(value) + "</Property>";
    action += "</Action>";
    return lwtest::RunProject(dir_, "<Project><Actions>" + action + "</Actions></Project>", dir_ / "home");
  }

  std::string Path(const std::string& name) const { return dir_ / name; }

  lwtest::TempDir dir_;
};

}  // namespace pdftest
