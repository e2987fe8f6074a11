/*
 * Turns the settings of two COM registration actions into command lines for Regasm.exe and
 * regsvcs.exe. Each action publishes its properties through a static class info, tests the raw
 * property text in Validate, and has it expanded only while GetCommandLine fills the builder.
 * GetCommandLine stops with false at the first argument that fails, so the builder can then hold a
 * partial line. The separator is state kept in the builder, so the order of SetSeparator and the
 * Add calls matters.
 */
#include "PlugIns/DotNetFrameWork/LWDotNetRegistrationActions.h"

#include "Host/ToolArguments.h"
#include "Platform/PathUtils.h"
#include "PlugIns/DotNetFrameWork/LWDotNetToolKit.h"

namespace lw {

namespace {

// The names stand in the same order as the TRegAsmMode enumerators, and nothing else here ties a
// name to its value, so change both together. As a namespace-scope vector it is built at program
// start: ClassInfo must not run from another file's static initialization.
const std::vector<std::string> kRegAsmModeNames = {"asmRegister", "asmUnregister", "asmGenerateRegFile",
                                                   "asmGenAndRegTLB"};
const std::vector<std::string> kSvcCreateModeNames = {"raFindCreate", "raFindExpect", "raCreate", "raUninstall"};

constexpr TToolFlagRow<TLWRegasmAction> kRegasmFlags[] = {
    {"/codebase", &TLWRegasmAction::Codebase}, {"/registered", &TLWRegasmAction::Registered},
    {"/nologo", &TLWRegasmAction::NoLogo},     {"/silent", &TLWRegasmAction::Silent},
    {"/verbose", &TLWRegasmAction::Verbose},
};

// A switch that takes its file after a colon, or stands alone without one.
void AddFileSwitch(ICommandLineBuilder& builder, const char* switchText, const std::string& file) {
  // The colon belongs to the switch text because the regasm line uses an empty separator: "/tlb"
  // with "a.tlb" gives "/tlb:a.tlb", and with an empty file plain "/tlb".
  if (file.empty()) builder.AddFlag(switchText);
  else builder.AddArgument(std::string(switchText) + ":", file);
}

// The mode switches of regsvcs, written before any separator is set.
void AddCreateModeSwitches(ICommandLineBuilder& builder, TSvcCreateMode mode) {
  switch (mode) {
    case TSvcCreateMode::raFindCreate: builder.AddFlag("/fc"); break;
    case TSvcCreateMode::raFindExpect:
      // This mode needs the pair: "/exapp" adds to "/fc" the demand that the application already
      // exists.
      builder.AddFlag("/fc");
      builder.AddFlag("/exapp");
      break;
    case TSvcCreateMode::raCreate: builder.AddFlag("/c"); break;
    case TSvcCreateMode::raUninstall: builder.AddFlag("/u"); break;
  }
}

constexpr TToolArgumentRow<TRegsvcsAction> kRegsvcsNaming[] = {
    {{"/appdir", "Application Root Directory", TArgumentUse::Optional, kArgPath}, &TRegsvcsAction::AppRootDir},
    {{"/appname", "Application Name", TArgumentUse::Optional, kArgPath}, &TRegsvcsAction::AppName},
    {{"/parname", "COM+ Partition Name", TArgumentUse::Optional, kArgPath}, &TRegsvcsAction::PartitionName},
};
// Kept out of the naming table because uninstall mode leaves it out while the three naming
// arguments are written in every mode.
constexpr TToolArgument kRegsvcsTlb{"/tlb", "TLB Filename", TArgumentUse::Optional, kArgPath};
// The empty switch text makes this a bare positional argument.
constexpr TToolArgument kRegsvcsAssembly{"", "Assembly File Path", TArgumentUse::Required, kArgPath};

}  // namespace

// ------------------------------------------------------------------ regasm

const TClassInfo& TRegasmBaseAction::ClassInfo() {
  // Built once, on the first call. Asking the parent for its info here makes sure that one exists
  // first.
  static const TClassInfo info =
      DefineClass<TRegasmBaseAction>("TRegasmBaseAction", "", &TLWDotNetAction::ClassInfo(), [](auto&) {});
  return info;
}

const TClassInfo& TLWRegasmAction::ClassInfo() {
  using T = TLWRegasmAction;
  static const TClassInfo info = DefineClass<T>(
      "TLWRegasmAction", "action.dotnet.regasm", &TRegasmBaseAction::ClassInfo(), [](TClassBuilder<T>& c) {
        c.Enum("RegAsmMode", &T::RegAsmMode, kRegAsmModeNames, TRegAsmMode::asmRegister);
        c.String("AssemblyPath", &T::AssemblyPath);
        c.String("ExportToTLB", &T::ExportToTLB);
        c.String("GenRegFile", &T::GenRegFile);
        c.Boolean("UnregisterTlb", &T::UnregisterTlb);
        c.Boolean("Codebase", &T::Codebase);
        c.Boolean("Registered", &T::Registered);
        c.Boolean("NoLogo", &T::NoLogo);
        c.Boolean("Silent", &T::Silent);
        c.Boolean("Verbose", &T::Verbose);
        c.String("AsmPath", &T::AsmPath);
      });
  return info;
}

std::string TLWRegasmAction::GetFormattedDescription() { return DescribeWith(GetActionName(), AssemblyPath); }

bool TLWRegasmAction::Validate(ILWActionValidationError& errors) {
  // The base result goes in with the rows, so a base failure still counts. The reg file and the
  // type library are demanded only in the mode that writes them; unregistering with a type library
  // needs no file name.
  return ReportValidation(
      errors, TRegasmBaseAction::Validate(errors),
      {{AssemblyPath.empty(), "Assembly", "Assembly has not been set"},
       {RegAsmMode == TRegAsmMode::asmGenerateRegFile && GenRegFile.empty(), "Reg File", "Reg file has not been set"},
       {RegAsmMode == TRegAsmMode::asmGenAndRegTLB && ExportToTLB.empty(), "Type Library File",
        "Type Library file has not been set"}});
}

bool TLWRegasmAction::GetCommandLine(ICommandLineBuilder& builder) {
  // Must come before the first argument, since the file switches bring their own colon.
  builder.SetSeparator("");
  if (!AddToolArgument(*this, builder, {"", "Assembly", TArgumentUse::Required}, AssemblyPath)) return false;
  const TToolArgument tlbRow{"", "Tlb File"};
  std::string file;
  switch (RegAsmMode) {
    case TRegAsmMode::asmUnregister: builder.AddFlag("/unregister"); break;
    case TRegAsmMode::asmGenerateRegFile:
      // Validate saw only the unexpanded text, so a name that expands to nothing still gets here
      // and yields the switch without a file.
      if (!ExpandToolArgument(*this, {"", "Reg File"}, GenRegFile, file)) return false;
      AddFileSwitch(builder, "/regfile", file);
      break;
    case TRegAsmMode::asmRegister:
    case TRegAsmMode::asmGenAndRegTLB: break;
  }
  // The type library: exported and registered, or unregistered with the
  // assembly. It is passed once: in unregister mode a named file without
  // UnregisterTlb still goes with "/tlb:".
  const bool unregister = RegAsmMode == TRegAsmMode::asmUnregister;
  // With UnregisterTlb set, an empty ExportToTLB gives a bare "/tlb" and "a.tlb" gives
  // "/tlb:a.tlb". In the plain register and reg file modes ExportToTLB is ignored, even when
  // filled.
  if (RegAsmMode == TRegAsmMode::asmGenAndRegTLB || (unregister && UnregisterTlb)) {
    if (!ExpandToolArgument(*this, tlbRow, ExportToTLB, file)) return false;
    AddFileSwitch(builder, "/tlb", file);
  } else if (unregister) {
    if (!ExpandToolArgument(*this, tlbRow, ExportToTLB, file)) return false;
    // Here an empty name must add nothing, because a bare "/tlb" would ask for the type library to
    // be unregistered too.
    if (!file.empty()) AddFileSwitch(builder, "/tlb", file);
  }
  AddToolFlags<TLWRegasmAction>(*this, builder, kRegasmFlags);
  return true;
}

// ----------------------------------------------------------------- regsvcs

const TClassInfo& TRegsvcsAction::ClassInfo() {
  using T = TRegsvcsAction;
  static const TClassInfo info = DefineClass<T>(
      "TRegsvcsAction", "action.dotnet.regsvcs.execute", &TLWDotNetAction::ClassInfo(), [](TClassBuilder<T>& c) {
        c.String("AssemblyFile", &T::AssemblyFile);
        c.Enum("CreateMode", &T::CreateMode, kSvcCreateModeNames, TSvcCreateMode::raFindCreate);
        c.String("AppName", &T::AppName);
        c.String("AppRootDir", &T::AppRootDir);
        c.String("PartitionName", &T::PartitionName);
        c.String("TlbFileName", &T::TlbFileName);
        c.Boolean("ComponentsOnly", &T::ComponentsOnly);
        c.Boolean("UseExistingTypeLibrary", &T::UseExistingTypeLibrary);
        c.Boolean("NoReconfigure", &T::NoReconfigure);
        c.Boolean("QuietMode", &T::QuietMode);
      });
  return info;
}

std::string TRegsvcsAction::GetFormattedDescription() { return DescribeWith(GetActionName(), AssemblyFile); }

bool TRegsvcsAction::Validate(ILWActionValidationError& errors) {
  // Passes true in place of a base class result, so the assembly row alone decides.
  return ReportValidation(errors, true,
                          {{AssemblyFile.empty(), "Assembly File Name", "No Assembly specified to register."}});
}

bool TRegsvcsAction::GetCommandLine(ICommandLineBuilder& builder) {
  AddCreateModeSwitches(builder, CreateMode);
  // From here on a switch and its value are joined by a colon, which is why the argument rows
  // carry none.
  builder.SetSeparator(":");
  if (!AddToolArguments<TRegsvcsAction>(*this, builder, kRegsvcsNaming)) return false;
  // Uninstalling skips the settings that matter only when types are installed, even if they are
  // still filled in from another mode.
  if (CreateMode != TSvcCreateMode::raUninstall) {
    AddToolFlags(builder, {{ComponentsOnly, "/componly"}, {UseExistingTypeLibrary, "/extlb"}});
    // One of the two switches is always written in the find modes: NoReconfigure false gives "/fc"
    // and later "/reconfig", true gives "/noreconfig". Creating a new application gets neither, as
    // there is nothing to reconfigure.
    if (CreateMode != TSvcCreateMode::raCreate) builder.AddFlag(NoReconfigure ? "/noreconfig" : "/reconfig");
    if (!AddToolArgument(*this, builder, kRegsvcsTlb, TlbFileName)) return false;
  }
  AddToolFlags(builder, {{QuietMode, "/q"}});
  // The assembly goes last, after all switches, and its result is the result of the whole method.
  return AddToolArgument(*this, builder, kRegsvcsAssembly, AssemblyFile);
}

void TRegsvcsAction::BeforeExecute(ICommandLineBuilder& builder) {
  // The base step runs first, so the logged text is the builder's content after it.
  TLWDotNetAction::BeforeExecute(builder);
  SendMessage("Command line : regsvcs " + builder.GetCommandText(), stInfo);
}

std::string TRegsvcsAction::GetStartingDir(const std::string&) {
  // The passed default is ignored. The path is expanded first because the folder may come from a
  // variable.
  return ExtractFileDir(ExpandExpression(AssemblyFile, true));
}

}  // namespace lw
