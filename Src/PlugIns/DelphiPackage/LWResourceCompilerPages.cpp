/*
 * Builds the options page in the constructor and ties its controls to the action's settings
 * through bindings_, which reading and writing then run as a whole. Items of the release list
 * carry the release's ordinal as their object, so list and setting are matched by ordinal, not by
 * text or position. A read has a fixed order: fill the list, let the bindings select from it, then
 * show or hide the compiler-file panel.
 */
#include "PlugIns/DelphiPackage/LWResourceCompilerPages.h"

#include "PlugIns/DelphiPackage/LWBorlandResourceCompiler.h"
#include "PlugIns/DelphiPackage/LWDelphiTypes.h"

#include <cstdint>

namespace lw {

namespace {

// A list item's object holds the release's ordinal.
void* OrdinalObject(int ordinal) { return reinterpret_cast<void*>(static_cast<intptr_t>(ordinal)); }
// Undoes OrdinalObject. The pointer only carries a number and must not be dereferenced.
int ObjectOrdinal(void* object) { return static_cast<int>(reinterpret_cast<intptr_t>(object)); }

}  // namespace

TResourceCompilerFrame::TResourceCompilerFrame() : TLWFramePage("Options") {
  auto& script = AddCaptioned<TGroupBox>(*this, "gbResourceScript", "Resource script file");
  txtResourceScript = &script.Add<TButtonEdit>("txtResourceScript");
  BrowseFileButton(*txtResourceScript, "Select REsource Script", "Resource Scripts (*.rc)|*.rc", "*.rc",
                   ofHideReadOnly | ofEnableSizing);

  auto& options = AddCaptioned<TGroupBox>(*this, "gbOptions", "Options");
  txtOutputFile = &LabelledField<TEdit>(options, "OutputFile", "Output file :", "txt");
  txtIncludePath = &LabelledField<TEdit>(options, "IncludePath", "Include path :", "txt");
  txtExtraParams = &LabelledField<TEdit>(options, "ExtraParams", "Extra parameters :", "txt");
  chkVerbose = &AddCaptioned<TCheckBox>(options, "chkVerbose", "Verbose output");
  chkMCBS = &AddCaptioned<TCheckBox>(options, "chkMCBS", "Enable multi-byte character support");

  auto& version = AddCaptioned<TGroupBox>(*this, "gbCompilerVersion", "Compiler version");
  cboCompilerVersion = &version.Add<TComboBox>("cboCompilerVersion");
  cboCompilerVersion->SetStyle(csDropDownList);
  cboCompilerVersion->OnChange = [this] { CompilerVersionChanged(); };
  PanelResCompiler = &version.Add<TPanel>("PanelResCompiler");
  cboResCompiler = &LabelledField<TComboBox>(*PanelResCompiler, "ResCompiler", "Resource compiler :", "cbo");
  cboResCompiler->SetStyle(csDropDownList);
  // The order has to follow the constants brcc32, cgrc and rc, because the bindings below use the
  // item index as the stored value.
  cboResCompiler->SetItems({"brcc32.exe", "cgrc.exe", "rc.exe"});

  using A = TCustomBorlandResourceCompilerAction;
  bindings_.Text(*txtResourceScript, &A::ScriptFile);
  bindings_.Text(*txtOutputFile, &A::OutputFileName);
  bindings_.Text(*txtIncludePath, &A::IncludePath);
  bindings_.Text(*txtExtraParams, &A::ExtraParams);
  // A release the list does not offer (C++Builder 7) shows no selection and
  // is kept when nothing else is chosen.
  bindings_.Bind(
      [this](const A& a) {
        cboCompilerVersion->SetItemIndex(cboCompilerVersion->IndexOfObject(OrdinalObject(a.CompilerVersion)));
      },
      [this](A& a) {
        const int index = cboCompilerVersion->ItemIndex();
        if (index >= 0) a.CompilerVersion = ObjectOrdinal(cboCompilerVersion->Object(index));
      });
  bindings_.Check(*chkVerbose, &A::VerboseOutput);
  bindings_.Check(*chkMCBS, &A::EnableMBCS);
  bindings_.Bind(
      [this](const A& a) {
        // A stored value outside brcc32 to rc selects the first item, so writing the page back
        // then stores brcc32.
        const int stored = static_cast<int>(a.ResCompiler);
        cboResCompiler->SetItemIndex(stored >= brcc32 && stored <= rc ? stored : 0);
      },
      [this](A& a) {
        const int index = cboResCompiler->ItemIndex();
        // No selection (-1) also ends up as brcc32.
        a.ResCompiler = index == cgrc ? cgrc : index == rc ? rc : brcc32;
      });
}

// Clearing first keeps a second read of the page from listing the releases twice.
void TResourceCompilerFrame::FillCompilerVersions() {
  cboCompilerVersion->ClearItems();
  for (int ordinal : OfferedResourceCompilerVersions())
    cboCompilerVersion->AddItem(CompilerVersionToString(static_cast<TCompilerVersion>(ordinal)),
                                OrdinalObject(ordinal));
}

void TResourceCompilerFrame::CompilerVersionChanged() {
  const int index = cboCompilerVersion->ItemIndex();
  // Without a selection the panel is hidden, and the index test keeps -1 from reaching Object.
  PanelResCompiler->SetVisible(index >= 0 && ChoosesResCompiler(ObjectOrdinal(cboCompilerVersion->Object(index))));
}

void TResourceCompilerFrame::ReadActionData(ILWAction* action) {
  auto& a = ActionAs<TCustomBorlandResourceCompilerAction>(action);
  Remember(action);
  FillCompilerVersions();
  bindings_.Read(a);
  // Called directly so that the panel fits the release just read even if selecting an item in code
  // raises no OnChange.
  CompilerVersionChanged();
}

void TResourceCompilerFrame::WriteActionData(ILWAction* action) {
  // The compiler file is written even while its panel is hidden.
  bindings_.Write(ActionAs<TCustomBorlandResourceCompilerAction>(action));
}

std::vector<TPropertyPageFactory> ResourceCompilerPages() { return {PageFactory<TResourceCompilerFrame>()}; }

}  // namespace lw
