// Credentials end to end: a real svnserve on the loopback address with a
// password file and anonymous access off, started and ended by the test.

#include "PlugIns/Subversion/SvnFixture.h"

#include "Host/Crypto.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

// POSIX leaves it to the program to declare this variable. posix_spawnp gets it so that the server
// inherits the environment of the test.
extern char** environ;

namespace svntest {
namespace {

const char* kKey = "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";
// The blank and the quote make every step from the settings to the client quote the password
// correctly, or the login fails.
const char* kPassword = "s3 cr\"3t";

// The address leaves the port at 0, which asks the system to choose a free one. getsockname then
// reads the choice, and closing the socket releases the port for the server.
int FreePort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  return ntohs(addr.sin_port);
}

// Tries one connection and closes it at once. Each attempt uses a new socket, because one that
// failed to connect cannot be relied on for another try.
bool CanConnect(int port) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  ::close(fd);
  return ok;
}

// Adds a running server to the repository of the base fixture. Anonymous access is off, so a
// command that succeeds through the server has proved that its credentials arrived.
class SubversionCredentials : public SvnFixture {
 protected:
  void SetUp() override {
    // The base fixture comes first, since the steps below use its repository and temporary folder.
    SvnFixture::SetUp();
    setenv("LOOMWRIGHT_KEY", kKey, 1);
    WriteText(repo_ + "/conf/svnserve.conf",
              "[general]\nanon-access = none\nauth-access = write\npassword-db = passwd\nrealm = test\n");
    WriteText(repo_ + "/conf/passwd", std::string("[users]\nbob = ") + kPassword + "\n");
    port_ = FreePort();
    std::string portText = std::to_string(port_);
    // With --foreground the server stays the direct child, so pid_ is the process that TearDown
    // has to end. -r makes the temporary folder the root of the addresses, which is why the URL
    // path begins with /repo.
    std::vector<std::string> args = {"svnserve",      "-d",     "--foreground", "--listen-host", "127.0.0.1",
                                     "--listen-port", portText, "-r",           dir_.Path()};
    // posix_spawnp wants writable char pointers and a null at the end. They point into args, so
    // args must not change before the call.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ASSERT_EQ(::posix_spawnp(&pid_, "svnserve", nullptr, nullptr, argv.data(), environ), 0);
    // A loaded machine may take a while to start the server; the wait stays bounded.
    for (int i = 0; i < 300 && !CanConnect(port_); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // 300 tries with 50 ms between them give the server about 15 seconds before the test stops
    // here.
    ASSERT_TRUE(CanConnect(port_)) << "svnserve did not start";
  }
  void TearDown() override {
    // pid_ is 0 if the server was not started, and a signal to process 0 would hit the whole
    // process group of the test.
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      int status = 0;
      // Waits up to 100 times 20 ms, about two seconds, for the server to end by itself. waitpid
      // also collects the child, so no zombie remains.
      for (int i = 0; i < 100 && ::waitpid(pid_, &status, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      // 0 means that the child is still running. If the loop has already collected it, the call
      // returns -1 and nothing is killed.
      if (::waitpid(pid_, &status, WNOHANG) == 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
      }
    }
  }
  std::string ServerUrl() const { return "svn://127.0.0.1:" + std::to_string(port_) + "/repo/trunk"; }
  // The credentials are passed in separately, so a test can leave them empty and rely on the
  // global options. NoAuthCache keeps the client from saving a login that a later command could
  // use without its own.
  std::string CheckoutAction(const std::string& target, const TProps& credentials) {
    TProps props = {{"Source", ServerUrl()},
                    {"Destination", dir_ / target},
                    {"ConfigDir", config_},
                    {"WorkFolder", dir_.Path()},
                    {"NoAuthCache", "True"}};
    props.insert(props.end(), credentials.begin(), credentials.end());
    return Action("action.svn.checkout", props);
  }

  pid_t pid_ = 0;
  int port_ = 0;
};

TEST_F(SubversionCredentials, ActionCredentialsReachTheServerAndNeverTheLog) {
  auto r =
      Run(CheckoutAction("wc", {{"UserName", "bob"}, {"Cookie", kPassword}}) +
          Action("action.svn.generic", {{"SubVersionCommand", "info"},
                                        {"Path", ServerUrl()},
                                        {"UserName", "bob"},
                                        {"Cookie", kPassword},
                                        {"ConfigDir", config_},
                                        {"WorkFolder", dir_.Path()},
                                        {"CommandLine", "--no-auth-cache --non-interactive --config-dir " + config_}}));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_TRUE(lwtest::PathExists(dir_ / "wc/readme.txt"));
  // "cr" is a piece of the password without blank or quote, so quoting cannot hide it from the
  // search. Two commands were run, hence two masked switches.
  EXPECT_EQ(r.out.find("cr"), std::string::npos) << r.out;
  EXPECT_EQ(LinesWith(r.out, "--password [suppressed]").size(), 2u) << r.out;
}

TEST_F(SubversionCredentials, GlobalDefaultsStoredEncryptedAreUsedForEmptySettings) {
  // The options file holds the encrypted password, made with the same key that SetUp puts into the
  // environment. The action names no user at all.
  WriteOptions("DefaultUser=bob\nDefaultPwd=" + lw::EncryptString(kPassword) + "\n");
  auto r = Run(CheckoutAction("wc", {}));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(r.out.find("cr"), std::string::npos) << r.out;
}

TEST_F(SubversionCredentials, AWrongPasswordFailsWithoutShowingIt) {
  auto r = Run(CheckoutAction("wc", {{"UserName", "bob"}, {"Cookie", "wrong pass"}}));
  EXPECT_NE(r.exitCode, 0);
  EXPECT_EQ(r.out.find("wrong pass"), std::string::npos) << r.out;
  EXPECT_EQ(LinesWith(r.out, "Subversion checkout failed with return code 1").size(), 1u) << r.out;
  EXPECT_EQ(LinesWith(r.out, "Command line was : svn checkout").size(), 1u) << r.out;
}

TEST_F(SubversionCredentials, PinExternalsResolvesAServerRootExternalWithTheActionsCredentials) {
  // Made through file://, read back through the server.
  SvnOk({"mkdir", "-m", "lib", "--parents", Url("lib/trunk")});
  std::string setup = Checkout("setup");
  WriteText(dir_ / "ext.txt", "/repo/lib/trunk rooted\n");
  SvnOk({"propset", "svn:externals", "-F", dir_ / "ext.txt", setup});
  SvnOk({"commit", "-m", "externals", setup});
  std::string wc = dir_ / "wc";
  // Without --ignore-externals the checkout would fetch the external too, before it has been
  // pinned.
  SvnOk({"checkout", "--ignore-externals", "--no-auth-cache", "--username", "bob", "--password", kPassword, ServerUrl(),
         wc});

  auto r = Run(Action("action.svn.pinexternal", {{"Source", "."},
                                                 {"WorkFolder", wc},
                                                 {"Username", "bob"},
                                                 {"Password", kPassword},
                                                 {"LogProcessParameters", "True"}}));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  const std::string root = "svn://127.0.0.1:" + std::to_string(port_) + "/repo";
  // The folder was made in revision 2 and the externals were committed after it. -r2 is therefore
  // the last change of the external itself, not the newest revision of the repository. The path
  // from the server root has become a full URL.
  EXPECT_EQ(SvnOk({"propget", "svn:externals", wc}), "-r2 " + root + "/lib/trunk rooted\n");
  EXPECT_EQ(LinesWith(r.out, "Parameters: info --xml --non-interactive --password [suppressed] --username bob " + root +
                                 "/lib/trunk")
                .size(),
            1u)
      << r.out;
  EXPECT_EQ(r.out.find(kPassword), std::string::npos) << r.out;
}

}  // namespace
}  // namespace svntest
