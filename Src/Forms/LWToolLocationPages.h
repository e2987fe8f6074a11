// The option page of a tool-location options object: a heading, then one
// browse edit per location row, read from and written to the options by
// row index. The browse button opens a file-open dialog in the folder of
// the edit's text (or, for a location that is a folder, a folder dialog
// starting there); the choice replaces the text.
#pragma once

#include "Forms/LWFramePage.h"
#include "Host/Pages.h"
#include "Host/ToolLocationOptions.h"
#include "Platform/UI/Dialogs.h"
#include "Platform/UI/StdControls.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lw {

// One edit of the page, for the options row of the same index.
struct TToolLocationField {
  std::string_view EditName{};     // the edit's control name
  std::string_view Caption{};      // its label ("" for none)
  std::string_view Hint{};         // the edit's hint
  std::string_view ButtonHint{};   // the browse button's hint
  std::string_view DialogTitle{};  // "" leaves the dialog's own title
  std::string_view Filter{};
  unsigned DialogOptions = 0;      // added to the dialog's default options
  bool StartWithFileName = false;  // the dialog also proposes the edit's text
  bool SelectFolder = false;       // the location is a folder: a folder dialog
};

class TLWToolLocationPage : public TLWFrameOptionPage {
 public:
  // heading is the caption of the label "lblHeading" above the fields.
  TLWToolLocationPage(std::string pageName, std::string_view heading, std::span<const TToolLocationField> fields);

  void ReadOptions(TLWOptionsObject* options) override;
  void WriteOptions(TLWOptionsObject* options) override;

  TButtonEdit& Field(size_t index) { return *edits_.at(index); }

 private:
  void Browse(size_t index);

  std::span<const TToolLocationField> fields_;
  std::vector<TButtonEdit*> edits_;
};

}  // namespace lw
