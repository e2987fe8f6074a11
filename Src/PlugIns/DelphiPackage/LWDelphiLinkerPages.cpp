/*
 * Edits the linker settings of a Delphi compiler action: map file, debug info, memory sizes and
 * description. ShowOptions fills the controls from an action or from project settings, and
 * WriteActionData stores them again. The three memory sizes travel as text, written by
 * FormatLinkerNumber and read by ParseLinkerNumber; Validate and WriteActionData go through the
 * same NumberFields table, so a text that Validate accepts is also one that gets stored.
 */
#include "PlugIns/DelphiPackage/LWDelphiLinkerPages.h"

#include "Platform/StrUtils.h"
#include "Platform/UI/Dialogs.h"
#include "PlugIns/DelphiPackage/LWDelphi.h"

#include <cstdio>
#include <string>

namespace lw {

namespace {

// Gives -1 for a character that is no hex digit. Decimal input uses it too, and the caller rejects
// digits that are too large for its base.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Reads "$10" as 16 and "10" as 10. Blanks around the number are ignored, but an empty text, a
// lone "$", a sign or a hex letter without "$" gives no value.
std::optional<uint32_t> ParseLinkerNumber(const std::string& text) {
  const std::string trimmed = Trim(text);
  const bool hex = !trimmed.empty() && trimmed[0] == '$';
  const std::string digits = hex ? trimmed.substr(1) : trimmed;
  if (digits.empty()) return std::nullopt;
  const uint64_t base = hex ? 16 : 10;
  uint64_t value = 0;
  for (char c : digits) {
    const int digit = HexDigit(c);
    if (digit < 0 || static_cast<uint64_t>(digit) >= base) return std::nullopt;
    // The value is at most UINT32_MAX before this step, so multiplying by 16 cannot overflow 64
    // bits. "$100000000" is refused at its ninth digit.
    value = value * base + static_cast<uint64_t>(digit);
    // Larger than the option can hold: refused rather than cut short.
    if (value > UINT32_MAX) return std::nullopt;
  }
  return static_cast<uint32_t>(value);
}

std::string FormatLinkerNumber(uint32_t value) {
  // The text always has nine characters and fits the buffer: 4096 becomes "$00001000", which
  // ParseLinkerNumber reads back as 4096.
  char text[16];
  std::snprintf(text, sizeof text, "$%08X", static_cast<unsigned>(value));
  return text;
}

TDelphiLinkerFrame::TDelphiLinkerFrame() : TLWDelphiEditFrame("Linker") {
  SetName("DelphiLinkerFrame");
  // The four buttons share this group box as their parent, apart from the page's other controls.
  auto& map = AddCaptioned<TGroupBox>(*this, "grpMapFile", " Map file ");
  rbMapFileOff = &AddCaptioned<TRadioButton>(map, "rbMapFileOff", "O&ff");
  rbMapSegOnly = &AddCaptioned<TRadioButton>(map, "rbMapSegOnly", "&Segments");
  rbMapSegPubs = &AddCaptioned<TRadioButton>(map, "rbMapSegPubs", "&Publics");
  rbMapDetailed = &AddCaptioned<TRadioButton>(map, "rbMapDetailed", "&Detailed");

  auto& exe = AddCaptioned<TGroupBox>(*this, "grpExeOptions", " EXE and DLL options ");
  cbIncludeTD32 = &AddCaptioned<TCheckBox>(exe, "cbIncludeTD32", "Include &TD32 debug info");
  cbExternalTD32 = &AddCaptioned<TCheckBox>(exe, "cbExternalTD32", "Place in separate TDS file.");
  cbConsoleApp = &AddCaptioned<TCheckBox>(exe, "cbConsoleApp", "Generate &console application");
  cbRemoteDebug = &AddCaptioned<TCheckBox>(exe, "cbRemoteDebug", "Include &remote debug symbols");

  auto& memory = AddCaptioned<TGroupBox>(*this, "grpMemorySizes", " Memory sizes ");
  txtStackSize = &LabelledField<TEdit>(memory, "StackSize", "Mi&n stack size:", "txt");
  txtMaxStackSize = &LabelledField<TEdit>(memory, "MaxStackSize", "Ma&x stacksize:", "txt");
  txtImageBase = &LabelledField<TEdit>(memory, "ImageBase", "&Image base:", "txt");

  auto& description = AddCaptioned<TGroupBox>(*this, "grpDescription", " Description ");
  txtExeDescription = &LabelledField<TEdit>(description, "ExeDescription", "&EXE description:", "txt");
  // Sets the check box for the initial FCompilerVersion, before a version change has been
  // announced.
  UpdateExternalTD32();
}

TLWUseProjectSettings TDelphiLinkerFrame::GetFrameSettingType() {
  return static_cast<TLWUseProjectSettings>(1u << static_cast<unsigned>(TLWUseProjectSetting::usLinker));
}

void TDelphiLinkerFrame::UpdateExternalTD32() {
  // The separate file is offered only for releases after Delphi2010. Disabling the box keeps its
  // tick, which WriteActionData still stores.
  cbExternalTD32->SetEnabled(FCompilerVersion > TCompilerVersion::Delphi2010);
}

void TDelphiLinkerFrame::DoUpdateState() { UpdateExternalTD32(); }

// Ties each edit field to its error text and to the option setter, so that checking and storing
// cannot cover different fields. The order here is also the order in which Validate reports
// errors.
std::array<TDelphiLinkerFrame::TNumberField, 3> TDelphiLinkerFrame::NumberFields() const {
  return {{{txtStackSize, "Invalid integer value for Stack Size: ", &IDelphiCompilerOptions::SetMinStackSize},
           {txtMaxStackSize, "Invalid integer value for Max Stack Size: ", &IDelphiCompilerOptions::SetMaxStackSize},
           {txtImageBase, "Invalid integer value for Image Base: ", &IDelphiCompilerOptions::SetImageBase}}};
}

// The numbers 0 to 3 are the stored map-file values, in the same order as the names of
// TDelphiMapFileEditor. Other values give null, so a caller has to test the result unless it stays
// within that range.
TRadioButton* TDelphiLinkerFrame::MapButton(int mapFile) const {
  switch (mapFile) {
    case 0: return rbMapFileOff;
    case 1: return rbMapSegOnly;
    case 2: return rbMapSegPubs;
    case 3: return rbMapDetailed;
    default: return nullptr;
  }
}

void TDelphiLinkerFrame::ShowOptions(const IDelphiCompilerOptions& options) {
  txtStackSize->SetText(FormatLinkerNumber(options.GetMinStackSize()));
  txtMaxStackSize->SetText(FormatLinkerNumber(options.GetMaxStackSize()));
  txtImageBase->SetText(FormatLinkerNumber(options.GetImageBase()));
  txtExeDescription->SetText(options.GetExeDescription());
  cbConsoleApp->SetChecked(options.GetConsoleApp());
  cbIncludeTD32->SetChecked(options.GetIncludeTD32());
  cbExternalTD32->SetChecked(options.GetExternalTD32());
  cbRemoteDebug->SetChecked(options.GetIncludeRemoteSymbols());
  // A map-file value no button stands for leaves the buttons as they are,
  // and writing the page back keeps it.
  if (TRadioButton* button = MapButton(options.GetMapfile())) button->SetChecked(true);
  UpdateExternalTD32();
}

void TDelphiLinkerFrame::ReadActionData(ILWAction* action) {
  ShowOptions(ActionAs<TDelphiCompilerAction>(action).Options());
}

void TDelphiLinkerFrame::LoadSettingsFromProject(const std::string& /*projectFile*/, IDelphiCompilerOptions& settings) {
  ShowOptions(settings);
}

void TDelphiLinkerFrame::DelphiVersionChange(TCompilerVersion version, TPlatform /*platform*/,
                                             const std::string& /*config*/, bool /*mustReload*/) {
  // The release has to be stored first, as UpdateExternalTD32 reads it from the member.
  FCompilerVersion = version;
  UpdateExternalTD32();
}

void TDelphiLinkerFrame::WriteActionData(ILWAction* action) {
  IDelphiCompilerOptions& options = ActionAs<TDelphiCompilerAction>(action).Options();
  options.SetConsoleApp(cbConsoleApp->Checked());
  options.SetIncludeTD32(cbIncludeTD32->Checked());
  options.SetExternalTD32(cbExternalTD32->Checked());
  options.SetIncludeRemoteSymbols(cbRemoteDebug->Checked());
  // MapButton is not null for 0 to 3, so the result is used without a test. If no button is
  // checked, SetMapfile is not called and the stored value survives.
  for (int mapFile = 0; mapFile <= 3; ++mapFile)
    if (MapButton(mapFile)->Checked()) options.SetMapfile(mapFile);
  // A text that is no number the option can hold keeps the option's value.
  for (const TNumberField& field : NumberFields())
    if (auto value = ParseLinkerNumber(field.edit->Text())) (options.*field.set)(*value);
  options.SetExeDescription(txtExeDescription->Text());
}

bool TDelphiLinkerFrame::Validate() {
  bool valid = true;
  for (const TNumberField& field : NumberFields()) {
    // This tests whether a number was found, not its value, so "0" is valid.
    if (ParseLinkerNumber(field.edit->Text())) continue;
    // The loop goes on after an error, so each bad field gets its own message, with the rejected
    // text at its end.
    MessageDlg(field.errorText + field.edit->Text(), mtError, mbOK);
    valid = false;
  }
  return valid;
}

}  // namespace lw
