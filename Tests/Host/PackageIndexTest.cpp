// The package index: what it writes it reads back, an entry is used only
// for the file as it was, and a text that is not a whole index is none.

#include "Host/PackageIndex.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using lw::TPackageFileIdentity;
using lw::TPackageIndex;
using lw::TPackageIndexEntry;

TPackageIndex Sample() {
  TPackageIndex index;
  index.Set({"libLWForms.so", {1, 2, 3, 4}, false, {}});
  index.Set(
      {"libLWFile.so", {1, 7, 300, 1798360700559572017}, true, {"action.file.copy", "action.randomnumber.generate"}});
  return index;
}

TEST(PackageIndexTest, WhatIsWrittenIsReadBack) {
  lwtest::TempDir dir;
  const TPackageIndex index = Sample();
  ASSERT_TRUE(index.Write(dir.Path()));
  EXPECT_EQ(TPackageIndex::Read(dir.Path()), index);
  // Writing again replaces the file whole.
  TPackageIndex smaller = index;
  smaller.Keep({"libLWFile.so"});
  ASSERT_TRUE(smaller.Write(dir.Path()));
  EXPECT_EQ(TPackageIndex::Read(dir.Path()), smaller);
  EXPECT_EQ(smaller.Entries().size(), 1u);
}

TEST(PackageIndexTest, AnEntryServesOnlyTheFileAsItWas) {
  const TPackageIndex index = Sample();
  const TPackageFileIdentity same{1, 7, 300, 1798360700559572017};
  ASSERT_NE(index.Find("libLWFile.so", same), nullptr);
  EXPECT_EQ(index.Find("libLWFile.so", same)->classIds.size(), 2u);
  for (TPackageFileIdentity changed :
       {TPackageFileIdentity{2, 7, 300, 1798360700559572017}, TPackageFileIdentity{1, 8, 300, 1798360700559572017},
        TPackageFileIdentity{1, 7, 301, 1798360700559572017}, TPackageFileIdentity{1, 7, 300, 1798360700559572016}})
    EXPECT_EQ(index.Find("libLWFile.so", changed), nullptr);
  EXPECT_EQ(index.Find("libLWOther.so", same), nullptr);
}

TEST(PackageIndexTest, ATextThatIsNotAWholeIndexIsNone) {
  const std::string good = Sample().Format();
  TPackageIndex parsed;
  ASSERT_TRUE(TPackageIndex::Parse(good, parsed));
  const std::string cases[] = {
      "",
      "garbage\n",
      good.substr(0, good.size() - 1),                                   // the last line break missing
      good.substr(0, good.rfind("end\n")),                               // no end line
      good.substr(0, good.find("class\t")),                              // cut inside
      good + "file\textra\n",                                            // lines after the end
      "lwrun package index 2\nend\n",                                    // another format
      "lwrun package index 1\nclass\tx\nend\n",                          // a class of no file
      "lwrun package index 1\nfile\ta.so\tpackage\t1\t2\t3\nend\n",      // a field missing
      "lwrun package index 1\nfile\ta.so\tpackage\t1\t2\t3\tx4\nend\n",  // not a number
      "lwrun package index 1\nfile\ta.so\tplugin\t1\t2\t3\t4\nend\n",    // an unknown kind
      "lwrun package index 1\nfile\ta.so\tpackage\t-1\t2\t3\t4\nend\n",  // a negative device
      std::string("lwrun package index 1\nfile\ta") + '\0' + "b.so\tpackage\t1\t2\t3\t4\nend\n",  // a NUL
  };
  for (const std::string& text : cases) {
    TPackageIndex index = Sample();
    EXPECT_FALSE(TPackageIndex::Parse(text, index)) << text;
    EXPECT_TRUE(index.Entries().empty()) << text;
  }
}

TEST(PackageIndexTest, AMissingOrUnreadableIndexIsEmpty) {
  lwtest::TempDir dir;
  EXPECT_TRUE(TPackageIndex::Read(dir.Path()).Entries().empty());
  std::filesystem::create_directory(dir / lw::kPackageIndexName);
  EXPECT_TRUE(TPackageIndex::Read(dir.Path()).Entries().empty());
  EXPECT_FALSE(Sample().Write(dir.Path()));
}

TEST(PackageIndexTest, NamesTheLinesCannotHoldAreLeftOut) {
  TPackageIndex index;
  index.Set({"a\tb.so", {1, 2, 3, 4}, true, {"x"}});
  index.Set({"c.so", {1, 2, 3, 4}, true, {"ok", "bad\nid", ""}});
  ASSERT_EQ(index.Entries().size(), 1u);
  EXPECT_EQ(index.Entries()[0].classIds, std::vector<std::string>{"ok"});
  TPackageIndex parsed;
  EXPECT_TRUE(TPackageIndex::Parse(index.Format(), parsed));
  EXPECT_EQ(parsed, index);
}

}  // namespace
