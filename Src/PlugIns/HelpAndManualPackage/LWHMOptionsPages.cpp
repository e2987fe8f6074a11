/*
 * Builds the page from a table: each row of kFields gives one browse edit its name, caption,
 * hints, dialog title and file filter, and the base class gets the whole array to work from.
 */
#include "PlugIns/HelpAndManualPackage/LWHMOptionsPages.h"

namespace lw {

namespace {

constexpr const char* kHint = "Fully Qualified path to HelpMan.exe";
constexpr const char* kButtonHint = "Click to Select File";
constexpr const char* kTitle = "Help & Manual Location";
// A filter is a shown text and a file mask, split by a bar.
constexpr const char* kFilter = "Help & Manual  Compiler (HelpMan.exe)|HelpMan.exe";

// One field per row of the options, in row order.
const TToolLocationField kFields[] = {
    {"edtHM3", "Help && Manual 3", kHint, kButtonHint, kTitle, kFilter, 0, true},
    {"edtHM4", "Help && Manual 4", kHint, kButtonHint, kTitle, kFilter, 0, true},
    {"edtHM5", "Help && Manual 5", kHint, kButtonHint, kTitle, kFilter, 0, true},
    {"edtHM6", "Help && Manual 6", kHint, kButtonHint, kTitle, kFilter, 0, true},
    {"edtHM7", "Help && Manual 7", kHint, kButtonHint, kTitle, kFilter, 0, true},
    {"edtHM8", "Help && Manual 8", kHint, kButtonHint, kTitle, kFilter, 0, true},
    {"edtHM9", "Help && Manual 9", kHint, kButtonHint, kTitle, kFilter, 0, true},
};

}  // namespace

// Row order matters: LocationEdit(version) takes field version - 3, so version 7 is field 4,
// edtHM7.
TLWHM3OptFrame::TLWHM3OptFrame() : TLWToolLocationPage("", "HelpMan.exe location", kFields) {}

}  // namespace lw
