// Creation, last-access and last-write times of files.
#pragma once

#include <chrono>
#include <string>

namespace lw {

using TFileTime = std::chrono::system_clock::time_point;

struct TFileTimes {
  TFileTime Creation;  // the birth time where the file system keeps one, else the last-write time
  TFileTime LastAccess;
  TFileTime LastWrite;
};

// The times of a file or folder (links followed); false with the last error set.
bool GetFileTimes(const std::string& path, TFileTimes& times);
// Sets the times that are given (nullptr keeps a time as it is). The
// creation time cannot be set on Linux, so there is no parameter for it.
bool SetFileTimes(const std::string& path, const TFileTime* lastAccess, const TFileTime* lastWrite);

// A file time as a local TDateTime value (days since 1899-12-30), as
// Delphi's FileAge and TSearchRec.TimeStamp give it.
double FileTimeToDateTime(TFileTime time);

}  // namespace lw
