// Options objects are kept in Options.ini, one section per option key,
// beside what other families and the user wrote there.

#include "Host/Host.h"
#include "Host/Registration.h"
#include "Support/TempDir.h"

#include <gtest/gtest.h>

namespace lw {
namespace {

// An options object with plain text, integer, boolean and encrypted settings. Its option key
// becomes the section name in the ini file, so the round trip below looks for [TestTool].
class TToolOptions : public TLWOptionsObject {
 public:
  static const TClassInfo& ClassInfo() {
    static const TClassInfo info("TToolOptions", "test.tooloptions", &TLWOptionsObject::ClassInfo(), nullptr);
    return info;
  }
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetName() const override { return "Tool"; }
  std::string GetCategory() const override { return "Testing"; }
  std::string GetOptionKey() const override { return "TestTool"; }
  // Names and types here must match those in LoadOptions, or a setting silently falls back to its
  // default. The password is encrypted before it reaches the writer.
  void SaveOptions(ILWOptionsWriter& w) override {
    w.WriteString("Location", location);
    w.WriteInteger("Retries", retries);
    w.WriteBool("Verbose", verbose);
    w.WriteString("Password", EncryptString(password));
  }
  void LoadOptions(ILWOptionsReader& r) override {
    // The second arguments apply when the key is missing. They differ from the members' initial
    // values (3 retries against 0), so a test can tell that a load took place.
    location = r.ReadString("Location", "/usr/bin");
    retries = r.ReadInteger("Retries", 3);
    verbose = r.ReadBool("Verbose", false);
    password = DecryptString(r.ReadString("Password", ""));
  }
  std::string location, password;
  int64_t retries = 0;
  bool verbose = false;
};

TEST(OptionsService, FindsByNameAndCategoryWithoutRegardToCaseOnly) {
  // The registrations are shared by the whole process, so they are emptied before and after to
  // keep the classes of other tests out and this one from staying behind.
  TRegistrations::Instance().options.clear();
  TPackageLoadContext context(false);
  context.RegisterOptionsClass([] { return std::make_shared<TToolOptions>(); }, "TOOL");
  THost host;
  // Both parts must match whole: a shorter name, a longer one, a trailing blank and an accented
  // letter all miss.
  const struct {
    const char* category;
    const char* name;
    bool found;
  } cases[] = {{"testing", "TOOL", true}, {"Testing", "Too", false},   {"Testing", "Tools", false},
               {"Test", "Tool", false},   {"Testing ", "Tool", false}, {"Testing", "T\xC3\xB6ol", false}};
  for (const auto& c : cases)
    EXPECT_EQ(host.Options().FindOptions(c.category, c.name) != nullptr, c.found) << c.category << "/" << c.name;
  TRegistrations::Instance().options.clear();
}

TEST(OptionsService, RoundTripThroughOptionsIniKeepsOtherSections) {
  lwtest::TempDir home;
  // The settings folder is redirected before the host is used, so loading and saving work on the
  // temporary Options.ini.
  SetSettingsFolder(home.Path());
  home.Write("Options.ini", "; user notes\r\n[Drives]\r\nD=/srv\r\n");
  TRegistrations::Instance().options.clear();
  TPackageLoadContext context(false);
  context.RegisterOptionsClass([] { return std::make_shared<TToolOptions>(); }, "TOOL");

  THost host;
  auto* options = dynamic_cast<TToolOptions*>(host.Options().FindOptions("testing", "TOOL"));
  ASSERT_NE(options, nullptr);
  // The file has no section for this object yet, so the load yields the defaults.
  host.OptionsService().Load(*options);
  EXPECT_EQ(options->location, "/usr/bin");
  EXPECT_EQ(options->retries, 3);

  options->location = "/opt/tool";
  options->retries = 5;
  options->verbose = true;
  options->password = "s3cret";
  // The fields are plain members and changing them tells nobody, so the object has to be marked
  // before SaveModified.
  options->SetModified();
  host.Options().SaveModified();

  std::string ini = lwtest::ReadFile(home / "Options.ini");
  EXPECT_NE(ini.find("; user notes"), std::string::npos);
  EXPECT_NE(ini.find("D=/srv"), std::string::npos);
  EXPECT_NE(ini.find("[TestTool]"), std::string::npos);
  EXPECT_EQ(ini.find("s3cret"), std::string::npos) << ini;

  // A second object starts without the changed values, so what it holds after the load came from
  // the file.
  TToolOptions fresh;
  host.OptionsService().Load(fresh);
  EXPECT_EQ(fresh.location, "/opt/tool");
  EXPECT_EQ(fresh.retries, 5);
  EXPECT_TRUE(fresh.verbose);
  EXPECT_EQ(fresh.password, "s3cret");
  TRegistrations::Instance().options.clear();
}

}  // namespace
}  // namespace lw
