/*
 * Turns pages of positioned words into an Excel 97-2003 workbook. Each page becomes a sheet, each
 * text line a row, and wide gaps between words start new cells. The sheets are written as one
 * stream of BIFF8 records, which is then wrapped in an OLE compound file, the container such
 * workbooks need. Both layers are built in memory, because offsets and sector numbers near the
 * front depend on the sizes of what follows.
 */
#include "Platform/Pdf/ExcelWorkbook.h"

#include "Platform/Pdf/PdfCanvas.h"
#include "Platform/Pdf/PdfExport.h"

#include <algorithm>
#include <cstdint>

namespace lw {

namespace {

// Limits of the file format. Rows and columns beyond them are left out and longer texts are cut,
// without an error. They also keep the row and column indexes within the 16-bit fields of the
// records.
constexpr size_t kMaxRows = 65536;
constexpr size_t kMaxColumns = 256;
constexpr size_t kMaxCellUnits = 255;
constexpr size_t kMaxSheetNameUnits = 31;

void Put8(std::string& out, uint8_t v) { out += static_cast<char>(v); }
void Put16(std::string& out, uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}
void Put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// UTF-8 text as UTF-16 code units, cut to at most limit units (never
// inside a surrogate pair); invalid bytes become U+FFFD.
std::u16string Utf16(const std::string& text, size_t limit) {
  std::u16string out;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = text[i];
    // The number of continuation bytes the lead byte announces: 0 to 3, or -1 when it cannot start
    // a character.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    uint32_t cp = 0xFFFD;
    size_t step = 1;
    // The announced bytes must all lie within the text, so a sequence cut off at the end becomes
    // U+FFFD.
    if (extra >= 0 && i + extra < text.size() + (extra == 0)) {
      // The mask keeps the payload of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
      // continuation bytes.
      uint32_t v = extra == 0 ? c : c & (0x3F >> extra);
      bool ok = true;
      for (int k = 1; k <= extra; ++k) {
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) ok = false;
        v = (v << 6) | (text[i + k] & 0x3F);
      }
      if (ok) {
        cp = v;
        // Only a valid sequence is skipped whole. After a bad one the scan moves on by a single
        // byte, so a good character right behind it is still found.
        step = extra + 1;
      }
    }
    i += step;
    size_t units = cp > 0xFFFF ? 2 : 1;
    if (out.size() + units > limit) break;
    if (cp > 0xFFFF) {
      // U+1F600 leaves 0xF600, which splits into 0xD83D and 0xDE00.
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

void PutUnicodeChars(std::string& out, const std::u16string& text) {
  Put8(out, 1);  // uncompressed UTF-16
  for (char16_t u : text) Put16(out, static_cast<uint16_t>(u));
}

// Appends a record as type, length and body. The length field has 16 bits, so bodies must stay
// short; the longest cell text makes one of 9 + 2 * 255 = 519 bytes.
void Record(std::string& stream, uint16_t type, const std::string& body) {
  Put16(stream, type);
  Put16(stream, static_cast<uint16_t>(body.size()));
  stream += body;
}

std::string Bof(uint16_t kind) {
  std::string body;
  Put16(body, 0x0600);
  Put16(body, kind);
  Put16(body, 0x0DBB);
  Put16(body, 0x07CC);
  Put32(body, 0);
  Put32(body, 6);
  return body;
}

// Builds the 20 bytes of one cell format. Cells refer to a format by its position among these
// records, so the order in which they are written matters.
std::string Xf(bool style) {
  std::string body;
  Put16(body, 0);                        // font
  Put16(body, 0);                        // number format
  Put16(body, style ? 0xFFF5 : 0x0001);  // style XF / cell XF of the Normal style
  Put8(body, 0x20);                      // bottom aligned
  Put8(body, 0);
  Put8(body, 0);
  Put8(body, style ? 0 : 0xF8);
  Put32(body, 0);
  Put32(body, 0);
  Put16(body, 0x20C0);
  return body;
}

std::string WorkbookStream(const std::vector<TWorksheet>& sheets) {
  std::string globals;
  Record(globals, 0x0809, Bof(0x0005));
  {
    std::string body;
    Put16(body, 1200);  // UTF-16
    Record(globals, 0x0042, body);
  }
  {
    std::string body;
    for (uint16_t v : {0, 0, 0x4000, 0x2000, 0x0038, 0, 0, 1, 0x0258}) Put16(body, v);
    Record(globals, 0x003D, body);
  }
  for (int i = 0; i < 4; ++i) {
    std::string body;
    for (uint16_t v : {200, 0, 0x7FFF, 400, 0}) Put16(body, v);
    for (uint8_t v : {0, 0, 0, 0}) Put8(body, v);
    // The length of the font name in characters; it must change together with the name below.
    Put8(body, 5);
    PutUnicodeChars(body, u"Arial");
    Record(globals, 0x0031, body);
  }
  // Fifteen style formats take indexes 0 to 14, so the one cell format after them gets index 15,
  // which every cell record uses.
  for (int i = 0; i < 15; ++i) Record(globals, 0x00E0, Xf(true));
  Record(globals, 0x00E0, Xf(false));
  {
    std::string body;
    Put16(body, 0x8000);
    Put8(body, 0);
    Put8(body, 0xFF);
    Record(globals, 0x0293, body);
  }
  // The sheet records follow the globals; each BOUNDSHEET holds the stream
  // offset of its sheet, so the globals' size is worked out first.
  std::vector<std::u16string> names;
  size_t boundSheets = 0;
  for (size_t i = 0; i < sheets.size(); ++i) {
    std::u16string name = Utf16(sheets[i].name, kMaxSheetNameUnits);
    if (name.empty()) name = Utf16("Sheet" + std::to_string(i + 1), kMaxSheetNameUnits);
    names.push_back(name);
    // The exact size of one sheet record: 4 bytes of record header, 4 of offset, 2 of flags, 1 of
    // name length, 1 of encoding flag and 2 per name unit. "Page 1" takes 24 bytes. It must match
    // the record written further down, or the sheet offsets are wrong.
    boundSheets += 4 + 4 + 2 + 1 + 1 + 2 * name.size();
  }
  const size_t eofSize = 4;
  std::vector<std::string> sheetStreams;
  for (size_t i = 0; i < sheets.size(); ++i) {
    std::string s;
    Record(s, 0x0809, Bof(0x0010));
    size_t rowCount = std::min(sheets[i].rows.size(), kMaxRows);
    size_t columnCount = 0;
    for (size_t r = 0; r < rowCount; ++r)
      columnCount = std::max(columnCount, std::min(sheets[i].rows[r].size(), kMaxColumns));
    {
      std::string body;
      Put32(body, 0);
      // The used range is given as one past the last row and column, so the counts go in
      // unchanged.
      Put32(body, static_cast<uint32_t>(rowCount));
      Put16(body, 0);
      Put16(body, static_cast<uint16_t>(columnCount));
      Put16(body, 0);
      Record(s, 0x0200, body);
    }
    for (size_t r = 0; r < rowCount; ++r) {
      const auto& row = sheets[i].rows[r];
      for (size_t c = 0; c < std::min(row.size(), kMaxColumns); ++c) {
        // An empty cell needs no record; the cells after it keep their column because each record
        // carries its own index.
        if (row[c].empty()) continue;
        std::u16string text = Utf16(row[c], kMaxCellUnits);
        std::string body;
        Put16(body, static_cast<uint16_t>(r));
        Put16(body, static_cast<uint16_t>(c));
        Put16(body, 15);
        Put16(body, static_cast<uint16_t>(text.size()));
        PutUnicodeChars(body, text);
        Record(s, 0x0204, body);
      }
    }
    {
      std::string body;
      // Only the first sheet gets the 0x0200 bit, which marks it as selected.
      Put16(body, i == 0 ? 0x06B6 : 0x04B6);
      for (uint16_t v : {0, 0, 64, 0, 0, 0, 0, 0}) Put16(body, v);
      Record(s, 0x023E, body);
    }
    Record(s, 0x000A, "");
    sheetStreams.push_back(std::move(s));
  }
  // Must be taken before the loop below appends to globals. It is where the first sheet will
  // start; each later sheet starts where the one before it ends.
  size_t offset = globals.size() + boundSheets + eofSize;
  for (size_t i = 0; i < sheets.size(); ++i) {
    std::string body;
    Put32(body, static_cast<uint32_t>(offset));
    Put16(body, 0);
    Put8(body, static_cast<uint8_t>(names[i].size()));
    PutUnicodeChars(body, names[i]);
    Record(globals, 0x0085, body);
    offset += sheetStreams[i].size();
  }
  Record(globals, 0x000A, "");
  for (const auto& s : sheetStreams) globals += s;
  return globals;
}

// Marks in the sector table: a free sector, the last sector of a chain, and sectors that hold the
// table itself or its index.
constexpr uint32_t kFreeSector = 0xFFFFFFFF;
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kFatSector = 0xFFFFFFFD;
constexpr uint32_t kDifatSector = 0xFFFFFFFC;
constexpr size_t kSector = 512;
// Streams below this size would belong in the mini stream; the workbook is
// padded up to it instead.
constexpr size_t kMiniStreamCutoff = 4096;

// Builds one directory entry of 128 bytes, four of which fill a sector. The name has 32 units
// including the closing zero, so it may have at most 31.
std::string DirectoryEntry(const std::u16string& name, uint8_t type, uint32_t child, uint32_t start, uint32_t size) {
  std::string e;
  for (size_t i = 0; i < 32; ++i) Put16(e, i < name.size() ? static_cast<uint16_t>(name[i]) : 0);
  // The length is in bytes and counts the closing zero: "Workbook" gives 18.
  Put16(e, name.empty() ? 0 : static_cast<uint16_t>((name.size() + 1) * 2));
  Put8(e, type);
  Put8(e, 1);  // black
  // In the sibling and child fields the same value means that there is no such entry.
  Put32(e, kFreeSector);
  Put32(e, kFreeSector);
  Put32(e, child);
  e.append(16 + 4 + 8 + 8, '\0');
  Put32(e, start);
  Put32(e, size);
  Put32(e, 0);
  return e;
}

// Lays the file out as header, workbook data, one directory sector, the sector table (FAT) and,
// for large files, the index of further FAT sectors (DIFAT). Sectors are numbered from 0 right
// after the header.
std::string CompoundFile(std::string workbook) {
  if (workbook.size() < kMiniStreamCutoff) workbook.resize(kMiniStreamCutoff, '\0');
  // Taken after padding to the cutoff but before rounding up to whole sectors, so the directory
  // does not count the final fill as part of the stream.
  const uint32_t streamSize = static_cast<uint32_t>(workbook.size());
  workbook.resize((workbook.size() + kSector - 1) / kSector * kSector, '\0');
  const size_t dataSectors = workbook.size() / kSector;
  const size_t directorySector = dataSectors;
  size_t fatSectors = 1, difatSectors = 0;
  // The FAT also has to describe its own sectors and those of the DIFAT, so the counts are
  // repeated until they settle. With 127 data sectors, one FAT sector makes 129 sectors in total
  // and needs a second; 130 still fit into two.
  for (;;) {
    size_t total = dataSectors + 1 + fatSectors + difatSectors;
    size_t needFat = (total + 127) / 128;
    // The header lists the first 109 FAT sectors, and each DIFAT sector lists 127 more.
    size_t needDifat = needFat > 109 ? (needFat - 109 + 126) / 127 : 0;
    if (needFat == fatSectors && needDifat == difatSectors) break;
    fatSectors = needFat;
    difatSectors = needDifat;
  }
  const size_t firstFat = directorySector + 1;
  const size_t firstDifat = firstFat + fatSectors;

  std::vector<uint32_t> fat(fatSectors * 128, kFreeSector);
  // The data sectors lie in order, so each entry names the next sector and the last one ends the
  // chain.
  for (size_t i = 0; i < dataSectors; ++i) fat[i] = i + 1 < dataSectors ? static_cast<uint32_t>(i + 1) : kEndOfChain;
  fat[directorySector] = kEndOfChain;
  for (size_t i = 0; i < fatSectors; ++i) fat[firstFat + i] = kFatSector;
  for (size_t i = 0; i < difatSectors; ++i) fat[firstDifat + i] = kDifatSector;

  std::string header;
  for (uint8_t b : {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1}) Put8(header, b);
  header.append(16, '\0');
  for (uint16_t v : {0x003E, 0x0003, 0xFFFE, 9, 6}) Put16(header, v);
  header.append(6, '\0');
  Put32(header, 0);
  Put32(header, static_cast<uint32_t>(fatSectors));
  Put32(header, static_cast<uint32_t>(directorySector));
  Put32(header, 0);
  Put32(header, kMiniStreamCutoff);
  Put32(header, kEndOfChain);
  Put32(header, 0);
  Put32(header, difatSectors ? static_cast<uint32_t>(firstDifat) : kEndOfChain);
  Put32(header, static_cast<uint32_t>(difatSectors));
  // These 109 entries fill the header from byte 76 to exactly 512, which puts sector 0 at offset
  // 512.
  for (size_t i = 0; i < 109; ++i) Put32(header, i < fatSectors ? static_cast<uint32_t>(firstFat + i) : kFreeSector);

  std::string out = header + workbook;
  // The root's child is entry 1, the workbook, whose data starts at sector 0. Two empty entries
  // fill up the sector.
  std::string directory = DirectoryEntry(u"Root Entry", 5, 1, kEndOfChain, 0) +
                          DirectoryEntry(u"Workbook", 2, kFreeSector, 0, streamSize) +
                          DirectoryEntry(u"", 0, kFreeSector, 0, 0) + DirectoryEntry(u"", 0, kFreeSector, 0, 0);
  out += directory;
  for (uint32_t v : fat) Put32(out, v);
  for (size_t d = 0; d < difatSectors; ++d) {
    for (size_t k = 0; k < 127; ++k) {
      size_t index = 109 + d * 127 + k;
      Put32(out, index < fatSectors ? static_cast<uint32_t>(firstFat + index) : kFreeSector);
    }
    // The last slot of a DIFAT sector links to the next one instead of naming a FAT sector.
    Put32(out, d + 1 < difatSectors ? static_cast<uint32_t>(firstDifat + d + 1) : kEndOfChain);
  }
  return out;
}

}  // namespace

std::string WriteXlsWorkbook(const std::vector<TWorksheet>& sheets) { return CompoundFile(WorkbookStream(sheets)); }

void TgtExcelEngine::WriteDocument(const std::vector<TgtCanvas>& pages) {
  std::vector<TWorksheet> sheets;
  for (size_t p = 0; p < pages.size(); ++p) {
    TWorksheet sheet;
    sheet.name = "Page " + std::to_string(p + 1);
    for (const auto& line : TextLines(pages[p].words)) {
      // Words far apart on a line go to cells of their own, so columns of
      // a table land in columns of the sheet.
      std::vector<std::string> cells;
      std::vector<TTextBox> cell;
      for (size_t i = 0; i < line.size(); ++i) {
        if (!cell.empty()) {
          const TTextBox& last = cell.back();
          // The font size sets the scale for gaps, with the height of the box in its place when no
          // size is known. The floor of 1 keeps tiny or zero sizes from splitting at every gap.
          double em = std::max(last.fontSize > 0 ? last.fontSize : last.height, 1.0);
          // At font size 10 a gap above 15 starts a new cell: a word at 100 that is 30 wide and a
          // next word at 150 leave 20, so they are split.
          if (line[i].x - (last.x + last.width) > 1.5 * em) {
            cells.push_back(LineText(cell));
            cell.clear();
          }
        }
        cell.push_back(line[i]);
      }
      // The loop stores a cell only when the next one begins, so the last cell of the line is
      // added here.
      if (!cell.empty()) cells.push_back(LineText(cell));
      sheet.rows.push_back(std::move(cells));
    }
    sheets.push_back(std::move(sheet));
  }
  WriteFile(FileName, WriteXlsWorkbook(sheets));
}

}  // namespace lw
