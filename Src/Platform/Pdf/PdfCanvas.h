// The drawing surface of an export engine's page. A PDF page rendered onto
// it leaves what each engine needs: the page's size, its words with their
// positions, and a way to rasterise it at a chosen resolution.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace lw {

// One word of a page: position and size in points from the top left corner.
struct TTextBox {
  std::string text;  // UTF-8
  double x = 0, y = 0, width = 0, height = 0;
  double fontSize = 0;
  bool spaceAfter = false;
};

// 32-bit pixels, rows from the top, each pixel 0xAARRGGBB.
struct TRasterImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

// Rasters are capped so that a huge page box cannot exhaust memory.
constexpr int64_t kMaxRasterPixels = 50'000'000;
constexpr int kMaxRasterSide = 30'000;
// Pages are rasterised at this resolution (the "pixels" of positions).
constexpr double kRasterDpi = 96.0;

class TgtCanvas {
 public:
  // A blank US Letter page until something is drawn.
  double widthPoints = 612;
  double heightPoints = 792;
  std::vector<TTextBox> words;
  // Rasterises the drawn page at dpi; empty for a blank page.
  std::function<TRasterImage(double dpi)> rasterise;

  // The page as pixels at dpi: the drawing, or white for a blank page.
  // Raises EPdfError when the raster would pass the caps.
  TRasterImage Raster(double dpi = kRasterDpi) const;
  void Clear() { *this = TgtCanvas(); }
};

// The pixel size of a page of widthPoints x heightPoints at dpi; raises
// EPdfError naming the size when it passes the caps.
void RasterSize(double widthPoints, double heightPoints, double dpi, int& width, int& height);

// Words of a page grouped into lines (top to bottom, each left to right).
std::vector<std::vector<TTextBox>> TextLines(const std::vector<TTextBox>& words);
// A line's words joined with single blanks where the page has a space.
std::string LineText(const std::vector<TTextBox>& line);

}  // namespace lw
