// Test doubles: small actions that exercise the host's run loop, logging,
// variables, settings sub-objects, decisions and iterators.

#include "Host/Action.h"
#include "Host/Registration.h"
#include "Host/UnitTestRun.h"
#include "Platform/DateTime.h"
#include "Platform/StrUtils.h"

namespace lw {
namespace {

// The package gives lwrun's tests actions with simple, predictable results. LWRegister hands the
// host a class description for each one; the description ties property names in a project to
// fields or setters, so settings are in place before an action runs. Most actions then do their
// work in Execute, where returning false means failure, while the iterator and the file set action
// fill in hooks of their base class. Results show as log messages, whose exact texts the tests
// compare, so rewording one can break a test.
enum TTestMode { tmQuiet, tmLoud };

// A settings object that is not an action itself: TTestRecordAction owns one as a child and
// reports it while running. Having no place among the actions, it is registered directly with the
// serialization registry.
class TTestSettings : public TSerializableObject {
 public:
  static const TClassInfo& ClassInfo() {
    // The description is built on the first call and kept for the life of the process, so every
    // caller gets a reference to the same object. The other classes here follow the same pattern.
    static const TClassInfo info =
        DefineClass<TTestSettings>("TTestSettings", "test.settings", nullptr, [](TClassBuilder<TTestSettings>& c) {
          c.String("Flavour", &TTestSettings::flavour);
          // The default of 1 repeats the initial value of level below; change both together, or a
          // new object would differ from its described default.
          c.Integer("Level", &TTestSettings::level, 1);
        });
    return info;
  }
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string flavour;
  int level = 1;
};

// Logs its message, stores a value in a variable, sends a metric and a
// progress line, and fails when asked to.
class TTestRecordAction : public TLWAction {
 public:
  // The settings object is made here because Execute and GetChildren use settings_ without a null
  // check; a project that gives no settings still gets an empty one.
  TTestRecordAction() {
    settings_ = std::make_shared<TTestSettings>();
    AddScript("OnExecute");
  }
  static const TClassInfo& ClassInfo() {
    static const TClassInfo info = DefineClass<TTestRecordAction>(
        "TTestRecordAction", "test.record", &TLWAction::ClassInfo(), [](TClassBuilder<TTestRecordAction>& c) {
          c.String("Message", &TTestRecordAction::message_);
          c.Variable("VariableName", &TTestRecordAction::variableName_);
          c.String("Value", &TTestRecordAction::value_);
          c.Boolean("Fail", &TTestRecordAction::fail_);
          // Count goes through its getter and setter, unlike the plain fields around it, so that
          // loading a value calls SetCount.
          c.Integer("Count", &TTestRecordAction::GetCount, &TTestRecordAction::SetCount, 0);
          c.List("Items", &TTestRecordAction::items_);
          // The names follow the order of TTestMode, tmQuiet then tmLoud; keep the two lists alike
          // when adding a mode.
          c.Enum("Mode", &TTestRecordAction::mode_, {"tmQuiet", "tmLoud"}, tmQuiet);
          // String returns the description of the property it has just added, which is how the
          // encrypted mark is set on Secret alone.
          c.String("Secret", &TTestRecordAction::secret_).encrypted = true;
          // An older name that has a setter but no field or getter. Its value ends up in Message
          // with a prefix, so OldName "x" gives "legacy:x" and a test can tell which way the text
          // came in.
          c.Legacy("OldName", TPropKind::String, &TTestRecordAction::SetOldName);
        });
    return info;
  }
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "Test Record"; }
  std::string GetFormattedDescription() override { return "Test Record [" + message_ + "]"; }

  int GetCount() const { return count_; }
  // Setting Count also records how many times the setter ran, so tests see
  // that loading calls setters.
  void SetCount(int v) {
    count_ = v;
    ++countSets_;
  }
  void SetOldName(const std::string& v) { message_ = "legacy:" + v; }

  std::vector<std::shared_ptr<TSerializableObject>> GetChildren() override { return {settings_}; }
  // Replaces the settings made by the constructor with the loaded ones; if several are added, the
  // last one stays. A child of another type, or a null pointer, fails the cast and is refused with
  // false, leaving settings_ as it was.
  bool AddChildObject(std::shared_ptr<TSerializableObject> child) override {
    if (auto s = std::dynamic_pointer_cast<TTestSettings>(child)) {
      settings_ = s;
      return true;
    }
    return false;
  }

  bool Execute() override {
    std::string text;
    // Message is expanded before anything is logged, so an expression that fails leaves no line
    // from this action's own steps.
    if (!TryExpandExpression("Message", message_, text, false)) return false;
    SendMessage(text, mode_ == tmLoud ? stWarning : stInfo);
    // Level is reported together with Flavour; without a flavour, neither appears, even if Level
    // was set.
    if (!settings_->flavour.empty())
      SendMessage("Flavour " + settings_->flavour + " level " + std::to_string(settings_->level));
    for (const auto& item : items_) SendMessage("Item " + item);
    // Logs the length in bytes and not the text, enough to show that the value was decoded without
    // putting it in the log.
    if (!secret_.empty()) SendMessage("Secret length " + std::to_string(secret_.size()));
    SendProgress("Recording", 50);
    SendMetricInt("Compiler", "Count", count_);
    // Value is expanded only when there is a variable to receive it, so a bad expression in Value
    // does no harm while VariableName is empty.
    if (!variableName_.empty()) {
      std::string value;
      if (!TryExpandExpression("Value", value_, value, false)) return false;
      if (!SetVariable(variableName_, value)) return false;
    }
    // Fail is looked at last: an action told to fail has already logged its messages, sent its
    // metric and set its variable, and tests can count on those effects.
    if (fail_) {
      SendMessage("Failing as asked", stError);
      return false;
    }
    SendMessage("Success", stSuccess);
    return true;
  }

 private:
  std::string message_, variableName_, value_, secret_;
  bool fail_ = false;
  int count_ = 0;
  int countSets_ = 0;
  TStringVector items_;
  TTestMode mode_ = tmQuiet;
  std::shared_ptr<TTestSettings> settings_;
};

// Runs its children only when Condition expands to "True".
class TTestIfAction : public TLWAction {
 public:
  static const TClassInfo& ClassInfo() {
    static const TClassInfo info = DefineClass<TTestIfAction>(
        "TTestIfAction", "test.if", &TLWAction::ClassInfo(),
        [](TClassBuilder<TTestIfAction>& c) { c.String("Condition", &TTestIfAction::condition_); });
    return info;
  }
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "Test If"; }
  // An unmet condition is no failure, so Execute returns true either way. The outcome is kept in
  // result_ for GetNextActionSource, which the host asks afterwards.
  bool Execute() override {
    result_ = SameText(ExpandExpression(condition_, true), "True");
    SendMessage(result_ ? "Condition met" : "Condition not met");
    return true;
  }
  void GetNextActionSource(TLWNextActionSourceState state, TLWNextAction& next) override {
    // The state is checked because result_ is valid only once Execute has run. In every other case
    // next is left as the host passed it in.
    if (state == nsAfterExecute && !result_) next = naSkipBlock;
  }

 private:
  std::string condition_;
  bool result_ = false;
};

// Iterates over its items; ExitAt ends the loop early after that value.
class TTestListIterator : public TLWBaseIterator {
 public:
  static const TClassInfo& ClassInfo() {
    static const TClassInfo info = DefineClass<TTestListIterator>(
        "TTestListIterator", "test.iterate", &TLWBaseIterator::ClassInfo(), [](TClassBuilder<TTestListIterator>& c) {
          c.List("Items", &TTestListIterator::items_);
          c.String("ExitAt", &TTestListIterator::exitAt_);
          c.Boolean("FailPreparation", &TTestListIterator::failPreparation_);
        });
    return info;
  }
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "Test Iterator"; }
  // The number of iterations has to be set here, before the loop starts. FailPreparation throws
  // instead of returning false, to exercise the way an iterator reports an error by exception.
  bool BeforeFirstIteration() override {
    if (failPreparation_) throw EIteratorException("Error preparing the list");
    SetIterationCount(static_cast<int>(items_.size()));
    return true;
  }
  // Iterations count from 1 and the list from 0, so iteration 1 reads items_[0]. Calling this
  // before the first iteration would turn 0 - 1 into a huge index.
  std::string GetCurrentValue() override { return items_[static_cast<size_t>(GetCurrentIteration() - 1)]; }
  void AfterEachIteration() override {
    // The check comes after the iteration, so the matching value is still processed: with items a,
    // b, c and ExitAt b, the children run for a and b. An empty ExitAt means no early end, even if
    // the list has an empty item.
    if (!exitAt_.empty() && items_[static_cast<size_t>(GetCurrentIteration() - 1)] == exitAt_) ExitLoop();
  }
  void AfterLastIteration() override { SendMessage("Iterations: " + std::to_string(GetCurrentIteration())); }

 private:
  TStringVector items_;
  std::string exitAt_;
  bool failPreparation_ = false;
};

// Lets an exception leave Execute, where the other actions report failure by returning false, so
// tests can see how the host handles it.
class TTestThrowAction : public TLWAction {
 public:
  static const TClassInfo& ClassInfo() {
    static const TClassInfo info = DefineClass<TTestThrowAction>(
        "TTestThrowAction", "test.throw", &TLWAction::ClassInfo(), [](TClassBuilder<TTestThrowAction>&) {});
    return info;
  }
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "Test Throw"; }
  bool Execute() override { throw std::runtime_error("Something broke inside the action"); }
};

// Lists the files of its file set.
class TTestFileSetAction : public TFileSetBaseAction {
 public:
  static const TClassInfo& ClassInfo() {
    static const TClassInfo info =
        DefineClass<TTestFileSetAction>("TTestFileSetAction", "test.fileset", &TFileSetBaseAction::ClassInfo(),
                                        [](TClassBuilder<TTestFileSetAction>&) {});
    return info;
  }
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "Test FileSet"; }
  // The base class calls this with the file set already prepared, so there is no Execute here. A
  // set without files logs no File line and still succeeds.
  bool DoFileSetOperation(ILWFileSet& fileSet) override {
    SendMessage("Base " + fileSet.GetBaseFolder());
    for (const auto& f : fileSet.GetFiles()) SendMessage("File " + f);
    SendMessage("Relative " + fileSet.GetFileListText(1, ","));
    return true;
  }
};

// Runs its OnCheck event twice with parameters and logs what the script
// left in them. Setting Label also sets the read-only Shout.
class TTestScriptAction : public TLWAction {
 public:
  // The event name must be the same here, in ScriptParams and in ExecuteScript, and it is the name
  // a project gives in its Script element.
  TTestScriptAction() { AddScript("OnCheck"); }
  static const TClassInfo& ClassInfo() {
    static const TClassInfo info = DefineClass<TTestScriptAction>(
        "TTestScriptAction", "test.script", &TLWAction::ClassInfo(), [](TClassBuilder<TTestScriptAction>& c) {
          c.String("Label", &TTestScriptAction::GetLabel, &TTestScriptAction::SetLabel);
          // A null setter makes Shout read-only from outside; its value changes through SetLabel.
          c.String("Shout", &TTestScriptAction::GetShout, nullptr);
        });
    return info;
  }
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "Test Script"; }
  // The event name is ignored because the class has one event. The types declared here must match
  // what Execute stores: an integer, a string, a list and a Boolean.
  void InitialiseScriptParams(const std::string&, TScriptParams& params) override {
    params.Add("Count", TScriptParamType::Integer, true);
    params.Add("Name", TScriptParamType::String, true);
    params.Add("Files", TScriptParamType::StringList, true);
    params.Add("Result", TScriptParamType::Boolean, true);
  }

  std::string GetLabel() const { return label_; }
  // Keeps both fields in step, so a script that sets Action.Label to "changed1" reads "CHANGED1"
  // from Action.Shout straight after. That shows the script's assignment went through the setter.
  void SetLabel(const std::string& v) {
    label_ = v;
    shout_ = UpperCase(v);
  }
  std::string GetShout() const { return shout_; }

  bool Execute() override {
    TScriptParams& params = ScriptParams("OnCheck");
    // All three inputs are set anew on each pass, so nothing a script did to them carries over. A
    // script computing Count * 10 + calls, with calls counting the passes, gives 11 and then 2 *
    // 10 + 2 = 22; without the reset the second would be 112.
    for (int pass = 1; pass <= 2; ++pass) {
      params.Set("Count", int64_t{pass});
      params.Set("Name", "pass" + std::to_string(pass));
      params.Set("Files", TStringVector{"a", "b"});
      bool result = false;
      // A script that fails ends the action at once, before the line for its pass is logged and
      // without a second pass.
      if (!ExecuteScript("OnCheck", result)) return false;
      // Files is taken out with std::get, which throws if the parameter no longer holds a list;
      // the other values are turned into text whatever their type.
      SendMessage("Pass " + std::to_string(pass) + ": Count=" + ValueToText(params.Get("Count")) +
                  " Name=" + ValueToText(params.Get("Name")) +
                  " Files=" + JoinStrings(std::get<TStringVector>(params.Get("Files")), "|") +
                  " Result=" + (result ? "True" : "False"));
    }
    // Logs the label as the script left it, not as the project set it.
    SendMessage("Label " + label_);
    return true;
  }

 private:
  std::string label_, shout_;
};

// Runs its OnExecute event under a time-out of its own, which the host
// watches: TimeoutLength in milliseconds, when EnableTimeout is on.
class TTestTimedScriptAction : public TLWAction, public ILWTimeoutAction {
 public:
  TTestTimedScriptAction() { AddScript("OnExecute"); }
  static const TClassInfo& ClassInfo() {
    static const TClassInfo info =
        DefineClass<TTestTimedScriptAction>("TTestTimedScriptAction", "test.script.timed", &TLWAction::ClassInfo(),
                                            [](TClassBuilder<TTestTimedScriptAction>& c) {
                                              c.Integer("TimeoutLength", &TTestTimedScriptAction::timeoutLength_);
                                              c.Boolean("EnableTimeout", &TTestTimedScriptAction::enableTimeout_);
                                            });
    return info;
  }
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "Test Timed Script"; }

  bool GetEnableTimeout() override { return enableTimeout_; }
  void SetEnableTimeout(bool value) override { enableTimeout_ = value; }
  int GetTimeoutLength() override { return timeoutLength_; }
  void SetTimeoutLength(int value) override { timeoutLength_ = value; }
  // Always true, so whether the time-out applies depends on EnableTimeout alone.
  bool GetCanTimeout() override { return true; }

  // No time is measured here: the host watches the limit and stops the script, ExecuteScript then
  // returns false, and "Script finished" is not logged. The value in result plays no part in the
  // outcome; a script that runs to its end counts as success.
  bool Execute() override {
    bool result = true;
    if (!ExecuteScript("OnExecute", result)) return false;
    SendMessage("Script finished", stSuccess);
    return true;
  }

 private:
  int timeoutLength_ = 0;
  bool enableTimeout_ = false;
};

// Reports a unit-test run made of its Tests lines, "pass|name|ms",
// "fail|name|ms|message" or "skip|name", as the unit-test actions do.
class TTestUnitTestsAction : public TLWAction {
 public:
  static const TClassInfo& ClassInfo() {
    static const TClassInfo info = DefineClass<TTestUnitTestsAction>(
        "TTestUnitTestsAction", "test.unittests", &TLWAction::ClassInfo(),
        [](TClassBuilder<TTestUnitTestsAction>& c) { c.List("Tests", &TTestUnitTestsAction::tests_); });
    return info;
  }
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "Test Units"; }
  std::string GetFormattedDescription() override { return "Test Units [ %RunName% ]"; }
  bool Execute() override {
    TLWArrayOfNUnitTestResult results;
    for (const auto& line : tests_) {
      std::vector<std::string> fields = SplitString(line, "|");
      TLWUnitTestResult r;
      // at() throws std::out_of_range for a line without a name, and likewise below for a missing
      // duration, so a malformed line ends the action with an exception and not with a wrong
      // report.
      r.name = fields.at(1);
      r.executed = fields[0] != "skip";
      r.success = fields[0] == "pass";
      // A skipped test has no duration field, so it is read for executed tests only. stoll throws
      // on text that does not start with a number.
      if (r.executed) r.durationMS = std::stoll(fields.at(2));
      if (fields.size() > 3) r.message = fields[3];
      results.push_back(r);
    }
    TLWUnitTestCounts counts = CountUnitTestResults(results);
    TLWUnitTestRun run(results);
    run.SetName(ExpandExpression(GetFormattedDescription(), false));
    // The total leaves out skipped tests: one passed, one failed and one skipped make a total of
    // 2, with 1 given separately as not run.
    run.SetCounts(counts.passed, counts.failed, counts.notRun, counts.passed + counts.failed);
    run.SetTotalTime(static_cast<double>(counts.timeMS));
    // The run is sent before the result is returned, so a run with failures is reported too.
    // Skipped tests alone do not fail the action.
    SendUnitTestRun(*this, run);
    return counts.failed == 0;
  }

 private:
  TStringVector tests_;
};

// A setting of every kind, for saving and loading; Stamp starts as the
// current time. Validate asks for Text and a Code below 100.
class TTestKindsAction : public TLWAction {
 public:
  // Overrides the 0 given at the field, so each new object carries its own time of creation; a
  // test cannot expect a fixed Stamp unless the project sets one.
  TTestKindsAction() : stamp_(Now()) {}
  static const TClassInfo& ClassInfo() {
    static const TClassInfo info = DefineClass<TTestKindsAction>(
        "TTestKindsAction", "test.kinds", &TLWAction::ClassInfo(), [](TClassBuilder<TTestKindsAction>& c) {
          using A = TTestKindsAction;
          c.String("Text", &A::text_);
          c.Integer("Number", &A::number_);
          c.Cardinal("Code", &A::code_);
          c.Cardinal("WideCode", &A::wideCode_);
          c.Float("Ratio", &A::ratio_);
          // Stamp is stored as a double like Ratio; changing the kind afterwards is what makes it
          // a date and time in saved projects.
          c.Float("Stamp", &A::stamp_).kind = TPropKind::DateTime;
          c.Boolean("Flag", &A::flag_, true);
          c.Set("Flags", &A::flags_, {"fA", "fB", "fC"});
          c.List("Lines", &A::lines_);
          c.Variable("Target", &A::target_);
        });
    return info;
  }
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "Test Kinds"; }
  // The checks do not stop at the first problem: each one adds its error and clears ok, so an
  // action with no Text and a Code of 200 reports both, Text first. ok is never set back to true,
  // which keeps a failure found by the base class.
  bool Validate(ILWActionValidationError& errors) override {
    bool ok = TLWAction::Validate(errors);
    if (text_.empty()) {
      errors.AddError("Text", "The text has not been set");
      ok = false;
    }
    if (code_ >= 100) {
      errors.AddError("Code", "The code must be below 100");
      ok = false;
    }
    return ok;
  }
  bool Execute() override {
    SendMessage("Kinds " + text_);
    return true;
  }

 private:
  std::string text_, target_;
  int number_ = 0;
  uint32_t code_ = 0;
  int64_t wideCode_ = 0;
  double ratio_ = 0, stamp_ = 0;
  bool flag_ = true;
  int64_t flags_ = 0;
  TStringVector lines_;
};

}  // namespace
}  // namespace lw

// The entry point the host calls after loading the library. extern "C" keeps the name unmangled,
// so that it can be looked up by its plain text.
extern "C" void LWRegister(lw::IPackageLoadContext& context) {
  using namespace lw;
  TSerializationRegistry::RegisterClass(TTestSettings::ClassInfo());
  auto& actions = context.ActionService();
  actions.RegisterActionClass("Test", TTestRecordAction::ClassInfo(), "TESTRECORD");
  actions.RegisterActionClass("Test", TTestIfAction::ClassInfo(), "TESTIF");
  actions.RegisterActionClass("Test", TTestListIterator::ClassInfo(), "TESTITERATE");
  actions.RegisterActionClass("Test", TTestThrowAction::ClassInfo(), "TESTTHROW");
  actions.RegisterActionClass("Test", TTestFileSetAction::ClassInfo(), "TESTFILESET");
  actions.RegisterActionClass("Test", TTestScriptAction::ClassInfo(), "TESTSCRIPT");
  actions.RegisterActionClass("Test", TTestTimedScriptAction::ClassInfo(), "TESTTIMEDSCRIPT");
  actions.RegisterActionClass("Test", TTestUnitTestsAction::ClassInfo(), "TESTUNITS");
  actions.RegisterActionClass("Test", TTestKindsAction::ClassInfo(), "TESTKINDS");
  auto& scripting = context.ScriptingService();
  // The literal has an unsigned type, so scripts see 4294967295 and not -1. This shows that a
  // value using all 32 bits reaches the script engine unchanged.
  scripting.RegisterScriptConstant("TEST_ALL_BITS", 0xFFFFFFFF);
  // The method is tied to the test.script class, and its scripts call it as Action.Greet('you'),
  // which returns "Hello you". Without an argument it returns "Hello " with nothing after the
  // space, as args is checked before its first element is read.
  scripting.RegisterScriptMethod(
      TTestScriptAction::ClassInfo(), "Greet",
      [](TLWAction&, const std::vector<TValue>& args) -> TValue {
        return "Hello " + (args.empty() ? std::string() : ValueToText(args[0]));
      },
      "Greets its argument");
}
