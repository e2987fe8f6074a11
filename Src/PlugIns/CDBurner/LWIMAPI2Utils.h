// The disc image builder shared by Burn CD/DVD and Create ISO Image, and
// the texts under which the disc actions report media types, write phases,
// media states and failure codes.
#pragma once

#include "Host/Value.h"
#include "Platform/Disc/DiscRecorder.h"
#include "Platform/Disc/FileSystemImage.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

namespace lw {

class TLWAction;

enum TIMAPI2BurnVerificationLevel : int { bvlNone = 0, bvlQuick = 1, bvlFull = 2 };

// What an action hands the builder, and what it gets back.
struct TCreateFileSystemParams {
  TLWAction* Action = nullptr;
  std::shared_ptr<disc::TDiscRecorder2> recorder;                   // none: the image goes to a file
  std::shared_ptr<disc::TMultisessionInfo> MultiSessionInterfaces;  // none: no import
  bool ReportFilesAdded = false;
  std::string VolumeName;                          // already expanded
  TStringVector FileList;                          // selection lines, or with UseFileSet full file names
  std::shared_ptr<disc::TImageStream> DataStream;  // set by the builder
  int FileSystems = disc::fsISO9660 | disc::fsJoliet;
  bool UseFileSet = false;
  std::string FileSetBaseDir;  // ends in a delimiter
  bool FailIfFilesMissing = true;
  bool IncludeHiddenFiles = true;
  bool FailIfImageTooBig = false;
  int64_t MaxImageSize = 0;           // megabytes
  std::atomic<bool> Aborting{false};  // set by a stop request; polled between files, folders and phases
  int BlockSize = 0;                  // set by the builder
  int64_t TotalBlocks = 0;            // set by the builder
  std::string BootImageFile;          // already expanded; empty: not bootable
  bool PreserveFileDateTime = false;

  void Cleanup();
  void SendMessage(const std::string& text, int tag) const;
  void SendProgress(const std::string& text, int percent) const;
  bool TryExpandExpression(const std::string& caption, const std::string& text, bool required,
                           std::string& expanded) const;
  // Logs the image library's messages: a warning line for what it changed,
  // an error line for what it left out or could not read. False when one
  // says the image lacks something it was given.
  bool ReportImageMessages(const std::vector<disc::TImageMessage>& messages) const;
};

class TIMAPI2Utils {
 public:
  // Builds the image; true when DataStream, BlockSize and TotalBlocks are
  // set. Problems are logged through the action; failure codes of the disc
  // platform that the builder does not handle leave it as EDiscError.
  static bool CreateMediaFileSystem(TCreateFileSystemParams& params);

  static std::string GetMediaTypeString(int type);
  static std::string FormatDataWriteActionToString(int action);
  static std::string MediaStateToString(int state);
  // The published text of a failure code, else "Unknown Error : 0x" and the code.
  static std::string GetIMAPIErrorString(uint32_t code);
  static int GetBurnVerificationLevel(int level);
};

}  // namespace lw
