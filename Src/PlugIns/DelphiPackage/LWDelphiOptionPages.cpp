/*
 * Builds the option pages that edit a TLWDelphiOptions object and moves values between it and the
 * controls. The general page pairs check boxes with releases by index, and its combo boxes carry a
 * release or locale number as the attached object, so selection does not depend on list position.
 * A library-path page builds its edits from a table of releases and platforms and then walks two
 * parallel vectors to read and write them. InitPage must fill the release list before ReadOptions
 * can select in it. The registry switch on the first path page enables or disables the path edits
 * there and, through the page owner, on the other path pages.
 */
#include "PlugIns/DelphiPackage/LWDelphiOptionPages.h"

#include "Forms/LWFramePage.h"
#include "Forms/LWPathEditor.h"
#include "PlugIns/DelphiPackage/LWDelphiOptions.h"
#include "Platform/CodePageNames.h"
#include "Platform/Languages.h"
#include "Platform/UI/Dialogs.h"

#include <cstdint>
#include <cstdio>
#include <stdexcept>

namespace lw {

namespace {

using V = TCompilerVersion;
using P = TPlatform;

// The host hands pages the general options type, so the cast is checked here. Options of another
// class, or null, raise an error naming the page instead of being written to.
TLWDelphiOptions& DelphiOptionsOf(TLWOptionsObject* options, const char* page) {
  if (auto* delphi = dynamic_cast<TLWDelphiOptions*>(options)) return *delphi;
  throw std::invalid_argument(std::string("The page \"") + page + "\" edits only the Delphi options");
}

// Stores a number in the pointer-sized object slot of a list item; the pointer is never
// dereferenced. Number 0 becomes a null pointer, so null is a valid value here and does not mean
// "no entry".
void* OrdinalObject(int ordinal) { return reinterpret_cast<void*>(static_cast<intptr_t>(ordinal)); }
int ObjectOrdinal(void* object) { return static_cast<int>(reinterpret_cast<intptr_t>(object)); }

// One group of a library-path page: the release's label and the platforms
// it shows, in page order.
struct TPathGroup {
  const char* label;
  V version;
  std::vector<P> platforms;
};

// The platform lists follow the releases: Linux64 joins with 10.2, OSX64 with 10.3, OSXARM64 with
// 11 and Win64x with 12. The list for 12 and 13 leaves out OSX32, whose path is not persisted for
// them. A pair listed here must have a property name in LibraryPathPropertyName, because the page
// builds its control names from it.
const std::vector<P> kW32{P::Win32};
const std::vector<P> kXE2{P::Win32, P::Win64, P::OSX32};
const std::vector<P> kTokyo{P::Win32, P::Win64, P::OSX32, P::Linux64};
const std::vector<P> kRio{P::Win32, P::Win64, P::OSX32, P::OSX64, P::Linux64};
const std::vector<P> kD11{P::Win32, P::Win64, P::OSX32, P::OSX64, P::OSXARM64, P::Linux64};
const std::vector<P> kD12{P::Win32, P::Win64, P::Win64x, P::OSX64, P::OSXARM64, P::Linux64};

// Page numbers start at 1 and the table at 0, so page 2 reads kPages[1], the 10.3 to 11 group. The
// caller must pass 1 to 6, as the index is not checked. The table is built once and handed out by
// reference, so the groups stay valid after the call.
const std::vector<TPathGroup>& PageGroups(int page) {
  static const std::vector<TPathGroup> kPages[6] = {
      {{"Delphi 12 :", V::Delphi12, kD12}, {"Delphi 13 :", V::Delphi13, kD12}},
      {{"Delphi 10.3 :", V::Delphi10_3, kRio},
       {"Delphi 10.4 :", V::Delphi10_4, kRio},
       {"Delphi 11 :", V::Delphi11, kD11}},
      {{"Delphi XE8 :", V::DelphiXE8, kXE2},
       {"Delphi 10 Seattle :", V::Delphi10Seattle, kXE2},
       {"Delphi 10.1 Berlin :", V::Delphi10Berlin, kXE2},
       {"Delphi 10.2 Tokyo :", V::Delphi10Tokyo, kTokyo}},
      {{"Delphi XE4 :", V::DelphiXE4, kXE2},
       {"Delphi XE5 :", V::DelphiXE5, kXE2},
       {"Delphi XE6 :", V::DelphiXE6, kXE2},
       {"Delphi XE7 :", V::DelphiXE7, kXE2}},
      {{"Delphi XE :", V::DelphiXE, kW32}, {"Delphi XE2 :", V::DelphiXE2, kXE2}, {"Delphi XE3 :", V::DelphiXE3, kXE2}},
      {{"Delphi 3 :", V::Delphi3, kW32},
       {"Delphi 4 :", V::Delphi4, kW32},
       {"Delphi 5 :", V::Delphi5, kW32},
       {"Delphi 6 :", V::Delphi6, kW32},
       {"Delphi 7 :", V::Delphi7, kW32},
       {"BCB 3 :", V::BCB3, kW32},
       {"BCB 4 :", V::BCB4, kW32},
       {"BCB 5 :", V::BCB5, kW32},
       {"BCB 6 :", V::BCB6, kW32},
       {"Delphi 2005 :", V::Delphi2005, kW32},
       {"Delphi 2006 :", V::Delphi2006, kW32},
       {"Delphi 2007 :", V::Delphi2007, kW32},
       {"Delphi 2009 :", V::Delphi2009, kW32},
       {"Delphi 2010 :", V::Delphi2010, kW32}},
  };
  return kPages[page - 1];
}

// Captions of the environment check boxes, matched by index with EnvironmentVersions(). A release
// added to one list needs its caption at the same place in the other.
const char* const kEnvironmentCaptions[] = {
    "Delphi 6",
    "BCB 6",
    "Delphi 7",
    "Delphi 2005",
    "BDS 2006",
    "BDS 2007",
    "RadStudio 2009",
    "RadStudio 2010",
    "RadStudio XE",
    "RadStudio XE2",
    "RadStudio XE3",
    "RadStudio XE4",
    "RadStudio XE5",
    "RadStudio XE6",
    "RadStudio XE7",
    "RadStudio XE8",
    "RadStudio 10 Seattle",
    "RadStudio 10.1 Berlin",
    "RadStudio 10.2 Tokyo",
    "RadStudio 10.3 Rio",
    "RadStudio 10.4 Sydney",
    "RadStudio 11",
    "RadStudio 12",
    "RadStudio 13",
};

}  // namespace

std::string LocaleIDText(uint32_t lcid) {
  char text[16];
  // Keeps the low 16 bits, the language part of a locale identifier, so 1033 gives "$0409" and
  // 0x10409 gives the same text. The result is five characters plus the terminator, well within
  // the buffer.
  std::snprintf(text, sizeof text, "$%04X", static_cast<unsigned>(lcid & 0xFFFFu));
  return text;
}

void FillLanguageList(TComboBox& combo, int lcid) {
  combo.ClearItems();
  for (const auto& language : KnownLanguages())
    combo.AddItem(language.name, OrdinalObject(static_cast<int>(language.lcid)));
  // Selecting comes last and goes by the attached identifier, because a sorted combo box may place
  // the languages in another order than they were added.
  SelectLanguage(combo, lcid);
}

void SelectLanguage(TComboBox& combo, int lcid) { combo.SetItemIndex(combo.IndexOfObject(OrdinalObject(lcid))); }

int SelectedLanguage(const TComboBox& combo) {
  // The item index is tested first because there is no object to read without a selection. The -1
  // lets WriteOptions tell "none" from a real identifier.
  return combo.ItemIndex() < 0 ? -1 : ObjectOrdinal(combo.Object(combo.ItemIndex()));
}

// ---------------------------------------------------------------- general page

const std::vector<TCompilerVersion>& TLWDelphiOptFrame::EnvironmentVersions() {
  // The same releases for which ReadEnvironmentKey returns a key. A release listed here without a
  // key would show a box whose state is never saved.
  static const std::vector<TCompilerVersion> kVersions = {
      V::Delphi6,       V::BCB6,       V::Delphi7,    V::Delphi2005, V::Delphi2006,      V::Delphi2007,
      V::Delphi2009,    V::Delphi2010, V::DelphiXE,   V::DelphiXE2,  V::DelphiXE3,       V::DelphiXE4,
      V::DelphiXE5,     V::DelphiXE6,  V::DelphiXE7,  V::DelphiXE8,  V::Delphi10Seattle, V::Delphi10Berlin,
      V::Delphi10Tokyo, V::Delphi10_3, V::Delphi10_4, V::Delphi11,   V::Delphi12,        V::Delphi13,
  };
  return kVersions;
}

TLWDelphiOptFrame::TLWDelphiOptFrame() : TLWFrameOptionPage("General Options") {
  SetName("LWDelphiOptFrame");
  AddLabel(*this, "lblHeading", "Delphi options");
  cboCompilerVersion = &LabelledField<TComboBox>(*this, "CompilerVersion", "Default compiler version:", "cbo");
  cboCompilerVersion->SetStyle(csDropDownList);

  AddLabel(*this, "lblEnvironment", "Load environment variables at startup from :");
  const auto& versions = EnvironmentVersions();
  for (size_t i = 0; i < versions.size(); ++i) {
    // The member name makes each control name unique, and the pointers are collected in the order
    // of the versions, which EnvironmentBox, ReadOptions and WriteOptions rely on when they use
    // one index for both.
    auto& box = Add<TCheckBox>("chkReadEnv" + CompilerVersionMemberName(versions[i]));
    box.SetCaption(kEnvironmentCaptions[i]);
    environmentBoxes_.push_back(&box);
  }

  auto& language = Add<TGroupBox>("gbLanguage");
  language.SetCaption("Default language");
  cbLocale = &LabelledField<TComboBox>(language, "Locale", "Default locale ID :", "cb");
  cbLocale->SetStyle(csDropDownList);
  cbLocale->SetSorted(true);
  // The handler uses lblLocaleID, which is created on the next line, so nothing may change the
  // locale selection in between.
  cbLocale->OnChange = [this]() { ShowLocaleID(); };
  lblLocaleID = &language.Add<TLabel>("lblLocaleID");
  neCodePage = &LabelledField<TNumericEdit>(language, "DefaultCodePage", "Default code page :", "ne");
  neCodePage->SetName("neCodePage");
  neCodePage->SetIntegerOnly(true);
  // The start value is set before OnChange is attached, so ShowCodePageName cannot run while
  // lblCodePage is still null. The label keeps its plain caption until ReadOptions or an edit by
  // the user replaces it.
  neCodePage->SetValue(1252);
  lblCodePage = &language.Add<TLabel>("lblCodePage");
  lblCodePage->SetCaption("code page");
  neCodePage->OnChange = [this]() { ShowCodePageName(); };

  auto& rc = Add<TGroupBox>("gbResourceCompiler");
  rc.SetCaption("Microsoft resource compiler");
  txtResourceCompiler = &rc.Add<TButtonEdit>("txtResourceCompiler");
  txtResourceCompiler->OnButtonClick = [this]() { BrowseResourceCompiler(); };
}

TCheckBox& TLWDelphiOptFrame::EnvironmentBox(TCompilerVersion version) {
  const auto& versions = EnvironmentVersions();
  // Finds the release's index and returns the box at that index. A release without a switch, such
  // as Delphi 5, raises.
  for (size_t i = 0; i < versions.size(); ++i)
    if (versions[i] == version) return *environmentBoxes_[i];
  throw std::invalid_argument("No start-up environment switch for " + CompilerVersionToString(version));
}

void TLWDelphiOptFrame::InitPage(TLWOptionsObject*) {
  try {
    // Clearing first keeps a second call from listing the releases twice. Each item carries its
    // release ordinal, so the split into two passes changes the display order without affecting
    // what is stored.
    cboCompilerVersion->ClearItems();
    // Delphi first, then C++Builder up to 6: C++Builder 7 cannot be the
    // default release of new actions.
    for (const auto& row : CompilerVersionTable())
      if (!IsCBuilder(row.version)) cboCompilerVersion->AddItem(row.displayName, OrdinalObject(Ordinal(row.version)));
    for (const auto& row : CompilerVersionTable())
      if (IsCBuilder(row.version) && row.version != V::BCB7)
        cboCompilerVersion->AddItem(row.displayName, OrdinalObject(Ordinal(row.version)));
  } catch (const std::exception& e) {
    // Rethrows with the page and method in front, so that a failure shown by the host can be
    // traced to this page.
    throw std::runtime_error(std::string("TLWDelphiOptFrame.InitPage - ") + e.what());
  }
}

void TLWDelphiOptFrame::ShowCodePageName() {
  lblCodePage->SetCaption(CodePageToString(static_cast<int>(neCodePage->IntValue())));
}

void TLWDelphiOptFrame::ShowLocaleID() {
  const int lcid = SelectedLanguage(*cbLocale);
  // With no selection the label is emptied, so it does not keep the identifier of an earlier
  // choice.
  lblLocaleID->SetCaption(lcid < 0 ? "" : LocaleIDText(static_cast<uint32_t>(lcid)));
}

void TLWDelphiOptFrame::BrowseResourceCompiler() {
  std::string file;
  // The current text is passed to the dialog, and the field changes only when the call reports
  // success; otherwise the typed location stays.
  if (TUIFunctions::ActionBrowseForFile(nullptr, txtResourceCompiler->Text(), "Select File",
                                        "MS Resource Compiler (rc.exe)|rc.exe", "", 0, file))
    txtResourceCompiler->SetText(file);
}

void TLWDelphiOptFrame::ReadOptions(TLWOptionsObject* options) {
  const TLWDelphiOptions& delphi = DelphiOptionsOf(options, "General Options");
  neCodePage->SetValue(delphi.GetDefaultCodePage());
  // Called directly so that the label is right even if setting the value raises no change event,
  // for example when the value is the same as before.
  ShowCodePageName();
  const auto& versions = EnvironmentVersions();
  for (size_t i = 0; i < versions.size(); ++i)
    environmentBoxes_[i]->SetChecked(delphi.GetReadEnvironmentVars(versions[i]));

  // Reading twice must not list every language twice.
  try {
    FillLanguageList(*cbLocale, delphi.GetDefaultLocale());
  } catch (const std::exception& e) {
    // The number of known languages goes into the message, which shows whether the system list was
    // empty when the fill failed.
    throw std::runtime_error("Error setting locale (lang count: " + std::to_string(KnownLanguages().size()) +
                             ") : " + e.what());
  }
  ShowLocaleID();

  try {
    // A default release that InitPage does not list, such as C++Builder 7, finds no item and
    // leaves the combo box without a selection. WriteOptions then skips it, so the stored release
    // survives opening and closing the dialog.
    cboCompilerVersion->SetItemIndex(
        cboCompilerVersion->IndexOfObject(OrdinalObject(Ordinal(delphi.GetDefaultCompilerVersion()))));
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("Error setting compiler version: ") + e.what());
  }
  txtResourceCompiler->SetText(delphi.GetResourceCompilerLocation());
}

void TLWDelphiOptFrame::WriteOptions(TLWOptionsObject* options) {
  // Values go through the setters of the options, which mark the object modified only on a real
  // change, so confirming an untouched page does not count as an edit.
  TLWDelphiOptions& delphi = DelphiOptionsOf(options, "General Options");
  const auto& versions = EnvironmentVersions();
  for (size_t i = 0; i < versions.size(); ++i)
    delphi.SetReadEnvironmentVars(versions[i], environmentBoxes_[i]->Checked());
  delphi.SetDefaultCodePage(static_cast<int>(neCodePage->IntValue()));
  if (SelectedLanguage(*cbLocale) >= 0) delphi.SetDefaultLocale(SelectedLanguage(*cbLocale));
  if (cboCompilerVersion->ItemIndex() >= 0)
    delphi.SetDefaultCompilerVersion(
        static_cast<TCompilerVersion>(ObjectOrdinal(cboCompilerVersion->Object(cboCompilerVersion->ItemIndex()))));
  delphi.SetResourceCompilerLocation(txtResourceCompiler->Text());
}

// ----------------------------------------------------------- library-path pages

namespace {

// "Lib Paths" for the first library-path page, "Lib Paths <n>" for the others.
std::string LibPathPageName(int page) {
  return page == 1 ? std::string("Lib Paths") : "Lib Paths " + std::to_string(page);
}

}  // namespace

// Creates the heading, then for each release a label and one edit per platform. Control names come
// from the property names: Delphi XE gives "txtDXELibraryPath", and XE2 for Win64 gives
// "txtDXE2LibraryPathWin64".
TLWDelphiLibPathOptFrame::TLWDelphiLibPathOptFrame(int page) : TLWFrameOptionPage(LibPathPageName(page)) {
  SetName("LWDelphiLibPathOptFrame" + std::to_string(page));
  gbPaths = &Add<TPanel>("gbPaths");
  gbPaths->Add<TLabel>("lblHeading").SetCaption(page >= 5 ? "Delphi Library Paths" : "Delphi library paths");
  gbPaths->Add<TLabel>("lblExplanation")
      .SetCaption(
          "These paths become the initial library path of a newly added compile action. With Use Registry "
          "checked, new actions default to the IDE's library path instead.");
  for (const auto& group : PageGroups(page)) {
    const std::string member = CompilerVersionMemberName(group.version);
    gbPaths->Add<TLabel>("lbl" + member).SetCaption(group.label);
    for (P platform : group.platforms) {
      const std::string property = LibraryPathPropertyName(group.version, platform);
      auto& label = gbPaths->Add<TLabel>("lbl" + property);
      label.SetCaption(PlatformToString(platform));
      auto& edit = gbPaths->Add<TButtonEdit>("txt" + property);
      label.SetFocusControl(&edit);
      // The lambda refers to the edit control itself, not to a copy, so the control has to stay at
      // its address as long as the handler can be called.
      edit.OnButtonClick = [this, &edit]() { EditLibraryPath(edit); };
      // Both vectors grow together, one entry each per edit. Reading, writing and PathEdit depend
      // on fields_[i] describing edits_[i].
      fields_.push_back({group.version, platform});
      edits_.push_back(&edit);
    }
  }
}

TButtonEdit& TLWDelphiLibPathOptFrame::PathEdit(TCompilerVersion version, TPlatform platform) {
  // A linear search over the few fields of one page. Asking for a pair shown on another page
  // raises and names page, platform and release.
  for (size_t i = 0; i < fields_.size(); ++i)
    if (fields_[i].version == version && fields_[i].platform == platform) return *edits_[i];
  throw std::invalid_argument("The page \"" + GetPageName() + "\" has no " + PlatformToString(platform) + " path of " +
                              CompilerVersionToString(version));
}

void TLWDelphiLibPathOptFrame::SetPathsEnabled(bool enabled) {
  gbPaths->SetEnabled(enabled);
  // The edits are switched one by one as well as the panel, and take the state the panel reports
  // after the change.
  for (auto* edit : edits_) edit->SetEnabled(gbPaths->Enabled());
}

void TLWDelphiLibPathOptFrame::EditLibraryPath(TButtonEdit& edit) {
  // The editor works on a copy of the semicolon-separated list, and the edit receives it only when
  // the editor returns true.
  std::string path = edit.Text();
  if (EditPath(nullptr, path, "Library Path", "Library Paths", "", HelpContext(), ';', poSelectDir, false))
    edit.SetText(path);
}

void TLWDelphiLibPathOptFrame::ReadOptions(TLWOptionsObject* options) {
  // The stored paths are shown even while the registry is in use; the edits are then merely
  // disabled. Each page takes the switch from the options here, so its first state does not depend
  // on the order in which pages are read.
  const TLWDelphiOptions& delphi = DelphiOptionsOf(options, GetPageName().c_str());
  for (size_t i = 0; i < fields_.size(); ++i)
    edits_[i]->SetText(delphi.GetLibraryPath(fields_[i].version, fields_[i].platform));
  SetPathsEnabled(!delphi.GetUseReg());
}

void TLWDelphiLibPathOptFrame::WriteOptions(TLWOptionsObject* options) {
  // Disabled edits are written too. They still hold the text ReadOptions gave them, so this
  // changes nothing unless the user edited a path before turning the registry switch on.
  TLWDelphiOptions& delphi = DelphiOptionsOf(options, GetPageName().c_str());
  for (size_t i = 0; i < fields_.size(); ++i)
    delphi.SetLibraryPath(fields_[i].version, fields_[i].platform, edits_[i]->Text());
}

TLWDelphiLibPathOptFrame1::TLWDelphiLibPathOptFrame1() : TLWDelphiLibPathOptFrame(1) {
  chkUseReg = &Control<TCheckBox>("chkUseReg", "Use registry for library paths");
  chkUseReg->OnClick = [this]() { UseRegClicked(); };
}

void TLWDelphiLibPathOptFrame1::ReadOptions(TLWOptionsObject* options) {
  TLWDelphiLibPathOptFrame::ReadOptions(options);
  // The handler is detached while the box is set, so that loading the options is not taken for a
  // click and passed on to the other pages. The inherited call has already set this page's edits
  // and would have raised on options of another class before the handler is removed.
  const auto onClick = std::move(chkUseReg->OnClick);
  chkUseReg->OnClick = nullptr;
  chkUseReg->SetChecked(DelphiOptionsOf(options, "Lib Paths").GetUseReg());
  chkUseReg->OnClick = onClick;
}

void TLWDelphiLibPathOptFrame1::WriteOptions(TLWOptionsObject* options) {
  TLWDelphiLibPathOptFrame::WriteOptions(options);
  DelphiOptionsOf(options, "Lib Paths").SetUseReg(chkUseReg->Checked());
}

void TLWDelphiLibPathOptFrame1::UseRegClicked() {
  const bool useRegistry = chkUseReg->Checked();
  // This page does not implement ILWDelphiOptionsPage, so the loop below does not reach it and it
  // has to switch its own edits. The options object stays unchanged until WriteOptions.
  SetPathsEnabled(!useRegistry);
  // Without an owner there are no sibling pages to tell, and the switch affects this page alone.
  if (!owner_) return;
  for (int i = 0; i < owner_->GetPageCount(); ++i)
    if (auto* page = dynamic_cast<ILWDelphiOptionsPage*>(owner_->GetPage(i)))
      page->UseRegForLibraryPathChanged(useRegistry);
}

std::vector<TOptionPageFactory> DelphiOptionPages() {
  // Returns factories rather than pages, so no controls are created when the package registers the
  // list.
  return {OptionPageFactory<TLWDelphiOptFrame>(),         OptionPageFactory<TLWDelphiLibPathOptFrame1>(),
          OptionPageFactory<TLWDelphiLibPathOptFrame2>(), OptionPageFactory<TLWDelphiLibPathOptFrame3>(),
          OptionPageFactory<TLWDelphiLibPathOptFrame4>(), OptionPageFactory<TLWDelphiLibPathOptFrame5>(),
          OptionPageFactory<TLWDelphiLibPathOptFrame6>()};
}

}  // namespace lw
