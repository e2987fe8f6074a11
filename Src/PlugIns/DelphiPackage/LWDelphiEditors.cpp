/*
 * Translates between the stored values of the Delphi settings and the texts the inspector shows.
 * GetValues fills a drop-down list, GetValue turns the stored number into one of its texts, and
 * SetValue finds the number for a chosen or typed text, with a fixed fallback when nothing fits.
 * The search path is edited as text in a dialog instead.
 */
#include "PlugIns/DelphiPackage/LWDelphiEditors.h"

#include "Forms/LWPathEditor.h"
#include "Host/Action.h"
#include "Platform/Languages.h"
#include "Platform/StrUtils.h"
#include "PlugIns/DelphiPackage/LWDelphiTypes.h"

#include <cstdio>

namespace lw {

TDelphiFileNameEdit::TDelphiFileNameEdit()
    : TDelphiFileDialogEdit("Select Project",
                            "Delphi Projects (*.dpr)|*.dpr|Delphi Packages (*.dpk)|*.dpk|Delphi Units (*.pas)|*.pas",
                            "dpr") {}

TDelphiProjectIconEdit::TDelphiProjectIconEdit()
    : TDelphiFileDialogEdit("Select Icon", "Icon Files (*.ico)|*.ico", "ico") {}

void TDelphiCompilerVersionEditor::GetValues(std::vector<std::string>& values) {
  values.clear();
  for (const auto& row : CompilerVersionTable())
    if (row.version != TCompilerVersion::BCB7) values.push_back(row.displayName);
}

std::string TDelphiCompilerVersionEditor::GetValue() {
  const int64_t ordinal = GetOrdValue();
  // A stored number outside the known releases is shown as it is, since casting it would name no
  // release.
  if (!IsValidCompilerVersion(static_cast<int>(ordinal))) return std::to_string(ordinal);
  return CompilerVersionToString(static_cast<TCompilerVersion>(ordinal));
}

void TDelphiCompilerVersionEditor::SetValue(const std::string& text) {
  // The whole table is searched without regard to case, so a typed BCB7 name is accepted although
  // the list leaves it out.
  for (const auto& row : CompilerVersionTable()) {
    if (SameText(row.displayName, text)) {
      SetOrdValue(Ordinal(row.version));
      return;
    }
  }
  SetOrdValue(Ordinal(TCompilerVersion::Delphi13));
}

namespace {

std::string LanguageEntry(const TLanguage& language) {
  char id[16];
  // The mask keeps the number to four hex digits, so 1033 gives "[$0409] ". SetValue relies on
  // this fixed layout.
  std::snprintf(id, sizeof id, "[$%04X] ", language.lcid & 0xFFFFu);
  return id + language.name;
}

}  // namespace

void TDelphiCompilerLocaleEditor::GetValues(std::vector<std::string>& values) {
  values.clear();
  for (const TLanguage& language : KnownLanguages()) values.push_back(LanguageEntry(language));
}

std::string TDelphiCompilerLocaleEditor::GetValue() {
  const std::vector<TLanguage>& languages = KnownLanguages();
  // An empty list has no first entry to fall back on, so the plain number is shown.
  if (languages.empty()) return std::to_string(GetOrdValue());
  const int64_t value = GetOrdValue();
  for (const TLanguage& language : languages)
    if (language.lcid == value) return LanguageEntry(language);
  return LanguageEntry(languages.front());
}

void TDelphiCompilerLocaleEditor::SetValue(const std::string& text) {
  int64_t value = 0;
  // Takes "$0409" out of "[$0409] English" and reads it as hex, giving 1033. The length test
  // ensures that five characters follow the bracket.
  if (text.size() < 6 || !TryStrToInt64(text.substr(1, 5), value)) value = 0;
  SetOrdValue(value);
}

void TDelphiSearchPathEditor::Edit() {
  auto* action = dynamic_cast<ILWAction*>(Object());
  std::string path = GetValue();
  if (EditPath(action, path, "Search Path", "Search Paths", "", 650, ';', poSelectDir, false)) SetValue(path);
}

std::string TDelphiNamedValueEditor::GetValue() {
  const int64_t value = GetOrdValue();
  // The range is tested while the value is still signed. For the map-file names 3 gives
  // "Detailed", and 4 is shown as "4".
  if (value >= 0 && value < static_cast<int64_t>(names_.size())) return names_[static_cast<size_t>(value)];
  return std::to_string(value);
}

void TDelphiNamedValueEditor::SetValue(const std::string& text) {
  for (size_t i = 0; i < names_.size(); ++i) {
    if (names_[i] == text) {
      SetOrdValue(static_cast<int64_t>(i));
      return;
    }
  }
  SetOrdValue(0);
}

}  // namespace lw
