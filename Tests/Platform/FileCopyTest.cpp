#include "Platform/FileCopy.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Platform/Errors.h"
#include "Platform/FileAttributes.h"
#include "Platform/FileTimes.h"
#include "Support/TempDir.h"

namespace lw {
namespace {

using lwtest::PathExists;
using lwtest::ReadFile;

std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  return names;
}

// A batch of count files src/fNN into dst/fNN, each with its own content.
std::vector<TQueuedFileCopy> MakeBatch(lwtest::TempDir& temp, int count) {
  std::filesystem::create_directories(temp / "dst");
  std::vector<TQueuedFileCopy> batch;
  for (int i = 0; i < count; ++i) {
    const std::string name = "f" + std::to_string(100 + i);
    TQueuedFileCopy& copy = batch.emplace_back();
    copy.source = temp.Write("src/" + name, "content of " + name + std::string(static_cast<size_t>(i) * 37, 'x'));
    copy.target = temp / ("dst/" + name);
  }
  return batch;
}

TEST(ParallelFileCopier, CopiesEveryFileWithItsModeTimeAndFlags) {
  lwtest::TempDir temp;
  std::vector<TQueuedFileCopy> batch = MakeBatch(temp, 40);
  ASSERT_EQ(::chmod(batch[3].source.c_str(), 0640), 0);
  const TFileTime stamp = std::chrono::system_clock::from_time_t(1000000000);
  ASSERT_TRUE(SetFileTimes(batch[5].source, nullptr, &stamp));
  const bool flagsStored = SetFileAttributes(batch[7].source, faReadOnly | faHidden);

  TParallelFileCopier copier(4);
  copier.CopyAll(batch);
  for (const TQueuedFileCopy& copy : batch) {
    EXPECT_TRUE(copy.copied) << copy.target << " error " << copy.error;
    EXPECT_EQ(ReadFile(copy.target), ReadFile(copy.source));
    EXPECT_EQ(copy.size, ReadFile(copy.source).size());
  }
  struct stat st {};
  ASSERT_EQ(::stat(batch[3].target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  TFileTimes times;
  ASSERT_TRUE(GetFileTimes(batch[5].target, times));
  EXPECT_EQ(times.LastWrite, stamp);
  if (flagsStored) {
    EXPECT_EQ(GetFileAttributes(batch[7].target), faReadOnly | faHidden);
  }
  EXPECT_EQ(Entries(temp / "dst").size(), 40u);

  // The same copier takes a second batch, and a batch of one.
  std::vector<TQueuedFileCopy> one(1);
  one[0].source = batch[0].source;
  one[0].target = temp / "dst/again";
  copier.CopyAll(one);
  EXPECT_TRUE(one[0].copied);
  EXPECT_EQ(ReadFile(temp / "dst/again"), ReadFile(batch[0].source));
}

// A file that appears under a target's name is never replaced; the copies
// after a failed one may be left out, and those made are taken back.
TEST(ParallelFileCopier, NeverReplacesAFileThatAppearedAndTakesBackTheLaterCopies) {
  lwtest::TempDir temp;
  std::vector<TQueuedFileCopy> batch = MakeBatch(temp, 12);
  temp.Write("dst/f104", "was there first");

  TParallelFileCopier copier(3);
  copier.CopyAll(batch);
  for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(batch[i].copied) << i;
  EXPECT_FALSE(batch[4].copied);
  EXPECT_EQ(batch[4].error, kErrorFileExists);
  EXPECT_EQ(ReadFile(temp / "dst/f104"), "was there first");
  for (size_t i = 5; i < batch.size(); ++i) {
    if (!batch[i].copied) {
      EXPECT_EQ(batch[i].error, kErrorRequestAborted) << i;
    }
  }

  RemoveCopiedTargets(batch, 5);
  for (size_t i = 5; i < batch.size(); ++i) EXPECT_FALSE(PathExists(batch[i].target)) << i;
  EXPECT_EQ(Entries(temp / "dst").size(), 5u);
  EXPECT_EQ(ReadFile(temp / "dst/f104"), "was there first");

  std::vector<TQueuedFileCopy> missing(1);
  missing[0].source = temp / "src/missing";
  missing[0].target = temp / "dst/missing";
  copier.CopyAll(missing);
  EXPECT_FALSE(missing[0].copied);
  EXPECT_EQ(missing[0].error, kErrorFileNotFound);
  EXPECT_FALSE(PathExists(temp / "dst/missing"));
}

// Once stop answers true no copy begins; what was begun is complete or absent.
TEST(ParallelFileCopier, AStopLeavesOnlyCompleteCopies) {
  for (unsigned threads : {1u, 4u}) {
    lwtest::TempDir temp;
    std::vector<TQueuedFileCopy> batch = MakeBatch(temp, 60);
    int asked = 0;
    TParallelFileCopier copier(threads);
    copier.CopyAll(batch, [&] { return ++asked > 3; });
    size_t copied = 0;
    for (const TQueuedFileCopy& copy : batch) {
      if (copy.copied) {
        ++copied;
        EXPECT_EQ(ReadFile(copy.target), ReadFile(copy.source));
      } else {
        EXPECT_EQ(copy.error, kErrorRequestAborted);
        EXPECT_FALSE(PathExists(copy.target));
      }
    }
    // Alone, the caller copies exactly the three it began.
    if (threads == 1) {
      EXPECT_EQ(copied, 3u);
    }
    // Nothing but complete copies in the folder: no temporary file is left.
    EXPECT_EQ(Entries(temp / "dst").size(), copied) << threads << " threads";
  }
}

// Replacements are written side by side but take their targets' places in
// the batch's order: after one fails, every later target keeps its old
// content, and no temporary file is left beside any of them.
TEST(ParallelFileCopier, ReplacementsAfterAFailureLeaveTheirTargetsAsTheyWere) {
  for (unsigned threads : {1u, 4u}) {
    lwtest::TempDir temp;
    std::vector<TQueuedFileCopy> batch = MakeBatch(temp, 200);
    for (TQueuedFileCopy& copy : batch) {
      temp.Write("dst/" + std::filesystem::path(copy.target).filename().string(), "old");
      copy.replace = true;
    }
    batch[150].source = temp / "src/missing";

    TParallelFileCopier copier(threads);
    copier.CopyAll(batch);
    for (size_t i = 0; i < batch.size(); ++i) {
      EXPECT_EQ(batch[i].copied, i < 150) << i;
      EXPECT_EQ(ReadFile(batch[i].target), i < 150 ? ReadFile(batch[i].source) : "old") << i;
      if (i > 150) {
        EXPECT_EQ(batch[i].error, kErrorRequestAborted) << i;
      }
    }
    EXPECT_EQ(batch[150].error, kErrorFileNotFound);
    RemoveCopiedTargets(batch, 151);  // takes no replaced file away
    EXPECT_EQ(Entries(temp / "dst").size(), batch.size()) << threads << " threads";
    for (size_t i = 0; i < batch.size(); ++i) EXPECT_TRUE(PathExists(batch[i].target)) << i;
  }
}

// The names of the files this process holds open below folder (a file no
// longer in any folder reads "<path> (deleted)").
std::vector<std::string> OpenFilesBelow(const std::string& folder) {
  std::vector<std::string> open;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    const std::string name = std::filesystem::read_symlink(entry.path(), error).string();
    if (!error && name.starts_with(folder)) open.push_back(name);
  }
  return open;
}

// The replaced files are let go by the time the batch returns: none is
// still held open, so their space is free again.
TEST(ParallelFileCopier, ReplacedFilesAreLetGoWhenTheBatchEnds) {
  for (unsigned threads : {1u, 4u}) {
    lwtest::TempDir temp;
    std::vector<TQueuedFileCopy> batch = MakeBatch(temp, 300);
    for (TQueuedFileCopy& copy : batch) {
      temp.Write("dst/" + std::filesystem::path(copy.target).filename().string(), "old");
      copy.replace = true;
    }
    TParallelFileCopier copier(threads);
    copier.CopyAll(batch);
    for (const TQueuedFileCopy& copy : batch) {
      EXPECT_TRUE(copy.copied) << copy.target << " error " << copy.error;
      EXPECT_EQ(ReadFile(copy.target), ReadFile(copy.source));
    }
    EXPECT_EQ(OpenFilesBelow(temp.Path()), std::vector<std::string>()) << threads << " threads";
    EXPECT_EQ(Entries(temp / "dst").size(), batch.size());
  }
}

// Paths the caller has mapped already are the ones copied to and taken
// back; the paths as given are not mapped again.
TEST(ParallelFileCopier, CopiesToTheNativePathsTheCallerGives) {
  lwtest::TempDir temp;
  std::vector<TQueuedFileCopy> batch = MakeBatch(temp, 10);
  for (TQueuedFileCopy& copy : batch) {
    copy.nativeSource = copy.source;
    copy.nativeTarget = copy.target;
    copy.source = "X:\\shown\\source";
    copy.target = "X:\\shown\\target";
  }
  TParallelFileCopier copier(2);
  copier.CopyAll(batch);
  for (const TQueuedFileCopy& copy : batch) {
    EXPECT_TRUE(copy.copied) << copy.nativeTarget << " error " << copy.error;
    EXPECT_EQ(ReadFile(copy.nativeTarget), ReadFile(copy.nativeSource));
  }
  RemoveCopiedTargets(batch, 4);
  EXPECT_EQ(Entries(temp / "dst").size(), 4u);
}

}  // namespace
}  // namespace lw
