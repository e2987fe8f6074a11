/*
 * Runs the project page: it moves values between the controls and the build action, finds the
 * settings file beside the project, and tells the other pages about changes through Broadcast.
 * ReadActionData fills the controls with FLoading set, which mutes most handlers, and
 * FinishReading then sends the news once. UpdateLoadSettingsButton works out the settings file
 * name that DoLoadConfigNames reads, so it has to run first. Edits of the project name reach
 * LoadProject through a timer, while browsing calls it directly. FCompilerVersion and FPlatform
 * hold the release and platform last announced or received.
 */
#include "PlugIns/DelphiPackage/LWProjectPages.h"

#include "Platform/AtomicFile.h"
#include "Platform/FileSystem.h"
#include "Platform/PathUtils.h"
#include "Platform/Registry.h"
#include "Platform/ResourceFile.h"
#include "Platform/StrUtils.h"
#include "Platform/Xml.h"
#include "PlugIns/DelphiPackage/LWDelphi.h"
#include "PlugIns/DelphiPackage/LWDelphiSettingsLoader.h"
#include "PlugIns/DelphiPackage/LWDelphiXMLUtils.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace lw {

namespace {

// Maps a settings group to its bit in the mask: ordinal 0 gives 1, ordinal 2 gives 4. The mask is
// tested and built with it throughout the page.
constexpr TLWUseProjectSettings Bit(TLWUseProjectSetting setting) {
  return static_cast<TLWUseProjectSettings>(1u << static_cast<int>(setting));
}

// The combo boxes carry enum ordinals in their object slot. The pointer is only a container for
// the number and must not be dereferenced; going through intptr_t lets ObjectOrdinal get the same
// number back.
void* OrdinalObject(int ordinal) { return reinterpret_cast<void*>(static_cast<intptr_t>(ordinal)); }
int ObjectOrdinal(void* object) { return static_cast<int>(reinterpret_cast<intptr_t>(object)); }

// The ordinal the selected item carries, or -1 when none is selected.
int SelectedOrdinal(const TComboBox& combo) {
  return combo.ItemIndex() < 0 ? -1 : ObjectOrdinal(combo.Object(combo.ItemIndex()));
}

// Ignores case and returns the first match, so a remembered "debug" still finds "Debug"; -1 means
// the text is not listed.
int IndexOfText(const TComboBox& combo, const std::string& text) {
  for (int i = 0; i < combo.Count(); ++i)
    if (SameText(combo.Item(i), text)) return i;
  return -1;
}

// Both bounds belong to the range and are ordinals of the release enum, so Between(version, 12,
// 30) accepts 12 and 30 themselves.
bool Between(TCompilerVersion version, int low, int high) {
  return Ordinal(version) >= low && Ordinal(version) <= high;
}

// The releases the page offers: Delphi 3 to Delphi 7 and Delphi 2005 on;
// the C++Builder releases are built by their own tools.
bool OfferedVersion(int ordinal) { return ordinal <= 4 || ordinal >= 10; }

// The platform list of the page before a release narrows it.
constexpr TPlatform kAllPlatforms[] = {TPlatform::Win32, TPlatform::Win64,    TPlatform::Win64x, TPlatform::OSX32,
                                       TPlatform::OSX64, TPlatform::OSXARM64, TPlatform::Linux64};

// Replaces the whole list, so a caller that wants to keep the selected platform must read its
// ordinal beforehand and select an item again afterwards.
void FillPlatforms(TComboBox& combo, const std::vector<TPlatform>& platforms) {
  combo.ClearItems();
  for (TPlatform platform : platforms) combo.AddItem(PlatformToString(platform), OrdinalObject(Ordinal(platform)));
}

// The bytes are viewed in place as characters, not copied. A failed write becomes an exception,
// which the icon code catches and reports.
void WriteIconFile(const std::string& fileName, const std::vector<uint8_t>& bytes) {
  std::string error;
  if (!ReplaceFileContents(fileName, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                           &error))
    throw std::runtime_error(error);
}

// The project dialog's last file type is a convenience: a registry that
// cannot be read or written (its file unwritable, a value of another type)
// gives the default type and keeps nothing, and never fails the dialog.
int ReadProjectFilterIndex() {
  try {
    TRegistry registry;
    registry.SetRootKey(HKEY_CURRENT_USER);
    if (!registry.OpenKey(TDelphiProjectPage::kOptionsKey, true) ||
        !registry.ValueExists(TDelphiProjectPage::kProjectFilterValue))
      return 4;
    return registry.ReadInteger(TDelphiProjectPage::kProjectFilterValue);
  } catch (const std::exception&) {
    return 4;
  }
}

void WriteProjectFilterIndex(int index) {
  try {
    TRegistry registry;
    registry.SetRootKey(HKEY_CURRENT_USER);
    if (registry.OpenKey(TDelphiProjectPage::kOptionsKey, true))
      registry.WriteInteger(TDelphiProjectPage::kProjectFilterValue, index);
  } catch (const std::exception&) {
  }
}

}  // namespace

// Lists the configurations a project file defines, in document order. Delphi 2007 has them only
// inside the conditions of property groups, while ordinals 13 to 30 declare them as
// BuildConfiguration items; other releases give an empty list. A file that cannot be loaded raises
// an exception, so the caller can tell it from a file without configurations.
std::vector<std::string> LoadProjectConfigurations(const std::string& fileName, TCompilerVersion version) {
  std::vector<std::string> names;
  XmlDocumentPtr doc = NewXMLDocument();
  TXmlFileLayout layout;
  std::string reason;
  if (!LoadXmlSettingsFile(*doc, fileName, layout, reason))
    throw std::runtime_error("Error loading project settings file : " + reason);
  SelectMSBuildNamespace(*doc);
  if (version == TCompilerVersion::Delphi2007) {
    // " '$(Configuration)|$(Platform)' == 'Debug|AnyCPU' " names Debug.
    for (const XmlNode& group : doc->SelectNodes("/def:Project/def:PropertyGroup[@Condition]")) {
      const std::string condition = group.GetAttribute("Condition").value_or("");
      // The last bar lies in the right-hand literal, and the nearest quote before it opens that
      // literal. In "'$(Configuration)|$(Platform)' == 'Debug|AnyCPU'" the bar is at 40 and the
      // quote at 34, so 40 - 34 - 1 = 5 characters, "Debug", are taken. A condition without a bar
      // names no configuration and is skipped. A bar at 0 is excluded because bar - 1 would wrap
      // round and make rfind search the whole string.
      const size_t bar = condition.rfind('|');
      if (bar == std::string::npos || bar == 0) continue;
      const size_t quote = condition.rfind('\'', bar - 1);
      if (quote == std::string::npos) continue;
      names.push_back(condition.substr(quote + 1, bar - quote - 1));
    }
  } else if (Between(version, 13, 30)) {
    for (const XmlNode& config : doc->SelectNodes("/def:Project/def:ItemGroup/def:BuildConfiguration")) {
      const std::string name = config.GetAttribute("Include").value_or("");
      // "Base" is the common parent the real configurations inherit from, not one to choose for a
      // build.
      if (name != "Base") names.push_back(name);
    }
  }
  return names;
}

// Compares entry by entry, ignoring case and surrounding blanks: "vcl; rtl" contains "RTL" but not
// "rt".
bool PackageListContains(const std::string& list, const std::string& name) {
  size_t start = 0;
  // The "<=" lets the last piece be tested even when it is empty, as in "vcl;". After it, start
  // becomes size + 1 and the loop ends.
  while (start <= list.size()) {
    size_t end = list.find(';', start);
    if (end == std::string::npos) end = list.size();
    if (SameText(Trim(std::string_view(list).substr(start, end - start)), Trim(name))) return true;
    start = end + 1;
  }
  return false;
}

// Builds the controls and wires their handlers; no action is known yet, so the lists stay empty
// until InitPage. The handlers capture only the page and look up its members when they run, so one
// may refer to a control that is created further down.
TDelphiProjectPage::TDelphiProjectPage() : TLWDelphiEditFrame("Project") {
  AddLabel(*this, "lblProjectFile", "Project File");
  txtProjectFile = &Control<TButtonEdit>("txtProjectFile");
  txtProjectFile->SetButtonHint("Select Project");
  txtProjectFile->OnButtonClick = [this] { BrowseProject(); };
  txtProjectFile->OnChange = [this] { ProjectFileChanged(); };

  mnuLoadDOF = &Add<TPopupMenu>("mnuLoadDOF");
  mnuLoadProjectSettings = &mnuLoadDOF->AddItem("mnuLoadProjectSettings", "Load Project Settings");
  mnuLoadProjectSettings->OnClick = [this] { LoadProjectSettingsClicked(); };
  mnuRegenerateManifest = &mnuLoadDOF->AddItem("mnuRegenerateManifest", "Regenerate Manifest File");
  mnuRegenerateManifest->OnClick = [this] { RegenerateManifestClicked(); };
  cmdLoadDOFSettings = &Control<TMenuButton>("cmdLoadDOFSettings", "From Project File ...");
  cmdLoadDOFSettings->SetDropDownMenu(mnuLoadDOF);
  cmdLoadDOFSettings->SetEnabled(false);

  AddLabel(*this, "lblIconFile", "Icon File");
  txtIconFile = &Control<TButtonEdit>("txtIconFile");
  txtIconFile->SetButtonHint("Select Icon File");
  txtIconFile->OnButtonClick = [this] { BrowseIcon(); };
  IconDisplay = &Control<TImage>("IconDisplay");
  IconDisplay->SetWidth(32);
  IconDisplay->SetHeight(32);
  IconDisplay->SetHint("Double Click to clear");
  IconDisplay->OnDblClick = [this] {
    IconDisplay->SetPicture("");
    txtIconFile->SetText("");
  };

  AddLabel(*this, "lblCompilerVersion", "Compiler Version");
  cboCompilerVersion = &Control<TComboBox>("cboCompilerVersion");
  cboCompilerVersion->SetStyle(csDropDownList);
  cboCompilerVersion->OnChange = [this] { CompilerVersionChanged(); };
  AddLabel(*this, "lblPlatform", "Platform");
  cboPlatform = &Control<TComboBox>("cboPlatform");
  cboPlatform->SetStyle(csDropDownList);
  cboPlatform->OnChange = [this] { PlatformChanged(); };

  chkD5WorkAround = &Control<TCheckBox>("chkD5WorkAround", "Work around Delphi 5 compiler bug");
  chkUseEurekaLog = &Control<TCheckBox>("chkUseEurekaLog", "Use EurekaLog compiler (ecc32.exe)");
  // The two replacement compilers exclude each other: ticking one unticks the other. The click
  // this causes on the other box finds it unticked and does nothing, so the two handlers do not
  // chase each other.
  chkUseEurekaLog->OnClick = [this] {
    if (chkUseEurekaLog->Checked()) chkUseFastDCC->SetChecked(false);
  };
  chkUseFastDCC = &Control<TCheckBox>("chkUseFastDCC", "Use Fixpack/FastDCC compiler");
  chkUseFastDCC->OnClick = [this] {
    if (chkUseFastDCC->Checked()) chkUseEurekaLog->SetChecked(false);
  };
  chkUse64BitCompiler = &Control<TCheckBox>("chkUse64BitCompiler", "Use 64 bit command line compiler");

  chkUseProjectSettings = &Control<TCheckBox>("chkUseProjectSettings", "Load settings from project File :");
  chkUsePackageSettingsFromProject = &Control<TCheckBox>("chkUsePackageSettingsFromProject", "Packages");
  chkUseCompilerSettingsFromProject = &Control<TCheckBox>("chkUseCompilerSettingsFromProject", "Compiler");
  chkUseLinkerSettingsFromProject = &Control<TCheckBox>("chkUseLinkerSettingsFromProject", "Linker");
  chkUseDirectorySettingsFromProject = &Control<TCheckBox>("chkUseDirectorySettingsFromProject", "Directories");
  chkUseVersionInfoSettingsFromProject = &Control<TCheckBox>("chkUseVersionInfoSettingsFromProject", "Version Info");
  chkUseProjectSettings->OnClick = [this] { SettingsSourceClicked(); };
  // GroupBoxes returns the member pointers, so this loop must come after the five boxes have been
  // created.
  for (TCheckBox* box : GroupBoxes()) box->OnClick = [this] { SettingsSourceClicked(); };

  lblProjectConfig = &AddLabel(*this, "lblProjectConfig", "Project config :");
  cboConfigName = &Control<TComboBox>("cboConfigName");
  lblProjectConfig->SetFocusControl(cboConfigName);
  cboConfigName->OnChange = [this] { ConfigChanged(); };

  chkUpdateDOF = &Control<TCheckBox>("chkUpdateDOF", "Update project settings file with VersionInfo");
  chkBuildAll = &Control<TCheckBox>("chkBuildAll", "Build all");
  chkRegenRes = &Control<TCheckBox>("chkRegenRes", "Regenerate resource");
  chkRegenRes->SetHint("Regenerate the resource file before each Build.");
  chkUpdatePackageSrc = &Control<TCheckBox>("chkUpdatePackageSrc", "Update package source");
  chkUsePackages = &Control<TCheckBox>("chkUsePackages", "Build with runtime packages");
  chkUsePackages->OnClick = [this] { txtPackages->SetEnabled(chkUsePackages->Checked()); };
  txtPackages = &Control<TButtonEdit>("txtPackages");
  txtPackages->OnButtonClick = [this] { BrowsePackage(); };

  AddLabel(*this, "lblStartDir", "Starting Directory");
  txtStartDir = &Control<TButtonEdit>("txtStartDir");
  txtStartDir->SetButtonHint("Select Starting Directory");
  txtStartDir->OnButtonClick = [this] { BrowseStartDir(); };
  AddLabel(*this, "lblExtraOptions", "Extra command line options :");
  txtExtraOptions = &Control<TEdit>("txtExtraOptions");
  txtExtraOptions->SetHint("Extra Command Line Options");

  // Fires once, 10 ms after FinishReading starts it, so that SettingsSourceClicked runs when the
  // read is over. The handler stops the timer first, which makes it a single shot.
  statusUpdateTimer = &Add<TTimer>("statusUpdateTimer");
  statusUpdateTimer->SetEnabled(false);
  statusUpdateTimer->SetInterval(10);
  statusUpdateTimer->SetOnTimer([this] {
    statusUpdateTimer->SetEnabled(false);
    SettingsSourceClicked();
  });
  // Delays loading while the project name is being typed. ProjectFileChanged restarts the 500 ms
  // wait with each edit, so edits at 0, 200 and 400 ms lead to one load at about 900 ms.
  tmrProjectLoad = &Add<TTimer>("tmrProjectLoad");
  tmrProjectLoad->SetEnabled(false);
  tmrProjectLoad->SetInterval(500);
  tmrProjectLoad->SetOnTimer([this] {
    tmrProjectLoad->SetEnabled(false);
    LoadProject();
  });

  dlgProject = &Add<TOpenDialog>("dlgProject");
  dlgProject->Title = "Select Project File";
  dlgIcon = &Add<TOpenDialog>("dlgIcon");
  dlgIcon->DefaultExt = ".ico";
  dlgIcon->Filter = "Icon Files (*.ico)|*.ico";
}

// The position in this list is used as the ordinal for Bit: the linker box has index 2 and so
// stands for the value 4. Reordering the list would make stored masks tick the wrong boxes.
std::vector<TCheckBox*> TDelphiProjectPage::GroupBoxes() const {
  // In the order of the settings groups.
  return {chkUsePackageSettingsFromProject, chkUseCompilerSettingsFromProject, chkUseLinkerSettingsFromProject,
          chkUseDirectorySettingsFromProject, chkUseVersionInfoSettingsFromProject};
}

// Before an action has been read there is nothing to expand with, so Expand and Resolve both hand
// the text back unchanged.
std::string TDelphiProjectPage::Expand(const std::string& text) const {
  return FAction ? FAction->ExpandExpression(text, false) : text;
}

std::string TDelphiProjectPage::Resolve(const std::string& text) const {
  return FAction ? BrowseStartText(FAction, text) : text;
}

void TDelphiProjectPage::InitPage() {
  // Each read fills the lists anew, so they are emptied first.
  cboCompilerVersion->ClearItems();
  for (const TCompilerVersionInfo& row : CompilerVersionTable())
    if (OfferedVersion(Ordinal(row.version)))
      cboCompilerVersion->AddItem(row.displayName, OrdinalObject(Ordinal(row.version)));
  // This full list is only a starting point; ReadActionData and CompilerVersionChanged narrow it
  // to what the release supports.
  FillPlatforms(*cboPlatform, std::vector<TPlatform>(std::begin(kAllPlatforms), std::end(kAllPlatforms)));
  cboPlatform->SetItemIndex(0);
  cboConfigName->SetItems({"Debug", "Release"});
}

// Fills the page from the action. FAction is set first because Resolve and Expand work through it,
// and the lists are built before items are selected in them. Success and failure both pass through
// FinishReading, since a FLoading left on would keep the handlers muted for good; a failure is
// then passed on to the caller.
void TDelphiProjectPage::ReadActionData(ILWAction* action) {
  auto& a = ActionAs<TDelphiCompilerAction>(action);
  FAction = &a;
  Remember(action);
  InitPage();
  FLoading = true;
  try {
    cmdLoadDOFSettings->SetEnabled(false);
    cboConfigName->SetItemIndex(1);

    // The fields are set before the controls because UpdateLoadSettingsButton and
    // DoLoadConfigNames, both called below through CompilerVersionChanged, read FCompilerVersion
    // and not the combo box.
    FCompilerVersion = a.GetDelphiVersion();
    FillPlatforms(*cboPlatform, PopulatePlatforms(a.GetDelphiVersion()));
    FPlatform = a.GetPlatform();

    // Must come before CompilerVersionChanged, which derives the settings file name from this
    // text. With FLoading set, the change does not start the load timer.
    txtProjectFile->SetText(a.ProjectFile);
    chkBuildAll->SetChecked(a.BuildAll);
    chkRegenRes->SetChecked(a.RegenerateResource);
    chkUpdatePackageSrc->SetChecked(a.UpdatePackageSource);
    txtExtraOptions->SetText(a.ExtraCommandline);
    txtStartDir->SetText(a.StartingDir);
    chkUpdatePackageSrc->SetEnabled(LowerCase(ExtractFileExt(a.ProjectFile)) == ".dpk");

    try {
      cboCompilerVersion->SetItemIndex(cboCompilerVersion->IndexOfObject(OrdinalObject(Ordinal(FCompilerVersion))));
    } catch (const std::exception& e) {
      throw std::runtime_error(std::string("Error setting compiler version: ") + e.what());
    }
    try {
      const int index = cboPlatform->IndexOfObject(OrdinalObject(Ordinal(FPlatform)));
      cboPlatform->SetItemIndex(index >= 0 ? index : 0);
      // A platform the release does not offer is shown as its first one,
      // and the other pages are told of the one shown.
      if (cboPlatform->ItemIndex() >= 0) FPlatform = static_cast<TPlatform>(SelectedOrdinal(*cboPlatform));
    } catch (const std::exception& e) {
      throw std::runtime_error(std::string("Error setting Platform: ") + e.what());
    }
    // Called by hand to apply the release to the controls. With FLoading set it announces nothing
    // and shows no error box, but it still enables controls and fills the configuration list.
    CompilerVersionChanged();

    chkD5WorkAround->SetChecked(a.WorkAroundD5Bug);
    chkUseEurekaLog->SetChecked(a.UseEurekaLogCompiler);
    chkUseFastDCC->SetChecked(a.UseFastDCCCompiler);
    chkUse64BitCompiler->SetChecked(a.Use64bitCompiler);
    txtIconFile->SetText(a.IconFile);
    // Emptied first so that the icon of an earlier action does not remain. An icon file that is
    // missing leaves the picture empty; one that fails the check hides the image without a
    // message.
    IconDisplay->SetPicture("");
    if (!a.IconFile.empty()) {
      const std::string icon = Resolve(a.IconFile);
      if (FileExists(icon)) {
        try {
          CheckIconFile(icon);
          IconDisplay->SetPicture(icon);
          IconDisplay->SetVisible(true);
        } catch (const std::exception&) {
          IconDisplay->SetVisible(false);
        }
      }
    }

    // Set only now, because loading the configuration list above may have selected another entry.
    // The action's own name has the last word, even when the project does not list it.
    cboConfigName->SetText(a.GetConfigName());
    chkUsePackages->SetChecked(a.Options().GetUsePackages());
    txtPackages->SetText(a.Options().GetPackages());

    const auto use = static_cast<TLWUseProjectSettings>(a.UseProjectSettings);
    chkUseProjectSettings->SetChecked(use != 0);
    const std::vector<TCheckBox*> boxes = GroupBoxes();
    // A mask of 5 ticks the boxes at index 0 and 2, packages and linker. The main box is ticked
    // for a mask other than 0, and the group boxes can be used only along with it.
    for (size_t i = 0; i < boxes.size(); ++i) {
      boxes[i]->SetEnabled(chkUseProjectSettings->Checked());
      boxes[i]->SetChecked((use & Bit(static_cast<TLWUseProjectSetting>(i))) != 0);
    }
    chkUpdateDOF->SetChecked(a.GetUpdateDofFile());
    FUseProjectSettings = use;
    UpdateRegenerateResource();
    UpdateLoadSettingsButton();
  } catch (...) {
    FinishReading();
    throw;
  }
  FinishReading();
}

void TDelphiProjectPage::FinishReading() {
  // What the muted handlers left to do: the pages hear of the release once,
  // and of the settings source when the page is filled.
  FLoading = false;
  Broadcast([this](ILWDelphiEditFrame& frame) {
    frame.DelphiVersionChange(FCompilerVersion, FPlatform, cboConfigName->Text(), false);
  });
  // Started after FLoading is cleared, since SettingsSourceClicked returns at once while a read is
  // in progress.
  statusUpdateTimer->SetEnabled(true);
}

void TDelphiProjectPage::WriteActionData(ILWAction* action) {
  auto& a = ActionAs<TDelphiCompilerAction>(action);
  a.ProjectFile = txtProjectFile->Text();
  a.IconFile = txtIconFile->Text();
  // With nothing selected the ordinal is -1, and the action keeps the release it has. The platform
  // below is treated the same way.
  if (SelectedOrdinal(*cboCompilerVersion) >= 0)
    a.SetDelphiVersion(static_cast<TCompilerVersion>(SelectedOrdinal(*cboCompilerVersion)));
  a.SetConfigName(cboConfigName->Text());
  if (SelectedOrdinal(*cboPlatform) >= 0) a.SetPlatform(static_cast<TPlatform>(SelectedOrdinal(*cboPlatform)));
  a.WorkAroundD5Bug = chkD5WorkAround->Checked();
  a.UseEurekaLogCompiler = chkUseEurekaLog->Checked();
  a.UseFastDCCCompiler = chkUseFastDCC->Checked();
  a.Use64bitCompiler = chkUse64BitCompiler->Checked();
  a.StartingDir = txtStartDir->Text();
  a.Options().SetUsePackages(chkUsePackages->Checked());
  a.Options().SetPackages(txtPackages->Text());
  a.BuildAll = chkBuildAll->Checked();
  a.RegenerateResource = chkRegenRes->Checked();
  a.ExtraCommandline = txtExtraOptions->Text();
  a.UpdatePackageSource = chkUpdatePackageSrc->Checked();

  // With the main box unticked the mask is 0, whatever the group boxes show. The mask is built
  // from the controls, not from FUseProjectSettings, which may still be waiting for its timer.
  TLWUseProjectSettings use = 0;
  if (chkUseProjectSettings->Checked()) {
    const std::vector<TCheckBox*> boxes = GroupBoxes();
    for (size_t i = 0; i < boxes.size(); ++i)
      if (boxes[i]->Checked()) use |= Bit(static_cast<TLWUseProjectSetting>(i));
  }
  a.UseProjectSettings = use;
  // The update flag is stored only when version info comes from the project; otherwise the action
  // keeps its earlier value.
  if (use & Bit(TLWUseProjectSetting::usVersionInfo)) a.SetUpdateDofFile(chkUpdateDOF->Checked());
}

void TDelphiProjectPage::OnPageActivate() {
  if (txtProjectFile->IsEnabled() && txtProjectFile->Showing()) txtProjectFile->SetFocus();
}

void TDelphiProjectPage::DelphiVersionChange(TCompilerVersion version, TPlatform platform,
                                             const std::string& /*config*/, bool /*mustReload*/) {
  // Only records what was announced. The combo boxes are left alone, so nothing is broadcast from
  // here in reply.
  FCompilerVersion = version;
  FPlatform = platform;
}

void TDelphiProjectPage::LoadSettingsFromProject(const std::string& /*projectFile*/, IDelphiCompilerOptions& settings) {
  chkUsePackages->SetChecked(settings.GetUsePackages());
  txtPackages->SetText(settings.GetPackages());
  // Set directly from the tick, so the package list can be edited only while runtime packages are
  // in use.
  txtPackages->SetEnabled(chkUsePackages->Checked());
  if (Ordinal(FCompilerVersion) >= Ordinal(TCompilerVersion::DelphiXE2))
    txtIconFile->SetText(settings.GetProjectIcon());
}

// ---- release, platform and configuration ----

void TDelphiProjectPage::CompilerVersionChanged() {
  // Runs for a user's choice and, muted, from ReadActionData. It refills the platforms, announces
  // the release, adjusts the controls, finds the settings file and finally reads the
  // configurations; the last two steps depend on each other in that order.
  const int selected = SelectedOrdinal(*cboCompilerVersion);
  if (selected < 0) return;
  const auto version = static_cast<TCompilerVersion>(selected);

  // Read before the list is refilled, so that the same platform can be found again even if its
  // position changes. If the new release does not offer it, the first platform is taken.
  const int keptPlatform = SelectedOrdinal(*cboPlatform);
  FillPlatforms(*cboPlatform, PopulatePlatforms(version));
  const int kept = cboPlatform->IndexOfObject(OrdinalObject(keptPlatform));
  cboPlatform->SetItemIndex(kept >= 0 ? kept : 0);

  if (!FLoading) {
    // SelectedOrdinal gives -1 for an empty selection; max turns that into ordinal 0, so the cast
    // does not produce a value outside the enum.
    const auto platform = static_cast<TPlatform>(std::max(0, SelectedOrdinal(*cboPlatform)));
    const std::string config = Expand(cboConfigName->Text());
    // Kept here too, for a page that sits in no container.
    FCompilerVersion = version;
    FPlatform = platform;
    Broadcast([&](ILWDelphiEditFrame& frame) { frame.DelphiVersionChange(version, platform, config, true); });
  }

  chkD5WorkAround->SetEnabled(version == TCompilerVersion::Delphi5);
  chkUseFastDCC->SetEnabled(Ordinal(version) > Ordinal(TCompilerVersion::Delphi2007));
  // Unticked as well as disabled, because WriteActionData stores the tick without looking at
  // whether the box is enabled.
  if (!chkUseFastDCC->Enabled()) chkUseFastDCC->SetChecked(false);
  const bool configs = Between(version, 12, 30);
  lblProjectConfig->SetEnabled(configs);
  cboConfigName->SetEnabled(configs);
  chkUse64BitCompiler->SetEnabled(Ordinal(version) > Ordinal(TCompilerVersion::Delphi11));

  // Sets FBDSProjFileName for the new release; DoLoadConfigNames below would otherwise read the
  // file that belonged to the old one.
  UpdateLoadSettingsButton();

  // Releases up to XE have no choice of platform here, so the first entry is selected and the box
  // locked.
  if (Ordinal(version) > Ordinal(TCompilerVersion::DelphiXE)) {
    cboPlatform->SetEnabled(true);
  } else {
    cboPlatform->SetItemIndex(0);
    cboPlatform->SetEnabled(false);
  }

  if (cboConfigName->Enabled()) {
    try {
      DoLoadConfigNames("");
    } catch (const std::exception& e) {
      // While an action is being read the error is dropped, and the list keeps the entries it had.
      if (!FLoading) ShowMessage(std::string("Error loading project configuration list : ") + e.what());
    }
  }
}

void TDelphiProjectPage::PlatformChanged() {
  if (FLoading || SelectedOrdinal(*cboPlatform) < 0) return;
  // Saved before FPlatform is overwritten, so the pages are told both the platform they leave and
  // the one they enter.
  const TPlatform oldPlatform = FPlatform;
  FPlatform = static_cast<TPlatform>(SelectedOrdinal(*cboPlatform));
  const TPlatform newPlatform = FPlatform;
  Broadcast([&](ILWDelphiEditFrame& frame) { frame.DelphiPlatformChange(newPlatform, oldPlatform, true); });
}

void TDelphiProjectPage::ConfigChanged() {
  // While a name that is not listed is typed, the pages hear of no
  // configuration.
  const std::string config = cboConfigName->ItemIndex() >= 0 ? cboConfigName->Item(cboConfigName->ItemIndex()) : "";
  Broadcast([&](ILWDelphiEditFrame& frame) { frame.DelphiConfigChange(config, true); });
}

void TDelphiProjectPage::DoLoadConfigNames(const std::string& config) {
  // Taken before SetItems replaces the list, so the user's choice can be restored. A configuration
  // passed by the caller wins over it; without either, "Release" is chosen, and if that is missing
  // too, nothing is selected.
  const std::string remembered = cboConfigName->Text();
  // The file name comes from the last UpdateLoadSettingsButton. When it is empty the present list
  // is kept.
  const std::string file = Between(FCompilerVersion, 10, 30) ? FBDSProjFileName : "";
  if (!file.empty()) {
    const std::vector<std::string> names = LoadProjectConfigurations(file, FCompilerVersion);
    cboConfigName->SetItems(names);
    cboConfigName->SetItemIndex(-1);
    // A file that names no configurations gets the two standard ones, with "Release" selected, so
    // the list is not left empty.
    if (names.empty()) {
      cboConfigName->SetItems({"Debug", "Release"});
      cboConfigName->SetItemIndex(1);
    } else {
      // With "Debug" and "Release" in the file, a remembered "debug" selects index 0, while a
      // remembered "Test" is not found and falls back to "Release" at index 1.
      int index = IndexOfText(*cboConfigName, remembered);
      if (index < 0) index = cboConfigName->IndexOf("Release");
      cboConfigName->SetItemIndex(index);
    }
  }
  if (!config.empty()) {
    const int index = IndexOfText(*cboConfigName, config);
    if (index >= 0) cboConfigName->SetItemIndex(index);
  }
}

// ---- the project file ----

void TDelphiProjectPage::ProjectFileChanged() {
  chkUpdatePackageSrc->SetEnabled(LowerCase(ExtractFileExt(txtProjectFile->Text())) == ".dpk");
  if (FLoading) return;
  // Only the last of a quick series of edits loads the project.
  tmrProjectLoad->SetEnabled(false);
  tmrProjectLoad->SetEnabled(true);
}

// Finds the settings file next to the project and enables the button only if it exists. Both names
// are cleared first, so a name from an earlier project or release cannot survive, and at most one
// is set afterwards.
void TDelphiProjectPage::UpdateLoadSettingsButton() {
  FDOFFileName.clear();
  FBDSProjFileName.clear();
  cmdLoadDOFSettings->SetEnabled(false);
  try {
    const std::string project = Resolve(txtProjectFile->Text());
    if (!project.empty()) {
      // The release decides the extension: below 10 it is .dof, 10 and 11 use .bdsproj, 12 to 30
      // use .dproj. "Main.dpr" with ordinal 11 therefore looks for "Main.bdsproj". Above 30 no
      // file is looked for, and the button stays disabled.
      const int version = Ordinal(FCompilerVersion);
      if (version < 10) {
        const std::string dof = ChangeFileExt(project, ".dof");
        if (FileExists(dof)) FDOFFileName = dof;
      } else if (version <= 30) {
        const std::string settings = ChangeFileExt(project, version <= 11 ? ".bdsproj" : ".dproj");
        if (FileExists(settings)) FBDSProjFileName = settings;
      }
    }
  } catch (const std::exception& e) {
    if (!FLoading) ShowMessage(std::string("Error detecting settings file : ") + e.what());
  }
  cmdLoadDOFSettings->SetEnabled(!FDOFFileName.empty() || !FBDSProjFileName.empty());
}

void TDelphiProjectPage::LoadProject() {
  // Comes first because DoLoadConfigNames reads the file name found here.
  UpdateLoadSettingsButton();
  const std::string project = Resolve(txtProjectFile->Text());
  // Fills the starting directory only when it is blank, so loading a project does not overwrite a
  // folder the user entered.
  if (txtStartDir->Text().empty() && !project.empty()) txtStartDir->SetText(ExtractFileDir(project));
  const std::string ext = UpperCase(ExtractFileExt(project));
  try {
    DoLoadConfigNames("");
  } catch (const std::exception& e) {
    // Failing to read the configurations is reported but does not stop the load; the icon is still
    // looked for.
    ShowMessage(std::string("Error loading config names from project : ") + e.what());
  }

  std::string resFile;
  if (ext == ".DPR") {
    const std::string rsb = ChangeFileExt(project, ".rsb");
    if (FileExists(rsb)) {
      resFile = rsb;
    } else {
      const std::string res = ChangeFileExt(project, ".res");
      if (FileExists(res)) {
        resFile = res;
        // The page works on a copy, so the compiler's own .res is never
        // touched; an existing copy is kept as it is.
        CopyFile(res, rsb, true);
      }
    }
  }
  if (ext == ".DPR" || ext == ".DPK") UpdateLoadSettingsButton();
  if (ext == ".DPK") txtIconFile->SetText("");

  // Stays empty for packages and for projects without a resource file; no icon is then looked up.
  FResFileName = resFile;
  if (!FResFileName.empty()) ShowProjectIcon(project);
}

void TDelphiProjectPage::ShowIcon(const std::string& fileName) {
  // The check runs before the image is touched, so an icon that fails it leaves the present
  // picture in place. The exception goes to the caller, which decides whether to report it.
  CheckIconFile(fileName);
  IconDisplay->SetPicture(fileName);
  IconDisplay->SetVisible(true);
}

// Looks for the project's icon in a fixed order: a mainicon.ico beside the project, then a
// MAINICON icon group in the resource file, then a single MAINICON image. An icon found in the
// resources is written out as mainicon.ico, so the next load takes the first path and does not
// open the resource file.
void TDelphiProjectPage::ShowProjectIcon(const std::string& projectFile) {
  const std::string mainIcon = ExtractFilePath(projectFile) + "mainicon.ico";
  if (FileExists(mainIcon)) {
    txtIconFile->SetText(mainIcon);
    try {
      ShowIcon(mainIcon);
    } catch (const std::exception& e) {
      MessageDlg(std::string("Unable to load icon (probably corrupt) : ") + e.what(), mtError, mbOK);
    }
    // The file name stays in the text box even when the picture could not be shown.
    return;
  }

  const std::string rsb = ChangeFileExt(projectFile, ".rsb");
  // The .rsb copy is preferred. On a project's first load FResFileName still holds the .res name,
  // although LoadProject has just tried to make the copy; if that failed, the .res itself is read.
  const std::string resourceFile = FileExists(rsb) ? rsb : FResFileName;
  TResourceFile resources;
  try {
    resources = TResourceFile::Load(resourceFile);
  } catch (const std::exception&) {
    // A resource file that cannot be read leaves the icon as it is.
    return;
  }
  bool found = false;
  // A group joins images of several sizes into one icon file, so it is tried before a lone image.
  // An error in either branch is reported and ends the method, leaving the icon text and picture
  // as they were.
  if (const TResourceEntry* group = resources.Find(RT_GROUP_ICON, "MAINICON")) {
    try {
      WriteIconFile(mainIcon, IconFileFromGroup(resources, *group));
      found = true;
    } catch (const std::exception& e) {
      MessageDlg(std::string("Unable to load MAINICON resource : ") + e.what(), mtError, mbOK);
      return;
    }
  } else if (const TResourceEntry* icon = resources.Find(RT_ICON, "MAINICON")) {
    try {
      WriteIconFile(mainIcon, IconFileFromImage(*icon));
      found = true;
    } catch (const std::exception& e) {
      MessageDlg(std::string("Unable to save icon file: ") + e.what(), mtError, mbOK);
      return;
    }
  }
  if (found) {
    txtIconFile->SetText(mainIcon);
    try {
      // A failure to show the icon just written is ignored; the text box already names the file.
      ShowIcon(mainIcon);
    } catch (const std::exception&) {
    }
  } else {
    // Reached when the resource file was readable but holds no MAINICON; the icon of the previous
    // project is cleared.
    txtIconFile->SetText("");
    IconDisplay->SetPicture("");
  }
}

// ---- where the settings come from ----

void TDelphiProjectPage::UpdateRegenerateResource() {
  // Version information from the project needs the resource regenerated.
  const bool versionInfo = chkUseVersionInfoSettingsFromProject->Checked();
  // The tick is only ever added here. Choosing version info ticks and locks the box; dropping it
  // later unlocks the box, but the tick remains until the user removes it.
  chkRegenRes->SetChecked(chkRegenRes->Checked() || versionInfo);
  chkRegenRes->SetEnabled(!versionInfo);
}

void TDelphiProjectPage::SettingsSourceClicked() {
  // Unchecking boxes below fires their clicks again; they are handled here.
  if (FLoading || FUpdatingSource) return;
  // Set before the boxes are changed and cleared after the last change, UpdateRegenerateResource
  // included, so one click by the user leads to one broadcast.
  FUpdatingSource = true;
  const std::vector<TCheckBox*> boxes = GroupBoxes();
  const bool fromProject = chkUseProjectSettings->Checked();
  // Built anew from the boxes: packages at index 0 and directories at index 3 give 1 | 8 = 9.
  // Without the main box the mask stays 0 and the group boxes lose their ticks.
  FUseProjectSettings = 0;
  if (fromProject) {
    for (size_t i = 0; i < boxes.size(); ++i)
      if (boxes[i]->Checked()) FUseProjectSettings |= Bit(static_cast<TLWUseProjectSetting>(i));
  } else {
    for (TCheckBox* box : boxes) box->SetChecked(false);
    chkUpdateDOF->SetChecked(false);
  }
  for (TCheckBox* box : boxes) box->SetEnabled(fromProject);
  // Writing version info back makes sense only while that group comes from the project; otherwise
  // the box is disabled and its tick removed.
  chkUpdateDOF->SetEnabled(fromProject && chkUseVersionInfoSettingsFromProject->Checked());
  if (!chkUpdateDOF->Enabled()) chkUpdateDOF->SetChecked(false);
  UpdateRegenerateResource();
  FUpdatingSource = false;

  // A local copy, so each page receives the same mask even if a handler changes the field during
  // the broadcast.
  const TLWUseProjectSettings use = FUseProjectSettings;
  Broadcast([use](ILWDelphiEditFrame& frame) { frame.SettingsSourceChanged(use); });

  // When the project supplies the packages they cannot be edited here. The list also needs the
  // runtime packages box to be ticked.
  chkUsePackages->SetEnabled((FUseProjectSettings & Bit(TLWUseProjectSetting::usPackages)) == 0);
  txtPackages->SetEnabled(chkUsePackages->Enabled() && chkUsePackages->Checked());
}

// ---- the menu of the settings-file button ----

void TDelphiProjectPage::LoadProjectSettingsClicked() {
  // Copies the project's settings into the pages once. Nothing on the pages changes until the
  // loader has succeeded, so cancelling, a blank configuration or a load error leaves them as they
  // are.
  if (MessageDlg("Note: This will override any settings you have made in Loomwright with the values from the "
                 "project's Settings File. \r\n\r\nContinue?",
                 mtWarning, mbYes | mbCancel) != mrYes)
    return;
  if (FDOFFileName.empty() && FBDSProjFileName.empty()) return;
  const std::string project = Expand(txtProjectFile->Text());
  const std::string config = Expand(cboConfigName->Text());
  // For these releases the settings are kept per configuration, so without a name there is nothing
  // definite to load.
  if (Between(FCompilerVersion, 12, 30) && config.empty()) {
    ShowMessage("Config is blank, unable to load settings!");
    return;
  }
  if (!FileExists(project)) return;

  // A fresh object takes the values, so a load that fails halfway does not reach the pages.
  TDelphiCompilerOptions options;
  std::string error;
  bool loaded = false;
  try {
    ILWDelphiSettingsLoaderPtr loader = CreateSettingsLoader(FCompilerVersion);
    // Releases before XE2 have no platform in their settings, so they are given an empty name.
    const std::string platformName =
        Ordinal(FCompilerVersion) < Ordinal(TCompilerVersion::DelphiXE2) ? "" : PlatformToString(FPlatform);
    loaded = loader->LoadSettings(project, AllProjectSettings, config, platformName, options, error);
  } catch (const std::exception& e) {
    // An exception and a false result end in the same message below, since loaded is still false
    // here.
    error = e.what();
  }
  if (!loaded) {
    ShowMessage(error);
    return;
  }
  Broadcast([&](ILWDelphiEditFrame& frame) { frame.LoadSettingsFromProject(project, options); });
  try {
    // Passing the configuration selects it again after the list has been refilled from the file.
    DoLoadConfigNames(config);
  } catch (const std::exception& e) {
    ShowMessage(std::string("Error loading config names from project : ") + e.what());
  }
}

// Only confirms and checks that the project exists; the manifest work itself is left to
// RegenerateManifestFile of the pages.
void TDelphiProjectPage::RegenerateManifestClicked() {
  if (MessageDlg("Note: This will override any manifest file settings you have made in Loomwright with the values "
                 "from the project's Settings File. \r\nThe old manifest file will be taged with a .bak and a new "
                 "one created.\r\n\r\nContinue?",
                 mtWarning, mbYes | mbCancel) != mrYes)
    return;
  if (FDOFFileName.empty() && FBDSProjFileName.empty()) return;
  const std::string project = Expand(txtProjectFile->Text());
  if (FileExists(project)) {
    Broadcast([&](ILWDelphiEditFrame& frame) { frame.RegenerateManifestFile(project); });
  } else {
    MessageDlg("The projects file does not exist. Unable to create manifest file. \r\n[" + project + "]", mtError,
               mbOK);
  }
}

// ---- browse buttons ----

std::string TDelphiProjectPage::CheckChosenProject(const std::string& fileName) {
  // Offers the buildable file in place of a settings file. For "App.dproj" it tries "App.dpr",
  // then "App.dpk", so the program wins when both exist. Without a match, or when the user
  // declines, the chosen name is returned unchanged, so the caller gets back a name in each case.
  // Upper case makes the comparison independent of how the extension is written.
  const std::string ext = UpperCase(ExtractFileExt(fileName));
  if (ext != ".DPROJ" && ext != ".BDSPROJ" && ext != ".DOF") return fileName;
  std::string found;
  for (const char* projectExt : {".dpr", ".dpk"}) {
    const std::string candidate = ChangeFileExt(fileName, projectExt);
    if (FileExists(candidate)) {
      found = candidate;
      break;
    }
  }
  if (found.empty()) {
    MessageDlg(
        "You have selected a project configuration file, which cannot be built.\r\n\r\nNo matching package or "
        "project file (.dpr or .dpk) was found to automatically substitute.",
        mtWarning, mbOK);
    return fileName;
  }
  const std::string question = "You have selected a project configuration file (" + ext +
                               "), which cannot be built. \r\n\r\nDo you want to automatically select " + found + "?";
  return MessageDlg(question, mtConfirmation, mbYes | mbNo) == mrYes ? found : fileName;
}

// dlgProject is shared with BrowsePackage, so filter, index and file name are set before each use.
// The type handler is attached only while this dialog is open; left in place, it would store the
// package dialog's filter as the project's.
void TDelphiProjectPage::BrowseProject() {
  dlgProject->Filter = kProjectFilter;
  dlgProject->FilterIndex = ReadProjectFilterIndex();
  dlgProject->FileName = Resolve(txtProjectFile->Text());
  dlgProject->OnTypeChange = [this] { WriteProjectFilterIndex(dlgProject->FilterIndex); };
  const bool chosen = dlgProject->Execute();
  dlgProject->OnTypeChange = nullptr;
  if (!chosen) return;
  txtProjectFile->SetText(CheckChosenProject(dlgProject->FileName));
  // Loaded at once: the timer the edit started has nothing left to do.
  tmrProjectLoad->SetEnabled(false);
  LoadProject();
  // An explicit choice replaces the starting directory, whereas LoadProject alone only fills a
  // blank one.
  txtStartDir->SetText(ExtractFileDir(Resolve(txtProjectFile->Text())));
}

void TDelphiProjectPage::BrowseIcon() {
  dlgIcon->FileName = Resolve(txtIconFile->Text());
  if (!dlgIcon->Execute()) return;
  txtIconFile->SetText(dlgIcon->FileName);
  // Hidden until ShowIcon succeeds, so a failed load does not show the old picture beside the new
  // file name. The name is kept despite the warning.
  IconDisplay->SetVisible(false);
  try {
    ShowIcon(dlgIcon->FileName);
  } catch (const std::exception& e) {
    MessageDlg(std::string("Warning: Unable to load icon (possibly corrupt) : ") + e.what(), mtError, mbOK);
  }
}

void TDelphiProjectPage::BrowsePackage() {
  dlgProject->Filter = "Compiled Package (*.dcp)|*.dcp";
  dlgProject->FilterIndex = 1;
  // Cleared because the dialog may still hold the project name from BrowseProject.
  dlgProject->FileName.clear();
  if (!dlgProject->Execute()) return;
  // Packages are listed by bare name: "C:\Lib\vcl.dcp" becomes "vcl".
  const std::string name = ChangeFileExt(ExtractFileName(dlgProject->FileName), "");
  const std::string packages = txtPackages->Text();
  // Compared entry by entry: "vcl" is not listed by "vclx".
  if (PackageListContains(packages, name)) return;
  // The separator is added only between entries, so "vcl" on an empty list stays "vcl", and on
  // "rtl" it gives "rtl;vcl".
  txtPackages->SetText(packages.empty() ? name : packages + ";" + name);
}

void TDelphiProjectPage::BrowseStartDir() {
  std::string folder;
  // The text box changes only when a folder was chosen; cancelling keeps its content.
  if (BrowseForActionFolder(FAction, txtStartDir->Text(), "Select Starting Directory", folder))
    txtStartDir->SetText(folder);
}

// ---- validation ----

bool TDelphiProjectPage::Validate() {
  // Problems are collected and shown together in one box, so the user can correct them in one go.
  // The controls are only read, and an empty message means the page is valid.
  std::string message;
  if (SameText(ExtractFileExt(txtProjectFile->Text()), ".bdsproj"))
    message += "You need to supply the path to the .dpr file (not the .bdsproj)\r\n";
  const int selected = SelectedOrdinal(*cboCompilerVersion);
  // The release shown in the combo box counts; the field is used only when nothing is selected.
  const TCompilerVersion version = selected >= 0 ? static_cast<TCompilerVersion>(selected) : FCompilerVersion;
  // The same range in which CompilerVersionChanged enables the configuration box, so a blank name
  // is not held against a release that cannot have one.
  if (Between(version, 12, 30)) {
    const std::string config = cboConfigName->Text();
    if (Trim(config).empty()) message += "Project Config cannot be blank!\r\n";
    // Variable names ignore case, so "%config%" would recurse as well.
    if (UpperCase(config).find("%CONFIG%") != std::string::npos)
      message +=
          "Config Name cannot contain %CONFIG% as it would cause recursion, CONFIG is a reserved variable name in "
          "the Delphi Action\r\n";
  }
  if (message.empty()) return true;
  MessageDlg(message, mtError, mbOK);
  return false;
}

}  // namespace lw
