// The pages of Image Manipulation ("Source Images", "Output", "Rotate,
// Flip, Mirror", "Resize") and of JPEG Lossless Transform ("Files",
// "Lossless Transform").

#include "PlugIns/FileAndMiscPackage/LWFileClasses.h"
#include "Forms/LWFramePage.h"
#include "PlugIns/FileAndMiscPackage/LWImageActions.h"

#include "Host/ProjectObjects.h"
#include "Platform/UI/Menus.h"

#include <algorithm>
#include <array>

namespace lw {
namespace {

constexpr const char* kSelectFile = "Select File";
// Captions and patterns alternate, separated by "|", so each caption needs its pattern right after
// it.
constexpr const char* kImageFilter =
    "All Formats|*.gif;*.jpg;*.bmp;*.png|PNG Images (*.png)|*.png|Bitmap Images (*.bmp)|*.bmp|"
    "Jpeg Images (*.jpg)|*.jpg|GIF Images (*.gif)|*.gif|All Files (*.*)|*.*";

// Takes controls of different types in one call; the fold expression calls SetEnabled on each from
// left to right.
template <class... T>
void EnableAll(bool enabled, T*... controls) {
  (controls->SetEnabled(enabled), ...);
}

// The source and output controls both actions' pages are made of; a page
// builds the parts it shows and reads and writes only those.
class TImageFilesPage : public TLWFramePage {
 protected:
  using TLWFramePage::TLWFramePage;

  // Creates the source controls. It must run in the page's constructor, before ReadSource or
  // WriteSource use the pointers. The parent is a parameter because one page puts them in a group
  // box and another directly on itself.
  void BuildSource(TWinControl& parent, const std::string& filter) {
    imageFile_ = &AddCaptioned<TRadioButton>(parent, "rbImageFile", "Single image file");
    imageEdit_ = &AddFileEdit(parent, "txtImageFile", kSelectFile, filter);
    useFileSet_ = &AddCaptioned<TRadioButton>(parent, "rbUseFileset", "Use FileSet");
    fileSets_ = &parent.Add<TComboBox>("cbFileset");
    imageFile_->OnClick = [this] { UpdateSource(); };
    useFileSet_->OnClick = [this] { UpdateSource(); };
  }
  void BuildOutput(TWinControl& parent, const std::string& inputCaption, const std::string& newFileCaption,
                   const std::string& newFileFilter) {
    input_ = &AddCaptioned<TRadioButton>(parent, "rbInput", inputCaption);
    newDir_ = &AddCaptioned<TRadioButton>(parent, "rbNewDir", "Output to new directory");
    dirEdit_ = &AddFolderEdit(parent, "txtOtuptDir", "Select Directory");
    preserve_ = &AddCaptioned<TCheckBox>(parent, "chkPreserveDir", "Preserve directory structure");
    failIfExists_ = &AddCaptioned<TCheckBox>(parent, "chkFailIfExists", "Fail if file already exists");
    newFile_ = &AddCaptioned<TRadioButton>(parent, "rbNewFilename", newFileCaption);
    fileEdit_ = &AddFileEdit(parent, "txtNewFilename", kSelectFile, newFileFilter);
    // All three buttons share one handler, which looks at the checked states afresh instead of
    // relying on which button was clicked.
    for (TRadioButton* r : {input_, newDir_, newFile_}) r->OnClick = [this] { UpdateOutput(); };
  }

  // Ends with its own UpdateSource call, so the edits are enabled correctly without depending on
  // SetChecked to raise OnClick.
  void ReadSource(const TLWImageBaseAction& a) {
    (a.InputImage == UseFileSet ? useFileSet_ : imageFile_)->SetChecked(true);
    imageEdit_->SetText(a.InputFilename);
    // The list is built anew on each read from the project's present file sets; without the
    // clearing, a second read would list the names twice. The lookup goes through action_, so a
    // page calls Remember before ReadSource.
    fileSets_->ClearItems();
    for (const auto& name : ProjectFileSetNames(action_)) fileSets_->AddItem(name);
    fileSets_->SetText(a.InputFileset);
    UpdateSource();
  }
  void WriteSource(TLWImageBaseAction& a) const {
    // The file name and the file set are both stored whichever is selected, so the unused one
    // survives a switch.
    a.InputImage = useFileSet_->Checked() ? UseFileSet : SingleImage;
    a.InputFilename = imageEdit_->Text();
    a.InputFileset = fileSets_->Text();
  }
  void ReadOutput(const TLWImageBaseAction& a) {
    // The buttons stand in the order of TOutputLocation, because the stored value is used as the
    // index.
    TRadioButton* location[] = {input_, newDir_, newFile_};
    // A value outside the enum checks no button instead of reading past the array.
    if (a.OutputLocation >= EditInputImages && a.OutputLocation <= ToNewFilename)
      location[a.OutputLocation]->SetChecked(true);
    dirEdit_->SetText(a.OutputDir);
    preserve_->SetChecked(a.OutputPreserveDirs);
    failIfExists_->SetChecked(a.FailIfFileExistsInDir);
    fileEdit_->SetText(a.OutputFilename);
    UpdateOutput();
  }
  void WriteOutput(TLWImageBaseAction& a) const {
    // There is no final else: when no button is checked, the action keeps the location it had.
    if (input_->Checked()) a.OutputLocation = EditInputImages;
    if (newDir_->Checked()) a.OutputLocation = ToNewDir;
    if (newFile_->Checked()) a.OutputLocation = ToNewFilename;
    a.OutputDir = dirEdit_->Text();
    a.OutputPreserveDirs = preserve_->Checked();
    a.FailIfFileExistsInDir = failIfExists_->Checked();
    a.OutputFilename = fileEdit_->Text();
  }

 private:
  void UpdateSource() {
    imageEdit_->SetEnabled(imageFile_->Checked());
    fileSets_->SetEnabled(useFileSet_->Checked());
  }
  void UpdateOutput() {
    // The three controls that belong to the new directory follow its button together, so "Fail if
    // file already exists" can be set only for that location.
    EnableAll(newDir_->Checked(), dirEdit_, preserve_, failIfExists_);
    fileEdit_->SetEnabled(newFile_->Checked());
  }

  // These stay null until BuildSource or BuildOutput fills them. A page that builds just one part
  // must not call the read and write methods of the other.
  TRadioButton *imageFile_ = nullptr, *useFileSet_ = nullptr;
  TButtonEdit* imageEdit_ = nullptr;
  TComboBox* fileSets_ = nullptr;
  TRadioButton *input_ = nullptr, *newDir_ = nullptr, *newFile_ = nullptr;
  TButtonEdit *dirEdit_ = nullptr, *fileEdit_ = nullptr;
  TCheckBox *preserve_ = nullptr, *failIfExists_ = nullptr;
};

// Shows the source part only, so it reads and writes the source settings and DetailedOutput and
// leaves the output settings to the Output page.
class TImagesFilesFrame : public TImageFilesPage {
 public:
  TImagesFilesFrame() : TImageFilesPage("Source Images") {
    BuildSource(*this, kImageFilter);
    detail_ = &AddCaptioned<TCheckBox>(*this, "chkDetail", "Detailed log output");
  }
  void ReadActionData(ILWAction* action) override {
    Remember(action);
    auto& a = ActionAs<TLWImagesAction>(action);
    ReadSource(a);
    detail_->SetChecked(a.DetailedOutput);
  }
  void WriteActionData(ILWAction* action) override {
    auto& a = ActionAs<TLWImagesAction>(action);
    WriteSource(a);
    a.DetailedOutput = detail_->Checked();
  }

 private:
  TCheckBox* detail_;
};

// One radio button: its control name and its visible caption. The position in an array of these is
// the value of the setting.
struct TNamedChoice {
  const char* name;
  const char* caption;
};

// clang-format off
constexpr TNamedChoice kFormats[] = {
    {"rbNoFormatChange", "Same as input image file"}, {"rbGIF", "Graphics Interchange Format (GIF)"},
    {"rbJPG", "Jpeg (JPG)"},                          {"rbBMP", "Bitmap (BMP)"},
    {"rbPNG", "Portable Network Graphics (PNG)"},    {"rbPDF", "Portable Document Format (PDF)"},
    {"rbTIF", "Tagged Image File Format (TIFF)"},
};
// clang-format on

// A row of radio buttons that stands for the values 0..N-1 of a setting.
template <size_t N>
class TChoiceButtons {
 public:
  // The array is taken by reference with its exact length, so a table of another size than N does
  // not compile. Build has to run before the other methods, since the button pointers are null
  // until then.
  void Build(TWinControl& parent, const TNamedChoice (&choices)[N]) {
    for (size_t i = 0; i < N; ++i) {
      buttons_[i] = &parent.Add<TRadioButton>(choices[i].name);
      buttons_[i]->SetCaption(choices[i].caption);
    }
  }
  // A value outside 0..N-1 is ignored and the buttons stay as they were.
  void Select(int value) {
    if (value >= 0 && static_cast<size_t>(value) < N) buttons_[value]->SetChecked(true);
  }
  // The checked value, or fallback when none is checked.
  int Selected(int fallback) const {
    // The first checked button wins, and its index is the value of the setting.
    for (size_t i = 0; i < N; ++i)
      if (buttons_[i]->Checked()) return static_cast<int>(i);
    return fallback;
  }
  // at() throws std::out_of_range for a bad index instead of reading beyond the row.
  TRadioButton& Button(size_t index) const { return *buttons_.at(index); }

 private:
  std::array<TRadioButton*, N> buttons_{};
};

// Pairs the shared output controls with the format buttons; the format settings exist for Image
// Manipulation alone.
class TImagesOutputFrame : public TImageFilesPage {
 public:
  TImagesOutputFrame() : TImageFilesPage("Output") {
    auto& location = AddCaptioned<TGroupBox>(*this, "grpOutputLocation", "Output location");
    BuildOutput(location, "Edit input files [extension may change if using a different output format]",
                "Output to new filename (only if single input file selected, extension may be changed "
                "automatically if using a different output format)",
                "All Files|*.*");
    auto& format = AddCaptioned<TGroupBox>(*this, "grpOutputFormat", "Output format");
    formats_.Build(format, kFormats);
  }
  void ReadActionData(ILWAction* action) override {
    Remember(action);
    auto& a = ActionAs<TLWImagesAction>(action);
    ReadOutput(a);
    formats_.Select(a.OutputFormat);
  }
  void WriteActionData(ILWAction* action) override {
    auto& a = ActionAs<TLWImagesAction>(action);
    WriteOutput(a);
    // The action's present format is the fallback, so nothing is lost when no button is checked.
    a.OutputFormat = static_cast<TOutputFormat>(formats_.Selected(a.OutputFormat));
  }

 private:
  TChoiceButtons<std::size(kFormats)> formats_;
};

// clang-format off
constexpr TNamedChoice kRotations[] = {
    {"rbNoRotate", "No rotation"},
    {"rb90", "Rotate 90 deg clockwise"},
    {"rb180", "Rotate 180 deg clockwise"},
    {"rb270", "Rotate 270 deg clockwise"},
    {"rbCustom", "Custom rotation"},
    {"rbAutoRotate", "Auto rotate JPG based on EXIF orientation"},
};
// clang-format on
constexpr TNamedChoice kMirror[] = {{"rbNoMirror", "No mirror"}, {"rbMirror", "Mirror image"}};
// Two buttons stand for a boolean here, as in kMirror: index 0 is false and index 1 is true.
constexpr TNamedChoice kFlip[] = {{"rbNoFlip", "No flip"}, {"rbFlip", "Flip image"}};

// Three independent choices in three group boxes. CustomRotate is read and written whatever
// rotation is selected, though ProcessImage uses it only for the custom one.
class TImagesRotateFrame : public TLWFramePage {
 public:
  TImagesRotateFrame() : TLWFramePage("Rotate, Flip, Mirror") {
    auto& rotate = AddCaptioned<TGroupBox>(*this, "grpRotate", "Rotate image");
    rotations_.Build(rotate, kRotations);
    degrees_ = &rotate.Add<TSpinEdit>("spiRotate");
    // One full turn either way, which is the range that ProcessImage can bring back with its
    // single subtraction of 360.
    degrees_->SetMinValue(-360);
    degrees_->SetMaxValue(360);
    AddLabel(rotate, "lblDegrees", "deg clockwise");
    mirror_.Build(AddCaptioned<TGroupBox>(*this, "grpMirror", "Mirror image"), kMirror);
    flip_.Build(AddCaptioned<TGroupBox>(*this, "grpFlip", "Flip image"), kFlip);
  }
  void ReadActionData(ILWAction* action) override {
    Remember(action);
    auto& a = ActionAs<TLWImagesAction>(action);
    rotations_.Select(a.RotateImage);
    degrees_->SetValue(a.CustomRotate);
    mirror_.Select(a.MirrorImage ? 1 : 0);
    flip_.Select(a.FlipImage ? 1 : 0);
  }
  void WriteActionData(ILWAction* action) override {
    auto& a = ActionAs<TLWImagesAction>(action);
    a.RotateImage = static_cast<TRotateType>(rotations_.Selected(a.RotateImage));
    // The value is clamped while it is still 64 bits wide, so the cast to int cannot lose
    // anything; -400 is stored as -360.
    a.CustomRotate = static_cast<int>(std::clamp<int64_t>(degrees_->Value(), -360, 360));
    // With neither button checked, the fallback 0 makes the setting false.
    a.MirrorImage = mirror_.Selected(0) == 1;
    a.FlipImage = flip_.Selected(0) == 1;
  }

 private:
  TChoiceButtons<std::size(kRotations)> rotations_;
  TSpinEdit* degrees_;
  TChoiceButtons<2> mirror_, flip_;
};

// The order follows TImageResize, and the page also uses PixelResize as an index into these
// buttons.
constexpr TNamedChoice kResizes[] = {
    {"rbNoResize", "No resize"}, {"rbPixelResize", "Pixel size"}, {"rbPerc", "Percentage"}};

// A menu entry that fills in width and height together.
struct TResizePreset {
  const char* caption;
  int width, height;
};
// With "Maintain aspect ratio" checked, only the width of a preset sets the final size: the 1280 x
// 1024 entry turns a 1600 x 1200 image into 1280 x 960.
constexpr TResizePreset kPresets[] = {
    {"Thumbnail (100 x 75)", 100, 75},
    {"For email or web (640 x 480)", 640, 480},
    {"For email or web (800 x 600)", 800, 600},
    {"Wallpaper (1024 x 768)", 1024, 768},
    {"Wallpaper (1280 x 1024)", 1280, 1024},
    {"Widescreen Wallpaper (1280 x 800)", 1280, 800},
    {"Widescreen Wallpaper (1440 x 900)", 1440, 900},
    {"Widescreen Wallpaper (1920 x 1200)", 1920, 1200},
};

// Covers the resize settings. The pixel fields can be filled by hand or from the preset menu, and
// the two drop-down lists store their item index as the enum value.
class TImagesResizeFrame : public TLWFramePage {
 public:
  TImagesResizeFrame() : TLWFramePage("Resize") {
    auto& kind = AddCaptioned<TGroupBox>(*this, "grpResize", "Resize");
    resizes_.Build(kind, kResizes);
    AddLabel(kind, "lblWidth", "Width");
    // The lower bound of -1 matches the value ProcessImage passes to Resample for a height that is
    // to be worked out.
    width_ = &AddSpin(kind, "spiPxWidth", -1, 100000);
    AddLabel(kind, "lblHeight", "Height");
    height_ = &AddSpin(kind, "spinPxHeight", -1, 100000);
    percent_ = &AddSpin(kind, "spiPercentage", 0, 10000);
    // Each of the three buttons gets the handler, since leaving "Pixel size" must disable the
    // fields just as choosing it enables them.
    for (size_t i = 0; i < std::size(kResizes); ++i) resizes_.Button(i).OnClick = [this] { UpdateControls(); };
    aspect_ = &AddCaptioned<TCheckBox>(*this, "chkAspectRatio", "Maintain aspect ratio");
    AddLabel(*this, "lblResizeWhen", "Only resize when...");
    when_ = &Add<TComboBox>("cbxResizeWhen");
    when_->SetStyle(csDropDownList);
    // The order is that of TResizeWhen, as the item index is cast to it.
    when_->SetItems({"always", "image is too big", "image is too small"});
    AddLabel(*this, "lblResizeAlg", "Resize algorithm");
    algorithm_ = &Add<TComboBox>("cbResizeAlg");
    algorithm_->SetStyle(csDropDownList);
    // The index becomes the TImageResampleFilter value, so the order must match the names in
    // TLWImagesAction::ClassInfo.
    algorithm_->SetItems({"None (fastest - poorest quality)", "Triangle", "Hermite", "Bell", "BSpline", "Lanczos3",
                          "Mitchell", "Nearest", "Linear", "FastLinear (very fast)",
                          "Bilinear (recommended - very good quality)", "Bicubic (recommended - very good quality)",
                          "ProjectBW (for Black on White)", "ProjectWB (for White on Black)"});
    auto& presets = Add<TPopupMenu>("pmPresets");
    for (size_t i = 0; i < std::size(kPresets); ++i) {
      // The handler runs long after this loop has ended, so it captures the preset by value.
      const TResizePreset preset = kPresets[i];
      presets.AddItem("miPreset" + std::to_string(i), preset.caption).OnClick = [this, preset] {
        width_->SetValue(preset.width);
        height_->SetValue(preset.height);
        // Width and height count only for a pixel resize, so picking a preset selects that kind as
        // well.
        resizes_.Button(PixelResize).SetChecked(true);
      };
    }
    auto& button = AddCaptioned<TMenuButton>(*this, "btnPreset", "Use Preset");
    button.SetDropDownMenu(&presets);
  }
  void ReadActionData(ILWAction* action) override {
    Remember(action);
    auto& a = ActionAs<TLWImagesAction>(action);
    resizes_.Select(a.ResizeImage);
    width_->SetValue(a.ResizePixelWidth);
    height_->SetValue(a.ResizePixelHeight);
    percent_->SetValue(a.ResizePercent);
    aspect_->SetChecked(a.MaintainAspectRatio);
    when_->SetItemIndex(a.ResizeWhen);
    algorithm_->SetItemIndex(static_cast<int>(a.ResizeAlgorithm));
    UpdateControls();
  }
  void WriteActionData(ILWAction* action) override {
    auto& a = ActionAs<TLWImagesAction>(action);
    a.ResizeImage = static_cast<TImageResize>(resizes_.Selected(a.ResizeImage));
    // All three numbers are stored whichever kind is selected, so switching the kind does not lose
    // them.
    a.ResizePixelWidth = Bounded(*width_);
    a.ResizePixelHeight = Bounded(*height_);
    a.ResizePercent = Bounded(*percent_);
    a.MaintainAspectRatio = aspect_->Checked();
    // The index is -1 when no item is selected; the action then keeps its value instead of
    // receiving one outside the enum. The algorithm below is treated the same way.
    if (when_->ItemIndex() >= 0) a.ResizeWhen = static_cast<TResizeWhen>(when_->ItemIndex());
    if (algorithm_->ItemIndex() >= 0) a.ResizeAlgorithm = static_cast<TImageResampleFilter>(algorithm_->ItemIndex());
  }

 private:
  // The limits set here are the ones Bounded reads back later, so each range is written down in
  // one place only.
  static TSpinEdit& AddSpin(TWinControl& parent, const std::string& name, int64_t min, int64_t max) {
    auto& spin = parent.Add<TSpinEdit>(name);
    spin.SetMinValue(min);
    spin.SetMaxValue(max);
    return spin;
  }
  // Typed text beyond the bounds counts as the bound, as the spin edit shows it.
  static int Bounded(const TSpinEdit& spin) {
    // The clamping is done in 64 bits, and the limits fit into int, so the cast is exact: a typed
    // width of 250000 is stored as 100000.
    return static_cast<int>(std::clamp(spin.Value(), spin.MinValue(), spin.MaxValue()));
  }
  // Only width and height follow the "Pixel size" button; the percentage field is left enabled
  // throughout.
  void UpdateControls() { EnableAll(resizes_.Button(PixelResize).Checked(), width_, height_); }

  TChoiceButtons<std::size(kResizes)> resizes_;
  TSpinEdit *width_, *height_, *percent_;
  TCheckBox* aspect_;
  TComboBox *when_, *algorithm_;
};

class TJPEGLosslessTransformFilesFrame : public TImageFilesPage {
 public:
  TJPEGLosslessTransformFilesFrame() : TImageFilesPage("Files") {
    // The source and the output buttons each get their own group box as parent, so that one button
    // in each set can stay checked.
    BuildSource(AddCaptioned<TGroupBox>(*this, "grpSource", "Source images"), "Jpeg Images (*.jpg)|*.jpg");
    BuildOutput(AddCaptioned<TGroupBox>(*this, "grpOutput", "Output"), "Edit input files",
                "Output to new filename (only if single input file selected)", "JPEG Files|*.jpg");
  }
  void ReadActionData(ILWAction* action) override {
    Remember(action);
    auto& a = ActionAs<TLWJPEGLosslessTransformAction>(action);
    ReadSource(a);
    ReadOutput(a);
  }
  void WriteActionData(ILWAction* action) override {
    auto& a = ActionAs<TLWJPEGLosslessTransformAction>(action);
    WriteSource(a);
    WriteOutput(a);
  }
};

// The position is the TJpegTransform value: "Mirror image" stands at 1 for jptHorizFlip and "Flip
// image" at 2 for jptVertFlip.
constexpr TNamedChoice kTransforms[] = {
    {"rbAuto", "Auto rotation based on EXIF information"},
    {"rbMirror", "Mirror image"},
    {"rbFlip", "Flip image"},
    {"rbTranspose", "Transpose image (across UL-to-LR axis)"},
    {"rbTransverse", "Transverse transpose (across UR-to-LL axis)"},
    {"rb90", "Rotate 90 deg clockwise"},
    {"rb180", "Rotate 180 deg clockwise"},
    {"rb270", "Rotate 270 deg clockwise"},
};

class TJPEGLosslessTransformFrame : public TLWFramePage {
 public:
  TJPEGLosslessTransformFrame() : TLWFramePage("Lossless Transform") { transforms_.Build(*this, kTransforms); }
  void ReadActionData(ILWAction* action) override {
    Remember(action);
    transforms_.Select(ActionAs<TLWJPEGLosslessTransformAction>(action).Transform);
  }
  void WriteActionData(ILWAction* action) override {
    auto& a = ActionAs<TLWJPEGLosslessTransformAction>(action);
    // Falls back to the action's present transform when no button is checked.
    a.Transform = static_cast<TJpegTransform>(transforms_.Selected(a.Transform));
  }

 private:
  TChoiceButtons<std::size(kTransforms)> transforms_;
};

}  // namespace

// The four pages write separate sets of fields of the same action, so none overwrites what another
// has stored. A new setting should belong to just one of them.
std::vector<TPropertyPageFactory> TLWImagesActionPages() {
  return {PageFactory<TImagesFilesFrame>(), PageFactory<TImagesOutputFrame>(), PageFactory<TImagesRotateFrame>(),
          PageFactory<TImagesResizeFrame>()};
}
// Here too the fields are split: Files holds the source and output settings, and the second page
// holds Transform alone.
std::vector<TPropertyPageFactory> TLWJPEGLosslessTransformActionPages() {
  return {PageFactory<TJPEGLosslessTransformFilesFrame>(), PageFactory<TJPEGLosslessTransformFrame>()};
}

}  // namespace lw
