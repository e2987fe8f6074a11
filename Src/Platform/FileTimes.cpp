/*
 * Reads and sets file times through statx and utimensat, and turns a time into a local day count.
 * Both file functions map the path with NativePath first, and on failure hand errno to
 * SetFileError at once and return false. The two timespec helpers convert between the kernel's
 * seconds and nanoseconds and TFileTime.
 */
#include "Platform/FileTimes.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <ctime>

#include "Platform/FileErrors.h"
#include "Platform/PathMapping.h"

namespace lw {
namespace {

TFileTime FromTimespec(int64_t sec, uint32_t nsec) {
  return TFileTime(
      std::chrono::duration_cast<TFileTime::duration>(std::chrono::seconds(sec) + std::chrono::nanoseconds(nsec)));
}

timespec ToTimespec(TFileTime t) {
  auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
  timespec ts{};
  ts.tv_sec = static_cast<time_t>(ns / 1000000000);
  ts.tv_nsec = static_cast<long>(ns % 1000000000);
  // Division truncates toward zero, so a time before 1970 can leave a negative remainder, which
  // utimensat rejects. For -1.5 s, the pair -1 s and -500000000 ns becomes -2 s and 500000000 ns.
  if (ts.tv_nsec < 0) {
    ts.tv_nsec += 1000000000;
    --ts.tv_sec;
  }
  return ts;
}

}  // namespace

bool GetFileTimes(const std::string& path, TFileTimes& times) {
  std::string native = NativePath(path);
  struct statx sx {};
  if (::statx(AT_FDCWD, native.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0) {
    SetFileError(errno, native);
    return false;
  }
  times.LastAccess = FromTimespec(sx.stx_atime.tv_sec, sx.stx_atime.tv_nsec);
  times.LastWrite = FromTimespec(sx.stx_mtime.tv_sec, sx.stx_mtime.tv_nsec);
  // The call can succeed without a birth time, so the returned mask decides.
  times.Creation =
      (sx.stx_mask & STATX_BTIME) ? FromTimespec(sx.stx_btime.tv_sec, sx.stx_btime.tv_nsec) : times.LastWrite;
  return true;
}

bool SetFileTimes(const std::string& path, const TFileTime* lastAccess, const TFileTime* lastWrite) {
  std::string native = NativePath(path);
  timespec ts[2];
  ts[0].tv_sec = ts[1].tv_sec = 0;
  // Slot 0 is the access time and slot 1 the write time.
  ts[0].tv_nsec = ts[1].tv_nsec = UTIME_OMIT;
  if (lastAccess) ts[0] = ToTimespec(*lastAccess);
  if (lastWrite) ts[1] = ToTimespec(*lastWrite);
  if (::utimensat(AT_FDCWD, native.c_str(), ts, 0) != 0) {
    SetFileError(errno, native);
    return false;
  }
  return true;
}

double FileTimeToDateTime(TFileTime time) {
  auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
  time_t secs = static_cast<time_t>(ns / 1000000000);
  std::tm local{};
  ::localtime_r(&secs, &local);
  // 25569 is the TDateTime of 1970-01-01.
  double seconds = static_cast<double>(ns) / 1e9 + static_cast<double>(local.tm_gmtoff);
  // With an offset of six hours, 12:00 UTC on 1970-01-01 gives 64800 / 86400 + 25569 = 25569.75.
  return seconds / 86400.0 + 25569.0;
}

}  // namespace lw
