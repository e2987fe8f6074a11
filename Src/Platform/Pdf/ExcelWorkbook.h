// Excel 97-2003 workbooks (BIFF8 records in an OLE2 compound file) of text
// cells, written by our own code: no Debian library writes this format.
#pragma once

#include <string>
#include <vector>

namespace lw {

struct TWorksheet {
  std::string name;                            // at most 31 characters are kept
  std::vector<std::vector<std::string>> rows;  // cells of text, UTF-8
};

// The bytes of a .xls file holding the sheets in order. A sheet keeps at
// most 65536 rows and 256 columns, a cell at most 255 characters.
std::string WriteXlsWorkbook(const std::vector<TWorksheet>& sheets);

}  // namespace lw
