// The resource list editor of the compiler pages: a comma-separated list of
// resource files, each with an optional identifier ("file=identifier"),
// edited as rows of a two-column grid.
#pragma once

#include "Platform/UI/Dialogs.h"
#include "Platform/UI/Forms.h"
#include "Platform/UI/Grids.h"
#include "Platform/UI/StdControls.h"
#include "PlugIns/DotNetFrameWork/LWValueListActions.h"

#include <memory>
#include <string>

namespace lw {

class TDotNetResourceListEditForm : public TForm {
 public:
  TDotNetResourceListEditForm();

  // One row per entry of the comma-separated list; an empty list gives one
  // empty row.
  void SetResourceList(const std::string& list);
  // The rows joined with ",": "file=identifier", or the file alone; rows
  // without a file are left out.
  std::string GetResourceList() const;
  void SetFilter(const std::string& filter) { dlgOpen->Filter = filter; }

  TFixedValueListEditor* vleResources = nullptr;
  TButton* btnAdd = nullptr;
  TButton* btnDelete = nullptr;
  TButton* btnOK = nullptr;
  TButton* btnCancel = nullptr;
  TOpenDialog* dlgOpen = nullptr;

 private:
  void BrowseForFile();

  std::unique_ptr<TValueListActions> rowActions_;
};

// Edits list in the dialog; true with list replaced when the user confirms.
bool EditResourceList(const std::string& caption, const std::string& filter, std::string& list);

}  // namespace lw
