/*
 * Holds the settings of a Java compile action and runs it with the compiler its JDK asks for. The
 * JDK is kept by name and looked up again when needed, so changes to the JDK list take effect on
 * existing actions. The compiler settings object depends on the JDK's compiler type, and
 * CompilerType records the type it was made for. The constructor starts from the default JDK,
 * Loaded reconciles a stored action with the present JDK list, Validate checks that a JDK is
 * named, and Execute creates the adapter and hands it the settings.
 */
#include "PlugIns/JavaPackage/LWJavaCompiler.h"

#include "PlugIns/JavaPackage/LWJDKOptions.h"

namespace lw {

TCustomJavaCompilerAction::TCustomJavaCompilerAction() {
  // Without registered options or with an empty JDK list, the name and settings stay unset, and
  // Validate rejects the action until a JDK is chosen.
  if (ILWJDKOptions* options = JDKOptions()) {
    if (IJDKInfoPtr jdk = options->getDefaultJDK()) {
      jdk_ = jdk->getName();
      compilerSettings_ = LWJavaCompilerFactory().CreateSettings(jdk->GetCompilerType());
      // Recorded with the settings object, so that loading the saved action
      // keeps the settings the user made with them.
      CompilerType = jdk->GetCompilerType();
    }
  }
  // Goes with Execute, which passes StopEvent() to the adapter so that a running compile can be
  // ended.
  SetCanTerminate(true);
}

const TClassInfo& TCustomJavaCompilerAction::ClassInfo() {
  static const TClassInfo info("TCustomJavaCompilerAction", "", &TLWAction::ClassInfo(), nullptr);
  return info;
}

const TClassInfo& TLWJavaCompilerAction::ClassInfo() {
  using A = TLWJavaCompilerAction;
  static const TClassInfo info = DefineClass<A>(
      "TLWJavaCompilerAction", "action.java.compile", &TCustomJavaCompilerAction::ClassInfo(), [](TClassBuilder<A>& c) {
        c.String("BaseDirectory", &A::GetBaseDirectory, &A::SetBaseDirectory);
        c.Boolean("Assertions", &A::GetAssertions, &A::SetAssertions, true);
        c.String("ClassPath", &A::GetClassPath, &A::SetClassPath);
        c.Boolean("DisableWarnings", &A::GetWarnings, &A::SetWarnings, true);
        c.String("DestDirectory", &A::GetDestDirectory, &A::SetDestDirectory);
        c.String("SourcePath", &A::GetSourcePath, &A::SetSourcePath);
        c.String("Encoding", &A::GetEncoding, &A::SetEncoding);
        c.String("JVMOptions", &A::GetJVMOptions, &A::SetJVMOptions);
        c.Boolean("Verbose", &A::GetVerbose, &A::SetVerbose);
        c.Boolean("Deprecation", &A::GetDeprication, &A::SetDeprication);
        c.String("BootClassPath", &A::GetBootClassPath, &A::SetBootClassPath);
        c.String("ExtDirs", &A::GetExtDirs, &A::SetExtDirs);
        // The names stand for the set's members. The default has source and line information but
        // not doVars.
        c.Set("DebugOptions", &A::debugOptions_, {"doSource", "doLines", "doVars"},
              DebugOptionBit(doSource) | DebugOptionBit(doLines));
        c.String("AdditionalArgs", &A::GetAdditionalArgs, &A::SetAdditionalArgs);
        c.String("SourceFiles", &A::GetSourceFiles, &A::SetSourceFiles);
        c.Enum<TJavaTarget>("Target", &A::GetTarget, &A::SetTarget,
                            {"jtDefault", "jt11", "jt12", "jt13", "jt14", "jt15", "jt16", "jt17", "jt18"}, jt14);
        // The constructor fills these two from the default JDK, so an empty
        // value is written too: an action saved without a JDK loads without one.
        c.String("JDK", &A::GetJDK, &A::SetJDK).defaultValue = TValue(false);
        c.String("CompilerType", &A::CompilerType).defaultValue = TValue(false);
      });
  return info;
}

// Assertions need a target above jt13: with jt13, setting true still stores false.
void TCustomJavaCompilerAction::SetAssertions(bool v) { assertions_ = target_ > jt13 ? v : false; }

void TCustomJavaCompilerAction::SetTarget(TJavaTarget v) {
  if (v == target_) return;
  target_ = v;
  // Keeps the rule of SetAssertions when the target changes afterwards. It works one way only:
  // going from jt14 to jt13 and back leaves assertions off.
  if (v < jt14) assertions_ = false;
}

void TCustomJavaCompilerAction::SetCompilerSettings(TLWJavaCompilerSettingsPtr settings) {
  compilerSettings_ = std::move(settings);
  // Records the type alongside the new settings, since Loaded would replace them if the two
  // disagreed. If the JDK name is not found, CompilerType keeps its value.
  if (ILWJDKOptions* options = JDKOptions())
    if (IJDKInfoPtr jdk = options->getJDKInfoByName(jdk_)) CompilerType = jdk->GetCompilerType();
}

void TCustomJavaCompilerAction::GetHiddenProperties(TStringVector& names) {
  // The inherited names come first and ours are appended, so the base class's hidden properties
  // stay hidden.
  TLWAction::GetHiddenProperties(names);
  for (const char* n : {"CompilerSettings", "DebugOptions", "JDK", "CompilerType"}) names.push_back(n);
}

void TCustomJavaCompilerAction::GetPropertyAlias(TStringVector& lines) {
  TLWAction::GetPropertyAlias(lines);
  // A bracketed line opens a group, and the lines after it pair a property with its caption. The
  // left side must match a name registered in ClassInfo.
  for (const char* l : {"[Compiler Options]",
                        "DisableWarnings=Disable Warnings",
                        "Deprecation=Deprication",
                        "Assertions=Assertions",
                        "Verbose=Verbose",
                        "Encoding=Encoding",
                        "[Paths]",
                        "ClassPath=Class Path",
                        "SourcePath=Source Path",
                        "[Addtional Options]",
                        "JVMOptions=JVM Options",
                        "AdditionalArgs=Additional Arguments",
                        "[Cross Compiling]",
                        "BootClassPath=Boot Class Path",
                        "ExtDirs=Extension Directories",
                        "Target=Target JVM",
                        "[Project]",
                        "SourceFiles=Source Files",
                        "DestDirectory=Destination Directory",
                        "BaseDirectory=Base Directory"})
    lines.push_back(l);
}

bool TCustomJavaCompilerAction::Validate(ILWActionValidationError& errors) {
  // Checks only that a name is present. Whether it still names a configured JDK is found out in
  // Execute, as the list may change in between.
  if (jdk_.empty()) {
    errors.AddError("JDK", "A JDK has not been specified");
    return false;
  }
  return true;
}

std::vector<std::shared_ptr<TSerializableObject>> TCustomJavaCompilerAction::GetChildren() {
  auto children = TLWAction::GetChildren();
  // The settings object is a child rather than a property, and AddChildObject takes it back on
  // loading. An action without settings adds no child.
  if (compilerSettings_) children.push_back(compilerSettings_);
  return children;
}

bool TCustomJavaCompilerAction::AddChildObject(std::shared_ptr<TSerializableObject> child) {
  TLWAction::AddChildObject(child);
  // Loading restores the stored object as it is; Loaded then judges it by
  // the stored CompilerType.
  compilerSettings_ = std::dynamic_pointer_cast<TLWJavaCompilerSettings>(child);
  return compilerSettings_ != nullptr;
}

void TCustomJavaCompilerAction::ResetSettingsFor(const std::string& compilerType) {
  compilerSettings_.reset();
  // Type and object are always replaced together, so CompilerType keeps describing the settings
  // held.
  CompilerType = compilerType;
  compilerSettings_ = LWJavaCompilerFactory().CreateSettings(compilerType);
}

void TCustomJavaCompilerAction::Loaded() {
  TLWAction::Loaded();
  ILWJDKOptions* options = JDKOptions();
  IJDKInfoPtr jdk = options ? options->getJDKInfoByName(jdk_) : nullptr;
  // A JDK missing from this machine's list is judged by the default one instead. Only the compiler
  // type is taken from it; jdk_ keeps the stored name.
  if (!jdk && options) jdk = options->getDefaultJDK();
  if (jdk) {
    // Settings survive only if the type is unchanged. If the action was stored with "Sun Javac
    // 1.3" and the JDK now says "Sun Javac 1.4", the stored settings give way to new ones for 1.4.
    if (CompilerType != jdk->GetCompilerType()) ResetSettingsFor(jdk->GetCompilerType());
    return;
  }
  // Reached when there is no JDK at all; the cleared name makes Validate report it.
  jdk_.clear();
  compilerSettings_.reset();
}

bool TCustomJavaCompilerAction::Execute() {
  ILWJDKOptions* options = JDKOptions();
  // Looked up by name with no fall-back to the default, so a compile never silently uses another
  // JDK than the one named.
  IJDKInfoPtr jdk = options ? options->getJDKInfoByName(jdk_) : nullptr;
  if (!jdk) {
    SendMessage("JDK Configuration : " + jdk_ + " was not found. Check JDK settings", stError);
    return false;
  }
  // The adapter gets the action itself as the source of the paths and switches, and is created
  // anew for each run.
  auto adapter = LWJavaCompilerFactory().CreateAdapter(jdk->GetCompilerType(), *this);
  if (!adapter) {
    SendMessage("Compiler Adapter for : " + jdk->GetCompilerType() + " was not found. Check JDK settings", stError);
    return false;
  }
  SendMessage("Using Compiler : " + jdk->GetCompilerType(), stInfo);
  std::vector<std::string> output;
  // The settings pointer is only lent and may be null; the action keeps ownership. Execute's
  // result becomes the action's own.
  bool ok = adapter->Execute(compilerSettings_.get(), output, &StopEvent());
  std::string text;
  // The output is sent as one message after the compiler has finished, and on failure too, so that
  // its error lines are seen.
  for (const auto& line : output) text += line + "\n";
  SendMessage(text, stInfo);
  return ok;
}

}  // namespace lw
