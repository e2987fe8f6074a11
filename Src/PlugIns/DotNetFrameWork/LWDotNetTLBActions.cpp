/*
 * Turns the fields of the import and export actions into arguments for TLBImp.exe and TLBExp.exe,
 * and declares those fields as named properties. The tables at the top pair a switch with the
 * member that supplies its value, and each GetCommandLine passes them to shared helpers in the
 * order the arguments are to appear. Validate looks for empty mandatory fields in the text as
 * entered, while GetCommandLine works on expanded values and can therefore still fail after
 * Validate has passed. A new option needs its member, a property line in ClassInfo and a table row
 * or call here.
 */
#include "PlugIns/DotNetFrameWork/LWDotNetTLBActions.h"

#include "Host/ToolArguments.h"
#include "PlugIns/DotNetFrameWork/LWDotNetToolKit.h"

namespace lw {

namespace {

using Imp = TTLBImportAction;
using Exp = TTLBExportAction;

// The switches of the import after the type library, in the tool's order.
constexpr TToolArgumentRow<Imp> kImportNaming[] = {
    {{"/out:", "AssemblyOutFile"}, &Imp::AssemblyOutFile},
    {{"/namespace:", "Namespace"}, &Imp::Namespace},
    {{"/asmversion:", "AsmVersion"}, &Imp::AsmVersion},
};
// Stands alone instead of in a row table because References is a list of strings, while the rows
// point at single string members.
constexpr TToolArgument kImportReference{"/reference:", "Reference "};
// Kept apart from kImportNaming because the references are added between the two groups.
constexpr TToolArgumentRow<Imp> kImportSigning[] = {
    {{"/publickey:", "PublicKeyFile"}, &Imp::PublicKeyFile},
    {{"/keyfile:", "KeyFile"}, &Imp::KeyFile},
    {{"/keycontainer:", "KeyContainer"}, &Imp::KeyContainer},
};
// A flag carries no value, so a row is only the switch and the bool that turns it on. The
// transform row holds its switch complete with the value DispRet, which is why a plain bool is
// enough for it.
constexpr TToolFlagRow<Imp> kImportFlags[] = {
    {"/transform:DispRet", &Imp::Transform},
    {"/delaysign", &Imp::DelaySign},
    {"/unsafe", &Imp::AllowUnsafe},
    {"/nologo", &Imp::NoLogo},
    {"/silent", &Imp::Silent},
    {"/verbose", &Imp::Verbose},
    {"/primary", &Imp::Primary},
    {"/sysarray", &Imp::SysArray},
    {"/strictref", &Imp::StrictRef},
};

// Both rows are marked Required, matching the two fields that Validate refuses when empty. Keep
// the two in step when a field becomes optional.
constexpr TToolArgumentRow<Exp> kExportFiles[] = {
    {{"", "AssemblyName", TArgumentUse::Required}, &Exp::AssemblyName},
    {{"/out:", "OutputFile", TArgumentUse::Required}, &Exp::OutputFile},
};
constexpr TToolFlagRow<Exp> kExportFlags[] = {{"/nologo", &Exp::NoLogo}, {"/silent", &Exp::Silent}};
constexpr TToolArgument kExportNames{"/names:", "NamesCaseFile"};

}  // namespace

// ---------------------------------------------------------------- import

const TClassInfo& TTLBImportBaseAction::ClassInfo() {
  // The function-local static is built on the first call and shared by later ones, and asking for
  // the parent's ClassInfo here makes sure the parent is built first. The empty lambda means that
  // this level declares no properties.
  static const TClassInfo info =
      DefineClass<TTLBImportBaseAction>("TTLBImportBaseAction", "", &TLWDotNetAction::ClassInfo(), [](auto&) {});
  return info;
}

const TClassInfo& TTLBImportAction::ClassInfo() {
  using T = TTLBImportAction;
  // Each property name is a string separate from the member pointer, so renaming a member leaves
  // the property name as it was. A member without a line here is not declared as a property.
  static const TClassInfo info = DefineClass<T>("TTLBImportAction", "action.dotnet.tlb.import",
                                                &TTLBImportBaseAction::ClassInfo(), [](TClassBuilder<T>& c) {
                                                  c.String("TypeLibraryName", &T::TypeLibraryName);
                                                  c.String("ResourceID", &T::ResourceID);
                                                  c.String("AssemblyOutFile", &T::AssemblyOutFile);
                                                  c.String("Namespace", &T::Namespace);
                                                  c.String("AsmVersion", &T::AsmVersion);
                                                  c.List("References", &T::References);
                                                  c.String("PublicKeyFile", &T::PublicKeyFile);
                                                  c.String("KeyFile", &T::KeyFile);
                                                  c.String("KeyContainer", &T::KeyContainer);
                                                  c.Boolean("DelaySign", &T::DelaySign);
                                                  c.Boolean("AllowUnsafe", &T::AllowUnsafe);
                                                  c.Boolean("NoLogo", &T::NoLogo);
                                                  c.Boolean("Silent", &T::Silent);
                                                  c.Boolean("Verbose", &T::Verbose);
                                                  c.Boolean("Primary", &T::Primary);
                                                  c.Boolean("SysArray", &T::SysArray);
                                                  c.Boolean("Transform", &T::Transform);
                                                  c.Boolean("StrictRef", &T::StrictRef);
                                                });
  return info;
}

// Passes the name as entered; it is not put through ExpandToolArgument as it is for the command
// line.
std::string TTLBImportAction::GetFormattedDescription() { return DescribeWith(GetActionName(), TypeLibraryName); }

bool TTLBImportAction::Validate(ILWActionValidationError& errors) {
  // The base class validates first, since its result is an argument of this call. In each row the
  // condition is true when the field is at fault: an empty TypeLibraryName makes the first one
  // true.
  return ReportValidation(errors, TTLBImportBaseAction::Validate(errors),
                          {{TypeLibraryName.empty(), "Type Library name", "Type Library name has not been set"},
                           {AssemblyOutFile.empty(), "Assembly", "Assembly output filename has not been set"}});
}

// Adds the library, the naming switches, the references, the signing switches and then the flags.
// It stops at the first value that fails, and the builder may by then hold part of the line, so
// its contents are of use only after true is returned.
bool TTLBImportAction::GetCommandLine(ICommandLineBuilder& builder) {
  builder.SetSeparator("");
  std::string library, resource;
  // The library and the resource are expanded into locals before anything is added, because
  // together they form a single argument.
  if (!ExpandToolArgument(*this, {"", "TypeLibraryName", TArgumentUse::Required}, TypeLibraryName, library))
    return false;
  // The resource is not marked Required, and the choice below depends on its expanded value. With
  // library C:\lib\shell.dll and resource 2 the argument is C:\lib\shell.dll\2; with no resource
  // it is the plain path.
  if (!ExpandToolArgument(*this, {"", "Resource ID"}, ResourceID, resource)) return false;
  // A type library held as a resource of a file is named file\id.
  builder.AddArgument("", resource.empty() ? library : library + "\\" + resource);
  if (!AddToolArguments<Imp>(*this, builder, kImportNaming)) return false;
  if (!AddToolArgumentLines(*this, builder, kImportReference, References)) return false;
  if (!AddToolArguments<Imp>(*this, builder, kImportSigning)) return false;
  // Flags have no text to expand, so unlike the steps above this one gives no result to test.
  AddToolFlags<Imp>(*this, builder, kImportFlags);
  return true;
}

// ---------------------------------------------------------------- export

const TClassInfo& TTLBExportBaseAction::ClassInfo() {
  static const TClassInfo info =
      DefineClass<TTLBExportBaseAction>("TTLBExportBaseAction", "", &TLWDotNetAction::ClassInfo(), [](auto&) {});
  return info;
}

const TClassInfo& TTLBExportAction::ClassInfo() {
  using T = TTLBExportAction;
  // Follows the same scheme as the import: built once, linked to its base, one line for each
  // property.
  static const TClassInfo info = DefineClass<T>("TTLBExportAction", "action.dotnet.tlb.export",
                                                &TTLBExportBaseAction::ClassInfo(), [](TClassBuilder<T>& c) {
                                                  c.String("AssemblyName", &T::AssemblyName);
                                                  c.String("OutputFile", &T::OutputFile);
                                                  c.String("NamesCaseFile", &T::NamesCaseFile);
                                                  c.Boolean("NoLogo", &T::NoLogo);
                                                  c.Boolean("Silent", &T::Silent);
                                                });
  return info;
}

std::string TTLBExportAction::GetFormattedDescription() { return DescribeWith(GetActionName(), AssemblyName); }

bool TTLBExportAction::Validate(ILWActionValidationError& errors) {
  // The base class result is passed along with the action's own conditions, so the return value
  // can take both into account.
  return ReportValidation(errors, TTLBExportBaseAction::Validate(errors),
                          {{OutputFile.empty(), "Output filename", "Output filename has not been set"},
                           {AssemblyName.empty(), "Assembly", "Assembly name has not been set"}});
}

// Adds the assembly and the output file, then the flags, and the /names: switch last. A failure in
// the files ends the method before any flag is added.
bool TTLBExportAction::GetCommandLine(ICommandLineBuilder& builder) {
  builder.SetSeparator("");
  if (!AddToolArguments<Exp>(*this, builder, kExportFiles)) return false;
  AddToolFlags<Exp>(*this, builder, kExportFlags);
  // As the final step, its success or failure is the result of the whole method.
  return AddToolArgument(*this, builder, kExportNames, NamesCaseFile);
}

}  // namespace lw
