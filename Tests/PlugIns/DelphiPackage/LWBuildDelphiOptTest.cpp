// The compiler options: their defaults and linked settings, and their
// round trip as a settings sub-object saved inside an action.

#include "Host/Action.h"
#include "Host/Host.h"
#include "Host/ProjectFile.h"
#include "Host/Registration.h"
#include "Platform/Registry.h"
#include "PlugIns/DelphiPackage/LWBuildDelphiOpt.h"
#include "PlugIns/DelphiPackage/LWDelphiOptions.h"
#include "Support/PackageRegistration.h"
#include "Support/SettingsSandbox.h"

#include <gtest/gtest.h>

namespace {

using namespace lw;
using V = TCompilerVersion;

// An action that keeps compiler options as its sub-object, as the build
// action does.
class TOptionsHolderAction : public TLWAction {
 public:
  // The class description is a function-local static, so it is built once, on first use, and the
  // same object is returned from then on. Only Name is declared as a property; the options travel
  // through GetChildren and AddChildObject instead.
  static const TClassInfo& ClassInfo() {
    static const TClassInfo info = DefineClass<TOptionsHolderAction>(
        "TOptionsHolderAction", "test.delphi.optionsholder", &TLWAction::ClassInfo(),
        [](TClassBuilder<TOptionsHolderAction>& c) { c.String("Name", &TOptionsHolderAction::name_); });
    return info;
  }
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  bool Execute() override { return true; }
  // Hands out the live options object, so what a test sets on options is what gets saved.
  std::vector<std::shared_ptr<TSerializableObject>> GetChildren() override { return {options}; }
  // Takes over the loaded object in place of the default one made with the action. A null child or
  // one of another type gives a null cast, and the false result leaves the present options
  // untouched.
  bool AddChildObject(std::shared_ptr<TSerializableObject> child) override {
    auto loaded = std::dynamic_pointer_cast<TDelphiCompilerOptions>(child);
    if (!loaded) return false;
    options = loaded;
    return true;
  }
  std::shared_ptr<TDelphiCompilerOptions> options = std::make_shared<TDelphiCompilerOptions>();
  std::string name_;
};

class CompilerOptionsTest : public lwtest::DesignerSandboxTest {
 protected:
  // Both classes have to be registered before a project is loaded, because the loader starts from
  // the ids in the text and needs the registry to find the class for each.
  void SetUp() override {
    DesignerSandboxTest::SetUp();
    RegisterCompilerOptionsClass();
    TSerializationRegistry::RegisterClass(TOptionsHolderAction::ClassInfo());
  }
  // Saves the action as the single entry of a project and loads that text again, so both
  // directions are tested. A load warning fails the test. The result is null if the action comes
  // back as another type, which is why callers assert it before use.
  std::shared_ptr<TOptionsHolderAction> RoundTrip(const TOptionsHolderAction& action, std::string* xml = nullptr) {
    TProject project;
    // shared_from_this needs an action that a shared_ptr already owns; one on the stack would
    // throw std::bad_weak_ptr. The const is cast away because the project's list holds pointers to
    // non-const actions.
    project.actions.push_back(std::const_pointer_cast<TOptionsHolderAction>(
        std::static_pointer_cast<const TOptionsHolderAction>(action.shared_from_this())));
    const std::string text = TProjectFile::Serialize(project);
    if (xml) *xml = text;
    std::vector<TProjectWarning> warnings;
    auto loaded = TProjectFile::LoadFromText(text, "p.lwproj", warnings);
    EXPECT_TRUE(warnings.empty()) << (warnings.empty() ? "" : warnings[0].message);
    return std::dynamic_pointer_cast<TOptionsHolderAction>(loaded->actions.at(0));
  }
};

TEST_F(CompilerOptionsTest, DefaultsAndTheLinkedAlignmentSettings) {
  TDelphiCompilerOptions options;
  EXPECT_EQ(options.GetCompilerWarnings(), DefaultCompilerWarnings());
  EXPECT_EQ(options.GetCompilerWarnings().size(), 3u);
  EXPECT_EQ(options.GetRecordFieldAlign(), TFieldAlign::fa8);
  EXPECT_TRUE(options.GetAlignFields());
  EXPECT_EQ(options.GetImageBase(), 0x00400000u);
  EXPECT_EQ(options.GetWarningsLevel(), TCodeGearTriState::wsTrue);
  EXPECT_EQ(options.GetPlatformSDK(TPlatform::Linux64), "");
  // The two settings are views of one alignment: switching AlignFields off gives fa1, choosing fa2
  // switches it on again, and choosing fa1 switches it off.
  options.SetAlignFields(false);
  EXPECT_EQ(options.GetRecordFieldAlign(), TFieldAlign::fa1);
  options.SetRecordFieldAlign(TFieldAlign::fa2);
  EXPECT_TRUE(options.GetAlignFields());
  options.SetRecordFieldAlign(TFieldAlign::fa1);
  EXPECT_FALSE(options.GetAlignFields());

  {
    // The vector is destroyed at the end of this block, before the list is read back, so the
    // options must hold their own copy of the lines.
    TStringVector given = {"-w+SYMBOL_DEPRECATED=1"};
    options.SetCompilerWarnings(given);
  }
  EXPECT_EQ(options.GetCompilerWarnings(), TStringVector{"-w+SYMBOL_DEPRECATED=1"});
}

// The library path starts as the Win32 path of the global default release:
// the IDE's registry value, or the options' own path when they say so.
TEST_F(CompilerOptionsTest, TheLibraryPathDefaultFollowsTheGlobalOptions) {
  // The two releases get different paths, so the value alone tells which registry key was read:
  // 20.0 stands for Delphi 10.3 and 15.0 for XE7.
  dir_.Write("registry/HKEY_CURRENT_USER.reg",
             "Windows Registry Editor Version 5.00\r\n\r\n"
             "[HKEY_CURRENT_USER\\Software\\Embarcadero\\BDS\\20.0\\Library\\Win32]\r\n\"Search Path\"=\"Rio\"\r\n\r\n"
             "[HKEY_CURRENT_USER\\Software\\Embarcadero\\BDS\\15.0\\Library\\Win32]\r\n\"Search Path\"=\"XE7\"\r\n");
  EXPECT_EQ(TDelphiCompilerOptions().GetLibraryPath(), "Rio");  // no options: 10.3
  // Registered only after the first check, which needs a state without global options. From here
  // on DelphiOptions() must return an object.
  lwtest::TPackageRegistration package(false);
  TLWDelphiOptions* global = DelphiOptions();
  ASSERT_NE(global, nullptr);
  global->SetDefaultCompilerVersion(V::DelphiXE7);
  // A new object is made for each check, since the global options supply the path a new object
  // starts with.
  EXPECT_EQ(TDelphiCompilerOptions().GetLibraryPath(), "XE7");
  // With UseReg off the stored path wins, although the registry still holds "XE7" for the same
  // release and platform.
  global->SetUseReg(false);
  global->SetLibraryPath(V::DelphiXE7, TPlatform::Win32, "Stored XE7");
  EXPECT_EQ(TDelphiCompilerOptions().GetLibraryPath(), "Stored XE7");
}

TEST_F(CompilerOptionsTest, ANewObjectSavesNothingButItsOwnAndLoadsBackTheSame) {
  auto action = std::make_shared<TOptionsHolderAction>();
  std::string xml;
  auto loaded = RoundTrip(*action, &xml);
  // The sub-object's element is written even when all its settings are at their defaults; the
  // settings themselves are left out, as the missing AlignFields shows.
  EXPECT_NE(xml.find("<Object Id=\"delphi.compileroptions\">"), std::string::npos) << xml;
  EXPECT_EQ(xml.find("AlignFields"), std::string::npos);
  ASSERT_TRUE(loaded);
  // Proves that the action now holds the object made by the loader, so the checks below do not
  // just look at the original again.
  EXPECT_NE(loaded->options, action->options);
  EXPECT_EQ(loaded->options->GetUnitAliases(),
            "WinTypes=Windows;WinProcs=Windows;DbiTypes=BDE;DbiProcs=BDE;DbiErrs=BDE;");
  EXPECT_EQ(loaded->options->GetCompilerWarnings(), DefaultCompilerWarnings());
}

TEST_F(CompilerOptionsTest, EverySavedSettingComesBackFromTheProjectFile) {
  auto action = std::make_shared<TOptionsHolderAction>();
  TDelphiCompilerOptions& o = *action->options;
  // The values here differ from the defaults, since a default is not written and would come back
  // even if saving it were broken.
  o.SetOptimisation(false);
  o.SetRecordFieldAlign(TFieldAlign::fa16);
  o.SetInlining(TLWInlining::inAuto);
  o.SetMapfile(static_cast<int>(TMapFileType::mfDetailed));
  o.SetLinkerOutput(static_cast<int>(TLinkerOutputType::loGenerateAllCBuilder));
  // The largest unsigned 32-bit value; a conversion through a signed type on the way to the file
  // or back would show up as a change.
  o.SetMaxStackSize(0xFFFFFFFFu);
  o.SetImageBase(0x10000000u);
  o.SetSearchPath("%ROOT%\\src;$(BDS)\\lib");  // kept as entered
  // Here the empty value is the setting. The aliases and the warnings both have non-empty
  // defaults, so the file must record that they were emptied, or loading would bring the defaults
  // back.
  o.SetUnitAliases("");
  o.SetCompilerWarnings({});
  o.SetFrameWorkType(TFrameWorkType::FMX);
  o.SetCustomVCLStyles("Carbon|VCLSTYLE|%STYLES%\\Carbon.vsf");
  o.SetNamespacePrefix("System;Vcl;");
  o.SetDefaultNameSpace("My.Space");
  o.SetEmitRuntimeTypeInformation(true);
  // Not saved: these are set for one build.
  o.SetWarningsLevel(TCodeGearTriState::wsError);
  o.SetPlatformSDK(TPlatform::OSX64, "MacOSX15");
  o.SetNoConfig(true);

  auto loaded = RoundTrip(*action);
  ASSERT_TRUE(loaded);
  const TDelphiCompilerOptions& l = *loaded->options;
  // Goes through the declared properties, so one added later is compared without a change here. It
  // passes only if the three settings made for one build are not among them, as their loaded
  // values differ from those in o.
  for (const TPropInfo* p : TDelphiCompilerOptions::ClassInfo().Properties())
    EXPECT_EQ(p->get(l), p->get(o)) << p->name;
  // These repeat some of the loop's work against fixed values: the loop compares two getters and
  // would not notice a setter that had no effect on either object.
  EXPECT_TRUE(l.GetCompilerWarnings().empty());
  EXPECT_EQ(l.GetUnitAliases(), "");
  EXPECT_EQ(l.GetRecordFieldAlign(), TFieldAlign::fa16);
  EXPECT_TRUE(l.GetAlignFields());
  // The settings for one build return to their defaults: wsError was set above, but a loaded
  // object starts at wsTrue.
  EXPECT_EQ(l.GetWarningsLevel(), TCodeGearTriState::wsTrue);
  EXPECT_EQ(l.GetPlatformSDK(TPlatform::OSX64), "");
  EXPECT_FALSE(l.GetNoConfig());
}

}  // namespace
