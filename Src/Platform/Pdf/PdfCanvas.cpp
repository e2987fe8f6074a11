/*
 * Sizes page rasters, supplies a page's pixels and turns loose words into lines of text. Raster
 * uses the callback a drawn page left behind, or else makes white pixels itself. LineText relies
 * on the order TextLines leaves, because it judges spaces between neighbours sorted by x.
 */
#include "Platform/Pdf/PdfCanvas.h"

#include "Platform/Pdf/PdfDocument.h"

#include <algorithm>
#include <cmath>

namespace lw {

void RasterSize(double widthPoints, double heightPoints, double dpi, int& width, int& height) {
  // The 1e-6 keeps floating-point noise from adding a pixel: 612 points at 96 dpi give 816, not
  // 817.
  double w = std::ceil(widthPoints * dpi / 72.0 - 1e-6), h = std::ceil(heightPoints * dpi / 72.0 - 1e-6);
  // Written as a negation so that NaN also becomes 1.
  if (!(w >= 1)) w = 1;
  if (!(h >= 1)) h = 1;
  // Compared as doubles, before a cast could overflow int.
  if (w > kMaxRasterSide || h > kMaxRasterSide || w * h > static_cast<double>(kMaxRasterPixels)) {
    char text[200];
    std::snprintf(text, sizeof text,
                  "The page is too large to render: %.0f x %.0f pixels (at most %d pixels a side and %lld in all)", w,
                  h, kMaxRasterSide, static_cast<long long>(kMaxRasterPixels));
    throw EPdfError(text);
  }
  width = static_cast<int>(w);
  height = static_cast<int>(h);
}

TRasterImage TgtCanvas::Raster(double dpi) const {
  if (rasterise) return rasterise(dpi);
  TRasterImage blank;
  RasterSize(widthPoints, heightPoints, dpi, blank.width, blank.height);
  blank.pixels.assign(static_cast<size_t>(blank.width) * blank.height, 0xFFFFFFFFu);
  return blank;
}

std::vector<std::vector<TTextBox>> TextLines(const std::vector<TTextBox>& words) {
  std::vector<TTextBox> sorted = words;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const TTextBox& a, const TTextBox& b) { return a.y + a.height / 2 < b.y + b.height / 2; });
  std::vector<std::vector<TTextBox>> lines;
  for (const TTextBox& word : sorted) {
    double middle = word.y + word.height / 2;
    // A word joins the line whose vertical extent holds its middle.
    if (!lines.empty()) {
      const TTextBox& first = lines.back().front();
      // Only the first word's box counts: with y 100 and height 12 the line takes middles from 100
      // to 112.
      if (middle >= first.y && middle <= first.y + std::max(first.height, 1.0)) {
        lines.back().push_back(word);
        continue;
      }
    }
    lines.push_back({word});
  }
  for (auto& line : lines)
    std::stable_sort(line.begin(), line.end(), [](const TTextBox& a, const TTextBox& b) { return a.x < b.x; });
  return lines;
}

std::string LineText(const std::vector<TTextBox>& line) {
  std::string text;
  for (size_t i = 0; i < line.size(); ++i) {
    text += line[i].text;
    if (i + 1 < line.size() && (line[i].spaceAfter || line[i + 1].x > line[i].x + line[i].width + 0.5)) text += ' ';
  }
  return text;
}

}  // namespace lw
