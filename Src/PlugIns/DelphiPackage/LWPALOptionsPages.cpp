/*
 * Edits the analyser's global options on a page built on the general tool location page. The base
 * class handles the folder, and this class adds the logging, quiet mode, version and compiler
 * controls. Both transfer methods do nothing when handed options of another type.
 */
#include "PlugIns/DelphiPackage/LWPALOptionsPages.h"

#include "Forms/LWPageRows.h"
#include "PlugIns/DelphiPackage/LWPALOptions.h"

namespace lw {

namespace {

// One entry, so the base page has one field, fetched as Field(0) in the constructor.
const TToolLocationField kPALFields[] = {
    {.EditName = "edtBinaryLocation", .DialogTitle = "Select Pascal Analyzer Location", .SelectFolder = true},
};

// The tool generations the list offers start at 2.
constexpr int kFirstListedPALVersion = 2;

}  // namespace

TPALOptionsFrame::TPALOptionsFrame()
    : TLWToolLocationPage("Pascal Analyzer Options", "Pascal analyzer location", kPALFields) {
  edtBinaryLocation = &Field(0);
  cxLogging = &Add<TCheckBox>("cxLogging");
  cxLogging->SetCaption("Include PAL command line in Loomwright build log");
  cxQuietMode = &Add<TCheckBox>("cxQuietMode");
  cxQuietMode->SetCaption("Quiet mode");
  Add<TLabel>("lblPALVersion").SetCaption("PAL version :");
  cboPALVersion = &Add<TComboBox>("cboPALVersion");
  cboPALVersion->SetStyle(csDropDownList);
  cboPALVersion->SetItems({"Version 2", "Version 3"});
  Add<TLabel>("lblCompiler").SetCaption("Target compiler :");
  cboCompiler = &Add<TComboBox>("cboCompiler");
  cboCompiler->SetStyle(csDropDownList);
}

void TPALOptionsFrame::ReadOptions(TLWOptionsObject* options) {
  auto* pal = dynamic_cast<TPALOptions*>(options);
  if (!pal) return;
  // The list must be filled before its index is set below; item positions equal compiler ordinals.
  cboCompiler->SetItems(PALCompilerDisplayNames());
  TLWToolLocationPage::ReadOptions(options);
  cxLogging->SetChecked(pal->GetPALDebugLogging());
  cxQuietMode->SetChecked(pal->GetQuiet());
  // A generation the list does not name (the default, 9) selects nothing.
  const int versionIndex = pal->GetPALVersion() - kFirstListedPALVersion;
  // Version 2 is item 0 and version 3 is item 1; the bound comes from the list's count, so it
  // follows when items are added.
  cboPALVersion->SetItemIndex(versionIndex >= 0 && versionIndex < cboPALVersion->Count() ? versionIndex : -1);
  cboCompiler->SetItemIndex(IsValidPALCompiler(pal->GetDefaultCompiler()) ? pal->GetDefaultCompiler() : -1);
}

void TPALOptionsFrame::WriteOptions(TLWOptionsObject* options) {
  auto* pal = dynamic_cast<TPALOptions*>(options);
  if (!pal) return;
  TLWToolLocationPage::WriteOptions(options);
  pal->SetPALDebugLogging(cxLogging->Checked());
  pal->SetQuiet(cxQuietMode->Checked());
  const int versionIndex = cboPALVersion->ItemIndex();
  // Reverses the offset of the read: item 1 is stored as 3. An empty selection is also stored as
  // 3.
  pal->SetPALVersion(versionIndex >= 0 ? versionIndex + kFirstListedPALVersion : 3);
  const int compiler = cboCompiler->ItemIndex();
  // Without a valid selection the stored default becomes Delphi 7, not the CD11W32 that loading
  // falls back to.
  pal->SetDefaultCompiler(IsValidPALCompiler(compiler) ? static_cast<TPALCompilerVersion>(compiler) : cvD7);
}

std::vector<TOptionPageFactory> PALOptionPages() { return OptionPageList<TPALOptionsFrame>(); }

}  // namespace lw
