// The script engine (liblwscript.so) and the encryption (liblwcrypto.so)
// are opened when first needed: lwrun starts and lists its actions without
// them, and a script or a secret that needs a missing one fails with an
// error line, never a crash and never the secret.

#include "Host/Crypto.h"
#include "Support/Lwrun.h"
#include "Support/ProjectXml.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using lwtest::Action;
using lwtest::JsonLinesWith;
using lwtest::ReadFile;
using lwtest::TempDir;

const char* kSecret = "hunter2 s3cr3t";
const char* kKey = "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";

// text encrypted under kKey, as the host stores a secret.
std::string Encrypted(const std::string& text) {
  ::setenv("LOOMWRIGHT_KEY", kKey, 1);
  std::string stored = lw::EncryptString(text);
  ::unsetenv("LOOMWRIGHT_KEY");
  return stored;
}

// lwrun with every file of the build's bin folder except the libraries
// opened on first use.
class LibrariesOnFirstUseTest : public ::testing::Test {
 protected:
  void SetUp() override { lwtest::MakeProgramFolderWithout(bin_, {"liblwscript.so", "liblwcrypto.so"}); }

  lwtest::LwrunResult Run(const std::string& binDir, const std::string& actions, const std::string& variables = "",
                          const std::vector<std::string>& env = {}) {
    std::string project = "<Project><Variables>" + variables + "</Variables><Actions>\n" + actions +
                          "<Action Id=\"test.record\"><Property Name=\"Message\">after</Property></Action>\n"
                          "</Actions></Project>\n";
    std::string file = dir_.Write("build.lwproj", project);
    return lwtest::RunLwrunIn(binDir, {"--log-json", dir_ / "log.json", file}, dir_.Path(), dir_ / "home", env);
  }
  std::string Log() { return ReadFile(dir_ / "log.json"); }

  TempDir dir_;
  const std::string bin_ = dir_ / "bin";
};

TEST_F(LibrariesOnFirstUseTest, AStartAndTheActionListNeedNeitherLibrary) {
  // Also when the options hold a stored default password: it is decrypted
  // when an action first reads it.
  dir_.Write("home/Options.ini", "[Subversion]\nDefaultUser=bob\nDefaultPwd=" + Encrypted(kSecret) + "\n");
  const std::vector<std::string> key = {std::string("LOOMWRIGHT_KEY=") + kKey};
  auto r = Run(bin_, "", "", key);
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_EQ(JsonLinesWith(Log(), {R"("text":"after")"}).size(), 1u) << Log();

  auto listed = lwtest::RunLwrunIn(bin_, {"--list-actions"}, dir_.Path(), dir_ / "home", key);
  auto built = lwtest::RunLwrun({"--list-actions"}, dir_.Path(), dir_ / "home", key);
  ASSERT_EQ(built.exitCode, 0) << built.err;
  EXPECT_EQ(listed.exitCode, 0) << listed.err;
  EXPECT_EQ(listed.out, built.out);

  // Nor do they load Duktape or libsodium (the dynamic loader names each
  // object it maps).
  for (const auto& args :
       {std::vector<std::string>{"--list-actions"}, std::vector<std::string>{dir_ / "build.lwproj"}}) {
    auto traced = lwtest::RunLwrun(args, dir_.Path(), dir_ / "home", {key[0], "LD_DEBUG=files"});
    ASSERT_EQ(traced.exitCode, 0) << traced.err;
    ASSERT_NE(traced.err.find("liblwhost.so"), std::string::npos) << traced.err;
    for (const char* library : {"liblwscript", "libduktape", "liblwcrypto", "libsodium"})
      EXPECT_EQ(traced.err.find(library), std::string::npos) << library << " loaded by " << args[0];
  }
}

TEST_F(LibrariesOnFirstUseTest, AScriptWithoutTheEngineLibraryFailsItsActionWithAnErrorLine) {
  const std::string action =
      Action("test.script", {{"Label", "start"}}, "<Script Event=\"OnCheck\">Result = true;</Script>");
  auto r = Run(bin_, action);
  EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
  std::string log = Log();
  EXPECT_EQ(JsonLinesWith(log, {R"("tag":"error")", "Cannot load the script engine", "liblwscript.so"}).size(), 1u)
      << log;
  EXPECT_TRUE(JsonLinesWith(log, {R"("text":"after")"}).empty()) << log;
  EXPECT_EQ(JsonLinesWith(log, {"Build failed"}).size(), 1u) << log;

  // With the library beside lwhost, the same project runs.
  r = Run(LW_BIN_DIR, action);
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
}

TEST_F(LibrariesOnFirstUseTest, ASecretWithoutTheEncryptionLibraryFailsWithoutShowingIt) {
  const std::string key = std::string("LOOMWRIGHT_KEY=") + kKey;
  // A variable saved under a key text: the action fails.
  const std::string save =
      Action("action.variables.savetoini", {{"INIFile", dir_ / "vars.ini"}, {"Cookie", "open sesame"}},
             lwtest::Prop("Variables", lwtest::Items({"Secret"})));
  const std::string vars = lwtest::Variable("Secret", "String", kSecret);
  auto r = Run(bin_, save, vars, {key});
  EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
  std::string log = Log();
  EXPECT_EQ(JsonLinesWith(log, {R"("tag":"error")", "Cannot load the encryption library"}).size(), 1u) << log;
  EXPECT_TRUE(JsonLinesWith(log, {R"("text":"after")"}).empty()) << log;
  for (const std::string& text : {r.out, r.err, log, ReadFile(dir_ / "vars.ini")}) {
    EXPECT_EQ(text.find("hunter2"), std::string::npos) << text;
    EXPECT_EQ(text.find("open sesame"), std::string::npos) << text;
  }

  // A project property stored encrypted: the project is refused, naming
  // the property and the library.
  const std::string stored = Encrypted(kSecret);
  const std::string record =
      "<Action Id=\"test.record\"><Property Name=\"Message\">first</Property>"
      "<Property Name=\"Secret\" Encrypted=\"True\">" +
      stored + "</Property></Action>\n";
  fs::remove(dir_ / "log.json");
  r = Run(bin_, record, "", {key});
  EXPECT_NE(r.exitCode, 0) << r.out << r.err;
  const std::string shown = r.out + r.err + ReadFile(dir_ / "log.json");
  EXPECT_NE(shown.find("Secret cannot be decrypted: Cannot load the encryption library"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("hunter2"), std::string::npos) << shown;

  // With the library beside lwhost, both run.
  r = Run(LW_BIN_DIR, record + save, vars, {key});
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_EQ(ReadFile(dir_ / "vars.ini").find("hunter2"), std::string::npos);
}

}  // namespace
