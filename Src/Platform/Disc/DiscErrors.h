// Failure codes of the disc back end. The image builder, the recorders and
// the write and erase formats report failures as EDiscError carrying one of
// these 32-bit codes (the numbers the disc actions' users know from the
// platform's documentation), so callers can test for a code and show its
// text.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace lw::disc {

// Codes of the recorders, the write formats and the erase format.
enum DiscErrorCode : uint32_t {
  kRequestCancelled = 0xC0AA0002,
  kRecorderRequired = 0xC0AA0003,
  kBurnVerificationFailed = 0xC0AA0007,
  kMediaNoMedia = 0xC0AA0202,
  kMediaIncompatible = 0xC0AA0203,
  kMediaBecomingReady = 0xC0AA0205,
  kMediaBusy = 0xC0AA0207,
  kMediaWriteProtected = 0xC0AA0209,
  kRecorderLocked = 0xC0AA0210,
  kClientNameNotValid = 0xC0AA0211,
  kLossOfStreaming = 0xC0AA0300,
  kUnexpectedResponseFromDevice = 0xC0AA0301,
  kDataWriteInProgress = 0xC0AA0400,
  kDataInvalidMediaState = 0xC0AA0402,
  kDataStreamNotSupported = 0xC0AA0403,
  kDataStreamTooLarge = 0xC0AA0404,
  kDataMediaNotBlank = 0xC0AA0405,
  kDataMediaNotSupported = 0xC0AA0406,
  kDataRecorderNotSupported = 0xC0AA0407,
  kEraseMediaNotErasable = 0x80AA0904,
  kEraseDriveFailedEraseCommand = 0x80AA0905,
  kEraseMediaNotSupported = 0xC0AA0909,
  kEraseRecorderNotSupported = 0xC0AA090A,
};

// Codes of the file-system image.
// clang-format off
enum ImageErrorCode : uint32_t {
  kImageInternalError = 0xC0AAB100,
  kImageInvalidParam = 0xC0AAB101,
  kImageInvalidVolumeName = 0xC0AAB104,
  kImageInvalidPath = 0xC0AAB110,
  kImageDupName = 0xC0AAB112,       // an item of that name exists already
  kImageItemNotFound = 0xC0AAB118,
  kImageSizeLimit = 0xC0AAB120,     // the image outgrew the blocks it may use
  kImageImportFailed = 0xC0AAB150,  // the previous session cannot be read
  kImageFileSystemNotSupported = 0xC0AAB151,
};
// clang-format on

inline constexpr uint32_t kGeneralFailure = 0x80004005;
inline constexpr uint32_t kNotImplemented = 0x80004001;

// A Windows error number as a failure code (0x8007xxxx).
constexpr uint32_t CodeFromWinError(uint32_t error) { return error == 0 ? 0 : (0x80070000u | (error & 0xFFFF)); }

// The published description of a recorder or format code; false for a code
// that is not one of them.
bool DiscErrorDescription(uint32_t code, std::string& text);

// A failure of the disc back end: the code and a message that says what
// failed.
class EDiscError : public std::runtime_error {
 public:
  EDiscError(uint32_t code, const std::string& message) : std::runtime_error(message), code_(code) {}
  // The message is the code's description (or the system's text).
  explicit EDiscError(uint32_t code);
  uint32_t Code() const { return code_; }

 private:
  uint32_t code_;
};

}  // namespace lw::disc
