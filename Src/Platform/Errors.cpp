/*
 * Keeps one last-error number per thread and translates in two steps: errno values to Windows
 * numbers, and those numbers to fixed English text. A failed call with ENOSPC, for example, is
 * stored as 112 and reads "There is not enough space on the disk." Both translations are plain
 * switches with a fallback, so no input makes them fail.
 */
#include "Platform/Errors.h"

#include <cerrno>

namespace lw {
namespace {
// Each thread starts at 0 and sees only its own failures. The value stays until that thread stores
// another, so it means something only right after a call that reported failure.
thread_local uint32_t t_last_error = 0;
}

uint32_t GetLastError() { return t_last_error; }
void SetLastError(uint32_t code) { t_last_error = code; }

// Several errno values share one result, so the original cannot be recovered from the code.
uint32_t WinErrorFromErrno(int err) {
  switch (err) {
    case 0: return kErrorSuccess;
    // POSIX reports ENOENT for a missing parent folder as well as a missing file, so both arrive
    // as 2; 3 comes only from a path component that is not a folder.
    case ENOENT: return kErrorFileNotFound;
    case ENOTDIR: return kErrorPathNotFound;
    case EMFILE:
    case ENFILE: return kErrorTooManyOpenFiles;
    case EACCES:
    case EPERM:
    // A read-only file system therefore reports 5 like a permission problem, not the write-protect
    // code 19.
    case EROFS: return kErrorAccessDenied;
    case EBADF: return kErrorInvalidHandle;
    case ENOMEM: return kErrorNotEnoughMemory;
    case EXDEV: return kErrorNotSameDevice;
    case EBUSY: return kErrorBusy;
    case ETXTBSY: return kErrorSharingViolation;
    case ENOSPC: return kErrorDiskFull;
    // An existing target gives 183, never 80, so callers testing for a name clash after this
    // mapping must compare with 183.
    case EEXIST: return kErrorAlreadyExists;
    case EINVAL: return kErrorInvalidParameter;
    case EPIPE: return kErrorBrokenPipe;
    case ENAMETOOLONG: return kErrorFilenameExcedRange;
    case ENOTEMPTY: return kErrorDirNotEmpty;
    case EISDIR: return kErrorAccessDenied;
    case ELOOP: return kErrorCantResolveFilename;
    case ETIMEDOUT: return kErrorTimeout;
    case ECANCELED: return kErrorRequestAborted;
    // On Linux EOPNOTSUPP has the same value, so a separate case for it would not compile.
    case ENOTSUP: return kErrorNotSupported;
    default: return kErrorInvalidFunction;
  }
}

// Takes errno as an argument so the caller reads it before another call can overwrite it. Passing
// 0 stores success and so clears an earlier error.
uint32_t SetLastErrorFromErrno(int err) {
  uint32_t code = WinErrorFromErrno(err);
  SetLastError(code);
  return code;
}

// The text is built in and does not depend on the system's language. The table covers more codes
// than the errno mapping yields, such as 259, since callers can store any number themselves.
std::string SysErrorMessage(uint32_t code) {
  switch (code) {
    case kErrorSuccess: return "The operation completed successfully.";
    case kErrorInvalidFunction: return "Incorrect function.";
    case kErrorFileNotFound: return "The system cannot find the file specified.";
    case kErrorPathNotFound: return "The system cannot find the path specified.";
    case kErrorTooManyOpenFiles: return "The system cannot open the file.";
    case kErrorAccessDenied: return "Access is denied.";
    case kErrorInvalidHandle: return "The handle is invalid.";
    case kErrorNotEnoughMemory: return "Not enough storage is available to process this command.";
    case kErrorInvalidDrive: return "The system cannot find the drive specified.";
    case kErrorNotSameDevice: return "The system cannot move the file to a different disk drive.";
    case kErrorNoMoreFiles: return "There are no more files.";
    case kErrorWriteProtect: return "The media is write protected.";
    case kErrorSharingViolation:
      return "The process cannot access the file because it is being used by another process.";
    case kErrorLockViolation:
      return "The process cannot access the file because another process has locked a portion of the file.";
    case kErrorHandleDiskFull: return "The disk is full.";
    case kErrorNotSupported: return "The request is not supported.";
    case kErrorFileExists: return "The file exists.";
    case kErrorInvalidParameter: return "The parameter is incorrect.";
    case kErrorBrokenPipe: return "The pipe has been ended.";
    case kErrorDiskFull: return "There is not enough space on the disk.";
    case kErrorInvalidName: return "The filename, directory name, or volume label syntax is incorrect.";
    case kErrorDirNotEmpty: return "The directory is not empty.";
    case kErrorBusy: return "The requested resource is in use.";
    case kErrorAlreadyExists: return "Cannot create a file when that file already exists.";
    case kErrorFilenameExcedRange: return "The filename or extension is too long.";
    case kErrorWaitTimeout: return "The wait operation timed out.";
    case kErrorStillActive: return "No more data is available.";
    case kErrorDirectory: return "The directory name is invalid.";
    case kErrorNotOwner: return "Attempt to release mutex not owned by caller.";
    case kErrorRequestAborted: return "The request was aborted.";
    case kErrorTimeout: return "This operation returned because the timeout period expired.";
    case kErrorCantResolveFilename: return "The name of the file cannot be resolved by the system.";
    // An unlisted number stays readable in decimal: 1234 gives "System error 1234".
    default: return "System error " + std::to_string(code);
  }
}

}  // namespace lw
