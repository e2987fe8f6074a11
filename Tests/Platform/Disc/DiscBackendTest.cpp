// The disc back end on its own: images read back with isoinfo, sessions
// appended on a simulated recorder, and its refusals.

#include "Platform/Disc/DiscRecorder.h"
#include "Platform/Disc/DiscStreams.h"
#include "Platform/Disc/FileSystemImage.h"
#include "Platform/PathUtils.h"
#include "Support/Shell.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

using namespace lw::disc;
using lwtest::Shell;
using lwtest::TempDir;

namespace {

// The data is read from the source file while the result image is streamed, so the file must stay
// in place and unchanged until then. A failed ASSERT leaves only this helper, and the calling test
// runs on.
void AddFile(TFileSystemImage& image, const std::string& imagePath, const std::string& source) {
  uint32_t code = 0;
  auto stream = TFileReadStream::Open(source, code);
  ASSERT_TRUE(stream) << source;
  image.Root().AddFile(imagePath, *stream);
}

// Copies the whole stream into a file, as Create ISO does; returns its size.
uint64_t WriteImage(TImageStream& stream, const std::string& path) {
  uint32_t code = 0;
  auto out = TFileWriteStream::Create(path, code);
  std::vector<char> buf(2048 * 16);
  uint64_t total = 0;
  // Read may return less than the buffer holds, so n is what gets written and counted; 0 marks the
  // end of the image.
  while (size_t n = stream.Read(buf.data(), buf.size())) {
    out->Write(buf.data(), n);
    total += n;
  }
  // Without Commit no file appears at path.
  out->Commit();
  return total;
}

// Describes a recorder SIM1 whose disc is disc.iso in the same folder. Lines in extra join the
// [SIM1] section because it is the last one, and a second call replaces the file together with any
// state recorded in it.
std::string Recorders(const TempDir& dir, const std::string& extra = "") {
  return dir.Write("SimulatedRecorders.ini",
                   "[SIM1]\nVolumePaths=E:\\\nProductId=DVD WRITER\nMediaFile=disc.iso\nMediaType=DVD+RW\n" + extra);
}

}  // namespace

TEST(DiscImage, JolietLabelFoldersAndExactSize) {
  TempDir dir;
  std::string a = dir.Write("src/A Long File Name.txt", std::string(5000, 'a'));
  std::string b = dir.Write("src/b.bin", std::string(3, 'b'));
  TFileSystemImage image;
  image.SetVolumeName("MYLABEL");
  image.SetFileSystemsToCreate(fsISO9660 | fsJoliet);
  // A path names the same place with or without the leading backslash.
  image.Root().AddDirectory("\\Docs");
  image.Root().AddDirectory("Docs\\Sub");
  AddFile(image, "\\Docs\\Sub\\A Long File Name.txt", a);
  AddFile(image, "\\b.bin", b);
  TFileSystemImageResult result = image.CreateResultImage();
  EXPECT_EQ(result.BlockSize, 2048);
  EXPECT_EQ(result.ImageStream->Size(), static_cast<uint64_t>(result.TotalBlocks) * 2048);
  std::string iso = dir / "out.iso";
  EXPECT_EQ(WriteImage(*result.ImageStream, iso), result.ImageStream->Size());

  EXPECT_NE(Shell("isoinfo -d -i " + iso).find("Volume id: MYLABEL"), std::string::npos);
  std::string names = Shell("isoinfo -J -f -i " + iso);
  EXPECT_NE(names.find("/Docs/Sub/A Long File Name.txt"), std::string::npos) << names;
  EXPECT_NE(names.find("/b.bin"), std::string::npos) << names;
  // 5000 bytes end inside the third block (2 * 2048 = 4096), so padding taken for content would
  // show. EXPECT_TRUE keeps the long texts out of a failure message.
  EXPECT_TRUE(Shell("isoinfo -J -x '/Docs/Sub/A Long File Name.txt' -i " + iso) == std::string(5000, 'a'));
}

// Files are read in pieces far larger than a block: a file of several
// pieces that ends inside one, a file of one block and an empty file each
// come out of the image byte for byte.
TEST(DiscImage, FileDataSpanningManyReadsIsExact) {
  TempDir dir;
  // 3 * 262144 + 12345 = 798777 bytes, which is 390 full blocks of 2048 and 57 bytes in a last,
  // mostly empty one.
  std::string large(3 * 256 * 1024 + 12345, '\0');
  // The multiplier makes the bytes vary with their position, so a piece that is repeated, swapped
  // or left out changes the content.
  for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>((i * 2654435761u) >> 11);
  const std::vector<std::pair<std::string, std::string>> files = {
      {"large.bin", large}, {"block.bin", std::string(2048, 'b')}, {"empty.bin", ""}};
  TFileSystemImage image;
  for (const auto& [name, content] : files) AddFile(image, name, dir.Write("src/" + name, content));
  TFileSystemImageResult result = image.CreateResultImage();
  const std::string iso = dir / "out.iso";
  EXPECT_EQ(WriteImage(*result.ImageStream, iso), result.ImageStream->Size());
  EXPECT_TRUE(image.TakeMessages().empty());
  for (const auto& [name, content] : files) {
    SCOPED_TRACE(name);
    const std::string out = dir / ("out-" + name);
    // The output goes to a file and is compared from there, as large.bin holds arbitrary bytes,
    // NUL included.
    Shell("isoinfo -J -x '/" + name + "' -i " + iso + " > " + out);
    EXPECT_TRUE(lwtest::ReadFile(out) == content);
  }
}

TEST(DiscImage, RefusesDuplicatesMissingParentsAndUdf) {
  TempDir dir;
  std::string a = dir.Write("a.txt", "x");
  TFileSystemImage image;
  image.Root().AddDirectory("Docs");
  try {
    // Docs was added without the backslash, so the duplicate has to be found by its place in the
    // tree and not by the text given.
    image.Root().AddDirectory("\\Docs");
    FAIL() << "a second folder of one name was accepted";
  } catch (const EDiscError& e) {
    EXPECT_EQ(e.Code(), kImageDupName);
  }
  AddFile(image, "Docs\\a.txt", a);
  uint32_t code = 0;
  auto stream = TFileReadStream::Open(a, code);
  try {
    image.Root().AddFile("Docs\\a.txt", *stream);
    FAIL() << "a second file of one name was accepted";
  } catch (const EDiscError& e) {
    EXPECT_EQ(e.Code(), kImageDupName);
  }
  try {
    image.Root().AddDirectory("Missing\\Sub");
    FAIL() << "a folder without its parent was accepted";
  } catch (const EDiscError& e) {
    EXPECT_EQ(e.Code(), kImageItemNotFound);
  }
  // Choosing UDF is accepted here; the refusal comes when the image is made, so this call stands
  // outside the try.
  image.SetFileSystemsToCreate(fsISO9660 | fsUDF);
  try {
    image.CreateResultImage();
    FAIL() << "UDF was accepted";
  } catch (const EDiscError& e) {
    EXPECT_EQ(e.Code(), kImageFileSystemNotSupported);
    EXPECT_NE(std::string(e.what()).find("not supported by this system"), std::string::npos);
  }
}

TEST(DiscImage, BootImageAndFreeBlockLimit) {
  TempDir dir;
  std::string boot = dir.Write("boot.img", std::string(2048, '\x90'));
  std::string big = dir.Write("big.bin", std::string(200 * 2048, 'z'));
  TFileSystemImage image;
  TBootOptions options;
  options.manufacturer = "Loomwright";
  options.bootImageFile = boot;
  image.SetBootImageOptions(options);
  AddFile(image, "big.bin", big);
  TFileSystemImageResult result = image.CreateResultImage();
  std::string iso = dir / "boot.iso";
  WriteImage(*result.ImageStream, iso);
  EXPECT_NE(Shell("isoinfo -d -i " + iso).find("El Torito"), std::string::npos);
  // The boot image and catalog are not items of the tree.
  EXPECT_EQ(Shell("isoinfo -J -f -i " + iso), "/big.bin\n");

  TFileSystemImage limited;
  AddFile(limited, "big.bin", big);
  // big.bin alone takes 200 blocks, twice what is left on the medium.
  limited.SetFreeMediaBlocks(100);
  try {
    limited.CreateResultImage();
    FAIL() << "an image larger than the free blocks was accepted";
  } catch (const EDiscError& e) {
    EXPECT_EQ(e.Code(), kImageSizeLimit);
  }
}

// An image being written has no name in its folder: a write that is
// dropped, or a process killed in the middle, leaves the folder as it was.
TEST(DiscImage, AnImageFileAppearsOnlyWhenCommitted) {
  TempDir dir;
  const std::string iso = dir / "out.iso";
  auto names = [&] {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) found.push_back(entry.path().filename());
    // Sorted, because directory_iterator gives entries in no fixed order.
    std::sort(found.begin(), found.end());
    return found;
  };
  const std::vector<char> block(2048 * 1024, 'x');
  {
    uint32_t code = 0;
    auto out = TFileWriteStream::Create(iso, code);
    ASSERT_TRUE(out) << code;
    out->Write(block.data(), block.size());
    // The file is open with 2 MB written and still isn't listed. Then out is destroyed without
    // Commit, which must leave nothing behind either.
    EXPECT_EQ(names(), std::vector<std::string>{});
  }
  EXPECT_EQ(names(), std::vector<std::string>{});

  dir.Write("out.iso", "old image");
  // The child kills itself with SIGKILL, so no destructor or exit handler gets to clean up. It
  // makes no assertions, as failures recorded in the child would not reach the parent.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    uint32_t code = 0;
    auto out = TFileWriteStream::Create(iso, code);
    if (out) out->Write(block.data(), block.size());
    ::raise(SIGKILL);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Confirms that the child died by the signal and did not get to _exit.
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(names(), std::vector<std::string>{"out.iso"});
  EXPECT_EQ(lwtest::ReadFile(iso), "old image");

  uint32_t code = 0;
  auto out = TFileWriteStream::Create(iso, code);
  ASSERT_TRUE(out) << code;
  out->Write(block.data(), 10);
  out->Commit();
  EXPECT_EQ(names(), std::vector<std::string>{"out.iso"});
  EXPECT_EQ(lwtest::ReadFile(iso), std::string(10, 'x'));
}

// A name that is not UTF-8 is written with "_" in its place, with a
// warning that says so.
TEST(DiscImage, ANameThatIsNotUtf8IsReported) {
  TempDir dir;
  // The byte 0xFF occurs in no valid UTF-8 text. The source opens all the same, since Linux file
  // names are plain bytes.
  std::string bad = dir.Write("bad\xffname.txt", "bad");
  TFileSystemImage image;
  AddFile(image, "\\bad\xffname.txt", bad);
  TFileSystemImageResult result = image.CreateResultImage();
  std::vector<TImageMessage> messages = image.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].kind, TImageMessage::Warning);
  // The warning quotes the name as given, raw byte included; only the image holds the changed one.
  EXPECT_EQ(messages[0].text,
            "The name of \\bad\xffname.txt is not valid UTF-8: the image holds it with \"_\" in place of what is not");
  std::string iso = dir / "bad.iso";
  WriteImage(*result.ImageStream, iso);
  EXPECT_EQ(Shell("isoinfo -J -f -i " + iso), "/bad_name.txt\n");
}

// A source cut short while its data is being read into the image: reading
// the image fails naming the file, never handing out zeros in its place.
TEST(DiscImage, ASourceCutShortWhileItsDataIsReadFailsTheStream) {
  TempDir dir;
  const std::string big = dir / "big.bin";
  // truncate makes a sparse file, 100 MB of zeros that take almost no disk space.
  Shell("truncate -s 100M " + big);
  TFileSystemImage image;
  AddFile(image, "big.bin", big);
  TFileSystemImageResult result = image.CreateResultImage();
  EXPECT_TRUE(image.TakeMessages().empty());
  std::vector<char> buf(1 << 20);
  uint64_t read = 0;
  // The library reads ahead of the stream by far less than 10 MB.
  while (read < (10u << 20)) read += result.ImageStream->Read(buf.data(), buf.size());
  // About 90 MB are still to be read, and from here on the source can't supply them.
  Shell("truncate -s 1000 " + big);
  try {
    while (result.ImageStream->Read(buf.data(), buf.size()) > 0) {
    }
    FAIL() << "the image was read to its end";
  } catch (const EDiscError& e) {
    EXPECT_EQ(std::string(e.what()), "the source file " + big + " changed or vanished before its data was written");
  }
}

TEST(SimulatedRecorder, SecondSessionAppendsToTheFirst) {
  TempDir dir;
  // The recorder file is a setting of the process, so it has to be in place before TDiscMaster2 is
  // built, and it is reset at the end for the tests that follow.
  SetRecorderFile(Recorders(dir));
  std::string one = dir.Write("one.txt", "first session");
  std::string two = dir.Write("two.txt", "second session");
  TDiscMaster2 master;
  ASSERT_EQ(master.Count(), 1);
  auto recorder = std::make_shared<TDiscRecorder2>();
  recorder->InitializeDiscRecorder(master.Item(0));
  EXPECT_EQ(recorder->VolumePathNames(), std::vector<std::string>{"E:\\"});
  EXPECT_EQ(recorder->ProductId(), "DVD WRITER");

  for (const std::string& file : {one, two}) {
    // The format object is new in each pass, so the second pass learns of the first session only
    // through the recorder.
    TDiscFormat2Data format;
    format.SetClientName("test");
    format.SetRecorder(recorder);
    ASSERT_TRUE(format.IsCurrentMediaSupported(*recorder));
    TFileSystemImage image;
    image.SetMaxMediaBlocksFromDevice(*recorder);
    // The first pass finds a blank disc and writes an image of its own. The second imports the
    // tree of the first session, so its tree lists one.txt beside two.txt.
    if (!format.MediaHeuristicallyBlank()) {
      image.SetMultisessionInterfaces(format.MultisessionInterfaces());
      image.ImportFileSystem();
    }
    AddFile(image, lw::ExtractFileName(file), file);
    TFileSystemImageResult result = image.CreateResultImage();
    std::vector<int> phases;
    format.OnUpdate = [&](const TDataWriteProgress& p) { phases.push_back(p.CurrentAction); };
    format.SetBurnVerificationLevel(2);
    format.Write(*result.ImageStream);
    EXPECT_EQ(phases.front(), wdValidatingMedia);
    EXPECT_EQ(phases.back(), wdCompleted);
  }
  std::string disc = dir / "disc.iso";
  std::string names = Shell("isoinfo -J -f -i " + disc);
  EXPECT_NE(names.find("/one.txt"), std::string::npos) << names;
  EXPECT_NE(names.find("/two.txt"), std::string::npos) << names;
  EXPECT_EQ(Shell("isoinfo -J -x /one.txt -i " + disc), "first session");
  // xorriso reads the disc as well, as a second reader independent of isoinfo.
  std::string found = Shell("xorriso -abort_on FATAL -indev " + disc + " -find / -type f");
  EXPECT_NE(found.find("'/one.txt'"), std::string::npos) << found;
  EXPECT_NE(found.find("'/two.txt'"), std::string::npos) << found;
  // The simulated recorder writes the state of the disc back into its file.
  EXPECT_NE(lwtest::ReadFile(dir / "SimulatedRecorders.ini").find("State=appendable"), std::string::npos);
  SetRecorderFile("");
}

TEST(SimulatedRecorder, CancelledWriteLeavesBlankDiscAndClosedDiscRefusesWrites) {
  TempDir dir;
  SetRecorderFile(Recorders(dir));
  std::string big = dir.Write("big.bin", std::string(4 << 20, 'q'));
  auto recorder = std::make_shared<TDiscRecorder2>();
  recorder->InitializeDiscRecorder("SIM1");
  {
    TDiscFormat2Data format;
    format.SetClientName("test");
    format.SetRecorder(recorder);
    TFileSystemImage image;
    AddFile(image, "big.bin", big);
    auto result = image.CreateResultImage();
    format.OnUpdate = [&](const TDataWriteProgress& p) {
      // CancelWrite is called from inside Write's own progress call, once data is being written.
      // The 4 MB have to last long enough for ElapsedTime to pass 10.
      if (p.CurrentAction == wdWritingData && p.ElapsedTime > 10) format.CancelWrite();
    };
    // A cancelled write returns without throwing, and the disc still counts as blank.
    format.Write(*result.ImageStream);
    EXPECT_TRUE(format.MediaHeuristicallyBlank());
  }
  // The rewritten file takes effect when the recorder is initialized again.
  Recorders(dir, "State=closed\n");
  recorder->InitializeDiscRecorder("SIM1");
  TDiscFormat2Data format;
  format.SetClientName("test");
  format.SetRecorder(recorder);
  EXPECT_FALSE(format.IsCurrentMediaSupported(*recorder));
  TDiscFormat2Erase erase;
  erase.SetRecorder(recorder);
  // A closed DVD+RW takes no more sessions but can still be erased.
  EXPECT_TRUE(erase.IsCurrentMediaSupported(*recorder));
  SetRecorderFile("");
}
