// Page lists for the rows of a package's page table (Host/RegistrationTables.h):
// `&PageList<TMainFrame, TOptionsFrame>` is the page function of a PageRow,
// `&OptionPageList<TOptionsFrame>` that of an OptionPagesRow.
#pragma once

#include "Forms/LWFramePage.h"

#include <vector>

namespace lw {

template <class... Frames>
std::vector<TPropertyPageFactory> PageList() {
  return {PageFactory<Frames>()...};
}

template <class... Frames>
std::vector<TOptionPageFactory> OptionPageList() {
  return {OptionPageFactory<Frames>()...};
}

}  // namespace lw
