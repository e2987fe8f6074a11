// Per-thread last-error codes with the Windows numbers, and the stable
// English messages the log shows for them.
#pragma once

#include <cstdint>
#include <string>

namespace lw {

// The Windows error numbers the actions test for.
enum WinError : uint32_t {
  kErrorSuccess = 0,
  kErrorInvalidFunction = 1,
  kErrorFileNotFound = 2,
  kErrorPathNotFound = 3,
  kErrorTooManyOpenFiles = 4,
  kErrorAccessDenied = 5,
  kErrorInvalidHandle = 6,
  kErrorNotEnoughMemory = 8,
  kErrorInvalidDrive = 15,
  kErrorNotSameDevice = 17,
  kErrorNoMoreFiles = 18,
  kErrorWriteProtect = 19,
  kErrorSharingViolation = 32,
  kErrorLockViolation = 33,
  kErrorHandleDiskFull = 39,
  kErrorNotSupported = 50,
  kErrorFileExists = 80,
  kErrorInvalidParameter = 87,
  kErrorBrokenPipe = 109,
  kErrorDiskFull = 112,
  kErrorInvalidName = 123,
  kErrorDirNotEmpty = 145,
  kErrorBusy = 170,
  kErrorAlreadyExists = 183,
  kErrorFilenameExcedRange = 206,
  kErrorWaitTimeout = 258,
  kErrorStillActive = 259,
  kErrorDirectory = 267,
  kErrorNotOwner = 288,
  kErrorRequestAborted = 1235,
  kErrorCantResolveFilename = 1921,
  kErrorTimeout = 1460,
};

uint32_t GetLastError();
void SetLastError(uint32_t code);

// The Windows code for an errno value (unknown values map to 1).
uint32_t WinErrorFromErrno(int err);
// Sets the last error from errno and returns the code.
uint32_t SetLastErrorFromErrno(int err);

// "The system cannot find the file specified." and friends; unknown codes
// give "System error <code>".
std::string SysErrorMessage(uint32_t code);

}  // namespace lw
