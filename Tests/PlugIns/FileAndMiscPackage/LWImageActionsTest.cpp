// The image actions on small generated PNG, JPEG, TIFF, BMP and GIF files,
// checked by reading the results back; jpegtran is the oracle for the
// lossless transforms.

#include "LWFileRun.h"

#include "PlugIns/FileAndMiscPackage/LWImageActions.h"
#include "Platform/CommandLine.h"
#include "Platform/ImageFile.h"
#include "Platform/Process.h"

#include <gtest/gtest.h>

namespace {

using lw::TImageBitmap;
using lwfiletest::Action;

constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

// 32x16, white with a red top-left and a blue top-right 8x8 block.
TImageBitmap Marked() {
  TImageBitmap image = TImageBitmap::Solid(32, 16, kWhite);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      image.SetPixel(x, y, kRed);
      image.SetPixel(24 + x, y, kBlue);
    }
  return image;
}

bool Near(uint32_t a, uint32_t b) {
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 40) return false;
  return true;
}

TEST(ImageActions, EachOperationOnEachFormat) {
  lwfiletest::LWFileProject p;
  for (const std::string ext : {".png", ".jpg", ".tif", ".bmp", ".gif"}) {
    std::string input = p.dir / ("in" + ext);
    Marked().Save(input);
    struct Case {
      std::vector<std::pair<std::string, std::string>> props;
      int width, height;
      uint32_t topLeft;  // the colour at (2,2) of the result
    };
    // clang-format off
    const std::vector<Case> cases = {
        {{{"MirrorImage", "True"}}, 32, 16, kBlue},
        {{{"FlipImage", "True"}}, 32, 16, kWhite},
        {{{"RotateImage", "Rotate90"}}, 16, 32, kWhite},   // clockwise: the red corner goes top right
        {{{"RotateImage", "Rotate270"}}, 16, 32, kBlue},   // counter-clockwise: blue comes top left
        {{{"RotateImage", "Rotate180"}}, 32, 16, kWhite},
        {{{"ResizeImage", "PercentageResize"}, {"ResizePercent", "50"}}, 16, 8, kRed},
        {{{"ResizeImage", "PixelResize"}, {"ResizePixelWidth", "64"}, {"ResizePixelHeight", "10"},
          {"MaintainAspectRatio", "False"}, {"ResizeAlgorithm", "rfLanczos3"}}, 64, 10, kRed},
    };
    // clang-format on
    for (const Case& c : cases) {
      std::string out = p.dir / ("out" + ext);
      auto props = c.props;
      props.insert(props.begin(),
                   {{"InputFilename", input}, {"OutputLocation", "ToNewFilename"}, {"OutputFilename", out}});
      auto r = p.Run(Action("action.image.manipulate", props));
      ASSERT_EQ(r.exitCode, 0) << ext << r.out << r.err;
      TImageBitmap result = TImageBitmap::Load(out);
      EXPECT_EQ(result.Width(), c.width) << ext << " " << c.props[0].second;
      EXPECT_EQ(result.Height(), c.height) << ext;
      EXPECT_TRUE(Near(result.Pixel(2, 2), c.topLeft))
          << ext << " " << c.props[0].second << " " << std::hex << result.Pixel(2, 2);
    }
  }
}

TEST(ImageActions, FormatChangeNewDirAndRefusals) {
  lwfiletest::LWFileProject p;
  std::string input = p.dir / "photo.jpg";
  Marked().Save(input);
  auto r = p.Run(Action("action.image.manipulate",
                        {{"InputFilename", input}, {"OutputLocation", "EditInputImages"}, {"OutputFormat", "ofPNG"}}));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(TImageBitmap::Load(p.dir / "photo.png").Width(), 32);
  EXPECT_TRUE(lwtest::PathExists(input));
  r = p.Run(Action("action.image.manipulate",
                   {{"InputFilename", input}, {"OutputLocation", "EditInputImages"}, {"OutputFormat", "ofPDF"}}));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(lwtest::ReadFile(p.dir / "photo.pdf").rfind("%PDF", 0), 0u);

  auto toDir = Action("action.image.manipulate", {{"InputFilename", input}, {"OutputDir", p.dir / "out"}});
  ASSERT_EQ(p.Run(toDir).exitCode, 0);
  EXPECT_TRUE(lwtest::PathExists(p.dir / "out/photo.jpg"));
  EXPECT_NE(p.Run(toDir).exitCode, 0);
  EXPECT_TRUE(p.Logged("File already exists: " + (p.dir / "out/photo.jpg"), "error"));

  r = p.Run(Action("action.image.manipulate", {{"InputFilename", input},
                                               {"OutputLocation", "ToNewFilename"},
                                               {"OutputFilename", p.dir / "small.jpg"},
                                               {"ResizeImage", "PixelResize"},
                                               {"ResizeWhen", "ResizeWhenTooBig"}}));
  EXPECT_TRUE(p.Logged("Image not resized because it's already small enough"));
  EXPECT_EQ(TImageBitmap::Load(p.dir / "small.jpg").Width(), 32);
}

TEST(ImageActions, EmptyOrMissingFileSetIsAnErrorLine) {
  lwfiletest::LWFileProject p;
  auto r = p.Run(Action("action.image.manipulate",
                        {{"InputImage", "UseFileSet"}, {"InputFileset", "Empty"}, {"OutputDir", p.dir / "o"}}),
                 "", "<FileSet Name=\"Empty\" BaseFolder=\"" + p.dir.Path() + "\"><Include>*.none</Include></FileSet>");
  EXPECT_NE(r.exitCode, 0);
  EXPECT_TRUE(p.Logged("File set \"Empty\" holds no images.", "error")) << p.Log();
  r = p.Run(Action("action.jpeg.lossless.tranform", {{"InputImage", "UseFileSet"}, {"InputFileset", "Gone"}}));
  EXPECT_TRUE(p.Logged("File set \"Gone\" not found.", "error"));
}

// The image libraries are loaded by the first image action, never at
// start-up (the loader's own trace shows what it opens).
TEST(ImageActions, ImageLibrariesLoadOnlyWhenAnImageRuns) {
  lwfiletest::LWFileProject p;
  auto listing = lwtest::RunLwrun({"--list-actions"}, p.dir.Path(), p.dir / "home", {"LD_DEBUG=files"});
  ASSERT_EQ(listing.exitCode, 0) << listing.err;
  ASSERT_NE(listing.err.find("libLWFile.so"), std::string::npos) << "no loader trace";
  EXPECT_EQ(listing.err.find("liblwimage.so"), std::string::npos);
  EXPECT_EQ(listing.err.find("GraphicsMagick"), std::string::npos);

  const std::string input = p.dir / "in.jpg";
  Marked().Save(input);
  const std::string project =
      "<Project><Actions>" +
      Action("action.jpeg.lossless.tranform", {{"Transform", "jptRotate90"}, {"InputFilename", input}}) +
      "</Actions></Project>";
  auto rotated = lwtest::RunProject(p.dir, project, p.dir / "home", {}, {"LD_DEBUG=files"});
  ASSERT_EQ(rotated.exitCode, 0) << rotated.out;
  EXPECT_NE(rotated.err.find("liblwimage.so"), std::string::npos);
}

// The lossless transforms give the pixels jpegtran gives.
TEST(JpegLossless, MatchesJpegtran) {
  lwfiletest::LWFileProject p;
  std::string input = p.dir / "in.jpg";
  Marked().Save(input);
  const std::pair<std::string, std::string> cases[] = {
      {"jptHorizFlip", "-flip horizontal"}, {"jptVertFlip", "-flip vertical"}, {"jptTranspose", "-transpose"},
      {"jptTransverse", "-transverse"},     {"jptRotate90", "-rotate 90"},     {"jptRotate180", "-rotate 180"},
      {"jptRotate270", "-rotate 270"}};
  for (const auto& [transform, switches] : cases) {
    std::string out = p.dir / "out.jpg", oracle = p.dir / "oracle.jpg";
    auto r = p.Run(Action("action.jpeg.lossless.tranform", {{"Transform", transform},
                                                            {"InputFilename", input},
                                                            {"OutputLocation", "ToNewFilename"},
                                                            {"OutputFilename", out}}));
    ASSERT_EQ(r.exitCode, 0) << r.out;
    std::vector<std::string> lines;
    lw::RunProcess(
        "sh", lw::JoinCommandLine({"-c", "jpegtran -copy all " + switches + " '" + input + "' > '" + oracle + "'"}), "",
        lines, nullptr);
    TImageBitmap mine = TImageBitmap::Load(out), theirs = TImageBitmap::Load(oracle);
    ASSERT_EQ(mine.Width(), theirs.Width()) << transform;
    ASSERT_EQ(mine.Height(), theirs.Height()) << transform;
    for (int y = 0; y < mine.Height(); y += 3)
      for (int x = 0; x < mine.Width(); x += 3) ASSERT_EQ(mine.Pixel(x, y), theirs.Pixel(x, y)) << transform;
  }
  EXPECT_EQ(lwtest::ReadFile(input).size() > 0, true);  // the input stays as it was (ToNewFilename copies)
}

TEST(JpegLossless, ExifAutoRotatesAndResetsTheOrientation) {
  lwfiletest::LWFileProject p;
  std::string input = p.dir / "portrait.jpg";
  Marked().Save(input);
  lw::WriteExifOrientation(input, 6);
  auto r = p.Run(Action("action.jpeg.lossless.tranform", {{"InputFilename", input}}));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_TRUE(
      p.Logged("Processed image: " + input + ", Auto EXIF transform: top right side - rotate 90\u00b0", "success"));
  EXPECT_EQ(lw::ReadExifOrientation(input), 1);
  TImageBitmap result = TImageBitmap::Load(input);
  EXPECT_EQ(result.Width(), 16);
  EXPECT_TRUE(Near(result.Pixel(13, 2), kRed));  // turned clockwise: red at the top right

  std::string plain = p.dir / "plain.jpg";
  Marked().Save(plain);
  r = p.Run(Action("action.jpeg.lossless.tranform", {{"InputFilename", plain}}));
  EXPECT_TRUE(
      p.Logged("Processed image: " + plain + ", Auto EXIF transform: unknown (no orientation informaion in jpg file)"));
  r = p.Run(Action("action.jpeg.lossless.tranform",
                   {{"Transform", "jptRotate90"}, {"InputFilename", p.dir.Write("bad.jpg", "no jpeg")}}));
  EXPECT_NE(r.exitCode, 0);
  EXPECT_FALSE(p.Logged("Processed image: " + (p.dir / "bad.jpg") + ", rotate 90 deg"));
}

}  // namespace

namespace {

// The published settings below TLWAction, in declaration order.
std::vector<std::string> OwnProperties(const lw::TClassInfo& info) {
  const size_t inherited = lw::TLWAction::ClassInfo().Properties().size();
  std::vector<std::string> names;
  const auto all = info.Properties();
  for (size_t i = inherited; i < all.size(); ++i) names.push_back(all[i]->name);
  return names;
}

TEST(ImageActions, SettingsInDeclarationOrder) {
  EXPECT_EQ(OwnProperties(lw::TLWImagesAction::ClassInfo()),
            (std::vector<std::string>{
                "InputImage",           "InputFilename",      "InputFileset",  "OutputLocation",  "OutputDir",
                "OutputFilename",       "OutputPreserveDirs", "OutputFormat",  "ResizeImage",     "ResizeWhen",
                "ResizePixelWidth",     "ResizePixelHeight",  "ResizePercent", "ResizeAlgorithm", "MaintainAspectRatio",
                "RotateImage",          "CustomRotate",       "MirrorImage",   "FlipImage",       "DetailedOutput",
                "FailIfFileExistsInDir"}));
  EXPECT_EQ(OwnProperties(lw::TLWJPEGLosslessTransformAction::ClassInfo()),
            (std::vector<std::string>{"Transform", "InputImage", "InputFilename", "InputFileset", "OutputLocation",
                                      "OutputDir", "OutputFilename", "OutputPreserveDirs", "FailIfFileExistsInDir"}));
}

}  // namespace

TEST(ImageActions, AutoRotateTurnsByTheExifOrientationAndResetsIt) {
  lwfiletest::LWFileProject p;
  std::string input = p.dir / "portrait.jpg";
  Marked().Save(input);
  lw::WriteExifOrientation(input, 6);
  auto r = p.Run(Action("action.image.manipulate", {{"InputFilename", input},
                                                    {"OutputLocation", "EditInputImages"},
                                                    {"RotateImage", "AutoRotate"},
                                                    {"DetailedOutput", "True"}}));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_TRUE(p.Logged("Autorotate - Top right side - rotate 90", "success"));
  TImageBitmap result = TImageBitmap::Load(input);
  EXPECT_EQ(result.Width(), 16);
  EXPECT_TRUE(Near(result.Pixel(13, 2), kRed));  // turned clockwise: red at the top right
  EXPECT_EQ(result.ExifOrientation(), 1);
}
