// The inspector's file and folder editors of the help build actions'
// settings: each opens its dialog with the filter and title of its setting.
#pragma once

#include "Host/Pages.h"

#include <string>

namespace lw {

// A file editor with a fixed title, filter and default extension.
using THMFileNameEdit = TFixedFileNameEdit;

// The output-file editors take the filter and extension of their format's
// output page.
class THM3WinHelpFileNameEdit : public THMFileNameEdit {
 public:
  THM3WinHelpFileNameEdit();

 protected:
  THM3WinHelpFileNameEdit(const char* filter, const char* defaultExtension);
};
class THM3HTMLHelpFileNameEdit : public THM3WinHelpFileNameEdit {
 public:
  THM3HTMLHelpFileNameEdit();
};
class THM3MSHelp2FileNameEdit : public THM3WinHelpFileNameEdit {
 public:
  THM3MSHelp2FileNameEdit();
};
class THM3PDFFileNameEdit : public THM3WinHelpFileNameEdit {
 public:
  THM3PDFFileNameEdit();
};
class THM3RTFFileNameEdit : public THM3WinHelpFileNameEdit {
 public:
  THM3RTFFileNameEdit();
};
class THM3MMHelpFileNameEdit : public THM3WinHelpFileNameEdit {
 public:
  THM3MMHelpFileNameEdit();
};

class THM3BrowserHelpFileNameEdit : public TSelectDirectoryEditor {
 protected:
  std::string DialogTitle() override { return "Select Output Directory"; }
};

class THM3PDFTemplateFileNameEdit : public THMFileNameEdit {
 public:
  THM3PDFTemplateFileNameEdit() : THMFileNameEdit("Select Template", "HM3 Template Files(*.mnl)|*.mnl", ".mnl") {}
};

class THM3LogFileNameEdit : public THMFileNameEdit {
 public:
  THM3LogFileNameEdit()
      : THMFileNameEdit("Select Log File", "Help & Manual3 Log Files(*.log;*.txt)|*.log;*.txt", ".log") {}
};

class THM3ProjectFileNameEdit : public THMFileNameEdit {
 public:
  THM3ProjectFileNameEdit() : THMFileNameEdit("Select Project File", "Help & Manual 3 Files(*.hm3)|*.hm3", ".hm3") {}
};

class THM4ProjectFileNameEdit : public THMFileNameEdit {
 public:
  THM4ProjectFileNameEdit()
      : THMFileNameEdit("Select Project File",
                        "Help & Manual 4 Files(*.hmx)|*.hmx|Help & Manual 5, 6, & 7 Files(*.hmxz,*.hmxp)|*.hmxz;*.hmxp",
                        ".hmx") {}
};

}  // namespace lw
