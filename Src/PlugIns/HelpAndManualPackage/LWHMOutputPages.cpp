/*
 * Moves one output format's settings between an action and a page. Each THMOutputFormat holds
 * pointers to members that say which fields of the action the page edits, so a single frame class
 * serves the ten formats without a branch per format. ReadActionData fills the controls and
 * WriteActionData stores them back; both pick the 4+ action's text options or the version-3
 * action's integer mask by the action's run-time type. The browse handlers work on the edits
 * alone, so a picked file reaches the action at the next WriteActionData.
 */
#include "PlugIns/HelpAndManualPackage/LWHMOutputPages.h"

#include "Platform/PathUtils.h"

#include <exception>

namespace lw {

namespace {

constexpr const char* kTemplateFilter = "Template Files(*.mnl)|*.mnl";
constexpr const char* kSkinFilter = "Help & Manual Skins(*.hmskin)|*.hmskin";

}  // namespace

// A null action, or one without IStringExpand, makes the cast give nullptr and the text comes back
// as it is. The settings page's browse buttons use this function too.
std::string ExpandedOrText(ILWAction* action, const std::string& text) {
  auto* expander = dynamic_cast<IStringExpand*>(action);
  if (!expander) return text;
  try {
    return expander->ExpandString(text, true);
  } catch (const std::exception&) {
    // A text that fails to expand must not stop the browse dialog from opening, so a standard
    // exception ends here and the raw text is used.
    return text;
  }
}

// Like the other format functions, this returns a function-local static: it is built at the first
// call and lives until the program ends, which the frames need because they keep a reference to
// it. The initializers go by position: after the options member come skin and then templateFile,
// so the two nullptrs here mean neither.
const THMOutputFormat& WinHelpOutputFormat() {
  static const THMOutputFormat f{"WinHelp Options",
                                 ".hlp",
                                 "WinHelp File (*.hlp)|*.hlp",
                                 &TCustomHMAction::WinHelpFile,
                                 &THM3Action::WinHelpOpt,
                                 &TLWHM4Action::WinHelpOpt,
                                 nullptr,
                                 nullptr};
  return f;
}
// The seventh initializer is the skin member, which makes the 4+ page show its second edit as a
// skin file.
const THMOutputFormat& HTMLHelpOutputFormat() {
  static const THMOutputFormat f{"HTMLHelp Options",
                                 ".chm",
                                 "HTMLHelp File (*.chm)|*.chm",
                                 &TCustomHMAction::HTMLHelpFile,
                                 &THM3Action::HTMLHelpOpt,
                                 &TLWHM4Action::HTMLHelpOpt,
                                 &TCustomHMAction::SkinFileName,
                                 nullptr};
  return f;
}
const THMOutputFormat& MSHelp2OutputFormat() {
  static const THMOutputFormat f{"MS Help 2.0/3.0 Options",        "",
                                 "MS Help 2 File (*.hxs)|*.hxs",   &TCustomHMAction::MSHelp2File,
                                 &THM3Action::MSHelp2Opt,          &TLWHM4Action::MSHelp2Opt,
                                 &TCustomHMAction::VSSkinFileName, nullptr};
  return f;
}
const THMOutputFormat& BrowserHelpOutputFormat() {
  static const THMOutputFormat f{"Browser Help Options",
                                 "*.html",
                                 "HTML Files(*.htm;*.html)|*.htm;*.html",
                                 &TCustomHMAction::BrowserHelpFile,
                                 &THM3Action::BrowserhlpOpt,
                                 &TLWHM4Action::BrowserhlpOpt,
                                 &TCustomHMAction::WebSkinFileName,
                                 nullptr};
  return f;
}
// The template member here is also the mark by which the frame knows the PDF page, so another
// format must not reuse it.
const THMOutputFormat& PDFOutputFormat() {
  static const THMOutputFormat f{
      "PDF Options",         ".pdf",  "PDF Files (*.pdf)|*.pdf",        &TCustomHMAction::PDFFile, &THM3Action::PDFOpt,
      &TLWHM4Action::PDFOpt, nullptr, &TCustomHMAction::PDFTemplateFile};
  return f;
}
const THMOutputFormat& ManualOutputFormat() {
  static const THMOutputFormat f{"RTF Manual Options",
                                 ".rtf",
                                 "RTF Files(*.rtf)|*.rtf",
                                 &TCustomHMAction::RTFFile,
                                 &THM3Action::RTFOpt,
                                 &TLWHM4Action::RTFOpt,
                                 nullptr,
                                 nullptr};
  return f;
}
const THMOutputFormat& MMHelpOutputFormat() {
  static const THMOutputFormat f{"eWriter Exe Options",
                                 ".exe",
                                 "MM Help(.exe)|*.exe",
                                 &TCustomHMAction::MMHFile,
                                 &THM3Action::MMHOpt,
                                 &TLWHM4Action::MMHOpt,
                                 &TCustomHMAction::MMSkinFileName,
                                 nullptr};
  return f;
}
// The null mask marks a format of the 4+ action; the same holds for Mobi and Docx below.
const THMOutputFormat& EPubOutputFormat() {
  static const THMOutputFormat f{"eWriter eBook Options",
                                 ".epub",
                                 "ePub Files (.epub)|*.epub",
                                 &TCustomHMAction::EPubFile,
                                 nullptr,
                                 &TLWHM4Action::EPubOpt,
                                 nullptr,
                                 nullptr};
  return f;
}
const THMOutputFormat& MobiOutputFormat() {
  static const THMOutputFormat f{"Mobi Help Options",
                                 ".mobi",
                                 "Mobi Files (.mobi)|*.mobi",
                                 &TCustomHMAction::MobiHelpFile,
                                 nullptr,
                                 &TLWHM4Action::MobiHelpOpt,
                                 nullptr,
                                 nullptr};
  return f;
}
// Has a template but is not the PDF format, so its template edit stays hidden until a 4+ action is
// read.
const THMOutputFormat& DocxOutputFormat() {
  static const THMOutputFormat f{
      "Docx Help Options",        ".docx", "Docx Files (.docx)|*.docx",       &TCustomHMAction::DocxHelpFile, nullptr,
      &TLWHM4Action::DocxHelpOpt, nullptr, &TCustomHMAction::DocxTemplateFile};
  return f;
}

// Creates the same controls for every format. The format is kept by reference, so it must outlive
// the frame; a temporary would leave format_ dangling. The button handlers capture this and so
// belong to this one frame object.
THM3BaseOutputFrame::THM3BaseOutputFrame(const THMOutputFormat& format)
    : TLWFramePage(format.pageName), format_(format) {
  AddLabel(*this, "lblHeading", "Options");
  AddLabel(*this, "lblOutputFile", "Output file :");
  AddLabel(*this, "lblIncludeOptions", "Include options : ");
  lblTemplate = &AddLabel(*this, "lblTemplate", "Template file :");
  edtTemplate = &Add<TButtonEdit>("edtTemplate");
  edtTemplate->OnButtonClick = [this] { BrowseTemplate(); };
  lblTemplate->SetFocusControl(edtTemplate);
  edtOutputFile = &Add<TButtonEdit>("edtOutputFile");
  edtOutputFile->OnButtonClick = [this] { BrowseOutputFile(); };
  HMOptions = &Add<THMOptionsFrame>("HMOptions");
  SaveDialog = &Add<TSaveDialog>("SaveDialog");
  SaveDialog->Title = "Select Output File";
  SaveDialog->Filter = format.filter;
  SaveDialog->DefaultExt = format.defaultExtension;
  OpenDialog = &Add<TOpenDialog>("OpenDialog");
  OpenDialog->Filter = kTemplateFilter;
  OpenDialog->Title = "Select Template";
  // Only the PDF page shows its template from the start.
  const bool pdf = format.templateFile == &TCustomHMAction::PDFTemplateFile;
  // ReadActionData shows the pair later for the other formats that have a skin or template, once
  // it knows the action is a 4+ one.
  lblTemplate->SetVisible(pdf);
  edtTemplate->SetVisible(pdf);
}

// An action of neither type is remembered but leaves the controls as they were.
void THM3BaseOutputFrame::ReadActionData(ILWAction* action) {
  Remember(action);
  if (auto* hm4 = dynamic_cast<TLWHM4Action*>(action)) {
    if (format_.skin) HMOptions->SetSupportsSkins(true);
    HMOptions->SetAllowAddRemove(true);
    // The member access in format_.file binds tighter than ->*, so this reads the action's field
    // that the format points to.
    edtOutputFile->SetText(hm4->*format_.file);
    HMOptions->SetStringOptions(hm4->*format_.options);
    // One edit serves both purposes and a skin wins over a template. No format sets both; one that
    // did would never have its template read or written. WriteActionData tests in the same order,
    // so the text returns to the field it came from.
    if (format_.skin) {
      edtTemplate->SetText(hm4->*format_.skin);
      lblTemplate->SetCaption("Skin File");
      OpenDialog->Filter = kSkinFilter;
    } else if (format_.templateFile) {
      edtTemplate->SetText(hm4->*format_.templateFile);
    }
    // Shows the edit that the constructor hid for formats other than PDF.
    if (format_.skin || format_.templateFile) {
      lblTemplate->SetVisible(true);
      edtTemplate->SetVisible(true);
    }
  } else if (auto* hm3 = dynamic_cast<THM3Action*>(action)) {
    edtOutputFile->SetText(hm3->*format_.file);
    // The version-3 action stores its include options as an int. The test is needed because
    // reading through a null member pointer is undefined behaviour.
    if (format_.mask) HMOptions->SetOptions(hm3->*format_.mask);
    // PDF is the one format whose second edit the version-3 action uses; skins are not loaded for
    // it.
    if (format_.templateFile == &TCustomHMAction::PDFTemplateFile) edtTemplate->SetText(hm3->PDFTemplateFile);
  }
}

// Mirrors ReadActionData case by case; a field read there but not stored here would lose the
// user's edit.
void THM3BaseOutputFrame::WriteActionData(ILWAction* action) {
  if (auto* hm4 = dynamic_cast<TLWHM4Action*>(action)) {
    hm4->*format_.file = edtOutputFile->Text();
    hm4->*format_.options = HMOptions->GetStringOptions();
    // For a format with neither member the hidden edit's text is dropped.
    if (format_.skin) hm4->*format_.skin = edtTemplate->Text();
    else if (format_.templateFile) hm4->*format_.templateFile = edtTemplate->Text();
  } else if (auto* hm3 = dynamic_cast<THM3Action*>(action)) {
    hm3->*format_.file = edtOutputFile->Text();
    if (format_.mask) hm3->*format_.mask = HMOptions->GetOptions();
    if (format_.templateFile == &TCustomHMAction::PDFTemplateFile) hm3->PDFTemplateFile = edtTemplate->Text();
  }
}

// The dialog starts from the expanded path, but the edit changes only when Execute returns true. A
// cancelled dialog therefore leaves unexpanded text in place, while a picked file replaces it with
// the dialog's file name.
void THM3BaseOutputFrame::BrowseOutputFile() {
  std::string start = ExpandedOrText(action_, edtOutputFile->Text());
  SaveDialog->FileName = start;
  SaveDialog->InitialDir = ExtractFilePath(start);
  if (SaveDialog->Execute()) edtOutputFile->SetText(SaveDialog->FileName);
}

// Works as BrowseOutputFile does, for the skin or template edit. The filter is the one last set on
// OpenDialog: templates from the constructor, or skins once a 4+ action with a skin format was
// read.
void THM3BaseOutputFrame::BrowseTemplate() {
  std::string start = ExpandedOrText(action_, edtTemplate->Text());
  OpenDialog->FileName = start;
  OpenDialog->InitialDir = ExtractFilePath(start);
  if (OpenDialog->Execute()) edtTemplate->SetText(OpenDialog->FileName);
}

}  // namespace lw
