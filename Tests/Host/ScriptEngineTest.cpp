/*
 * Runs small scripts through the Duktape runner against a test action and checks what crosses the
 * border between script and host. Parameters go in as script globals, and after a successful run
 * the in-out ones are read back into the same parameter set; properties, registered methods and
 * host functions act on the live objects while the script runs. The fixture holds the host, the
 * runner and the action together, and the runner keeps one context per action until the action's
 * run ends, so globals survive from one call to the next. Failures come back as text, which the
 * tests match by message and line. Stop requests and a fatal engine error are covered at the end.
 */
#include "Host/DuktapeScriptRunner.h"
#include "Host/Host.h"
#include "Host/Registration.h"
#include "Host/ScriptEngine.h"
#include "Platform/StrUtils.h"

#include <gtest/gtest.h>

namespace lw {
namespace {

// Scripts see these as plain numbers, so the order matters: shLight is 0, shMedium 1 and shDark 2,
// matching the name list given to the Shade property.
enum TShade { shLight, shMedium, shDark };

// A class outside the action hierarchy, used wherever a script gets a wrapped object that is not
// the action: as the Item parameter and as the Settings global.
class TScriptItem : public TSerializableObject {
 public:
  static const TClassInfo& ClassInfo() {
    // The function-local static builds the class information on the first call and returns the
    // same object afterwards. Registrations refer to the class by this address.
    static const TClassInfo info =
        DefineClass<TScriptItem>("TScriptItem", "test.script.item", nullptr,
                                 [](TClassBuilder<TScriptItem>& c) { c.String("Flavour", &TScriptItem::flavour); });
    return info;
  }
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string flavour = "mint";
};

// Properties of each kind; setting Title also sets the read-only Upper, so
// a setter's side effect is visible.
class TScriptedAction : public TLWAction {
 public:
  // The event has to exist before the fixture asks for the parameters of OnCheck in its SetUp,
  // hence the constructor.
  TScriptedAction() { AddScript("OnCheck"); }
  static const TClassInfo& ClassInfo() {
    static const TClassInfo info = DefineClass<TScriptedAction>(
        "TScriptedAction", "test.scripted", &TLWAction::ClassInfo(), [](TClassBuilder<TScriptedAction>& c) {
          // Registered with a getter and a setter instead of a field pointer, so a script's
          // assignment runs SetTitle and refreshes Upper with it.
          c.String("Title", &TScriptedAction::GetTitle, &TScriptedAction::SetTitle);
          // A null setter makes the property read-only: reading gives the derived text, and
          // assigning raises a script error.
          c.String("Upper", &TScriptedAction::GetUpper, nullptr);
          c.Integer("Level", &TScriptedAction::level, 2);
          c.Boolean("Quiet", &TScriptedAction::quiet);
          c.Float("Ratio", &TScriptedAction::ratio);
          // Names are matched to values by position, so this list has to follow the order of
          // TShade.
          c.Enum("Shade", &TScriptedAction::shade, {"shLight", "shMedium", "shDark"}, shLight);
          // The set is held as one integer, and scripts read and write it as that number, as with
          // 5 and 6 in the property test.
          c.Set("Options", &TScriptedAction::options, {"soFast", "soSafe", "soLoud"});
          c.List("Lines", &TScriptedAction::lines);
        });
    return info;
  }
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }
  std::string GetActionName() override { return "Scripted"; }

  // The third argument marks a parameter as in-out. Item and Label go without it, so what a script
  // assigns to those two globals is not copied back; changes made through Item still reach the
  // object itself.
  void InitialiseScriptParams(const std::string&, TScriptParams& params) override {
    params.Add("Count", TScriptParamType::Integer, true);
    params.Add("Name", TScriptParamType::String, true);
    params.Add("Flag", TScriptParamType::Boolean, true);
    params.Add("Files", TScriptParamType::StringList, true);
    params.Add("Item", TScriptParamType::Object);
    params.Add("Label", TScriptParamType::String);
    params.Add("Result", TScriptParamType::Boolean, true);
  }

  std::string GetTitle() const { return title; }
  void SetTitle(const std::string& v) {
    title = v;
    // The visible side effect: Title = "hello" leaves "HELLO" in Upper, which a direct write to
    // the field would not do.
    upper = UpperCase(v);
  }
  std::string GetUpper() const { return upper; }

  std::string title, upper;
  int level = 2;
  bool quiet = false;
  double ratio = 0.5;
  TShade shade = shLight;
  int64_t options = 0;
  TStringVector lines;
};

// Owns everything a script run needs. The registry is global to the process, so the fixture saves
// and restores it around each test.
class ScriptEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A full copy, so tests may append constants, methods or functions without removing them
    // themselves.
    saved_ = TRegistrations::Instance();
    host_.SetScriptRunner(&runner_);
    action_.SetHost(&host_);
    // Points into the action's own parameter set. Values set here are what Run passes on, and
    // results are read from the same place.
    params_ = &action_.ScriptParams("OnCheck");
  }
  void TearDown() override {
    // Members are destroyed in reverse order, so action_ goes before runner_. Dropping the context
    // here keeps the runner from holding one for an action that no longer exists.
    runner_.Forget(action_);
    // Also removes functions whose lambdas captured this fixture, which would otherwise dangle in
    // the next test.
    TRegistrations::Instance() = saved_;
  }

  // Runs script as the OnCheck event; returns the runner's error text
  // (empty on success).
  std::string Run(const std::string& script) {
    std::string error;
    if (runner_.Run(action_, "OnCheck", script, *params_, error)) return "";
    // An empty string means success to the callers, so a failure without text gets a substitute
    // message and cannot pass for one.
    return error.empty() ? "failed without a message" : error;
  }

  TRegistrations saved_;
  THost host_;
  TDuktapeScriptRunner runner_;
  TScriptedAction action_;
  TScriptParams* params_ = nullptr;
};

TEST_F(ScriptEngineTest, ParametersArriveAsGlobalsAndInOutOnesComeBack) {
  TScriptItem item;
  // The largest unsigned 32-bit value. The script adds one, giving 4294967296, so a 32-bit
  // conversion in either direction would show up as a wrong number.
  params_->Set("Count", int64_t{4294967295});
  params_->Set("Name", std::string("first"));
  params_->Set("Flag", true);
  params_->Set("Files", TStringVector{"a.pas", "b.pas"});
  // Item is passed as a wrapper around the local object, not as a copy; the script's change is
  // checked on item.flavour below.
  params_->SetObject("Item", &item);
  params_->Set("Label", std::string("in only"));
  ASSERT_EQ(Run(R"(
    if (Count !== 4294967295 || Name !== "first" || Flag !== true || Label !== "in only") throw new Error("in");
    if (!Array.isArray(Files) || Files.join("|") !== "a.pas|b.pas") throw new Error("list");
    Count = Count + 1;
    Name = Name + " changed";
    Flag = false;
    Files.push("c.pas");
    Item.Flavour = "lime";
    Label = "ignored";
    Result = true;
  )"),
            "");
  // Looked up in lower case on purpose: parameter names are found regardless of case.
  EXPECT_EQ(std::get<int64_t>(params_->Get("count")), 4294967296);
  EXPECT_EQ(std::get<std::string>(params_->Get("Name")), "first changed");
  EXPECT_EQ(std::get<bool>(params_->Get("Flag")), false);
  EXPECT_EQ(std::get<TStringVector>(params_->Get("Files")), (TStringVector{"a.pas", "b.pas", "c.pas"}));
  // The script assigned "ignored" to the global, but Label is not in-out, so the host keeps its
  // value.
  EXPECT_EQ(std::get<std::string>(params_->Get("Label")), "in only");
  EXPECT_EQ(std::get<bool>(params_->Get("Result")), true);
  EXPECT_EQ(item.flavour, "lime");

  // Numbers and Booleans given to a string parameter come back as text.
  ASSERT_EQ(Run("Name = 12; Files = ['x', 3];"), "");
  EXPECT_EQ(std::get<std::string>(params_->Get("Name")), "12");
  // Elements of a list are converted one by one, so the number 3 in a mixed array arrives as "3".
  EXPECT_EQ(std::get<TStringVector>(params_->Get("Files")), (TStringVector{"x", "3"}));
}

// Conversion on the way back is strict where it would lose meaning: 1.5 is not rounded to a whole
// number, 1 is not taken for true, and a lone string is not taken for a list.
TEST_F(ScriptEngineTest, WrongTypeReadBackIsAnErrorNamingTheParameter) {
  const struct {
    const char* script;
    const char* parameter;
    // clang-format off
  } cases[] = {
      {"Count = 'many';", "Count"},
      {"Count = 1.5;", "Count"},
      {"Flag = 1;", "Flag"},
      {"Files = 'a';", "Files"},
      {"Name = {};", "Name"},
      {"Result = undefined;", "Result"},
  };
  // clang-format on
  for (const auto& c : cases) {
    // Set again for each case, because the globals are filled from the parameters at every run and
    // the check below needs a known value.
    params_->Set("Count", int64_t{7});
    std::string error = Run(c.script);
    EXPECT_NE(error.find(std::string("TypeError: script parameter ") + c.parameter + " must be "), std::string::npos)
        << c.script << error;
    // The script itself has finished without error when its results are read, so there is no
    // script line to report.
    EXPECT_EQ(error.find("line"), std::string::npos) << error;
    // A value that fails conversion leaves the parameter as it was: neither 'many' nor 1.5
    // replaces the 7.
    EXPECT_EQ(std::get<int64_t>(params_->Get("Count")), 7) << c.script;
  }
}

TEST_F(ScriptEngineTest, ActionPropertiesAreReadAndWrittenThroughTheirSetters) {
  action_.lines = {"one"};
  action_.options = 5;
  // Action.level in lower case reaches the same property as Action.Level. The last line shows that
  // the `in` operator knows declared properties and denies unknown ones.
  ASSERT_EQ(Run(R"(
    if (Action.Level !== 2 || Action.Quiet !== false || Action.Ratio !== 0.5) throw new Error("plain");
    if (Action.Shade !== 0 || Action.Options !== 5 || Action.Lines[0] !== "one") throw new Error("kinds");
    Action.Title = "hello";
    Name = Action.Upper;
    Action.level = 9;
    Action.Quiet = true;
    Action.Ratio = 1.25;
    Action.Shade = 2;
    Action.Options = 6;
    Action.Lines = ["x", "y"];
    Flag = "Title" in Action && !("Nothing" in Action);
  )"),
            "");
  // Name was read from Upper right after Title was assigned, so the setter ran during the script
  // and not after it.
  EXPECT_EQ(std::get<std::string>(params_->Get("Name")), "HELLO");
  EXPECT_TRUE(std::get<bool>(params_->Get("Flag")));
  EXPECT_EQ(action_.title, "hello");
  EXPECT_EQ(action_.level, 9);
  EXPECT_TRUE(action_.quiet);
  EXPECT_EQ(action_.ratio, 1.25);
  EXPECT_EQ(action_.shade, shDark);
  EXPECT_EQ(action_.options, 6);
  EXPECT_EQ(action_.lines, (TStringVector{"x", "y"}));

  // An enum property also takes a member's name as text, besides its number.
  ASSERT_EQ(Run("Action.Shade = 'shMedium';"), "");
  EXPECT_EQ(action_.shade, shMedium);

  // Each assignment is refused at the moment it is made. 4294967296 is whole but does not fit the
  // int behind Level, so it is an error instead of wrapping to 0, and Shade = 3 is one past the
  // last member, shDark = 2.
  const struct {
    const char* script;
    const char* expected;
  } failures[] = {
      {"Action.Upper = 'x';", "Property Upper of TScriptedAction is read-only"},
      {"Action.Levle = 3;", "TScriptedAction has no property Levle"},
      {"Action.Level = 'high';", "Property Level of TScriptedAction expects a whole number"},
      {"Action.Level = 4294967296;", "Property Level of TScriptedAction expects a whole number"},
      {"Action.Quiet = 1;", "Property Quiet of TScriptedAction expects a Boolean"},
      {"Action.Shade = 3;", "Property Shade of TScriptedAction expects one of its members"},
      {"Action.Lines = {};", "Property Lines of TScriptedAction expects an array of strings"},
  };
  for (const auto& f : failures) {
    std::string error = Run(f.script);
    EXPECT_NE(error.find(f.expected), std::string::npos) << f.script << ": " << error;
    // Unlike errors found when parameters are read back, these are thrown inside the script and so
    // carry a line.
    EXPECT_NE(error.find("(line 1)"), std::string::npos) << f.script << ": " << error;
  }
  // Still the 9 from the successful script: the refused assignments to Level changed nothing.
  EXPECT_EQ(action_.level, 9);
}

TEST_F(ScriptEngineTest, RegisteredConstantsEnumsMethodsAndGlobalsAreVisible) {
  auto& reg = TRegistrations::Instance();
  // Has to reach the script as 4294967295; passing through a signed 32-bit integer would make it
  // -1.
  reg.constants.push_back({"AllBits", 0xFFFFFFFF});
  // The members become visible both as bare globals, such as shDark, and through the enum's name,
  // as in TShade.shMedium.
  reg.enums.push_back({"TShade", {{"shLight", 0}, {"shMedium", 1}, {"shDark", 2}}});
  // Registered for the base class, yet the script calls it on a TScriptedAction: methods are
  // inherited along the class information.
  reg.methods.push_back(
      {&TLWAction::ClassInfo(), "Twice",
       [](TLWAction&, const std::vector<TValue>& args) -> TValue { return std::get<int64_t>(args.at(0)) * 2; },
       "doubles a number"});
  // Takes a string and a list, so ("x", ["a", "b"]) yields "Scripted:2:x": action name, list size,
  // then the first argument.
  reg.methods.push_back({&TScriptedAction::ClassInfo(), "Describe",
                         [](TLWAction& a, const std::vector<TValue>& args) -> TValue {
                           return a.GetActionName() + ":" + std::to_string(std::get<TStringVector>(args.at(1)).size()) +
                                  ":" + std::get<std::string>(args.at(0));
                         },
                         "names the action"});
  // Belongs to a class the action does not derive from, so the script must see it as undefined.
  // The function can be null because the script never calls it.
  reg.methods.push_back({&TScriptItem::ClassInfo(), "NotForActions", nullptr, ""});
  auto settings = std::make_shared<TScriptItem>();
  reg.globals.push_back({"Settings", settings});

  // Assigning AllBits = 0 raises no error but has no effect, as the next script line confirms by
  // comparing it with its registered value.
  ASSERT_EQ(Run(R"(
    Count = AllBits;
    Name = String(AllBits) + " " + Action.Describe("x", ["a", "b"]);
    Flag = shDark === 2 && TShade.shMedium === 1 && Action.Twice(21) === 42;
    Settings.Flavour = "cherry";
    AllBits = 0;
    Result = AllBits === 4294967295 && typeof Action.NotForActions === "undefined";
  )"),
            "");
  EXPECT_EQ(std::get<int64_t>(params_->Get("Count")), 4294967295);
  EXPECT_EQ(std::get<std::string>(params_->Get("Name")), "4294967295 Scripted:2:x");
  EXPECT_TRUE(std::get<bool>(params_->Get("Flag")));
  EXPECT_TRUE(std::get<bool>(params_->Get("Result")));
  EXPECT_EQ(settings->flavour, "cherry");
}

TEST_F(ScriptEngineTest, ObjectMethodsAreCalledOnTheWrappedObjectsOfTheirClass) {
  TPackageLoadContext context(false);
  // Registers through the service offered to packages instead of appending to the registry
  // directly, and for an object class instead of an action class.
  context.ScriptingService().RegisterObjectScriptMethod(
      TScriptItem::ClassInfo(), "AddFlavour",
      [](TSerializableObject& o, const std::vector<TValue>& args) -> TValue {
        // The callback receives the base type. The reference cast would throw if the method were
        // ever called on an object of another class.
        auto& item = dynamic_cast<TScriptItem&>(o);
        item.flavour += "+" + std::get<std::string>(args.at(0));
        return item.flavour;
      },
      "adds a flavour");
  TScriptItem item;
  params_->SetObject("Item", &item);
  // The method changes the real object and returns its new text. The action has no such method,
  // because its class is unrelated to TScriptItem.
  ASSERT_EQ(Run(R"(
    Name = Item.AddFlavour("lime");
    Result = typeof Action.AddFlavour === "undefined";
  )"),
            "");
  EXPECT_EQ(item.flavour, "mint+lime");
  EXPECT_EQ(std::get<std::string>(params_->Get("Name")), "mint+lime");
  EXPECT_TRUE(std::get<bool>(params_->Get("Result")));
}

TEST_F(ScriptEngineTest, HostFunctionsUseTheProjectVariablesAndTheActionsLog) {
  // The type matters here: GetVariable returns a number for an Integer variable, so the script's +
  // 1 gives 42 and not the text "411".
  host_.Variables().Define("Counter", TVariableType::Integer, "41");
  host_.Variables().Define("Target", TVariableType::String, "win32");
  ASSERT_EQ(Run(R"(
    SetVariable("Counter", GetVariable("Counter") + 1);
    SetVariable("Target", "linux");
    Flag = IsVariableDefined("Target") && !IsVariableDefined("Missing");
    Log("info line"); LogWarning("warning line"); LogError("error line");
  )"),
            "");
  // The host stores a variable's value as text whatever its type, hence the comparison with "42".
  EXPECT_EQ(host_.Variables().Find("Counter")->value, "42");
  EXPECT_EQ(host_.Variables().Find("Target")->value, "linux");
  EXPECT_TRUE(std::get<bool>(params_->Get("Flag")));
  auto entries = host_.MemoryLog().Entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].text, "info line");
  EXPECT_EQ(entries[1].tag, stWarning);
  EXPECT_EQ(entries[2].tag, stError);
  // The script's Log functions write as the running action, so the entry carries its name.
  EXPECT_EQ(entries[2].actionName, "Scripted");

  // Text that is not a number is refused for an Integer variable, and the error names the call and
  // the variable.
  EXPECT_NE(Run("SetVariable('Counter', 'lots');").find("SetVariable Counter"), std::string::npos);
  EXPECT_NE(Run("GetVariable('Missing');").find("Missing"), std::string::npos);
  // The refused assignment left the earlier value in place.
  EXPECT_EQ(host_.Variables().Find("Counter")->value, "42");
}

TEST_F(ScriptEngineTest, ScriptErrorsCarryTheEnginesMessageAndLine) {
  const struct {
    const char* script;
    const char* message;
    const char* line;
  } cases[] = {
      {"var a = 1;\nvar b = ;\n", "SyntaxError", "line 2"},
      {"Count = 1;\n\nthrow new Error('boom');\n", "Error: boom", "(line 3)"},
      {"\nNoSuchFunction();\n", "ReferenceError", "(line 2)"},
  };
  for (const auto& c : cases) {
    std::string error = Run(c.script);
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_NE(error.find(c.line), std::string::npos) << error;
  }
  // A thrown value that is not an Error object has no line, so its text comes back unchanged.
  EXPECT_EQ(Run("throw 'plain text';"), "plain text");

  // Through the action: logged under the event's name, the event fails.
  action_.SetScript("OnCheck", "Result = true;\nthrow new Error('from the event');");
  bool result = false;
  EXPECT_FALSE(action_.ExecuteScript("OnCheck", result));
  // The script set Result to true before it threw, but results are not taken over from a failed
  // run.
  EXPECT_FALSE(result);
  EXPECT_TRUE(host_.MemoryLog().Contains("Error running script OnCheck : Error: from the event (line 2)"));
}

TEST_F(ScriptEngineTest, AnEventIsCompiledOncePerRunOfTheAction) {
  // The undeclared variable calls becomes a global of the context, so its count shows whether
  // successive runs share one context.
  const std::string script = "if (typeof calls === 'undefined') calls = 0; calls++; Count = calls;";
  for (int64_t expected = 1; expected <= 3; ++expected) {
    ASSERT_EQ(Run(script), "");
    EXPECT_EQ(std::get<int64_t>(params_->Get("Count")), expected);
  }
  // Three runs of the same text cost one compilation, and they all used the one context.
  EXPECT_EQ(runner_.Compilations(), 1);
  EXPECT_EQ(runner_.ContextCount(), 1u);

  ASSERT_EQ(Run(script + " Name = 'new text';"), "");  // changed text: compiled again, globals kept
  // The count goes on to 4 although the text was compiled anew, so replacing an event's code does
  // not reset the globals.
  EXPECT_EQ(std::get<int64_t>(params_->Get("Count")), 4);
  EXPECT_EQ(runner_.Compilations(), 2);

  action_.EndRun();  // the run ends: the context goes
  EXPECT_EQ(runner_.ContextCount(), 0u);
  ASSERT_EQ(Run(script), "");
  // Back to 1: the new context starts without the old globals. The compilation counter belongs to
  // the runner and goes on to 3.
  EXPECT_EQ(std::get<int64_t>(params_->Get("Count")), 1);
  EXPECT_EQ(runner_.Compilations(), 3);
}

TEST_F(ScriptEngineTest, AWrapperKeptPastItsCallReportsTheObjectGone) {
  auto item = std::make_unique<TScriptItem>();
  params_->SetObject("Item", item.get());
  // The script stores the wrapper in a global of its own, which outlives the call because the
  // context does.
  ASSERT_EQ(Run("kept = Item; Name = Item.Flavour;"), "");
  EXPECT_EQ(std::get<std::string>(params_->Get("Name")), "mint");
  item.reset();
  params_->SetObject("Item", nullptr);
  // The && reads kept.Flavour only if Item is null, so the expected error proves two things: a
  // null object arrives as null, and the old wrapper notices that its object is gone instead of
  // reading freed memory.
  EXPECT_NE(Run("Item === null && kept.Flavour;").find("no longer available"), std::string::npos);
}

TEST_F(ScriptEngineTest, AStopRequestEndsAScriptAtItsNextHostCall) {
  // Requested before the script starts; without it the endless loop below would hang the test.
  host_.RequestStop();
  EXPECT_EQ(Run("while (true) Log('again');"), "Terminated by user");
  host_.ClearStop();
}

// The engine's executor asks every so many instructions whether the action
// was stopped, so a script that never calls the host ends too: also inside
// a function, and when it swallows the error or loops again in a catch or
// finally block.
TEST_F(ScriptEngineTest, AStopEndsAScriptThatLoopsWithoutCallingTheHost) {
  // The last two loops catch the error raised by a host call and go on, so ending at the host call
  // alone would not be enough.
  const char* const loops[] = {
      "while (true) {}",
      "function spin() { for (;;) {} }\nspin();",
      "while (true) { try { while (true) {} } catch (e) {} }",
      "try { while (true) {} } catch (e) { while (true) {} } finally { for (var i = 0; ; i++) {} }",
      "while (true) { try { Log('again'); } catch (e) {} }",
      "while (true) { try { GetVariable('X'); } catch (e) {} }",
  };
  host_.RequestStop();
  for (const char* loop : loops) EXPECT_EQ(Run(loop), "Terminated by user") << loop;
  host_.ClearStop();
  // The stop is over: the same heap runs the next script to its end.
  ASSERT_EQ(Run("for (var i = 0; i < 300000; i++) Count = i;"), "");
  EXPECT_EQ(std::get<int64_t>(params_->Get("Count")), 299999);
}

// A stop that comes while the loop runs (here from a host function the
// script calls first) ends it; the action's own stop, as its time-out sets
// it, ends the script with "Terminated.".
TEST_F(ScriptEngineTest, AStopArrivingWhileTheScriptLoopsEndsIt) {
  // Appended last, so that back() below finds this entry again.
  TRegistrations::Instance().functions.push_back({"StopNow", [this](const std::vector<TValue>&) -> TValue {
                                                    action_.TerminateAction();
                                                    return true;
                                                  }});
  EXPECT_EQ(Run("StopNow(); while (true) {}"), "Terminated.");
  // The action's stop event stays set until it is reset, and it would otherwise end the second
  // script as well, hiding the host's message.
  action_.StopEvent().Reset();
  // Overwrites the entry instead of adding another, so StopNow is registered only once.
  TRegistrations::Instance().functions.back() = {"StopNow", [this](const std::vector<TValue>&) -> TValue {
                                                   host_.RequestStop();
                                                   return true;
                                                 }};
  EXPECT_EQ(Run("StopNow(); while (true) {}"), "Terminated by user");
  host_.ClearStop();
}

// Uses the context directly, without the runner, since the simulated failure and Usable() belong
// to the context.
TEST(ScriptContext, AFatalEngineErrorIsReportedAndTheHeapAbandonedSafely) {
  THost host;
  TScriptedAction action;
  action.SetHost(&host);
  // Declared after the action, so it is destroyed first and does not outlive the object it refers
  // to.
  TScriptContext context(action);
  TScriptParams& params = action.ScriptParams("OnCheck");
  std::string error;
  ASSERT_TRUE(context.Run("OnCheck", "Count = 5;", params, error)) << error;
  EXPECT_FALSE(context.SimulateFatalError(error));
  EXPECT_NE(error.find("simulated fatal error"), std::string::npos) << error;
  EXPECT_FALSE(context.Usable());
  // After a fatal error the context refuses to run anything.
  EXPECT_FALSE(context.Run("OnCheck", "Count = 6;", params, error));
  // The value from the first, successful run shows that "Count = 6;" had no effect.
  EXPECT_EQ(std::get<int64_t>(params.Get("Count")), 5);
}

}  // namespace
}  // namespace lw
