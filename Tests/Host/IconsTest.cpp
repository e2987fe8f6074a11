#include "Host/Icons.h"

#include <gtest/gtest.h>

#include "Platform/AtomicFile.h"
#include "Platform/ImageFile.h"
#include "Support/TempDir.h"

namespace {

// The image library checks every chunk's CRC and the zlib stream's Adler
// sum, so a tile that loads with the right pixels is a valid PNG.
TEST(Icons, TilesAreValidPngsOfTheirColour) {
  lwtest::TempDir dir;
  const std::string file = dir / "tile.png";
  ASSERT_TRUE(lw::ReplaceFileContents(file, lw::MakeTilePng(200, 100, 50)));
  lw::TImageBitmap tile = lw::TImageBitmap::Load(file);
  EXPECT_EQ(tile.Width(), 16);
  EXPECT_EQ(tile.Height(), 16);
  EXPECT_EQ(tile.Pixel(8, 8), 0xC86432u);
  EXPECT_EQ(tile.Pixel(0, 15), 0x643219u);  // the border is half as bright
  EXPECT_EQ(lw::MakeNamedTilePng("COPYICON"), lw::MakeNamedTilePng("COPYICON"));
  EXPECT_NE(lw::MakeNamedTilePng("COPYICON"), lw::MakeNamedTilePng("MOVEICON"));
}

}  // namespace
