// The inspector's editors of the Build Delphi settings: the project and
// icon file dialogs, the release list, the search-path dialog and the value
// lists of the map-file and linker-output settings.
#pragma once

#include "Host/Pages.h"

#include <memory>
#include <string>
#include <vector>

namespace lw {

// A file dialog with a fixed title, filter and default extension.
using TDelphiFileDialogEdit = TFixedFileNameEdit;

// The project file: .dpr, .dpk or .pas.
class TDelphiFileNameEdit : public TDelphiFileDialogEdit {
 public:
  TDelphiFileNameEdit();
};

// The project's main icon.
class TDelphiProjectIconEdit : public TDelphiFileDialogEdit {
 public:
  TDelphiProjectIconEdit();
};

// The release by display name; "C++ Builder 7" is not offered, and a text
// that names no release selects the newest.
class TDelphiCompilerVersionEditor : public TDCDsgnOrdinalProperty {
 public:
  int GetAttributes() override { return paValueList; }
  void GetValues(std::vector<std::string>& values) override;
  std::string GetValue() override;
  void SetValue(const std::string& text) override;
};

// The version resource's language: "[$0409] English (United States)" for
// each language the system knows; a value that is none of them shows the
// first. A chosen entry stores the number its characters 2 to 6 give
// ("$0409"), 0 when they are no number.
class TDelphiCompilerLocaleEditor : public TDCDsgnOrdinalProperty {
 public:
  int GetAttributes() override { return paValueList; }
  void GetValues(std::vector<std::string>& values) override;
  std::string GetValue() override;
  void SetValue(const std::string& text) override;
};

// A search path edited in the path-list dialog.
class TDelphiSearchPathEditor : public TDCDsgnPropertyEditor {
 public:
  int GetAttributes() override { return paDialog; }
  void Edit() override;
};

// An integer setting shown as one of a few names; a text that is none of
// them exactly stores 0.
class TDelphiNamedValueEditor : public TDCDsgnOrdinalProperty {
 public:
  explicit TDelphiNamedValueEditor(std::vector<std::string> names) : names_(std::move(names)) {}
  int GetAttributes() override { return paValueList; }
  void GetValues(std::vector<std::string>& values) override { values = names_; }
  std::string GetValue() override;
  void SetValue(const std::string& text) override;

 private:
  std::vector<std::string> names_;
};

class TDelphiMapFileEditor : public TDelphiNamedValueEditor {
 public:
  TDelphiMapFileEditor() : TDelphiNamedValueEditor({"Off", "Segments", "Public", "Detailed"}) {}
};

class TDelphiLinkerOutputEditor : public TDelphiNamedValueEditor {
 public:
  TDelphiLinkerOutputEditor()
      : TDelphiNamedValueEditor({"Generate DCUs", "Generate C Object Files", "Generate C++ Object Files"}) {}
};

}  // namespace lw
