// Image Manipulation and JPEG Lossless Transform, on one file or every
// file of a file set.
#pragma once

#include "Host/Action.h"
#include "Platform/ImageFile.h"

#include <string>

namespace lw {

enum TInputImage { SingleImage = 0, UseFileSet = 1 };
// The value is also the index of the radio button in TImageFilesPage::ReadOutput, so the order
// cannot change on one side only.
enum TOutputLocation { EditInputImages = 0, ToNewDir = 1, ToNewFilename = 2 };
// Indexes the suffix, extension and format tables of TLWImagesAction and the button list of the
// Output page; a new format needs an entry in each.
enum TOutputFormat { ofNoChange = 0, ofGIF, ofJPG, ofBMP, ofPNG, ofPDF, ofTIF };
enum TImageResize { NoResize = 0, PixelResize = 1, PercentageResize = 2 };
enum TResizeWhen { ResizeAlways = 0, ResizeWhenTooBig = 1, ResizeWhenTooSmall = 2 };
// The order is shared with the property names in ClassInfo and with the buttons of the Rotate
// page.
enum TRotateType { NoRotate = 0, Rotate90, Rotate180, Rotate270, FreeRotate, AutoRotate };
// The same order is used by the property names and by the buttons of the Lossless Transform page.
enum TJpegTransform {
  jptExifAuto = 0,
  jptHorizFlip,
  jptVertFlip,
  jptTranspose,
  jptTransverse,
  jptRotate90,
  jptRotate180,
  jptRotate270
};

// The file loop and the output paths both actions share.
class TLWImageBaseAction : public TLWAction {
 public:
  bool Execute() override;

  // The initial values here are those of Image Manipulation; TLWJPEGLosslessTransformAction sets
  // its own in its constructor.
  TInputImage InputImage = SingleImage;
  std::string InputFilename, InputFileset, OutputDir, OutputFilename;
  TOutputLocation OutputLocation = ToNewDir;
  bool OutputPreserveDirs = true;
  bool FailIfFileExistsInDir = true;

 protected:
  // Handles one image and returns false after logging, which stops the run. Execute has expanded
  // the output setting by then. baseFolder is the root that OutputPath strips when it preserves
  // subfolders.
  virtual bool ProcessImage(const std::string& path, const std::string& baseFolder) = 0;
  // Decides whether Execute logs the file set's name and image count; Image Manipulation ties this
  // to DetailedOutput.
  virtual bool LogFileSetStart() { return true; }
  // The output path of one input; false after logging when the folder
  // cannot be made.
  bool OutputPath(const std::string& input, const std::string& baseFolder, std::string& output);

  // The expanded OutputDir and OutputFilename of the current run. At most one is filled, depending
  // on OutputLocation.
  std::string outputDir_, outputFile_;
};

class TLWImagesAction : public TLWImageBaseAction {
 public:
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "Image Manipulation"; }
  std::string GetActionKeywords() override { return "JPG JPEG BMP TIF PNG GIF Rotate flip mirror resize"; }
  int GetHelpTopicID() override { return 6750; }
  std::string GetQuickHelpFilename() override { return "Plugins\\ImageManipulate.html"; }
  std::string GetFormattedDescription() override;

  TOutputFormat OutputFormat = ofNoChange;
  TImageResize ResizeImage = NoResize;
  TResizeWhen ResizeWhen = ResizeAlways;
  int ResizePixelWidth = 640;
  int ResizePixelHeight = 480;
  int ResizePercent = 100;
  TImageResampleFilter ResizeAlgorithm = TImageResampleFilter::Bilinear;
  bool MaintainAspectRatio = true;
  TRotateType RotateImage = NoRotate;
  // Clockwise degrees, used only with FreeRotate; negative values turn counterclockwise.
  int CustomRotate = 0;
  bool MirrorImage = false;
  bool FlipImage = false;
  bool DetailedOutput = false;

 protected:
  bool ProcessImage(const std::string& path, const std::string& baseFolder) override;
  bool LogFileSetStart() override { return DetailedOutput; }

 private:
  // For progress notes that may be left out. Errors go through SendMessage directly, so they show
  // whatever DetailedOutput says.
  void Detail(const std::string& text, TStatusTag tag = stSuccess) {
    if (DetailedOutput) SendMessage(text, tag);
  }
};

class TLWJPEGLosslessTransformAction : public TLWImageBaseAction {
 public:
  // Runs after the base initialisers and replaces those that do not suit this action, in step with
  // the defaults in ClassInfo.
  TLWJPEGLosslessTransformAction() {
    OutputLocation = EditInputImages;
    OutputPreserveDirs = false;
    FailIfFileExistsInDir = false;
  }
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "JPEG Lossless Transform"; }
  std::string GetActionKeywords() override { return "JPG Rotate EXIF"; }
  int GetHelpTopicID() override { return 6760; }
  std::string GetQuickHelpFilename() override { return "Plugins\\JPEGLosslessTransform.html"; }
  std::string GetFormattedDescription() override { return GetActionName() + " [ " + InputFilename + " ]"; }

  TJpegTransform Transform = jptExifAuto;

 protected:
  bool ProcessImage(const std::string& path, const std::string& baseFolder) override;
};

}  // namespace lw
