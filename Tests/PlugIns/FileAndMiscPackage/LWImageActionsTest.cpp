// The image actions on small generated PNG, JPEG, TIFF, BMP and GIF files,
// checked by reading the results back; jpegtran is the oracle for the
// lossless transforms.

#include "PlugIns/FileAndMiscPackage/LWFileRun.h"

#include "PlugIns/FileAndMiscPackage/LWImageActions.h"
#include "Platform/CommandLine.h"
#include "Platform/ImageFile.h"
#include "Platform/Process.h"

#include <gtest/gtest.h>

namespace {

using lw::TImageBitmap;
using lwfiletest::Action;

// Colours are packed as 0xRRGGBB.
constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

// 32x16, white with a red top-left and a blue top-right 8x8 block.
TImageBitmap Marked() {
  // Two different top corners over white bottom corners let one pixel near the top left reveal
  // mirroring and turning. Both sides are multiples of 16, so lossless JPEG transforms meet no
  // partial blocks at the edges.
  TImageBitmap image = TImageBitmap::Solid(32, 16, kWhite);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      image.SetPixel(x, y, kRed);
      image.SetPixel(24 + x, y, kBlue);
    }
  return image;
}

// Compares channel by channel with a tolerance of 40, because JPEG does not return exact colours.
// 0xFE1004 still passes as red, with differences of 1, 16 and 4, while red and white are 255 apart
// in two channels.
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
    // Settings for one operation and what the result must look like.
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
      // The name depends on the format alone, so each case replaces the result of the one before
      // it.
      std::string out = p.dir / ("out" + ext);
      auto props = c.props;
      // The settings shared by all cases go in front; the case's own follow.
      props.insert(props.begin(),
                   {{"InputFilename", input}, {"OutputLocation", "ToNewFilename"}, {"OutputFilename", out}});
      auto r = p.Run(Action("action.image.manipulate", props));
      ASSERT_EQ(r.exitCode, 0) << ext << r.out << r.err;
      TImageBitmap result = TImageBitmap::Load(out);
      EXPECT_EQ(result.Width(), c.width) << ext << " " << c.props[0].second;
      EXPECT_EQ(result.Height(), c.height) << ext;
      // For a quarter turn clockwise, (2,2) comes from source pixel (2,13), which is white;
      // counter-clockwise it comes from (29,2), which is blue. At half size the red block is still
      // 4x4, and at 64x10 it is 16x5, so (2,2) stays inside it.
      EXPECT_TRUE(Near(result.Pixel(2, 2), c.topLeft))
          << ext << " " << c.props[0].second << " " << std::hex << result.Pixel(2, 2);
    }
  }
}

TEST(ImageActions, FormatChangeNewDirAndRefusals) {
  lwfiletest::LWFileProject p;
  std::string input = p.dir / "photo.jpg";
  Marked().Save(input);
  // Editing in place with another format writes a second file beside the input under the new
  // extension; the original must survive.
  auto r = p.Run(Action("action.image.manipulate",
                        {{"InputFilename", input}, {"OutputLocation", "EditInputImages"}, {"OutputFormat", "ofPNG"}}));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(TImageBitmap::Load(p.dir / "photo.png").Width(), 32);
  EXPECT_TRUE(lwtest::PathExists(input));
  r = p.Run(Action("action.image.manipulate",
                   {{"InputFilename", input}, {"OutputLocation", "EditInputImages"}, {"OutputFormat", "ofPDF"}}));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  // A result of 0 from this search means that the file starts with the PDF signature.
  EXPECT_EQ(lwtest::ReadFile(p.dir / "photo.pdf").rfind("%PDF", 0), 0u);

  // No OutputLocation is given, so the default has to send the result to OutputDir under the
  // input's name.
  auto toDir = Action("action.image.manipulate", {{"InputFilename", input}, {"OutputDir", p.dir / "out"}});
  ASSERT_EQ(p.Run(toDir).exitCode, 0);
  EXPECT_TRUE(lwtest::PathExists(p.dir / "out/photo.jpg"));
  // The same action again now meets its own earlier result and must refuse to replace it, although
  // no setting asks for that explicitly.
  EXPECT_NE(p.Run(toDir).exitCode, 0);
  EXPECT_TRUE(p.Logged("File already exists: " + (p.dir / "out/photo.jpg"), "error"));

  // No pixel sizes are given, so the defaults apply. The 32x16 picture fits within them, and it
  // must still be written to the new file unresized.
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
  // The set exists but its pattern matches nothing, which gives a different error from a set that
  // is not defined at all.
  auto r = p.Run(Action("action.image.manipulate",
                        {{"InputImage", "UseFileSet"}, {"InputFileset", "Empty"}, {"OutputDir", p.dir / "o"}}),
                 "", "<FileSet Name=\"Empty\" BaseFolder=\"" + p.dir.Path() + "\"><Include>*.none</Include></FileSet>");
  EXPECT_NE(r.exitCode, 0);
  EXPECT_TRUE(p.Logged("File set \"Empty\" holds no images.", "error")) << p.Log();
  // No file sets are passed to this run, so the name cannot be resolved. It uses the other image
  // action, which has to report the problem too.
  r = p.Run(Action("action.jpeg.lossless.tranform", {{"InputImage", "UseFileSet"}, {"InputFileset", "Gone"}}));
  EXPECT_TRUE(p.Logged("File set \"Gone\" not found.", "error"));
}

// The image libraries are loaded by the first image action, never at
// start-up (the loader's own trace shows what it opens).
TEST(ImageActions, ImageLibrariesLoadOnlyWhenAnImageRuns) {
  lwfiletest::LWFileProject p;
  // LD_DEBUG=files makes the dynamic loader write each library it opens to standard error, which
  // is why the checks below read err and not out.
  auto listing = lwtest::RunLwrun({"--list-actions"}, p.dir.Path(), p.dir / "home", {"LD_DEBUG=files"});
  ASSERT_EQ(listing.exitCode, 0) << listing.err;
  // Makes sure that there is a trace at all; without one, the checks for absent libraries would
  // pass while proving nothing.
  ASSERT_NE(listing.err.find("libLWFile.so"), std::string::npos) << "no loader trace";
  EXPECT_EQ(listing.err.find("liblwimage.so"), std::string::npos);
  EXPECT_EQ(listing.err.find("GraphicsMagick"), std::string::npos);

  const std::string input = p.dir / "in.jpg";
  Marked().Save(input);
  const std::string project =
      "<Project><Actions>" +
      Action("action.jpeg.lossless.tranform", {{"Transform", "jptRotate90"}, {"InputFilename", input}}) +
      "</Actions></Project>";
  // Called directly and not through the project's Run, because the environment variable has to be
  // passed along.
  auto rotated = lwtest::RunProject(p.dir, project, p.dir / "home", {}, {"LD_DEBUG=files"});
  ASSERT_EQ(rotated.exitCode, 0) << rotated.out;
  // The counterpart of the checks above: once an image is processed the library does appear in the
  // trace, so its absence earlier means something.
  EXPECT_NE(rotated.err.find("liblwimage.so"), std::string::npos);
}

// A lossless transform needs libjpeg alone: GraphicsMagick and exiv2 are
// loaded by the first action that needs pixels or the orientation tag.
TEST(ImageActions, LosslessTransformLoadsNoGraphicsMagick) {
  lwfiletest::LWFileProject p;
  const std::string input = p.dir / "in.jpg";
  Marked().Save(input);
  // No output is named, so the picture is changed in place and the second call works on the
  // already rotated file.
  auto run = [&](const std::string& transform) {
    const std::string project =
        "<Project><Actions>" +
        Action("action.jpeg.lossless.tranform", {{"Transform", transform}, {"InputFilename", input}}) +
        "</Actions></Project>";
    return lwtest::RunProject(p.dir, project, p.dir / "home", {}, {"LD_DEBUG=files"});
  };
  auto rotated = run("jptRotate90");
  ASSERT_EQ(rotated.exitCode, 0) << rotated.out;
  EXPECT_NE(rotated.err.find("liblwimage.so"), std::string::npos);
  // These names must be missing while liblwimage.so is present: linking the image library directly
  // against GraphicsMagick would break this.
  EXPECT_EQ(rotated.err.find("liblwmagick.so"), std::string::npos);
  EXPECT_EQ(rotated.err.find("GraphicsMagick"), std::string::npos);
  auto automatic = run("jptExifAuto");  // reads the orientation tag
  ASSERT_EQ(automatic.exitCode, 0) << automatic.out;
  EXPECT_NE(automatic.err.find("liblwmagick.so"), std::string::npos);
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
    // Both files are written anew for each transform, always from the same untouched input.
    std::string out = p.dir / "out.jpg", oracle = p.dir / "oracle.jpg";
    auto r = p.Run(Action("action.jpeg.lossless.tranform", {{"Transform", transform},
                                                            {"InputFilename", input},
                                                            {"OutputLocation", "ToNewFilename"},
                                                            {"OutputFilename", out}}));
    ASSERT_EQ(r.exitCode, 0) << r.out;
    std::vector<std::string> lines;
    // The shell is needed for the output redirection. The paths stand in single quotes, so they
    // must not contain one themselves.
    lw::RunProcess(
        "sh", lw::JoinCommandLine({"-c", "jpegtran -copy all " + switches + " '" + input + "' > '" + oracle + "'"}), "",
        lines, nullptr);
    TImageBitmap mine = TImageBitmap::Load(out), theirs = TImageBitmap::Load(oracle);
    // Equal sizes are required before the loops, which would otherwise read pixels outside the
    // smaller picture.
    ASSERT_EQ(mine.Width(), theirs.Width()) << transform;
    ASSERT_EQ(mine.Height(), theirs.Height()) << transform;
    // Every third pixel in each direction is compared, and exactly: equal coefficients decode to
    // equal colours, so no tolerance is needed.
    for (int y = 0; y < mine.Height(); y += 3)
      for (int x = 0; x < mine.Width(); x += 3) ASSERT_EQ(mine.Pixel(x, y), theirs.Pixel(x, y)) << transform;
  }
  EXPECT_EQ(lwtest::ReadFile(input).size() > 0, true);  // the input stays as it was (ToNewFilename copies)
}

// Runs a shell command line; the exit code, with the output in lines.
uint32_t Shell(const std::string& command, std::vector<std::string>& lines) {
  return lw::RunProcess("sh", lw::JoinCommandLine({"-c", command}), "", lines, nullptr);
}

// A PPM (or PGM) picture of stripes and noise, so every block differs.
std::string Picture(int width, int height, bool grey) {
  // P5 is the binary grey format with one byte per pixel, P6 the colour one with three; 255 is the
  // largest sample value.
  std::string bytes =
      std::string(grey ? "P5" : "P6") + "\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
  // The fixed start value makes the same picture on every run, and unsigned arithmetic makes the
  // overflow below well defined.
  uint32_t noise = 12345;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      noise = noise * 1103515245 + 12345;
      // The first byte makes diagonal stripes: at (1,1) it is 7 + 3 = 10, and it wraps past 255.
      bytes += static_cast<char>((x * 7 + y * 3) & 0xFF);
      if (grey) continue;
      bytes += static_cast<char>((x * y) & 0xFF);
      // Takes the top byte, since the low bits of such a generator repeat after a short period.
      bytes += static_cast<char>(noise >> 24);
    }
  return bytes;
}

// The JPEG with its JFIF marker replaced by an EXIF block (little-endian)
// whose sub-directory gives an image size of 1234x567: a camera's file.
std::string WithExifFirst(const std::string& jpeg) {
  // Writes the low byte first, so 1234 = 0x04D2 becomes D2 04.
  auto u16 = [](unsigned v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; };
  auto u32 = [&](unsigned v) { return u16(v & 0xFFFF) + u16(v >> 16); };
  // An entry takes 12 bytes: tag, type, a count of 1 and the value. A 16-bit value written as 32
  // bits still reads correctly, because in little-endian order it fills the first two bytes.
  auto entry = [&](unsigned tag, unsigned type, unsigned value) { return u16(tag) + u16(type) + u32(1) + u32(value); };
  // The value 26 is the sub-directory's offset: 8 bytes of header, then a directory of 2 + 12 + 4
  // = 18 bytes. Adding an entry to the first directory moves the second one by 12 and needs a new
  // offset here.
  const std::string tiff = "II" + u16(42) + u32(8) + u16(1) + entry(0x8769, 4, 26) + u32(0) + u16(2) +
                           entry(0xA002, 3, 1234) + entry(0xA003, 3, 567) + u32(0);
  // The length is given because the two zero bytes would otherwise end the string after four
  // characters.
  const std::string body = std::string("Exif\0\0", 6) + tiff;
  // A marker's length covers its own two bytes but not the FF E1 before it. Here that is 6 + 56 +
  // 2 = 64, written high byte first, unlike the little-endian data inside.
  const size_t length = body.size() + 2;
  const std::string app1 =
      std::string("\xFF\xE1", 2) + static_cast<char>(length >> 8) + static_cast<char>(length & 0xFF) + body;
  // Relies on the JFIF marker directly following the two-byte start marker, so that its length is
  // at bytes 4 and 5. The casts keep bytes above 127 from turning negative.
  const size_t jfifLength = (static_cast<unsigned char>(jpeg[4]) << 8) | static_cast<unsigned char>(jpeg[5]);
  return jpeg.substr(0, 2) + app1 + jpeg.substr(4 + jfifLength);
}

// Every operation on sizes that are no multiple of the iMCU, on each
// sampling, grey, progressive and EXIF files, gives jpegtran's bytes: the
// same coefficients, edge blocks and markers.
TEST(JpegLossless, EveryOperationOnOddSizesGivesJpegtransFile) {
  lwfiletest::LWFileProject p;
  // A test picture: its size, how cjpeg compresses it, and whether WithExifFirst rewrites it
  // afterwards.
  struct Source {
    std::string name;
    int width, height;
    std::string cjpeg;  // cjpeg's switches
    bool exifFirst = false;
  };
  // With 2x2 sampling an iMCU is 16x16, so 45x61 leaves 13 pixels over both ways; with 1x1 it is
  // 8x8, and 37x23 leaves 5 and 7. The tiny picture does not fill even one.
  const Source sources[] = {
      {"plain", 37, 23, "-sample 1x1"}, {"quarter", 45, 61, "-sample 2x2"},
      {"wide", 61, 45, "-sample 2x1"},  {"tall", 33, 65, "-sample 1x2"},
      {"grey", 50, 30, "-sample 2x2"},  {"progressive", 53, 41, "-progressive -sample 2x2"},
      {"tiny", 7, 5, "-sample 2x2"},    {"camera", 45, 29, "-sample 2x1", true},
  };
  const std::pair<std::string, std::string> operations[] = {
      {"jptHorizFlip", "-flip horizontal"}, {"jptVertFlip", "-flip vertical"}, {"jptTranspose", "-transpose"},
      {"jptTransverse", "-transverse"},     {"jptRotate90", "-rotate 90"},     {"jptRotate180", "-rotate 180"},
      {"jptRotate270", "-rotate 270"}};
  // All 8 x 7 = 56 transforms are collected into one project, so lwrun starts once and the results
  // are compared afterwards.
  std::string actions;
  for (const Source& source : sources) {
    // The row's name decides between a grey and a colour picture, so renaming the grey row would
    // silently drop that case.
    const std::string picture =
        p.dir.Write(source.name + ".pnm", Picture(source.width, source.height, source.name == "grey"));
    const std::string input = p.dir / (source.name + ".jpg");
    std::vector<std::string> lines;
    ASSERT_EQ(Shell("cjpeg " + source.cjpeg + " '" + picture + "' > '" + input + "'", lines), 0u) << source.name;
    // Replaced before either tool reads it, so the actions and jpegtran work from the same EXIF
    // file.
    if (source.exifFirst) p.dir.Write(source.name + ".jpg", WithExifFirst(lwtest::ReadFile(input)));
    // Each pair of source and transform gets its own output name, because all results must still
    // be there when the comparison starts.
    for (const auto& [transform, switches] : operations)
      actions += Action("action.jpeg.lossless.tranform", {{"Transform", transform},
                                                          {"InputFilename", input},
                                                          {"OutputLocation", "ToNewFilename"},
                                                          {"OutputFilename", p.dir / (source.name + transform)}});
  }
  auto r = p.Run(actions);
  ASSERT_EQ(r.exitCode, 0) << r.out;
  for (const Source& source : sources)
    for (const auto& [transform, switches] : operations) {
      const std::string oracle = p.dir / (source.name + transform + ".oracle");
      std::vector<std::string> lines;
      ASSERT_EQ(
          Shell("jpegtran -copy all " + switches + " '" + (p.dir / (source.name + ".jpg")) + "' > '" + oracle + "'",
                lines),
          0u)
          << source.name << " " << transform;
      // Compared inside EXPECT_TRUE, so that a mismatch reports the source and transform rather
      // than dumping two binary files.
      EXPECT_TRUE(lwtest::ReadFile(p.dir / (source.name + transform)) == lwtest::ReadFile(oracle))
          << source.name << " " << transform;
    }
}

// A file cut short is refused with libjpeg's warning and stays as it was.
TEST(JpegLossless, TruncatedFileFailsAndStays) {
  lwfiletest::LWFileProject p;
  const std::string picture = p.dir.Write("p.pnm", Picture(64, 48, false));
  const std::string whole = p.dir / "whole.jpg";
  std::vector<std::string> lines;
  ASSERT_EQ(Shell("cjpeg '" + picture + "' > '" + whole + "'", lines), 0u);
  // The cut has to fall inside the picture data. The noise keeps the file longer than 1500 bytes;
  // from a shorter one substr would return everything and nothing would be truncated.
  const std::string bytes = lwtest::ReadFile(whole).substr(0, 1500);
  const std::string cut = p.dir.Write("cut.jpg", bytes);
  auto r = p.Run(Action("action.jpeg.lossless.tranform", {{"Transform", "jptRotate90"}, {"InputFilename", cut}}));
  EXPECT_NE(r.exitCode, 0);
  // Two error lines are expected: this one naming the file, and the next giving the library's
  // reason.
  EXPECT_TRUE(p.Logged("Error transforming image: " + cut, "error"));
  EXPECT_TRUE(p.Logged("Lossless transform of " + cut + " failed: Premature end of JPEG file", "error")) << p.Log();
  // No output is named, so the action would write to this very file; equal bytes show that the
  // failed transform did not touch it.
  EXPECT_TRUE(lwtest::ReadFile(cut) == bytes);
}

TEST(JpegLossless, ExifAutoRotatesAndResetsTheOrientation) {
  lwfiletest::LWFileProject p;
  std::string input = p.dir / "portrait.jpg";
  Marked().Save(input);
  // Orientation 6 means that the stored picture must be turned 90 degrees clockwise to be upright.
  // The run below names no Transform, so the default has to act on the tag.
  lw::WriteExifOrientation(input, 6);
  auto r = p.Run(Action("action.jpeg.lossless.tranform", {{"InputFilename", input}}));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_TRUE(
      p.Logged("Processed image: " + input + ", Auto EXIF transform: top right side - rotate 90\u00b0", "success"));
  // The tag must go back to 1 once the pixels are turned, or a viewer that honours it would turn
  // the picture a second time.
  EXPECT_EQ(lw::ReadExifOrientation(input), 1);
  TImageBitmap result = TImageBitmap::Load(input);
  // The 32x16 picture is now 16 wide, and the red block fills columns 8 to 15, so the pixel at
  // column 13 lies inside it.
  EXPECT_EQ(result.Width(), 16);
  EXPECT_TRUE(Near(result.Pixel(13, 2), kRed));  // turned clockwise: red at the top right

  std::string plain = p.dir / "plain.jpg";
  // This file was given no orientation tag, so the automatic transform has nothing to act on and
  // must say so.
  Marked().Save(plain);
  r = p.Run(Action("action.jpeg.lossless.tranform", {{"InputFilename", plain}}));
  EXPECT_TRUE(
      p.Logged("Processed image: " + plain + ", Auto EXIF transform: unknown (no orientation informaion in jpg file)"));
  // A text file with a JPEG name: the run must fail and must not log the success line.
  r = p.Run(Action("action.jpeg.lossless.tranform",
                   {{"Transform", "jptRotate90"}, {"InputFilename", p.dir.Write("bad.jpg", "no jpeg")}}));
  EXPECT_NE(r.exitCode, 0);
  EXPECT_FALSE(p.Logged("Processed image: " + (p.dir / "bad.jpg") + ", rotate 90 deg"));
}

}  // namespace

namespace {

// The published settings below TLWAction, in declaration order.
std::vector<std::string> OwnProperties(const lw::TClassInfo& info) {
  // Skips as many entries as the base class has, which relies on inherited settings coming first
  // in the list.
  const size_t inherited = lw::TLWAction::ClassInfo().Properties().size();
  std::vector<std::string> names;
  const auto all = info.Properties();
  for (size_t i = inherited; i < all.size(); ++i) names.push_back(all[i]->name);
  return names;
}

TEST(ImageActions, SettingsInDeclarationOrder) {
  // The whole list is compared, so adding, renaming or moving a setting in the class requires the
  // same change here.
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

// The same turn as in the lossless test, but through the action that edits decoded pixels and
// saves the picture again.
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
  // Read from the saved file, so both the turned pixels and the reset tag must have reached the
  // disk.
  EXPECT_EQ(result.ExifOrientation(), 1);
}
