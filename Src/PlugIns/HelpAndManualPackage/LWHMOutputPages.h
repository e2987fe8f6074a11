// The output pages of the help build actions: one per format, with the
// format's output file, its include options (THMOptionsFrame) and, where
// the format has one, its print template or skin files.
#pragma once

#include "Forms/LWFramePage.h"
#include "PlugIns/HelpAndManualPackage/LWHM3Action.h"
#include "PlugIns/HelpAndManualPackage/LWHM4Action.h"
#include "PlugIns/HelpAndManualPackage/LWHMBuildOptPages.h"
#include "Platform/UI/Dialogs.h"

#include <string>

namespace lw {

// What one output page edits.
struct THMOutputFormat {
  const char* pageName;
  const char* defaultExtension;
  const char* filter;
  std::string TCustomHMAction::*file;
  int THM3Action::*mask;  // nullptr: not a page of the version-3 action
  std::string TLWHM4Action::*options;
  std::string TCustomHMAction::*skin;          // nullptr: no skin
  std::string TCustomHMAction::*templateFile;  // nullptr: no print template
};

// The text a browse button starts from: text expanded through the action,
// or the text as it stands when it does not expand.
std::string ExpandedOrText(ILWAction* action, const std::string& text);

class THM3BaseOutputFrame : public TLWFramePage {
 public:
  explicit THM3BaseOutputFrame(const THMOutputFormat& format);

  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

  const THMOutputFormat& Format() const { return format_; }

  TLabel* lblTemplate = nullptr;
  TButtonEdit* edtOutputFile = nullptr;
  TButtonEdit* edtTemplate = nullptr;
  THMOptionsFrame* HMOptions = nullptr;
  TSaveDialog* SaveDialog = nullptr;
  TOpenDialog* OpenDialog = nullptr;

 private:
  void BrowseOutputFile();
  void BrowseTemplate();

  const THMOutputFormat& format_;
};

const THMOutputFormat& WinHelpOutputFormat();
const THMOutputFormat& HTMLHelpOutputFormat();
const THMOutputFormat& MSHelp2OutputFormat();
const THMOutputFormat& BrowserHelpOutputFormat();
const THMOutputFormat& PDFOutputFormat();
const THMOutputFormat& ManualOutputFormat();
const THMOutputFormat& MMHelpOutputFormat();
const THMOutputFormat& EPubOutputFormat();
const THMOutputFormat& MobiOutputFormat();
const THMOutputFormat& DocxOutputFormat();

// The pages, one class per format as the registration names them.
class THM3WinHelpOutputFrame : public THM3BaseOutputFrame {
 public:
  THM3WinHelpOutputFrame() : THM3BaseOutputFrame(WinHelpOutputFormat()) {}
};
class THM3HTMLHelpOutputFrame : public THM3BaseOutputFrame {
 public:
  THM3HTMLHelpOutputFrame() : THM3BaseOutputFrame(HTMLHelpOutputFormat()) {}
};
class THM3MSHelp2OutputFrame : public THM3BaseOutputFrame {
 public:
  THM3MSHelp2OutputFrame() : THM3BaseOutputFrame(MSHelp2OutputFormat()) {}
};
class THM3BrowserHelpOutputFrame : public THM3BaseOutputFrame {
 public:
  THM3BrowserHelpOutputFrame() : THM3BaseOutputFrame(BrowserHelpOutputFormat()) {}
};
class THM3PDFOutputFrame : public THM3BaseOutputFrame {
 public:
  THM3PDFOutputFrame() : THM3BaseOutputFrame(PDFOutputFormat()) {}
};
class THM3ManualOutputFrame : public THM3BaseOutputFrame {
 public:
  THM3ManualOutputFrame() : THM3BaseOutputFrame(ManualOutputFormat()) {}
};
class THM3MMHelpOutputFrame : public THM3BaseOutputFrame {
 public:
  THM3MMHelpOutputFrame() : THM3BaseOutputFrame(MMHelpOutputFormat()) {}
};
class THM6EPubOuputFrame : public THM3BaseOutputFrame {
 public:
  THM6EPubOuputFrame() : THM3BaseOutputFrame(EPubOutputFormat()) {}
};
class THM7MobiOutputFrame : public THM3BaseOutputFrame {
 public:
  THM7MobiOutputFrame() : THM3BaseOutputFrame(MobiOutputFormat()) {}
};
class THM7DocxOutputFrame : public THM3BaseOutputFrame {
 public:
  THM7DocxOutputFrame() : THM3BaseOutputFrame(DocxOutputFormat()) {}
};

}  // namespace lw
