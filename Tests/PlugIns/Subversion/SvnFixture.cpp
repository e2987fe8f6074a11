/*
 * Builds a throwaway repository for each test and drives it from two sides: the svn client
 * directly, and project actions run through lwrun. SetUp fills in the paths the other methods
 * read, so it has to run before them. Svn is the single route to the client; SvnOk adds the exit
 * code check, and Checkout and the seeding import go through SvnOk.
 */
#include "PlugIns/Subversion/SvnFixture.h"

#include "Platform/CommandLine.h"
#include "Platform/Process.h"
#include "Platform/StrUtils.h"
#include "Support/ProjectXml.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace svntest {

// Replaces any existing file; binary mode keeps "\n" as written.
void WriteText(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> LinesWith(const std::string& text, const std::string& part) {
  std::vector<std::string> found;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line))
    if (line.find(part) != std::string::npos) found.push_back(line);
  return found;
}

void SvnFixture::SetUp() {
  repo_ = dir_ / "repo";
  url_ = "file://" + repo_;
  config_ = dir_ / "config";
  home_ = dir_ / "home";
  std::filesystem::create_directories(config_);
  std::filesystem::create_directories(home_);
  // Set in the test process itself, so the client processes it starts can inherit both values.
  setenv("LC_ALL", "C.UTF-8", 1);
  setenv("HOME", home_.c_str(), 1);
  std::vector<std::string> lines;
  // A failed ASSERT returns from SetUp at once, so nothing is imported into a repository that was
  // not created.
  ASSERT_EQ(lw::RunProcess("svnadmin", lw::JoinCommandLine({"create", repo_}), dir_.Path(), lines, nullptr), 0u);
  WriteText(dir_ / "seed/trunk/readme.txt", "line one\nline two\n");
  std::filesystem::create_directories(dir_ / "seed/branches");
  std::filesystem::create_directories(dir_ / "seed/tags");
  // Import puts the contents of seed, not the folder itself, at the root, so Url("trunk") exists
  // as revision 1.
  SvnOk({"import", "-m", "layout", "--username", "setup", dir_ / "seed", url_});
  WriteOptions();
}

TSvnRun SvnFixture::Svn(std::vector<std::string> args, const std::string& folder) {
  args.insert(args.begin(), {"--config-dir", config_, "--non-interactive"});
  std::vector<std::string> lines;
  TSvnRun r;
  r.exitCode = lw::RunProcess("svn", lw::JoinCommandLine(args), folder.empty() ? dir_.Path() : folder, lines, nullptr);
  r.output = lw::JoinStrings(lines, "\n");
  return r;
}

std::string SvnFixture::SvnOk(std::vector<std::string> args, const std::string& folder) {
  TSvnRun r = Svn(args, folder);
  // EXPECT does not stop the test: the caller still gets the output and carries on.
  EXPECT_EQ(r.exitCode, 0u) << lw::JoinStrings(args, " ") << "\n" << r.output;
  return r.output;
}

std::string SvnFixture::Checkout(const std::string& name, const std::string& url) {
  std::string wc = dir_ / name;
  SvnOk({"checkout", url.empty() ? Url("trunk") : url, wc});
  return wc;
}

void SvnFixture::WriteOptions(const std::string& extraLines) {
  // Each call rewrites the whole file, so earlier extra lines are lost; new ones continue the
  // [Subversion] section unless they open another.
  WriteText(home_ + "/Options.ini", "[Subversion]\nSubversionPath=/usr/bin\n" + extraLines);
}

std::string SvnFixture::Common() const { return config_; }

lwtest::LwrunResult SvnFixture::Run(const std::string& actions, const std::string& variables,
                                    std::vector<std::string> args) {
  std::string project =
      "<Project><Variables>" + variables + "</Variables><Actions>\n" + actions + "</Actions></Project>\n";
  return lwtest::RunProject(dir_, project, home_, std::move(args),
                            {"LC_ALL=C.UTF-8", "HOME=" + home_,
                             "LOOMWRIGHT_KEY=00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff"});
}

}  // namespace svntest
