/*
 * Runs two actions on image files: one that rotates, flips, resizes and converts, and one that
 * transforms JPEG files losslessly. The shared Execute expands the output setting into outputDir_
 * or outputFile_, then hands one input, or each file of a file set in turn, to the virtual
 * ProcessImage. ProcessImage asks OutputPath where the result goes, so those two members must be
 * filled before it runs. The first action changes the image in memory and saves it at the end,
 * while the second copies the file first and transforms the copy in place. The first image that
 * fails ends the run.
 */
#include "PlugIns/FileAndMiscPackage/LWImageActions.h"

#include "PlugIns/FileAndMiscPackage/LWFileClasses.h"
#include "PlugIns/FileAndMiscPackage/LWProjectFileSet.h"

#include "Platform/FileSystem.h"
#include "Platform/PathUtils.h"
#include "Platform/StrUtils.h"

#include <optional>

namespace lw {
namespace {

// The names stand in the order of the enum values, here and in the list below, so a new value
// needs its name at the same position.
const std::vector<std::string> kInputNames = {"SingleImage", "UseFileSet"};
const std::vector<std::string> kOutputNames = {"EditInputImages", "ToNewDir", "ToNewFilename"};

// The input and output settings; each action declares FailIfFileExistsInDir
// itself, at its own place in the declaration order.
template <class T>
void CommonProperties(TClassBuilder<T>& c, TOutputLocation location, bool preserve) {
  // The location and preserve defaults are parameters because the two actions differ: ToNewDir
  // with true for Image Manipulation, EditInputImages with false for JPEG Lossless Transform. They
  // have to agree with the values the members start with.
  c.template Enum<TInputImage>("InputImage", &T::InputImage, kInputNames, SingleImage);
  c.String("InputFilename", &T::InputFilename);
  c.String("InputFileset", &T::InputFileset);
  c.template Enum<TOutputLocation>("OutputLocation", &T::OutputLocation, kOutputNames, location);
  c.String("OutputDir", &T::OutputDir);
  c.String("OutputFilename", &T::OutputFilename);
  c.Boolean("OutputPreserveDirs", &T::OutputPreserveDirs, preserve);
}

}  // namespace

// ---------------------------------------------------------------- shared road

bool TLWImageBaseAction::Execute() {
  // Cleared on each run, so that a path expanded by an earlier run cannot linger after
  // OutputLocation has changed.
  outputDir_.clear();
  outputFile_.clear();
  // Only the setting that OutputLocation selects is expanded, so a bad expression in the unused
  // one cannot fail the action.
  if (OutputLocation == ToNewDir && !TryExpandExpression("Output Directory", OutputDir, outputDir_, true)) return false;
  if (OutputLocation == ToNewFilename && !TryExpandExpression("Output Filename", OutputFilename, outputFile_, true))
    return false;
  if (InputImage == SingleImage) {
    std::string input;
    if (!TryExpandExpression("Input Image", InputFilename, input, true)) return false;
    // The base folder is the file's own folder, so there is no subfolder to preserve:
    // C:\pics\a.jpg goes straight into the output directory even when OutputPreserveDirs is set.
    return ProcessImage(input, ExtractFilePath(input));
  }
  // A single file has already returned above. This refuses a file set before it is read, so even a
  // set of one file is turned down.
  if (OutputLocation == ToNewFilename) {
    SendMessage("Cannot output multiple files to same filename", stError);
    return false;
  }
  // acquired has to stay in scope until the loop ends, because fileSet comes from it and is still
  // asked for its base folder with each image.
  TAcquiredFileSet acquired(*this, InputFileset);
  ILWFileSet* fileSet = acquired.Get();
  if (!fileSet) {
    SendMessage("File set \"" + InputFileset + "\" not found.", stError);
    return false;
  }
  // The list is a copy taken before the first image is processed, so files that the run itself
  // writes do not join the loop.
  const std::vector<std::string> files = fileSet->GetFiles();
  const int count = static_cast<int>(files.size());
  if (LogFileSetStart())
    SendMessage("Processing FileSet \"" + InputFileset + "\".  Total images in FileSet: " + std::to_string(count));
  if (count == 0) {
    // Nothing processed is no success: say why.
    SendMessage("File set \"" + InputFileset + "\" holds no images.", stError);
    return false;
  }
  // n counts from 1 to suit the message and the percentage; three images report 33, 66 and 100.
  // The figure is sent before the image is processed.
  for (int n = 1; n <= count; ++n) {
    // A stop is noticed between images only; an image that has been started is finished first.
    if (GetStopSignalled()) {
      SendMessage("Stop signalled... aborting", stError);
      return false;
    }
    const std::string& file = files[n - 1];
    SendProgress("Processing image " + std::to_string(n) + " of " + std::to_string(count) + " : " + file,
                 n * 100 / count);
    // Images finished before a failure keep their results; nothing is rolled back.
    if (!ProcessImage(file, fileSet->GetBaseFolder())) return false;
  }
  return true;
}

bool TLWImageBaseAction::OutputPath(const std::string& input, const std::string& baseFolder, std::string& output) {
  // Two of the locations are complete paths already and return at once; only ToNewDir goes on to
  // work out and create a folder.
  switch (OutputLocation) {
    case EditInputImages: output = input; return true;
    case ToNewFilename: output = outputFile_; return true;
    case ToNewDir: break;
  }
  std::string folder = IncludeTrailingPathDelimiter(outputDir_);
  if (OutputPreserveDirs && !baseFolder.empty()) {
    std::string inputFolder = ExtractFilePath(input);
    std::string base = IncludeTrailingPathDelimiter(baseFolder);
    // With base folder C:\in and output directory D:\out, the input C:\in\sub\a.jpg gets the
    // folder D:\out\sub\. The delimiter added to the base keeps C:\in from matching C:\input. A
    // file outside the base folder goes directly into the output directory.
    if (StartsText(base, inputFolder)) folder += inputFolder.substr(base.size());
  }
  // An exception is dropped here because DirectoryExists decides below; a throw and a silent
  // failure thus end in the same message.
  try {
    ForceDirectories(folder);
  } catch (const std::exception&) {
  }
  if (!DirectoryExists(folder)) {
    SendMessage("Unable to create output directory: " + folder, stError);
    return false;
  }
  output = IncludeTrailingPathDelimiter(folder) + ExtractFileName(input);
  return true;
}

// ---------------------------------------------------------------- Image Manipulation

std::string TLWImagesAction::GetFormattedDescription() {
  // The parts are listed in the order ProcessImage applies them. Mirroring and a 90 degree turn of
  // a.jpg with PNG output read "Image Manipulation [ mirror, rotate 90 deg : a.jpg -> png ]".
  std::vector<std::string> ops;
  if (MirrorImage) ops.push_back("mirror");
  if (FlipImage) ops.push_back("flip");
  switch (RotateImage) {
    case Rotate90: ops.push_back("rotate 90 deg"); break;
    case Rotate180: ops.push_back("rotate 180 deg"); break;
    case Rotate270: ops.push_back("rotate 270 deg"); break;
    case FreeRotate: ops.push_back("rotate " + std::to_string(CustomRotate) + " deg"); break;
    case AutoRotate: ops.push_back("auto rotate"); break;
    case NoRotate: break;
  }
  if (ResizeImage == PixelResize)
    ops.push_back("resize to " + std::to_string(ResizePixelWidth) + "x" + std::to_string(ResizePixelHeight));
  if (ResizeImage == PercentageResize) ops.push_back("resize to " + std::to_string(ResizePercent) + "%");
  // Indexed by OutputFormat, so the order must follow TOutputFormat; ofNoChange adds nothing.
  static const char* const suffix[] = {"", " -> gif", " -> jpg", " -> bmp", " -> png", " -> pdf", " -> tiff"};
  std::string text = GetActionName() + " [ " + JoinStrings(ops, ", ");
  if (!ops.empty()) text += " :";
  return text + " " + (InputImage == SingleImage ? InputFilename : InputFileset) + suffix[OutputFormat] + " ]";
}

// The steps run as mirror, flip, rotate, resize, save. Rotation comes before resizing, so the
// pixel limits apply to the turned image: a 4000 x 3000 picture turned by 90 degrees is measured
// as 3000 x 4000. Nothing is written before Save, so a failure up to then leaves the files as they
// were.
bool TLWImagesAction::ProcessImage(const std::string& path, const std::string& baseFolder) {
  if (!FileExists(path)) {
    SendMessage("File missing: " + path, stError);
    return false;
  }
  SendMessage("Processing image: " + path);
  TImageBitmap image = TImageBitmap::Load(path);  // a load failure leaves as an exception
  if (MirrorImage) {
    image.FlipHorizontal();
    Detail("Mirrored image");
  }
  if (FlipImage) {
    image.FlipVertical();
    Detail("Flipped image");
  }
  switch (RotateImage) {
    case Rotate90:
      // Rotate counts counterclockwise while the setting counts clockwise, hence -90 here and
      // plain 90 for Rotate270.
      image.Rotate(-90);
      Detail("Rotate image 90 degrees");
      break;
    case Rotate180:
      image.Rotate(180);
      Detail("Rotate image 180 degrees");
      break;
    case Rotate270:
      image.Rotate(90);
      Detail("Rotate image 270 degrees");
      break;
    case FreeRotate: {
      // Turns clockwise degrees into counterclockwise ones: 30 becomes 330, and -30 becomes 390,
      // which the next line brings back to 30. One subtraction is enough for settings from -360 to
      // 360.
      int angle = 360 - CustomRotate;
      if (angle > 360) angle -= 360;
      image.Rotate(angle);
      Detail("Rotate image " + std::to_string(CustomRotate) + " degrees");
      break;
    }
    case AutoRotate: {
      // Each case undoes the stored orientation, so that the pixels themselves end up upright.
      switch (image.ExifOrientation()) {
        case 2:
          image.FlipHorizontal();
          Detail("Autorotate - Top right side - flip horizontal");
          break;
        case 3:
          image.Rotate(180);
          Detail("Autorotate - Bottom right side - rotate 180");
          break;
        case 4:
          image.FlipVertical();
          Detail("Autorotate - Bottom left side - flip vertical");
          break;
        case 5:
          // The flip must come before the turn. Mirroring and then turning counterclockwise gives
          // a transpose; the other way round it would give the transverse of case 7.
          image.FlipHorizontal();
          image.Rotate(90);
          Detail("Autorotate - Top left side - transpose");
          break;
        case 6:
          image.Rotate(-90);
          Detail("Autorotate - Top right side - rotate 90");
          break;
        case 7:
          image.FlipHorizontal();
          image.Rotate(-90);
          Detail("Autorotate - Bottom right side - transverse");
          break;
        case 8:
          image.Rotate(90);
          Detail("Autorotate - Bottom left side - rotate 270");
          break;
        default: Detail("Autorotate - No rotation necessary"); break;
      }
      // The pixels are upright now, so the tag is set to 1; with the old value a viewer that
      // honours it would turn the picture a second time.
      image.SetExifOrientation(1);
      break;
    }
    case NoRotate: break;
  }
  if (ResizeImage != NoResize) {
    bool resize = true;
    // One side over the limit is enough: 800 x 400 against 640 x 480 is too big because of its
    // width. An image of exactly the given size is neither too big nor too small. A percentage
    // resize ignores ResizeWhen.
    if (ResizeImage == PixelResize && ResizeWhen == ResizeWhenTooBig &&
        !(image.Width() > ResizePixelWidth || image.Height() > ResizePixelHeight)) {
      resize = false;
      SendMessage("Image not resized because it's already small enough");
    }
    // Here too one side is enough, so the same 800 x 400 image also counts as too small, because
    // 400 is below 480.
    if (ResizeImage == PixelResize && ResizeWhen == ResizeWhenTooSmall &&
        !(image.Width() < ResizePixelWidth || image.Height() < ResizePixelHeight)) {
      resize = false;
      SendMessage("Image not resized because it's already big enough");
    }
    if (resize) {
      int width = ResizePixelWidth, height = ResizePixelHeight;
      if (ResizeImage == PercentageResize) {
        // The product is formed in 64 bits so that a large percentage cannot overflow int. The
        // division drops the fraction: 333 pixels at 50 percent become 166.
        width = static_cast<int>(static_cast<int64_t>(image.Width()) * ResizePercent / 100);
        height = static_cast<int>(static_cast<int64_t>(image.Height()) * ResizePercent / 100);
      }
      if (MaintainAspectRatio) {
        // Only the width is kept, and -1 leaves the height to Resample. This replaces a percentage
        // height as well as ResizePixelHeight, which then counts only in the size tests above.
        height = -1;
        Detail("Maintain aspect ratio, new height will be calculated automatically", stInfo);
      }
      Detail("Resize image: New Width: " + std::to_string(width) + ", New Height: " + std::to_string(height));
      image.Resample(width, height, ResizeAlgorithm);
    }
  }
  std::string output;
  try {
    // OutputPath has already logged the reason when it returns false, so no message is added here.
    if (!OutputPath(path, baseFolder, output)) return false;
    static const char* const extensions[] = {"", ".gif", ".jpg", ".bmp", ".png", ".pdf", ".tiff"};
    static const TImageFormat formats[] = {TImageFormat::ByExtension, TImageFormat::GIF, TImageFormat::JPEG,
                                           TImageFormat::BMP,         TImageFormat::PNG, TImageFormat::PDF,
                                           TImageFormat::TIFF};
    // Both tables are indexed by OutputFormat. The extension follows the format for all three
    // locations: editing a.jpg in place with ofPNG writes a.png and leaves a.jpg where it is.
    if (OutputFormat != ofNoChange) output = ChangeFileExt(output, extensions[OutputFormat]);
    // Tested after the extension change, so the name checked is the one that will be written. The
    // other two locations skip this test.
    if (OutputLocation == ToNewDir && FailIfFileExistsInDir && FileExists(output)) {
      SendMessage("File already exists: " + output, stError);
      return false;
    }
    image.Save(output, formats[OutputFormat]);
  } catch (const std::exception& e) {
    SendMessage("Error saving image file: " + path, stError);
    SendMessage(e.what(), stError);
    return false;
  }
  Detail("Saved to " + output);
  return true;
}

const TClassInfo& TLWImagesAction::ClassInfo() {
  using T = TLWImagesAction;
  // Built once, on the first call, and shared from then on. The defaults repeat the member
  // initialisers in the header, so change both together.
  static const TClassInfo info =
      DefineClass<T>("TLWImagesAction", "action.image.manipulate", &TLWAction::ClassInfo(), [](TClassBuilder<T>& c) {
        CommonProperties(c, ToNewDir, true);
        c.Enum("OutputFormat", &T::OutputFormat, {"ofNoChange", "ofGIF", "ofJPG", "ofBMP", "ofPNG", "ofPDF", "ofTIF"},
               ofNoChange);
        c.Enum("ResizeImage", &T::ResizeImage, {"NoResize", "PixelResize", "PercentageResize"}, NoResize);
        c.Enum("ResizeWhen", &T::ResizeWhen, {"ResizeAlways", "ResizeWhenTooBig", "ResizeWhenTooSmall"}, ResizeAlways);
        c.Integer("ResizePixelWidth", &T::ResizePixelWidth, 640);
        c.Integer("ResizePixelHeight", &T::ResizePixelHeight, 480);
        c.Integer("ResizePercent", &T::ResizePercent, 100);
        // These names run in the same order as the algorithm list on the Resize page, which casts
        // its item index to this enum.
        c.Enum("ResizeAlgorithm", &T::ResizeAlgorithm,
               {"rfNone", "rfTriangle", "rfHermite", "rfBell", "rfBSpline", "rfLanczos3", "rfMitchell", "rfNearest",
                "rfLinear", "rfFastLinear", "rfBilinear", "rfBicubic", "rfProjectBW", "rfProjectWB"},
               TImageResampleFilter::Bilinear);
        c.Boolean("MaintainAspectRatio", &T::MaintainAspectRatio, true);
        c.Enum("RotateImage", &T::RotateImage,
               {"NoRotate", "Rotate90", "Rotate180", "Rotate270", "FreeRotate", "AutoRotate"}, NoRotate);
        c.Integer("CustomRotate", &T::CustomRotate);
        c.Boolean("MirrorImage", &T::MirrorImage);
        c.Boolean("FlipImage", &T::FlipImage);
        c.Boolean("DetailedOutput", &T::DetailedOutput);
        c.Boolean("FailIfFileExistsInDir", &T::FailIfFileExistsInDir, true);
      });
  return info;
}

// ---------------------------------------------------------------- JPEG Lossless Transform

bool TLWJPEGLosslessTransformAction::ProcessImage(const std::string& path, const std::string& baseFolder) {
  if (!FileExists(path)) {
    SendMessage("File missing: " + path, stError);
    return false;
  }
  std::string output;
  if (!OutputPath(path, baseFolder, output)) return false;
  // From here on the work is done on output. When editing in place, output is the input itself, so
  // there is nothing to copy. FailIfFileExistsInDir reaches the copy for a new filename too, not
  // just for a new directory.
  if (OutputLocation != EditInputImages && !CopyFile(path, output, FailIfFileExistsInDir)) {
    SendMessage("Error copying file", stError);
    return false;
  }
  // Stays empty when auto mode finds nothing to turn; the file is then left as it is, or as a
  // plain copy, and still counts as processed.
  std::optional<TJpegLosslessOp> op;
  std::string description;
  switch (Transform) {
    case jptHorizFlip:
      op = TJpegLosslessOp::HorizontalFlip;
      description = "flip horizontal (mirror)";
      break;
    case jptVertFlip:
      op = TJpegLosslessOp::VerticalFlip;
      description = "flip vertical";
      break;
    case jptTranspose:
      op = TJpegLosslessOp::Transpose;
      description = "transpose";
      break;
    case jptTransverse:
      op = TJpegLosslessOp::Transverse;
      description = "transverse transpose";
      break;
    case jptRotate90:
      op = TJpegLosslessOp::Rotate90;
      description = "rotate 90 deg";
      break;
    case jptRotate180:
      op = TJpegLosslessOp::Rotate180;
      description = "rotate 180 deg";
      break;
    case jptRotate270:
      op = TJpegLosslessOp::Rotate270;
      description = "rotate 270 deg";
      break;
    case jptExifAuto: {
      int orientation = 0;
      try {
        // Read from output, which by now is either the input itself or a copy of it.
        orientation = ReadExifOrientation(output);
      } catch (const std::exception& e) {
        SendMessage("Error reading EXIF information: " + std::string(e.what()), stError);
        return false;
      }
      static const char* const texts[] = {"unknown (no orientation informaion in jpg file)",
                                          "top left side - no rotation necessary",
                                          "top right side - flip horizontal",
                                          "bottom right side - rotate 180\u00b0",
                                          "bottom left side - flip vertical",
                                          "top left side - transpose",
                                          "top right side - rotate 90\u00b0",
                                          "bottom right side - transverse",
                                          "bottom left side - rotate 270\u00b0"};
      // Like texts, this is indexed by the orientation and needs nine entries, 0 to 8. 0 (no
      // orientation) and 1 (already upright) have no transform.
      static const std::optional<TJpegLosslessOp> ops[] = {std::nullopt,
                                                           std::nullopt,
                                                           TJpegLosslessOp::HorizontalFlip,
                                                           TJpegLosslessOp::Rotate180,
                                                           TJpegLosslessOp::VerticalFlip,
                                                           TJpegLosslessOp::Transpose,
                                                           TJpegLosslessOp::Rotate90,
                                                           TJpegLosslessOp::Transverse,
                                                           TJpegLosslessOp::Rotate270};
      description = "Auto EXIF transform: ";
      // Keeps an odd tag value from reading past the tables; op then stays empty and the image
      // passes unchanged.
      if (orientation >= 0 && orientation <= 8) {
        description += texts[orientation];
        op = ops[orientation];
      }
      break;
    }
  }
  if (op) {
    // The transform's result is checked: a failure is the image's failure.
    try {
      JpegLosslessTransform(output, *op);
    } catch (const std::exception& e) {
      SendMessage("Error transforming image: " + path, stError);
      SendMessage(e.what(), stError);
      return false;
    }
  }
  SendMessage("Processed image: " + path + ", " + description, stSuccess);
  // Without the reset a second auto run would turn the picture again. An image with orientation 6
  // is rotated by 90 degrees and tagged 1, so the next run picks the empty entry and leaves it
  // alone. A transform chosen by hand does not touch the tag.
  if (Transform == jptExifAuto && op) {
    try {
      WriteExifOrientation(output, 1);
    } catch (const std::exception& e) {
      SendMessage(std::string("Error updating EXIF information: ") + e.what(), stError);
      return false;
    }
  }
  return true;
}

const TClassInfo& TLWJPEGLosslessTransformAction::ClassInfo() {
  using T = TLWJPEGLosslessTransformAction;
  static const TClassInfo info =
      DefineClass<T>("TLWJPEGLosslessTransformAction", "action.jpeg.lossless.tranform", &TLWAction::ClassInfo(),
                     [](TClassBuilder<T>& c) {
                       // The names follow the order of TJpegTransform.
                       c.Enum("Transform", &T::Transform,
                              {"jptExifAuto", "jptHorizFlip", "jptVertFlip", "jptTranspose", "jptTransverse",
                               "jptRotate90", "jptRotate180", "jptRotate270"},
                              jptExifAuto);
                       CommonProperties(c, EditInputImages, false);
                       // The three defaults that differ from the base class are also set in the
                       // constructor; the two places must agree.
                       c.Boolean("FailIfFileExistsInDir", &T::FailIfFileExistsInDir, false);
                     });
  return info;
}

}  // namespace lw
