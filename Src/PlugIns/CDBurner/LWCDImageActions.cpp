// Burn CD/DVD and Create ISO Image: an image built from a selection list or
// a file set, written to a disc or to an ISO image file.

#include "Host/ProjectObjects.h"
#include "PlugIns/CDBurner/LWCDBurnerActions.h"
#include "PlugIns/CDBurner/LWCDBurnerOptions.h"
#include "Platform/Disc/DiscStreams.h"
#include "Platform/Errors.h"
#include "Platform/PathMapping.h"
#include "Platform/PathUtils.h"

#include <algorithm>
#include <cmath>

namespace lw {

namespace {

// Builds a disc image from a file list or a file set and either burns it or writes it to an ISO
// file. Both DoAction methods follow one path: expand the settings, CollectFiles, FillParams,
// BuildImage, then consume params_.DataStream. The member params_ carries the input, the finished
// stream and the Aborting flag, so it is reset at the start of a run and cleaned up at its end.
// TBurnUpdateHandler turns the library's write progress into messages and cancels the write on a
// stop request.
const std::vector<std::string> kVerificationNames = {"None", "Quick", "Full"};

// The options' default limit, read when an action is made.
int64_t DefaultMaxImageSize() {
  ILWCDOptions* options = CDOptions();
  // The limit is in megabytes, as the help text of MaxImageSize says; 640 is used when there is no
  // options object.
  return options ? options->GetDefaultMaxImageSize() : 640;
}

// The missing-file and size checks, the file set, hidden files and the
// boot image, which both image actions publish in this order between their
// own settings (the order their project files hold them in).
template <class T>
void RegisterImageSelectionSettings(TClassBuilder<T>& c) {
  // Works on T's own members, so one list serves both action classes although each describes
  // itself separately.
  c.Boolean("FailIfFilesMissing", &T::FailIfFilesMissing, true);
  c.Boolean("ReportFilesAdded", &T::ReportFilesAdded);
  c.Boolean("FailIfBigImage", &T::FailIfBigImage);
  // No declared default: a new action takes the options' size, so every
  // limit is written to the project file.
  c.Cardinal("MaxImageSize", &T::MaxImageSize, 0);
  c.Boolean("UseFileSet", &T::UseFileSet);
  c.String("FileSetName", &T::FileSetName);
  c.Boolean("IncludeHiddenFiles", &T::IncludeHiddenFiles, true);
  c.String("BootImage", &T::BootImage);
}

}  // namespace

// ---- shared ----

TLWCDImageAction::TLWCDImageAction() { MaxImageSize = DefaultMaxImageSize(); }

bool TLWCDImageAction::Execute() {
  // Tested ahead of the base class's Execute, so a refused action fails before any of its work
  // starts.
  if (RefuseUdf()) return false;
  return TLWCDBurnerBaseAction::Execute();
}

// Checks only the source in use: a leftover file list is ignored when UseFileSet is on, and a
// leftover set name when it is off. The two conditions exclude each other, so at most one error is
// added.
bool TLWCDImageAction::ValidateFileSelection(ILWActionValidationError& errors) {
  bool ok = true;
  if (!UseFileSet && FileListStr.empty()) {
    errors.AddError("Files list", "No files have been specified");
    ok = false;
  }
  if (UseFileSet && FileSetName.empty()) {
    errors.AddError("FileSet", "No FileSet has been specified");
    ok = false;
  }
  return ok;
}

void TLWCDImageAction::TerminateAction() {
  TLWCDBurnerBaseAction::TerminateAction();
  // The flag is only raised here; the work notices it at its own next check. The old value
  // returned by exchange keeps repeated requests from logging the line again.
  if (params_.Aborting.exchange(true)) return;
  SendMessage("Waiting to abort...", stInfo);
}

// Appends the names from the chosen source. The list mode leaves baseDir untouched, the file set
// mode sets it to the set's folder with a trailing delimiter. False means the reason is already
// logged; a source without files still returns true, so callers test names for being empty.
bool TLWCDImageAction::CollectFiles(TStringVector& names, std::string& baseDir) {
  if (!UseFileSet) {
    names.insert(names.end(), FileListStr.begin(), FileListStr.end());
    return true;
  }
  if (FileSetName.empty()) {
    SendMessage("FileSet name not set", stError);
    return false;
  }
  IProjectObjectService& service = GetProjectObjectService();
  std::shared_ptr<ILWProjectObject> object;
  try {
    object = service.AcquireProjectObject(FileSetName, kFileSetObject);
  } catch (const std::exception& e) {
    SendMessage(std::string("Error getting FileSet : ") + e.what(), stError);
    return false;
  }
  // Hands the object back on every return below. It refers to the variable and tests it at the
  // end, so a null result is not released. The fileSet pointer is declared later and therefore
  // gone before the release.
  struct Release {
    IProjectObjectService& service;
    std::shared_ptr<ILWProjectObject>& object;
    ~Release() {
      if (object) service.ReleaseProjectObject(object);
    }
  } release{service, object};
  // The cast gives null both for a null object and for one of another type, so one message covers
  // both.
  auto fileSet = std::dynamic_pointer_cast<ILWFileSet>(object);
  if (!fileSet) {
    SendMessage("File set object not found: " + FileSetName, stError);
    return false;
  }
  try {
    baseDir = IncludeTrailingPathDelimiter(fileSet->GetBaseFolder());
    // The names are copied, so they remain usable after the file set is released. An exception
    // halfway leaves some of them in the vector, but the false result makes the callers stop.
    for (const std::string& file : fileSet->GetFiles()) names.push_back(file);
  } catch (const std::exception& e) {
    SendMessage(std::string("Error adding files from FileSet : ") + e.what(), stError);
    return false;
  }
  return true;
}

// Copies the settings of this run into params_ and drops a stream left there. Aborting is
// deliberately not among the fields set, so a stop requested while the files were collected is
// kept. The recorder and the earlier session are not set here either; the burn action adds them
// after this call.
void TLWCDImageAction::FillParams(const std::string& volumeName, const std::string& bootImage, TStringVector names,
                                  const std::string& baseDir, int fileSystems) {
  params_.Action = this;
  params_.ReportFilesAdded = ReportFilesAdded;
  params_.VolumeName = volumeName;
  // Takes over the vector, so the caller's names are used up after the call.
  params_.FileList = std::move(names);
  params_.DataStream.reset();
  params_.FileSystems = fileSystems;
  params_.PreserveFileDateTime = PreserveFileDateTime;
  params_.FailIfFilesMissing = FailIfFilesMissing;
  params_.FailIfImageTooBig = FailIfBigImage;
  params_.MaxImageSize = MaxImageSize;
  params_.UseFileSet = UseFileSet;
  params_.FileSetBaseDir = baseDir;
  params_.BootImageFile = bootImage;
  params_.IncludeHiddenFiles = IncludeHiddenFiles;
}

// Turns both a false result and an exception into a logged false. After true the callers read
// params_.DataStream without a further test, and the ISO action also BlockSize and TotalBlocks.
bool TLWCDImageAction::BuildImage() {
  try {
    if (TIMAPI2Utils::CreateMediaFileSystem(params_)) return true;
    SendMessage("Failed to create ISO.", stError);
  } catch (const std::exception& e) {
    SendMessage(std::string("Exception while creating ISO file system : ") + e.what(), stError);
  }
  return false;
}

// ---- the write-progress handler ----

void TBurnUpdateHandler::operator()(const disc::TDataWriteProgress& progress) {
  // Checked before anything else, so after a stop request no more progress is sent, only the
  // cancellation.
  if (stop_) {
    action_.SendMessage("Aborting burn", stWarning);
    format_.CancelWrite();
    return;
  }
  int percent = 0;
  // Either time may still be zero early in a burn, which shows as 0 and avoids a division by zero;
  // 45 of 180 seconds gives 25.
  if (progress.TotalTime > 0 && progress.ElapsedTime > 0)
    percent = static_cast<int>(std::lround(100.0 * progress.ElapsedTime / progress.TotalTime));
  std::string phase = TIMAPI2Utils::FormatDataWriteActionToString(progress.CurrentAction);
  action_.SendProgress(phase, percent);
  // Progress is sent on each call, but the log gets a line only when the phase changes: three
  // calls with phases A, A, B send three progress values and two STATUS lines.
  if (progress.CurrentAction != lastPhase_) {
    action_.SendMessage("STATUS : " + phase, stInfo);
    lastPhase_ = progress.CurrentAction;
  }
}

// ---- Burn CD/DVD ----

const TClassInfo& TLWCDBurnCDAction::ClassInfo() {
  using T = TLWCDBurnCDAction;
  // The parent named here is the burner base class, not TLWCDImageAction, so the settings shared
  // by the image actions have to be registered by each of them.
  static const TClassInfo info = DefineClass<T>(
      "TLWCDBurnCDAction", "action.burner.burn", &TLWCDBurnerBaseAction::ClassInfo(), [](TClassBuilder<T>& c) {
        c.List("FileListStr", &T::FileListStr).hidden = true;
        c.String("CDBurner", &T::CDBurner).readOnly = true;
        c.Boolean("CloseDisc", &T::CloseDisc);
        c.Boolean("TestWrite", &T::TestWrite);
        c.Boolean("JolietFS", &T::JolietFS, true);
        c.Boolean("UDFFS", &T::UDFFS);
        c.Boolean("EjectAfter", &T::EjectAfter);
        c.String("VolumeLabel", &T::VolumeLabel);
        c.Boolean("ImportSession", &T::ImportSession);
        RegisterImageSelectionSettings(c);
        c.Enum("BurnVerificationLevel", &T::BurnVerificationLevel, kVerificationNames, bvlNone);
        c.Boolean("PreserveFileDateTime", &T::PreserveFileDateTime);
      });
  return info;
}

// For an action named Burn with alias Main and file set Docs this gives "Burn [ Main - ( FileSet :
// Docs ) ]", and "Burn [ Main ]" with a file list.
std::string TLWCDBurnCDAction::GetFormattedDescription() {
  std::string text = GetActionName() + " [ " + CDBurner;
  if (UseFileSet) text += " - ( FileSet : " + FileSetName + " )";
  return text + " ]";
}

void TLWCDBurnCDAction::GetPropertyAlias(TStringVector& lines) {
  for (const char* line :
       {"[Burn CD/DVD]", "VolumeLabel=Volume Label", "JolietFS=Joliet Filesystem", "CloseDisc=Close Disc",
        "TestWrite=Test Write", "EjectAfter=Eject After Burn", "CDBurner=CD/DVD Burner Alias",
        "ImportSession=Import Session", "FailIfFilesMissing=Fail if files missing",
        "ReportFilesAdded=Report Files Added", "FailIfBigImage=Fail if Image too Large", "MaxImageSize=Max Image Size"})
    lines.push_back(line);
}

void TLWCDBurnCDAction::GetPropertyHelp(TStringVector& lines) {
  for (const char* line : {
           "VolumeLabel=Volume label of the disc.",
           "JolietFS=Joliet Filesystem enables long file names. Joliet filenames can be up to 64 characters long "
           "including the extension.  If Joliet is off then ISO9660 filenames and volume label will be used.",
           "CloseDisc=Closes the disc after writing - this prevents further session being added",
           "TestWrite=Simulates the write process - the laser is not turned on to burn to the disc.  Useful for "
           "testing.",
           "EjectAfter=Ejects the CD after writing has finished",
           "CDBurner=The alias of the CD/DVD Burner, see the CD/DVD Burner options",
           "ImportSession=Import the previous session on the disc if it exists",
           "FailIfFilesMissing=Fail the action if any files in the file list are missing",
           "ReportFilesAdded=Reports each file or folder which is added to the image/cd",
           "MaxImageSize=Specifies the maximum size of the image in MegaBytes (MB)",
           "FailIfBigImage=Fail the build if the image is greater than a certain size.  See Max Image Size",
       })
    lines.push_back(line);
}

bool TLWCDBurnCDAction::Validate(ILWActionValidationError& errors) {
  bool ok = true;
  if (CDBurner.empty()) {
    errors.AddError("CD/DVD Burner", "A CD/DVD Burner has not been selected");
    ok = false;
  }
  // Runs even when the burner is missing, so one validation shows the errors of both.
  if (!ValidateFileSelection(errors)) ok = false;
  return ok;
}

bool TLWCDBurnCDAction::DoAction() {
  // params_ lives as long as the action, so a stop of an earlier run has to be cleared before this
  // one begins.
  params_.Aborting = false;
  SendProgress("", 0);
  // Cleans params_ on every return and on an exception. The return value is computed first, so
  // BurnStream has finished with the stream by then.
  struct Cleanup {
    TCreateFileSystemParams& params;
    ~Cleanup() { params.Cleanup(); }
  } cleanup{params_};

  std::string volume, boot;
  if (!TryExpandExpression("VolumeLabel", VolumeLabel, volume, false)) return false;
  if (!TryExpandExpression("BootImage", BootImage, boot, false)) return false;
  TStringVector names;
  std::string baseDir;
  if (!CollectFiles(names, baseDir)) return false;
  // Validate sees only that a file set is named; whether it holds files is known only here.
  if (names.empty()) {
    SendMessage("No files found.", stError);
    return false;
  }
  std::shared_ptr<disc::TDiscRecorder2> recorder = CurrentRecorder();
  disc::TDiscFormat2Data format;
  // The drive and its disc are checked before the image is built, so a missing or unsuitable disc
  // fails without that work.
  if (!PrepareBurnFormat(format)) return false;
  SetBurnVerification(format, BurnVerificationLevel);
  if (!CheckMediaToBurn(format)) return false;
  std::shared_ptr<disc::TMultisessionInfo> multisession;
  // Needs the prepared format. The pointer stays null for a blank disc or when ImportSession is
  // off, and the image then starts without an earlier session.
  if (ImportSession && !format.MediaHeuristicallyBlank()) multisession = format.MultisessionInterfaces();

  // ISO9660 is always included here, with Joliet and UDF added to it; the ISO action below chooses
  // differently.
  int fileSystems = disc::fsISO9660 | (JolietFS ? disc::fsJoliet : 0) | (UDFFS ? disc::fsUDF : 0);
  FillParams(volume, boot, std::move(names), baseDir, fileSystems);
  // Both fields must be set before BuildImage, which passes params_ to the image library.
  params_.recorder = recorder;
  params_.MultiSessionInterfaces = multisession;
  if (!BuildImage()) return false;

  // The library's warnings of writing the data are logged once it was read.
  return BurnStream(format, *params_.DataStream, params_.Aborting, [this] {
    // The messages belong to the stream and must be taken before the next line lets go of it.
    // BurnStream holds a reference to the same stream and must not use it after this callback.
    params_.ReportImageMessages(params_.DataStream->TakeMessages());
    params_.DataStream.reset();
  });
}

// ---- Create ISO Image ----

// The image's next count bytes (fewer only at its end); false (the failure
// logged, with the library's own lines before it) when the image cannot be
// produced, such as for a source file that changed or vanished after it was
// added.
bool TLWCDCreateISOAction::ReadImageBlocks(disc::TImageStream& image, char* buffer, size_t count, size_t& read) {
  try {
    read = image.Read(buffer, count);
    return true;
  } catch (const disc::EDiscError& e) {
    params_.ReportImageMessages(image.TakeMessages());
    SendMessage(std::string("Error creating ISO image : ") + e.what(), stError);
    return false;
  }
}

// Reports a write error as false so that DoAction can simply return, which discards the
// uncommitted file.
bool TLWCDCreateISOAction::WriteImageFile(disc::TFileWriteStream& file, const char* data, size_t count) {
  try {
    file.Write(data, count);
    return true;
  } catch (const disc::EDiscError& e) {
    SendMessage(std::string("Unabled to write output ISO file : ") + e.what(), stError);
    return false;
  }
}

const TClassInfo& TLWCDCreateISOAction::ClassInfo() {
  using T = TLWCDCreateISOAction;
  // Registers no burner, closing or verification settings, since this action writes a file and
  // uses no recorder.
  static const TClassInfo info = DefineClass<T>("TLWCDCreateISOAction", "action.iso.create",
                                                &TLWCDBurnerBaseAction::ClassInfo(), [](TClassBuilder<T>& c) {
                                                  c.List("FileListStr", &T::FileListStr).hidden = true;
                                                  c.Boolean("JolietFS", &T::JolietFS, true);
                                                  c.Boolean("UDFFS", &T::UDFFS);
                                                  c.String("VolumeLabel", &T::VolumeLabel);
                                                  c.String("ISOFile", &T::ISOFile);
                                                  RegisterImageSelectionSettings(c);
                                                  c.Boolean("PreserveFileDateTime", &T::PreserveFileDateTime);
                                                });
  return info;
}

void TLWCDCreateISOAction::GetPropertyAlias(TStringVector& lines) {
  for (const char* line :
       {"[Create ISO]", "ISOFile=ISO Filename", "VolumeLabel=Volume Label", "JolietFS=Joliet Filesystem",
        "FailIfFilesMissing=Fail if files missing", "ReportFilesAdded=Report Files Added",
        "FailIfBigImage=Fail if Image too Large", "MaxImageSize=Max Image Size"})
    lines.push_back(line);
}

void TLWCDCreateISOAction::GetPropertyHelp(TStringVector& lines) {
  lines.push_back("ISOFile=The filename of the ISO image to burn");
  TStringVector burn;
  // A temporary burn action serves only as the source of the shared help texts, so they are kept
  // in one place. Lines are picked by prefix, with the "=" making sure the whole name matches, and
  // come out in the order of the names below. A name that has no line there is skipped silently.
  TLWCDBurnCDAction().GetPropertyHelp(burn);
  for (const char* name :
       {"VolumeLabel=", "JolietFS=", "FailIfFilesMissing=", "ReportFilesAdded=", "MaxImageSize=", "FailIfBigImage="})
    for (const std::string& line : burn)
      if (line.rfind(name, 0) == 0) lines.push_back(line);
}

bool TLWCDCreateISOAction::Validate(ILWActionValidationError& errors) {
  bool ok = true;
  if (ISOFile.empty()) {
    errors.AddError("ISO File", "A ISO file has not been selected");
    ok = false;
  }
  if (!ValidateFileSelection(errors)) ok = false;
  return ok;
}

bool TLWCDCreateISOAction::DoAction() {
  params_.Aborting = false;
  struct Cleanup {
    TCreateFileSystemParams& params;
    ~Cleanup() { params.Cleanup(); }
  } cleanup{params_};

  std::string volume, isoFile, boot;
  if (!TryExpandExpression("VolumeLabel", VolumeLabel, volume, false)) return false;
  if (!TryExpandExpression("ISOFile", ISOFile, isoFile, false)) return false;
  if (!TryExpandExpression("BootImage", BootImage, boot, false)) return false;
  TStringVector names;
  std::string baseDir;
  if (!CollectFiles(names, baseDir)) return false;
  if (names.empty()) {
    SendMessage("No files found.", stError);
    return false;
  }
  // UDF takes the place of ISO9660 here instead of joining it: with Joliet alone the sum is Joliet
  // plus ISO9660, with UDF alone just UDF.
  int fileSystems = (JolietFS ? disc::fsJoliet : 0) + (UDFFS ? disc::fsUDF : disc::fsISO9660);
  FillParams(volume, boot, std::move(names), baseDir, fileSystems);
  SendMessage("Creating ISO File System", stInfo);
  if (!BuildImage()) return false;
  SendMessage("ISO File System OK.", stInfo);
  // Catches a stop requested while the image was being built, before an output file is created.
  if (params_.Aborting) return false;

  disc::TImageStream& image = *params_.DataStream;
  const int blockSize = params_.BlockSize;
  const int64_t totalBlocks = params_.TotalBlocks;
  // The loop below counts blocks while the stream delivers bytes. Only if both describe the same
  // length does the last block fall on the end of the stream and the progress on 100.
  if (image.Size() != static_cast<uint64_t>(totalBlocks) * static_cast<uint64_t>(blockSize)) {
    SendMessage("Block size * totalblocks <> totalsize!", stError);
    return false;
  }
  // The image is written as an unnamed file beside its target that takes
  // the target's place once complete, so a failed, stopped or killed run
  // leaves the target as it was and nothing else.
  uint32_t code = 0;
  std::unique_ptr<disc::TFileWriteStream> file = disc::TFileWriteStream::Create(NativePath(isoFile), code);
  if (!file) {
    SendMessage("Unabled to create output ISO file : " + SysErrorMessage(code & 0xFFFF), stError);
    return false;
  }
  SendMessage("Writing to file...", stInfo);
  image.Commit();
  // The blocks are read and written 1 MiB at a time: the image library
  // hands them over through a buffer shared with the thread that makes
  // them, which costs a wake-up of that thread per read. The progress
  // still counts every block.
  constexpr int64_t kBlocksPerRead = 512;
  // Also the upper limit of each read: with blocks of 2048 bytes it holds 512 * 2048 = 1048576
  // bytes.
  std::vector<char> buffer(static_cast<size_t>(blockSize * kBlocksPerRead));
  // The reads below pass no offset and simply continue, so they must start at the first byte.
  image.SeekToStart();
  // No percentage equals -1, so the first block always sends its progress, even when that is 0.
  int lastPercent = -1;
  // There is no step in this header; the inner loop advances n by the blocks actually read.
  for (int64_t n = 0; n < totalBlocks;) {
    // The last read is cut to what is left: 1300 blocks are read as 512, 512 and 276.
    const size_t want = static_cast<size_t>(std::min(kBlocksPerRead, totalBlocks - n) * blockSize);
    size_t read = 0;
    if (!ReadImageBlocks(image, buffer.data(), want, read)) return false;
    if (read == 0) break;
    if (!WriteImageFile(*file, buffer.data(), read)) return false;
    // Rounds a partly filled block up: 5000 bytes in blocks of 2048 give (5000 + 2047) / 2048 = 3
    // blocks.
    for (const int64_t end = n + static_cast<int64_t>((read + blockSize - 1) / blockSize); n < end; ++n) {
      // Divides by the index of the last block so that this block gives exactly 100: of 201
      // blocks, number 50 gives 25 and number 200 gives 100. A single block would divide by zero
      // and is set to 100.
      int percent = totalBlocks > 1 ? static_cast<int>(std::lround(100.0 * n / (totalBlocks - 1))) : 100;
      if (percent != lastPercent) {
        lastPercent = percent;
        SendProgress("Writing...", percent);
      }
    }
    // Looked at once per read, so a stop takes effect after the current chunk has been written.
    // Returning without Commit leaves the target file as it was.
    if (params_.Aborting) {
      SendMessage("Aborted", stError);
      return false;
    }
  }
  // A message of writing the data that tells of something left out fails
  // the image before it takes the target's place.
  if (!params_.ReportImageMessages(image.TakeMessages())) {
    SendMessage("Error creating ISO image : the image library reported an error while writing the data", stError);
    return false;
  }
  try {
    // Until this call succeeds the target is unchanged, so the success message may only follow it.
    file->Commit();
  } catch (const disc::EDiscError& e) {
    SendMessage(std::string("Unabled to write output ISO file : ") + e.what(), stError);
    return false;
  }
  SendMessage("ISO file writtten.", stSuccess);
  return true;
}

}  // namespace lw
