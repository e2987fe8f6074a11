// The registry actions and their script constants; in the designer also
// their property editors and their page. Called by LWRegister's action step.

#include "PlugIns/FileAndMiscPackage/LWFileRegTables.h"
#include "PlugIns/FileAndMiscPackage/LWRegAction.h"

namespace lw {
namespace LWRegistryReg {
namespace {

constexpr const char* kRegistry = "Registry & Ini";

// Each row ties a class name to its ClassInfo function, so the descriptions are built when first
// asked for and not while this table is set up.
const TActionStep kRegistryActions[] = {
    ActionRow(kRegistry, "TReadRegValueAction", &TReadRegValueAction::ClassInfo, "LWREADREG"),     // 23
    ActionRow(kRegistry, "TSetRegValueAction", &TSetRegValueAction::ClassInfo, "LWSETREG"),        // 24
    ActionRow(kRegistry, "TDeleteRegValueAction", &TDeleteRegValueAction::ClassInfo, "LWDELREG"),  // 25
};

// The variable list belongs to the read action alone, whereas the root editor is attached to the
// common base class, where the RegRoot field lives.
const TEditorRow kRegistryEditors[] = {
    {"string", "TReadRegValueAction", &TReadRegValueAction::ClassInfo, &NewTVariablesListPropertyEditor, "LWVariable"},
    {"HKEY", "TCustomRegAction", &TCustomRegAction::ClassInfo, &NewTRegRootPropertyEditor, "RegRoot"},
};

// One page, shared by the three registry actions.
const TPageRow kRegistryPages[] = {
    PageRow("TReadRegValueAction", &TReadRegValueAction::ClassInfo, &TReadRegistryFramePages),
    PageRow("TSetRegValueAction", &TSetRegValueAction::ClassInfo, &TReadRegistryFramePages),
    PageRow("TDeleteRegValueAction", &TDeleteRegValueAction::ClassInfo, &TReadRegistryFramePages),
};

// Scripts see plain numbers, so these must stay equal to TRegValueType and to the five roots
// offered in the designer. The root values carry LL because they exceed the int32 range.
void RegisterConstants(ICoreScriptingService& scripting) {
  scripting.RegisterScriptConstant("rtInteger", 0);
  scripting.RegisterScriptConstant("rtString", 1);
  scripting.RegisterScriptConstant("rtDWord", 2);
  scripting.RegisterScriptConstant("rtBoolean", 3);
  scripting.RegisterScriptConstant("rtExpandString", 4);
  scripting.RegisterScriptConstant("HKEY_CLASSES_ROOT", 0x80000000LL);
  scripting.RegisterScriptConstant("HKEY_CURRENT_USER", 0x80000001LL);
  scripting.RegisterScriptConstant("HKEY_LOCAL_MACHINE", 0x80000002LL);
  scripting.RegisterScriptConstant("HKEY_USERS", 0x80000003LL);
  scripting.RegisterScriptConstant("HKEY_CURRENT_CONFIG", 0x80000005LL);
}

}  // namespace

// The actions and script constants are registered in both modes, since a running project needs
// them too. Editors and pages exist only for the designer and are skipped at run time.
void RegisterActions(IPackageLoadContext& context, bool designTime) {
  RegisterActionSteps(context, designTime, kRegistryActions);
  RegisterConstants(context.ScriptingService());
  if (designTime) {
    RegisterEditorRows(context, kRegistryEditors);
    RegisterPageRows(context, kRegistryPages);
  }
}

}  // namespace LWRegistryReg
}  // namespace lw
