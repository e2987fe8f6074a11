// MD5 against RFC 1321 and md5sum, CRC32 against its check value and rhash, and
// the checksum and compare actions end to end.

#include "PlugIns/FileAndMiscPackage/LWFileRun.h"

#include "PlugIns/FileAndMiscPackage/LWHashAlg.h"
#include "Platform/FileInfo.h"
#include "Platform/CommandLine.h"
#include "Platform/Process.h"
#include "Platform/StrUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <random>

namespace {

using lwfiletest::Action;
using lwfiletest::Variable;

// The last two texts go past one 64-byte block in different ways. The 62 characters leave no room
// for the 8-byte length, so padding spills into a second block; the 80 characters fill one block
// and carry 16 bytes into the next.
TEST(MD5, RfcTestVectors) {
  const std::pair<std::string, std::string> vectors[] = {
      {"", "D41D8CD98F00B204E9800998ECF8427E"},
      {"a", "0CC175B9C0F1B6A831C399E269772661"},
      {"abc", "900150983CD24FB0D6963F7D28E17F72"},
      {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
      {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57EDF4A22BE3C955AC49DA2E2107B67A"},
  };
  // One object hashes every text in turn, so state left over from one digest would spoil the next.
  lw::THashAlgMD5 md5;
  for (const auto& [text, digest] : vectors) EXPECT_EQ(md5.HashToDisplay(md5.HashString(text)), digest) << text;
  // Only the low byte of a UTF-16 unit counts: U+0161 hashes as 0x61 ("a").
  EXPECT_EQ(md5.HashToDisplay(md5.HashString("\xC5\xA1")), vectors[1].second);
}

// Sizes around the padding (55 / 56 bytes fit the length in the last
// block, 64 fills it) and around the 1 MiB blocks the file is read in.
TEST(MD5, FilesMatchMd5sumAcrossBlockBoundaries) {
  lwtest::TempDir dir;
  // The fixed seed gives the same bytes on each run, so a size that fails can be reproduced.
  std::mt19937 random(20);
  constexpr size_t kMiB = size_t{1} << 20;
  // The largest size leaves 65 bytes after two full 1 MiB reads: one more whole MD5 block and a
  // single byte for the padding step.
  for (size_t size : {size_t{0}, size_t{1}, size_t{55}, size_t{56}, size_t{63}, size_t{64}, size_t{65}, size_t{1023},
                      size_t{70000}, kMiB - 1, kMiB, kMiB + 1, 2 * kMiB + 65}) {
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    std::string path = dir.Write("f" + std::to_string(size), bytes);
    std::vector<std::string> out;
    lw::RunProcess("md5sum", lw::JoinCommandLine({path}), "", out, nullptr);
    // Guards out[0] below: if md5sum is absent or prints nothing, the test stops here instead of
    // indexing an empty vector.
    ASSERT_FALSE(out.empty());
    lw::THashAlgMD5 md5;
    lw::THashArray digest;
    ASSERT_TRUE(md5.HashFile(path, digest));
    // md5sum prints 32 lower-case hex digits and then the file name, while HashToDisplay gives
    // upper case, so the case is levelled and the name cut off.
    EXPECT_EQ(lw::LowerCase(md5.HashToDisplay(digest)), out[0].substr(0, 32)) << size;
  }
  lw::THashAlgMD5 md5;
  lw::THashArray digest;
  // HashFile reports an unreadable path through its result, unlike GetFileCRC, which throws for a
  // folder.
  EXPECT_FALSE(md5.HashFile(dir / "missing", digest));
  EXPECT_FALSE(md5.HashFile(dir.Path(), digest));  // a folder opens but cannot be read
}

// Input in pieces that start and end anywhere in a block gives the digest
// of the whole.
TEST(MD5, PiecesOfAnySizeGiveTheDigestOfTheWhole) {
  std::mt19937 random(7);
  std::vector<uint8_t> bytes(300000);
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
  lw::THashAlgMD5 md5;
  const lw::THashArray whole = md5.HashBytes(bytes.data(), bytes.size());
  lw::MD5_CTX context;
  lw::THashAlgMD5Engine::MD5Init(context);
  // The sizes meet the block edge from different sides: 1 + 63 completes a block, 64 is a block by
  // itself, 65 leaves one byte over, and 127 then closes that gap at byte 320. One round adds up
  // to 74553 bytes, 57 past a block edge, so the next round repeats the same sizes at other
  // offsets.
  const size_t pieces[] = {1, 63, 64, 65, 0, 127, 4096, 7, 129, 70001};
  for (size_t done = 0, i = 0; done < bytes.size(); ++i) {
    // The last piece is cut to what remains: after four rounds and six more pieces 1468 bytes are
    // left, so the 4096 piece shrinks to that. A zero-size piece leaves done unchanged, but i
    // still advances, so the loop goes on.
    const size_t n = std::min(pieces[i % std::size(pieces)], bytes.size() - done);
    lw::THashAlgMD5Engine::MD5Update(context, bytes.data() + done, n);
    done += n;
  }
  lw::THashArray digest{};
  lw::THashAlgMD5Engine::MD5Final(digest.data(), context);
  EXPECT_EQ(md5.HashToDisplay(digest), md5.HashToDisplay(whole));
}

// Past 512 MiB the count of bits no longer fits its low word; the digest
// was taken with md5sum over the same bytes.
TEST(MD5, LengthPastTheLowWordOfTheBitCount) {
  std::vector<uint8_t> block(size_t{1} << 20);
  // The value is cut to its low byte, giving 7, 138, 13 and so on. The expected digest below holds
  // for exactly this pattern, so changing the formula, the block size or the number of rounds
  // means taking the digest again.
  for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<uint8_t>(i * 131 + 7);
  lw::MD5_CTX context;
  lw::THashAlgMD5Engine::MD5Init(context);
  // 640 MiB and the 65 bytes after it make 671088705 bytes, or 5368709640 bits. That is 2^32 +
  // 1073742344, so the high word of the count must become 1. Feeding one block repeatedly avoids
  // holding the whole input in memory.
  for (int i = 0; i < 640; ++i) lw::THashAlgMD5Engine::MD5Update(context, block.data(), block.size());
  lw::THashAlgMD5Engine::MD5Update(context, block.data(), 65);
  lw::THashArray digest{};
  lw::THashAlgMD5Engine::MD5Final(digest.data(), context);
  EXPECT_EQ(lw::THashAlgMD5().HashToDisplay(digest), "9C34DB771777656D445CD1A7C458DD98");
}

// Across the 1 MiB blocks the file is read in, against rhash; a folder
// opens but cannot be read.
TEST(CRC32, FilesMatchRhashAcrossBlockBoundaries) {
  lwtest::TempDir dir;
  std::mt19937 random(32);
  constexpr size_t kMiB = size_t{1} << 20;
  for (size_t size : {size_t{0}, size_t{5}, kMiB - 1, kMiB, kMiB + 1, 3 * kMiB + 65}) {
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    const std::string path = dir.Write("f" + std::to_string(size), bytes);
    std::vector<std::string> out;
    // The doubled backslash leaves a backslash and an n in the argument, which rhash itself turns
    // into the line end.
    lw::RunProcess("rhash", lw::JoinCommandLine({"--printf=%{crc32}\\n", path}), "", out, nullptr);
    ASSERT_FALSE(out.empty());
    // Only the digits are put in upper case, because GetFileCRC writes its prefix with a small x.
    EXPECT_EQ(lw::TFileInfo::GetFileCRC(path), "0x" + lw::UpperCase(out[0])) << size;
  }
  try {
    lw::TFileInfo::GetFileCRC(dir.Path());
    ADD_FAILURE() << "a folder has no CRC";
  } catch (const std::runtime_error& e) {
    // rfind from position 0 can match only at the start, so this checks the prefix and leaves the
    // system's own reason after the colon open.
    EXPECT_EQ(std::string(e.what()).rfind("Cannot read " + dir.Path() + ": ", 0), 0u) << e.what();
  }
}

TEST(ChecksumActions, StoreCompareAndFail) {
  lwfiletest::LWFileProject p;
  std::string a = p.dir.Write("a.txt", "123456789");
  std::string b = p.dir.Write("b.txt", "123456789");
  std::string c = p.dir.Write("c.txt", "different");
  EXPECT_EQ(lw::TFileInfo::GetFileCRC(a), "0xCBF43926");  // the standard check value
  // The first action has both checks switched on and must pass both. The MD5 action is given its
  // expected value in lower case although the variable is stored in upper case, so that comparison
  // has to ignore case.
  auto r = p.Run(Action("action.file.crc", {{"FileName", a},
                                            {"LWVariable", "Crc"},
                                            {"FailIfDiffToFile", "True"},
                                            {"CompareToFile", b},
                                            {"FailIfDiffToCRC", "True"},
                                            {"CompareToCRC", "0xCBF43926"}}) +
                     Action("action.file.crc", {{"FileName", a}, {"LWVariable", "Dec"}, {"UseDecimal", "True"}}) +
                     Action("action.file.hash.md5", {{"FileName", a},
                                                     {"LWVariable", "Md5"},
                                                     {"FailIfDiffToMD5", "True"},
                                                     {"CompareToMD5", "25f9e794323b453885f5181f1b624d0b"}}),
                 Variable("Crc", "String") + Variable("Dec", "String") + Variable("Md5", "String"));
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  // 3421780262 is 0xCBF43926 written in decimal.
  EXPECT_NE(p.Vars().find(R"("Dec": "3421780262")"), std::string::npos) << p.Vars();
  EXPECT_NE(p.Vars().find(R"("Md5": "25F9E794323B453885F5181F1B624D0B")"), std::string::npos);
  EXPECT_TRUE(p.Logged("CRC matches file: " + b, "success"));

  r = p.Run(Action("action.file.hash.md5", {{"FileName", a},
                                            {"FailIfDiffToFile", "True"},
                                            {"CompareToFile", c},
                                            {"FailIfDiffToMD5", "True"},
                                            {"CompareToMD5", "x"}}));
  EXPECT_NE(r.exitCode, 0);
  EXPECT_TRUE(p.Logged("MD5 don't match", "error"));
  EXPECT_FALSE(p.Logged("Compare to MD5: x"));  // the value check is skipped after the file check failed
  // With UseDecimal the CRC is held as 3421780262, and the hex spelling of the same number does
  // not match it: the expected value has to be written in the form the action produces.
  r = p.Run(
      Action("action.file.crc",
             {{"FileName", a}, {"UseDecimal", "True"}, {"FailIfDiffToCRC", "True"}, {"CompareToCRC", "0xCBF43926"}}));
  EXPECT_NE(r.exitCode, 0);
  EXPECT_TRUE(p.Logged("Compare to CRC: 0xCBF43926", "error"));
}

TEST(FileCompare, ByDateSizeAndMD5WithFailAndChildGating) {
  lwfiletest::LWFileProject p;
  std::string a = p.dir.Write("a.bin", "same");
  std::string b = p.dir.Write("b.bin", "same");
  std::string c = p.dir.Write("c.bin", "longer one");
  std::string d = p.dir.Write("d.bin", "samf");
  // extra is taken by value, so putting the two file names in front of the settings leaves the
  // caller's list alone.
  auto cmp = [](const std::string& x, const std::string& y, std::vector<std::pair<std::string, std::string>> extra,
                const std::string& children = "") {
    extra.insert(extra.begin(), {{"FileA", x}, {"FileB", y}});
    return Action("action.file.compare", extra, children);
  };
  auto child = [](const std::string& text) { return lwfiletest::Children(Action("test.record", {{"Message", text}})); };
  // The condition under test is "the files differ": children run when it holds, and Inverted turns
  // it round. Fail objects only when the condition does not hold, so the last two actions find a
  // difference and the run still exits with 0, even though the difference is logged under the
  // error tag.
  auto r = p.Run(cmp(a, b, {}, child("same-child")) + cmp(a, d, {}, child("differs-child")) +
                 cmp(a, b, {{"Inverted", "True"}}, child("inverted-same-child")) +
                 cmp(a, c, {{"CompareSize", "True"}, {"Fail", "True"}}) +
                 cmp(a, d, {{"CompareSize", "True"}, {"Fail", "True"}}));
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_FALSE(p.Logged("same-child"));
  EXPECT_TRUE(p.Logged("differs-child"));
  EXPECT_TRUE(p.Logged("inverted-same-child"));
  EXPECT_TRUE(p.Logged("Files are different sizes (4 vs 10)", "error"));
  // "same" and "samf" are both 4 bytes long, so the size check finds nothing and the MD5 decides.
  EXPECT_TRUE(p.Logged("Files have different MD5 checksums.", "error"));

  // Dates are compared to the millisecond: give the two files one time.
  std::filesystem::last_write_time(b, std::filesystem::last_write_time(a));
  // Date, size and the MD5 that is on by default all agree here, so there is no difference and
  // Fail ends the run with an error.
  r = p.Run(cmp(a, b, {{"Fail", "True"}, {"CompareDate", "True"}, {"CompareSize", "True"}}));
  EXPECT_NE(r.exitCode, 0);
  EXPECT_TRUE(p.Logged("No differences found.", "error"));
  // Date and size are off unless asked for, so switching MD5 off leaves no criterion at all.
  r = p.Run(cmp(a, b, {{"CompareMD5", "False"}}));
  EXPECT_TRUE(p.Logged("Nothing to compare files by! Choose one or more of date, size or checksum.", "error"));
  r = p.Run(cmp(a, p.dir / "none", {}));
  EXPECT_TRUE(p.Logged("File doesn't Exist : " + (p.dir / "none"), "error"));
}

}  // namespace
