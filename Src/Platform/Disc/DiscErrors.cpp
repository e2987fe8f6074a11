/*
 * Turns a numeric disc error code into the message an EDiscError carries. The constructor asks
 * MessageFor, which tries the fixed table through DiscErrorDescription and, when the code is not
 * listed, has FallbackMessage compose a text from the number itself. Callers that must know
 * whether a code has a description of its own use DiscErrorDescription directly, as it reports a
 * miss and invents nothing. The table is the only shared state, and it does not change once built.
 */
#include "Platform/Disc/DiscErrors.h"

#include "Platform/Errors.h"

#include <cstdio>
#include <unordered_map>

namespace lw::disc {

namespace {

// The table is built on the first call and then shared; C++ guarantees that this happens once even
// when threads race, and an exception thrown during static initialization elsewhere can already
// use it. The key is the whole 32-bit code, leading digits included: 0xC0AA0002 is found,
// 0x80AA0002 is not. Keys must stay unique, since the map silently keeps only one entry of a
// duplicated key. Texts may repeat (0xC0AA0506 and 0xC0AA0507 share one), so a text cannot be
// turned back into its code. Long texts are adjacent literals joined by the compiler, so the space
// at the end of a piece is needed.
const std::unordered_map<uint32_t, const char*>& Descriptions() {
  // clang-format off
  static const std::unordered_map<uint32_t, const char*> table = {
      // General
      {0xC0AA0002, "The request was canceled."},
      {0xC0AA0003, "The request requires a current disc recorder to be selected."},
      {0x00AA0004, "The requested write speed was not supported by the drive and the speed was adjusted."},
      {0x00AA0005, "The requested rotation type was not supported by the drive and the rotation type was adjusted."},
      {0x00AA0006,
       "The requested write speed and rotation type were not supported by the drive and they were both adjusted."},
      {0xC0AA0007, "The disc did not pass burn verification and may contain corrupt data or be unusable."},
      // Recorder
      {0x00AA0200, "The device accepted the command, but returned sense data, indicating an error."},
      {0xC0AA0201, "The device reported that the requested mode page (and type) is not present."},
      {0xC0AA0202, "There is no media in the device."},
      {0xC0AA0203, "The media is not compatible or of unknown physical format."},
      {0xC0AA0204, "The media is inserted upside down."},
      {0xC0AA0205,
       "The drive reported that it is in the process of becoming ready.  Please try the request again later."},
      {0xC0AA0206,
       "The media is currently being formatted.  Please wait for the format to complete before attempting to use "
       "the media."},
      {0xC0AA0207,
       "The drive reported that it is performing a long-running operation, such as finishing a write.  The drive "
       "may be unusable for a long period of time."},
      {0xC0AA0208,
       "The drive reported that the combination of parameters provided in the mode page for a MODE SELECT command "
       "were not supported."},
      {0xC0AA0209, "The drive reported that the media is write protected."},
      {0xC0AA020A, "The feature page requested is not supported by the device."},
      {0xC0AA020B, "The feature page requested is supported, but is not marked as current."},
      {0xC0AA020C, "The drive does not support the GET CONFIGURATION command."},
      {0xC0AA020D,
       "The device failed to accept the command within the timeout period. This may be caused by the device having "
       "entered an inconsistent state, or the timeout value for the command may need to be increased."},
      {0xC0AA020E, "The DVD structure is not present. This may be caused by incompatible drive/medium used."},
      {0xC0AA020F,
       "The media's speed is incompatible with the device.  This may be caused by using higher or lower speed media "
       "than the range of speeds supported by the device."},
      {0xC0AA0210,
       "The device associated with this recorder during the last operation has been exclusively locked, causing "
       "this operation to fail."},
      {0xC0AA0211, "The client name is not valid."},
      {0xC0AA0212, "The media is not formatted. Please format the media before attempting to use it."},
      {0xC0AA02FF, "The device reported unexpected or invalid data for a command."},
      // Write engine
      {0xC0AA0300,
       "The write failed because the drive did not receive data quickly enough to continue writing. Moving the "
       "source data to the local computer, reducing the write speed, or enabling a \"buffer underrun free\" setting "
       "may resolve this issue."},
      {0xC0AA0301, "The write failed because the drive returned error information that could not be recovered from."},
      {0x00AA0302, "No write operation is currently in progress."},
      // Data format
      {0xC0AA0400, "There is currently a write operation in progress."},
      {0xC0AA0401, "There is no write operation currently in progress."},
      {0xC0AA0402, "The requested operation is only valid with supported media."},
      {0xC0AA0403, "The provided stream to write is not supported."},
      {0xC0AA0404, "The provided stream to write is too large for the currently inserted media."},
      {0xC0AA0405, "Overwriting non-blank media is not allowed without the ForceOverwrite property set to VARIANT_TRUE."},
      {0xC0AA0406, "The current media type is unsupported."},
      {0xC0AA0407, "This device does not support the operations required by this disc format."},
      {0xC0AA0408, "The client name is not valid."},
      // Track-at-once format
      {0xC0AA0500, "There is currently a write operation in progress."},
      {0xC0AA0501, "There is no write operation currently in progress."},
      {0xC0AA0502, "The requested operation is only valid when media has been \"prepared\"."},
      {0xC0AA0503, "The requested operation is not valid when media has been \"prepared\" but not released."},
      {0xC0AA0504, "The property cannot be changed once the media has been written to."},
      {0xC0AA0505, "The table of contents cannot be retrieved from an empty disc."},
      {0xC0AA0506, "Only blank CD-R/RW media is supported."},
      {0xC0AA0507, "Only blank CD-R/RW media is supported."},
      {0xC0AA0508, "CD-R and CD-RW media support a maximum of 99 audio tracks."},
      {0xC0AA0509, "There is not enough space left on the media to add the provided audio track."},
      {0xC0AA050A, "You cannot prepare the media until you choose a recorder to use."},
      {0xC0AA050B, "The ISRC provided is not valid."},
      {0xC0AA050C, "The Media Catalog Number provided is not valid."},
      {0xC0AA050D, "The provided audio stream is not valid."},
      {0xC0AA050E, "This device does not support the operations required by this disc format."},
      {0xC0AA050F, "The client name is not valid."},
      // Raw (disc-at-once) format
      {0xC0AA0600, "There is currently a write operation in progress."},
      {0xC0AA0601, "There is no write operation currently in progress."},
      {0xC0AA0602, "The requested operation is only valid when media has been \"prepared\"."},
      {0xC0AA0603, "The requested operation is not valid when media has been \"prepared\" but not released."},
      {0xC0AA0604, "The client name is not valid."},
      {0xC0AA0606, "Only blank CD-R/RW media is supported."},
      {0xC0AA0607, "Only blank CD-R/RW media is supported."},
      {0xC0AA0609, "There is not enough space on the media to add the provided session."},
      {0xC0AA060A, "You cannot prepare the media until you choose a recorder to use."},
      {0xC0AA060D, "The provided audio stream is not valid."},
      {0xC0AA060E, "The requested data block type is not supported by the current device."},
      {0xC0AA060F, "The stream does not contain a sufficient number of sectors in the leadin for the current media."},
      {0xC0AA0610, "This device does not support the operations required by this disc format."},
      // Erase format
      {0x80AA0900,
       "The format is currently using the disc recorder for an erase operation. Please wait for the erase to "
       "complete before attempting to set or clear the current disc recorder."},
      {0x80AA0901,
       "The erase format only supports one recorder. You must clear the current recorder before setting a new one."},
      {0x80AA0902,
       "The drive did not report sufficient data for a READ DISC INFORMATION command. The drive may not be "
       "supported, or the media may not be correct."},
      {0x80AA0903,
       "The drive did not report sufficient data for a MODE SENSE (page 0x2A) command. The drive may not be "
       "supported, or the media may not be correct."},
      {0x80AA0904, "The drive reported that the media is not erasable."},
      {0x80AA0905, "The drive failed the erase command."},
      {0x80AA0906,
       "The drive did not complete the erase in one hour. The drive may require a power cycle, media removal, or "
       "other manual intervention to resume proper operation."},
      {0x80AA0907,
       "The drive returned an unexpected error during the erase. The media may be unusable, the erase may be "
       "complete, or the drive may still be in the process of erasing the disc."},
      {0x80AA0908,
       "The drive returned an error for a START UNIT (spinup) command. Manual intervention may be required."},
      {0xC0AA0909, "The current media type is unsupported."},
      {0xC0AA090A, "This device does not support the operations required by this disc format."},
      {0xC0AA090B, "The client name is not valid."},
      // Raw image
      {0x80AA0A00,
       "The image has become read-only due to a call to CreateResultImage. As a result the object can no longer be "
       "modified."},
      {0x80AA0A01, "No more tracks may be added, as CD media is restricted to track numbers between 1 and 99."},
      {0x80AA0A02, "The requested sector type is not supported."},
      {0x80AA0A03, "Tracks must be added to the image before using this function."},
      {0x80AA0A04, "Adding this track would exceed the limitations of the start of the leadout."},
      {0x80AA0A05, "Adding this track would exceed the 99 index limit."},
      {0x80AA0A06, "The specified LBA offset is not in the list of track indexes."},
      {0x00AA0A07, "The specified LBA offset is already in the list of track indexes."},
      {0x80AA0A08, "Index 1 (LBA offset zero) cannot be cleared."},
      {0x80AA0A09, "Each index must have a minimum size of ten sectors."},
  };
  // clang-format on
  return table;
}

// Gives a text for codes the table lacks, so that an unlisted code still leaves its number or a
// system message in the log.
std::string FallbackMessage(uint32_t code) {
  // Codes of the form 0x8007nnnn wrap a Windows system error in their low 16 bits. For 0x80070005
  // the mask leaves 0x80070000, which matches, and SysErrorMessage gets 5. All the upper 16 bits
  // are compared, so 0xC0070005 does not match and is shown as a hexadecimal number instead.
  if ((code & 0xFFFF0000u) == 0x80070000u) return SysErrorMessage(code & 0xFFFF);
  // The finished text takes 34 characters and the terminating null, because %08X prints exactly
  // eight digits for a 32-bit value. A longer wording has to fit the 48 bytes too, or snprintf
  // cuts it off.
  char text[48];
  // The digits are padded with zeros: 0xC0AA0605, which the table skips, gives "Disc operation
  // failed (0xC0AA0605)", and a plain 5 would give 0x00000005. The cast matches the argument to
  // %X, which takes an unsigned int.
  std::snprintf(text, sizeof text, "Disc operation failed (0x%08X)", static_cast<unsigned>(code));
  // The conversion to std::string copies the characters before the local buffer goes.
  return text;
}

}  // namespace

// Looks the code up in the table alone, without the fallback. On a miss it returns false and
// leaves text as it was, so a caller may put a default there beforehand; on a hit the old content
// is replaced.
bool DiscErrorDescription(uint32_t code, std::string& text) {
  auto it = Descriptions().find(code);
  // Comparing with end() from a second call is valid only because Descriptions returns a reference
  // to the same table each time; returned by value, the iterators would belong to different maps.
  if (it == Descriptions().end()) return false;
  text = it->second;
  return true;
}

// The table comes before the fallback, so an entry added for a 0x8007nnnn code would take
// precedence over the system's message.
static std::string MessageFor(uint32_t code) {
  std::string text;
  // The condition is evaluated completely before either branch, so text is already filled when it
  // is read. On a miss it is still empty and is not used.
  return DiscErrorDescription(code, text) ? text : FallbackMessage(code);
}

// For a failure known only by its code; DiscEngineLoader.cpp passes a text of its own along with
// the code. The message is settled here, when the exception is made, and what() returns it
// unchanged later. MessageFor is a free function taking only the code, so it can run before the
// base class and code_ are initialized. The original number is kept beside the message, since the
// text alone does not identify it.
EDiscError::EDiscError(uint32_t code) : std::runtime_error(MessageFor(code)), code_(code) {}

}  // namespace lw::disc
