// LWRegister of the .NET package: the icons, then the action table (actions,
// options classes, script methods and enumerations, in the order the host
// lists them) and, in the designer, the editor table and the page table.
//
// Registering an action: every row of the three tables has its place
// already, numbered, with a "(to come)" line where its class is not built
// yet. Replace that line with the row and add the action's header in the
// include group of its family below; leave the numbered comments standing,
// so that edits to neighbouring rows never touch the same lines.
//   - action table: ActionRow(category, "TClass", &TClass::ClassInfo, "ICON"),
//     options: OptionsRow("TOptions", &NewOptions, "ICON") with a function
//     that makes the options object, script methods: ScriptMethodRow, a
//     registration of its own: CallRow(&Function);
//   - page table: PageRow("TClass", &TClass::ClassInfo, &PageList<TPage1, TPage2>),
//     one PageRow per registration call where pages are registered by
//     separate calls (the host appends them in call order);
//     option pages: OptionPagesRow("TOptions", &OptionPageList<TOptionsFrame>);
//   - editor table: a TEditorRow of the property's type, class and name.
// The icons of every row are registered already (LWDotNetIcons.cpp).

#include "PlugIns/DotNetFrameWork/LWDotNetReg.h"

#include "Forms/PageRows.h"
#include "Host/RegistrationTables.h"
#include "PlugIns/DotNetFrameWork/LWDotNetIcons.h"
#include "PlugIns/DotNetFrameWork/LWDotNetTypes.h"

#include <vector>

// AssemblyInfo actions and the COM reference fix
#include "PlugIns/DotNetFrameWork/AssemblyInfoScriptMethods.h"
#include "PlugIns/DotNetFrameWork/LWAssemblyInfoToPropertySetFrame.h"
#include "PlugIns/DotNetFrameWork/LWAssemblyInfoUpdaterEntriesFrame.h"
#include "PlugIns/DotNetFrameWork/LWAssemblyInfoUpdaterFrame.h"
#include "PlugIns/DotNetFrameWork/LWAssemblyInfoToPropertySetAction.h"
#include "PlugIns/DotNetFrameWork/LWAssemblyInfoUpdaterAction.h"
#include "PlugIns/DotNetFrameWork/LWDotNetComRefAction.h"
#include "PlugIns/DotNetFrameWork/LWDotNetComRefFrame.h"

// Compilers and project compilers
#include "PlugIns/DotNetFrameWork/CompilerPages.h"
#include "PlugIns/DotNetFrameWork/LWProjectCompilerFrame.h"
#include "PlugIns/DotNetFrameWork/ProjectCompilerActions.h"

// SDK and framework tools
#include "PlugIns/DotNetFrameWork/LWASPNetCompilerAction.h"
#include "PlugIns/DotNetFrameWork/LWASPNetCompilerPages.h"
#include "PlugIns/DotNetFrameWork/LWDotNetGACAction.h"
#include "PlugIns/DotNetFrameWork/LWDotNetGACPages.h"
#include "PlugIns/DotNetFrameWork/LWDotNetGenericToolActions.h"
#include "PlugIns/DotNetFrameWork/LWDotNetGenericToolPages.h"
#include "PlugIns/DotNetFrameWork/LWDotNetMageAction.h"
#include "PlugIns/DotNetFrameWork/LWDotNetMagePages.h"
#include "PlugIns/DotNetFrameWork/LWDotNetRegistrationActions.h"
#include "PlugIns/DotNetFrameWork/LWDotNetRegistrationPages.h"
#include "PlugIns/DotNetFrameWork/LWDotNetResourceAndILActions.h"
#include "PlugIns/DotNetFrameWork/LWDotNetResourceAndILPages.h"
#include "PlugIns/DotNetFrameWork/LWDotNetSNAction.h"
#include "PlugIns/DotNetFrameWork/LWDotNetSNPages.h"
#include "PlugIns/DotNetFrameWork/LWDotNetTLBActions.h"
#include "PlugIns/DotNetFrameWork/LWDotNetTLBPages.h"
#include "PlugIns/DotNetFrameWork/LWNGen20Actions.h"
#include "PlugIns/DotNetFrameWork/LWNGen20Pages.h"

// MSBuild
#include "PlugIns/DotNetFrameWork/LWMSBuildAction.h"
#include "PlugIns/DotNetFrameWork/LWMSBuildPages.h"

// NUnit, NAnt, NDoc and FxCop
#include "PlugIns/DotNetFrameWork/LWFxCopAction.h"
#include "PlugIns/DotNetFrameWork/LWFxCopOptions.h"
#include "PlugIns/DotNetFrameWork/LWFxCopPages.h"
#include "PlugIns/DotNetFrameWork/LWNAnt.h"
#include "PlugIns/DotNetFrameWork/LWNAntOptions.h"
#include "PlugIns/DotNetFrameWork/LWNAntPages.h"
#include "PlugIns/DotNetFrameWork/LWNDocAction.h"
#include "PlugIns/DotNetFrameWork/LWNDocOptions.h"
#include "PlugIns/DotNetFrameWork/LWNDocPages.h"
#include "PlugIns/DotNetFrameWork/LWNUnitAction.h"
#include "PlugIns/DotNetFrameWork/LWNUnitOptions.h"
#include "PlugIns/DotNetFrameWork/LWNUnitPages.h"

// Obfuscators and Sandcastle
#include "PlugIns/DotNetFrameWork/LWDemeanorAction.h"
#include "PlugIns/DotNetFrameWork/LWDemeanorOptions.h"
#include "PlugIns/DotNetFrameWork/LWDemeanorPages.h"
#include "PlugIns/DotNetFrameWork/LWDotfuscatorAction.h"
#include "PlugIns/DotNetFrameWork/LWDotfuscatorOptions.h"
#include "PlugIns/DotNetFrameWork/LWDotfuscatorPages.h"
#include "PlugIns/DotNetFrameWork/LWSandCastleActions.h"
#include "PlugIns/DotNetFrameWork/LWSandCastleOptions.h"
#include "PlugIns/DotNetFrameWork/LWSandCastlePages.h"
#include "PlugIns/DotNetFrameWork/LWXenoCodeAction.h"
#include "PlugIns/DotNetFrameWork/LWXenoCodeOptions.h"
#include "PlugIns/DotNetFrameWork/LWXenoCodePages.h"

namespace lw {
namespace {

constexpr const char* kCompilers = "Compilers";
constexpr const char* kPropertySets = "Property Sets";
constexpr const char* kDotNetTools = ".Net Tools";
constexpr const char* kBuildTools = "Build Tools";
constexpr const char* kUnitTesting = "Unit Testing";
constexpr const char* kHelpCompilers = "Help Compilers";
constexpr const char* kObfuscation = "Obfuscation";

const std::vector<TActionStep> kActionSteps = {
    // 1 TLWAssemblyInfoUpdaterAction, kCompilers, "ASSEMBLYUPATER"
    ActionRow(kCompilers, "TLWAssemblyInfoUpdaterAction", &TLWAssemblyInfoUpdaterAction::ClassInfo, "ASSEMBLYUPATER"),
    // 2 script methods of TCorvaneAssemblyInfo: "AddEntry", "RemoveEntry"
    CallRow(&RegisterAssemblyInfoScriptMethods),
    // 3 TAssemblyInfoToPropSetAction, kPropertySets, "ASSEMBLYINFOPROPSET"
    ActionRow(kPropertySets, "TAssemblyInfoToPropSetAction", &TAssemblyInfoToPropSetAction::ClassInfo,
              "ASSEMBLYINFOPROPSET"),
    // 4 TLWCSharpCompilerAction, kCompilers, "CSHARP"
    ActionRow(kCompilers, "TLWCSharpCompilerAction", &TLWCSharpCompilerAction::ClassInfo, "CSHARP"),
    // 5 script enumerations TDotNetDebugOptions, TDotNetTarget, TDotNetWarningLevels, TMSBuildVersion
    CallRow(&RegisterDotNetScriptEnums),
    // 6 TLWCSProjCompilerAction, kCompilers, "CSHARP"
    ActionRow(kCompilers, "TLWCSProjCompilerAction", &TLWCSProjCompilerAction::ClassInfo, "CSHARP"),
    // 7 the property editor of "ProjectFile": in the editor table
    // 8 TLWVBDotNetCompilerAction, kCompilers, "VBDOTNET"
    ActionRow(kCompilers, "TLWVBDotNetCompilerAction", &TLWVBDotNetCompilerAction::ClassInfo, "VBDOTNET"),
    // 9 TLWVBProjCompilerAction, kCompilers, "VBDOTNET"
    ActionRow(kCompilers, "TLWVBProjCompilerAction", &TLWVBProjCompilerAction::ClassInfo, "VBDOTNET"),
    // 10 TLWJSharpCompilerAction, kCompilers, "JSHARP"
    ActionRow(kCompilers, "TLWJSharpCompilerAction", &TLWJSharpCompilerAction::ClassInfo, "JSHARP"),
    // 11 TLWJSProjCompilerAction, kCompilers, "JSHARP"
    ActionRow(kCompilers, "TLWJSProjCompilerAction", &TLWJSProjCompilerAction::ClassInfo, "JSHARP"),
    // 12 TLWMageAction, kDotNetTools, "MAGEICON"
    ActionRow(kDotNetTools, "TLWMageAction", &TLWMageAction::ClassInfo, "MAGEICON"),
    // 13 TSNGenerateKeyPair, kDotNetTools, "GENKEYPAIR"
    ActionRow(kDotNetTools, "TSNGenerateKeyPair", &TSNGenerateKeyPair::ClassInfo, "GENKEYPAIR"),
    // 14 TSNVerifyAssembly, kDotNetTools, "VERIFYSN"
    ActionRow(kDotNetTools, "TSNVerifyAssembly", &TSNVerifyAssembly::ClassInfo, "VERIFYSN"),
    // 15 TSNInstallKeyPair, kDotNetTools, "INSTALLKEY"
    ActionRow(kDotNetTools, "TSNInstallKeyPair", &TSNInstallKeyPair::ClassInfo, "INSTALLKEY"),
    // 16 TSNExtractPublicKey, kDotNetTools, "EXTRACTKEY"
    ActionRow(kDotNetTools, "TSNExtractPublicKey", &TSNExtractPublicKey::ClassInfo, "EXTRACTKEY"),
    // 17 TSNResignAssembly, kDotNetTools, "RESIGNASS"
    ActionRow(kDotNetTools, "TSNResignAssembly", &TSNResignAssembly::ClassInfo, "RESIGNASS"),
    // 18 TTLBImportAction, kDotNetTools, "RUNTLBIMPORT"
    ActionRow(kDotNetTools, "TTLBImportAction", &TTLBImportAction::ClassInfo, "RUNTLBIMPORT"),
    // 19 TTLBExportAction, kDotNetTools, "RUNTLBEXPORT"
    ActionRow(kDotNetTools, "TTLBExportAction", &TTLBExportAction::ClassInfo, "RUNTLBEXPORT"),
    // 20 TSNGenericSN, kDotNetTools, "RUNSN"
    ActionRow(kDotNetTools, "TSNGenericSN", &TSNGenericSN::ClassInfo, "RUNSN"),
    // 21 TALGenericAL, kDotNetTools, "RUNAL"
    ActionRow(kDotNetTools, "TALGenericAL", &TALGenericAL::ClassInfo, "RUNAL"),
    // 22 TMSBuildAction, kBuildTools, "MSBUILDICON"
    ActionRow(kBuildTools, "TMSBuildAction", &TMSBuildAction::ClassInfo, "MSBUILDICON"),
    // 23 TLWBorlandCSBuilderProjCompilerAction, kCompilers, "BDSPROJ"
    ActionRow(kCompilers, "TLWBorlandCSBuilderProjCompilerAction", &TLWBorlandCSBuilderProjCompilerAction::ClassInfo,
              "BDSPROJ"),
    // 24 TLWNUnitOptions, "NUnit": a CallRow to RegisterOptions of the NUnit options module
    CallRow(&RegisterNUnitOptions),
    // 25 TLWNUnitAction, kUnitTesting, "NUNIT"
    ActionRow(kUnitTesting, "TLWNUnitAction", &TLWNUnitAction::ClassInfo, "NUNIT"),
    // 26 TLWNAntOptions, "NANTICON"
    OptionsRow("TLWNAntOptions", &NewNAntOptions, "NANTICON"),
    // 27 TNAntAction, kBuildTools, "NANTICON"
    ActionRow(kBuildTools, "TNAntAction", &TNAntAction::ClassInfo, "NANTICON"),
    // 28 TLWNDocOptions, "NDOCICON"
    OptionsRow("TLWNDocOptions", &NewNDocOptions, "NDOCICON"),
    // 29 script enumeration TNDocVersion
    CallRow(&RegisterNDocScriptEnum),
    // 30 TLWNDocAction, kHelpCompilers, "NDOCICON"
    ActionRow(kHelpCompilers, "TLWNDocAction", &TLWNDocAction::ClassInfo, "NDOCICON"),
    // 31 TLWResGenAction, kDotNetTools, "RESGEN"
    ActionRow(kDotNetTools, "TLWResGenAction", &TLWResGenAction::ClassInfo, "RESGEN"),
    // 32 TLWFxCopOptions, "FXCOPICON"
    OptionsRow("TLWFxCopOptions", &NewFxCopOptions, "FXCOPICON"),
    // 33 TLWFxCopAction, kDotNetTools, "FXCOPICON"
    ActionRow(kDotNetTools, "TLWFxCopAction", &TLWFxCopAction::ClassInfo, "FXCOPICON"),
    // 34 TLWDotfuscatorOptions, "DotfuscatorICON"
    OptionsRow("TLWDotfuscatorOptions", &NewDotfuscatorOptions, "DotfuscatorICON"),
    // 35 TLWDotfuscatorAction, kObfuscation, "DotfuscatorICON"
    ActionRow(kObfuscation, "TLWDotfuscatorAction", &TLWDotfuscatorAction::ClassInfo, "DotfuscatorICON"),
    // 36 TLWDemeanorOptions, "DemeanorICON"
    OptionsRow("TLWDemeanorOptions", &NewDemeanorOptions, "DemeanorICON"),
    // 37 TLWDemeanorAction, kObfuscation, "DemeanorICON"
    ActionRow(kObfuscation, "TLWDemeanorAction", &TLWDemeanorAction::ClassInfo, "DemeanorICON"),
    // 38 TLWXenoCodeOptions, "XenoCodeICON"
    OptionsRow("TLWXenoCodeOptions", &NewXenoCodeOptions, "XenoCodeICON"),
    // 39 script enumeration TXenoCodeVersion
    CallRow(&RegisterXenoCodeScriptEnum),
    // 40 TLWXenoCodeAction, kObfuscation, "XenoCodeICON"
    ActionRow(kObfuscation, "TLWXenoCodeAction", &TLWXenoCodeAction::ClassInfo, "XenoCodeICON"),
    // 41 TLWDotNetComReferenceFixAction, kDotNetTools, "ASSEMBLYUPATER"
    ActionRow(kDotNetTools, "TLWDotNetComReferenceFixAction", &TLWDotNetComReferenceFixAction::ClassInfo,
              "ASSEMBLYUPATER"),
    // 42 TLWNGen20InstallAction, kDotNetTools, "NGENINSTALL"
    ActionRow(kDotNetTools, "TLWNGen20InstallAction", &TLWNGen20InstallAction::ClassInfo, "NGENINSTALL"),
    // 43 TLWNGen20UninstallAction, kDotNetTools, "NGENUNINSTALL"
    ActionRow(kDotNetTools, "TLWNGen20UninstallAction", &TLWNGen20UninstallAction::ClassInfo, "NGENUNINSTALL"),
    // 44 TLWNGen20UpdateAction, kDotNetTools, "NGENUPDATE"
    ActionRow(kDotNetTools, "TLWNGen20UpdateAction", &TLWNGen20UpdateAction::ClassInfo, "NGENUPDATE"),
    // 45 TLWSandCastleOptions, "SANDCASTLE"
    OptionsRow("TLWSandCastleOptions", &NewSandCastleOptions, "SANDCASTLE"),
    // 46 TLWSandCastleXslTransformAction, kHelpCompilers, "SANDCASTLEXSL"
    ActionRow(kHelpCompilers, "TLWSandCastleXslTransformAction", &TLWSandCastleXslTransformAction::ClassInfo,
              "SANDCASTLEXSL"),
    // 47 TLWSandCastleBuildAssemblerAction, kHelpCompilers, "SANDCASTLEBUILD"
    ActionRow(kHelpCompilers, "TLWSandCastleBuildAssemblerAction", &TLWSandCastleBuildAssemblerAction::ClassInfo,
              "SANDCASTLEBUILD"),
    // 48 TLWSandCastleMRefBuilderAction, kHelpCompilers, "SANDCASTLEMREF"
    ActionRow(kHelpCompilers, "TLWSandCastleMRefBuilderAction", &TLWSandCastleMRefBuilderAction::ClassInfo,
              "SANDCASTLEMREF"),
    // 49 TLWMSILAssemblerAction, kDotNetTools, "MSILASSEMBLER"
    ActionRow(kDotNetTools, "TLWMSILAssemblerAction", &TLWMSILAssemblerAction::ClassInfo, "MSILASSEMBLER"),
    // 50 TASPIISRegGeneric, kDotNetTools, "RUNASPNETREGIIS"
    ActionRow(kDotNetTools, "TASPIISRegGeneric", &TASPIISRegGeneric::ClassInfo, "RUNASPNETREGIIS"),
    // 51 TASPNetCompilerAction, kDotNetTools, "ASPNETCOMPILER"
    ActionRow(kDotNetTools, "TASPNetCompilerAction", &TASPNetCompilerAction::ClassInfo, "ASPNETCOMPILER"),
    // 52 TGACInstallAction, kDotNetTools, "GACINSTALL"
    ActionRow(kDotNetTools, "TGACInstallAction", &TGACInstallAction::ClassInfo, "GACINSTALL"),
    // 53 TGACUninstallAction, kDotNetTools, "GACUNINSTALL"
    ActionRow(kDotNetTools, "TGACUninstallAction", &TGACUninstallAction::ClassInfo, "GACUNINSTALL"),
    // 54 TGACListAction, kDotNetTools, "GACLIST"
    ActionRow(kDotNetTools, "TGACListAction", &TGACListAction::ClassInfo, "GACLIST"),
    // 55 TLWRegasmAction, kDotNetTools, "RUNREGASM"
    ActionRow(kDotNetTools, "TLWRegasmAction", &TLWRegasmAction::ClassInfo, "RUNREGASM"),
    // 56 TRegsvcsAction, kDotNetTools, "REGSVCS"
    ActionRow(kDotNetTools, "TRegsvcsAction", &TRegsvcsAction::ClassInfo, "REGSVCS"),
};

// Property editors, designer only.
const std::vector<TEditorRow> kEditorRows = {
    // 7 TLWCSharpProjectEditor for the string property "ProjectFile" of TLWCSProjCompilerAction
    {"string", "TLWCSProjCompilerAction", &TLWCSProjCompilerAction::ClassInfo, &NewCSharpProjectEditor, "ProjectFile"},
};

// Pages in the designer, in the order of the action table; the pages of
// rows 46 to 48 come after the option page of row 45, in one step after
// row 48.
const std::vector<TPageRow> kPageRows = {
    // 1 TLWAssemblyInfoUpdaterAction: TAssemblyInfoUpdaterFrame, TAssemblyInfoUpdaterEntriesFrame
    PageRow("TLWAssemblyInfoUpdaterAction", &TLWAssemblyInfoUpdaterAction::ClassInfo,
            &PageList<TAssemblyInfoUpdaterFrame, TAssemblyInfoUpdaterEntriesFrame>),
    // 3 TAssemblyInfoToPropSetAction: TAssemblyInfoToPropSetFrame
    PageRow("TAssemblyInfoToPropSetAction", &TAssemblyInfoToPropSetAction::ClassInfo,
            &PageList<TAssemblyInfoToPropSetFrame>),
    // 4 TLWCSharpCompilerAction, one row each: TCSharpCompilerMainFrame; TCSharpCompilerOptionsFrame;
    //   TCSharpCompilerDebuggingFrame; TCSharpCompilerAssembliesFrame; TCSharpCompilerResourcesFrame
    PageRow("TLWCSharpCompilerAction", &TLWCSharpCompilerAction::ClassInfo, &PageList<TCSharpCompilerMainFrame>),
    PageRow("TLWCSharpCompilerAction", &TLWCSharpCompilerAction::ClassInfo, &PageList<TCSharpCompilerOptionsFrame>),
    PageRow("TLWCSharpCompilerAction", &TLWCSharpCompilerAction::ClassInfo, &PageList<TCSharpCompilerDebuggingFrame>),
    PageRow("TLWCSharpCompilerAction", &TLWCSharpCompilerAction::ClassInfo, &PageList<TCSharpCompilerAssembliesFrame>),
    PageRow("TLWCSharpCompilerAction", &TLWCSharpCompilerAction::ClassInfo, &PageList<TCSharpCompilerResourcesFrame>),
    // 6 TLWCSProjCompilerAction: TProjectCompilerFrame
    PageRow("TLWCSProjCompilerAction", &TLWCSProjCompilerAction::ClassInfo, &PageList<TProjectCompilerFrame>),
    // 8 TLWVBDotNetCompilerAction, one row each: TVBDOTNETCompilerMainFrame; TVBDotNetCompilerOptionsFrame;
    //   TVBDotNetDebuggingFrame; TVBDotNetCompilerAssembliesFrame; TVBDotNetCompilerResourcesFrame
    PageRow("TLWVBDotNetCompilerAction", &TLWVBDotNetCompilerAction::ClassInfo, &PageList<TVBDOTNETCompilerMainFrame>),
    PageRow("TLWVBDotNetCompilerAction", &TLWVBDotNetCompilerAction::ClassInfo,
            &PageList<TVBDotNetCompilerOptionsFrame>),
    PageRow("TLWVBDotNetCompilerAction", &TLWVBDotNetCompilerAction::ClassInfo, &PageList<TVBDotNetDebuggingFrame>),
    PageRow("TLWVBDotNetCompilerAction", &TLWVBDotNetCompilerAction::ClassInfo,
            &PageList<TVBDotNetCompilerAssembliesFrame>),
    PageRow("TLWVBDotNetCompilerAction", &TLWVBDotNetCompilerAction::ClassInfo,
            &PageList<TVBDotNetCompilerResourcesFrame>),
    // 9 TLWVBProjCompilerAction: TVBProjPropertyPage
    PageRow("TLWVBProjCompilerAction", &TLWVBProjCompilerAction::ClassInfo, &PageList<TVBProjPropertyPage>),
    // 10 TLWJSharpCompilerAction, one row each: TJSharpCompilerMainFrame; TJSharpCompilerOptionsFrame;
    //   TJSharpCompilerDebuggingFrame; TJSharpCompilerAssembliesFrame; TJSharpCompilerResourcesFrame
    PageRow("TLWJSharpCompilerAction", &TLWJSharpCompilerAction::ClassInfo, &PageList<TJSharpCompilerMainFrame>),
    PageRow("TLWJSharpCompilerAction", &TLWJSharpCompilerAction::ClassInfo, &PageList<TJSharpCompilerOptionsFrame>),
    PageRow("TLWJSharpCompilerAction", &TLWJSharpCompilerAction::ClassInfo, &PageList<TJSharpCompilerDebuggingFrame>),
    PageRow("TLWJSharpCompilerAction", &TLWJSharpCompilerAction::ClassInfo, &PageList<TJSharpCompilerAssembliesFrame>),
    PageRow("TLWJSharpCompilerAction", &TLWJSharpCompilerAction::ClassInfo, &PageList<TJSharpCompilerResourcesFrame>),
    // 11 TLWJSProjCompilerAction: TJSharpPropertyPage
    PageRow("TLWJSProjCompilerAction", &TLWJSProjCompilerAction::ClassInfo, &PageList<TJSharpPropertyPage>),
    // 12 TLWMageAction: TLWMageActionFrame, TLWMageModeFrame
    PageRow("TLWMageAction", &TLWMageAction::ClassInfo, &PageList<TLWMageActionFrame, TLWMageModeFrame>),
    // 13 TSNGenerateKeyPair: TSNGenerateKeyPairFrame
    PageRow("TSNGenerateKeyPair", &TSNGenerateKeyPair::ClassInfo, &PageList<TSNGenerateKeyPairFrame>),
    // 14 TSNVerifyAssembly: TSNVerifySNFrame
    PageRow("TSNVerifyAssembly", &TSNVerifyAssembly::ClassInfo, &PageList<TSNVerifySNFrame>),
    // 15 TSNInstallKeyPair: TSNInstallKeyPairFrame
    PageRow("TSNInstallKeyPair", &TSNInstallKeyPair::ClassInfo, &PageList<TSNInstallKeyPairFrame>),
    // 16 TSNExtractPublicKey: TSNExtractKeyFrame
    PageRow("TSNExtractPublicKey", &TSNExtractPublicKey::ClassInfo, &PageList<TSNExtractKeyFrame>),
    // 17 TSNResignAssembly: TSNResignFrame
    PageRow("TSNResignAssembly", &TSNResignAssembly::ClassInfo, &PageList<TSNResignFrame>),
    // 18 TTLBImportAction: TTLBImportFrame, TTLBImportReferencesFrame, TTLBImportSNFrame, TTLBImpLoggingFrame
    PageRow("TTLBImportAction", &TTLBImportAction::ClassInfo,
            &PageList<TTLBImportFrame, TTLBImportReferencesFrame, TTLBImportSNFrame, TTLBImpLoggingFrame>),
    // 19 TTLBExportAction: TTLBExportFrame
    PageRow("TTLBExportAction", &TTLBExportAction::ClassInfo, &PageList<TTLBExportFrame>),
    // 20 TSNGenericSN: TSNGenericFrame
    PageRow("TSNGenericSN", &TSNGenericSN::ClassInfo, &PageList<TSNGenericFrame>),
    // 21 TALGenericAL: TALGenericFrame
    PageRow("TALGenericAL", &TALGenericAL::ClassInfo, &PageList<TALGenericFrame>),
    // 22 TMSBuildAction: TMSBuildProjectFrame, TMSBuildPropertyFrame
    PageRow("TMSBuildAction", &TMSBuildAction::ClassInfo, &PageList<TMSBuildProjectFrame, TMSBuildPropertyFrame>),
    // 23 TLWBorlandCSBuilderProjCompilerAction: TCSharpBuilderPropertyPage
    PageRow("TLWBorlandCSBuilderProjCompilerAction", &TLWBorlandCSBuilderProjCompilerAction::ClassInfo,
            &PageList<TCSharpBuilderPropertyPage>),
    // 24 TLWNUnitOptions: option page TNUnitOptionsFrame (through the NUnit options' RegisterOptions)
    // 25 TLWNUnitAction: TNUnitActionFrame, TNUnitActionOptionFrame
    PageRow("TLWNUnitAction", &TLWNUnitAction::ClassInfo, &PageList<TNUnitActionFrame, TNUnitActionOptionFrame>),
    // 26 TLWNAntOptions: option page TNAntOptionsFrame
    OptionPagesRow("TLWNAntOptions", &OptionPageList<TNAntOptionsFrame>),
    // 27 TNAntAction: TNAntFrame
    PageRow("TNAntAction", &TNAntAction::ClassInfo, &PageList<TNAntFrame>),
    // 28 TLWNDocOptions: option page TNDocOptionsFrame
    OptionPagesRow("TLWNDocOptions", &OptionPageList<TNDocOptionsFrame>),
    // 30 TLWNDocAction, one row each: TNDOCFrame; TNDocDocumenterFrame
    PageRow("TLWNDocAction", &TLWNDocAction::ClassInfo, &PageList<TNDOCFrame>),
    PageRow("TLWNDocAction", &TLWNDocAction::ClassInfo, &PageList<TNDocDocumenterFrame>),
    // 31 TLWResGenAction: TResGenFrame, TResGenInputFrame
    PageRow("TLWResGenAction", &TLWResGenAction::ClassInfo, &PageList<TResGenFrame, TResGenInputFrame>),
    // 32 TLWFxCopOptions: option page TFxCopOptionsFrame
    OptionPagesRow("TLWFxCopOptions", &OptionPageList<TFxCopOptionsFrame>),
    // 33 TLWFxCopAction: TFrameFxCopTargets, TFrameFxCopRules, TFrameFxCopOptions, TFrameFxCopTypesAndMembers,
    //   TFrameFxCopAdditional
    PageRow("TLWFxCopAction", &TLWFxCopAction::ClassInfo,
            &PageList<TFrameFxCopTargets, TFrameFxCopRules, TFrameFxCopOptions, TFrameFxCopTypesAndMembers,
                      TFrameFxCopAdditional>),
    // 34 TLWDotfuscatorOptions: option page TDotfuscatorOptionsFrame
    OptionPagesRow("TLWDotfuscatorOptions", &OptionPageList<TDotfuscatorOptionsFrame>),
    // 35 TLWDotfuscatorAction: TDotfuscatorFrame
    PageRow("TLWDotfuscatorAction", &TLWDotfuscatorAction::ClassInfo, &PageList<TDotfuscatorFrame>),
    // 36 TLWDemeanorOptions: option page TDemeanorOptionsFrame
    OptionPagesRow("TLWDemeanorOptions", &OptionPageList<TDemeanorOptionsFrame>),
    // 37 TLWDemeanorAction: TDemeanorPEFrame, TDemeanorExcludeFrame
    PageRow("TLWDemeanorAction", &TLWDemeanorAction::ClassInfo, &PageList<TDemeanorPEFrame, TDemeanorExcludeFrame>),
    // 38 TLWXenoCodeOptions: option page TXenoCodeOptionsFrame
    OptionPagesRow("TLWXenoCodeOptions", &OptionPageList<TXenoCodeOptionsFrame>),
    // 40 TLWXenoCodeAction: TXenoCodeFrame, TXenoCodeOptFrame
    PageRow("TLWXenoCodeAction", &TLWXenoCodeAction::ClassInfo, &PageList<TXenoCodeFrame, TXenoCodeOptFrame>),
    // 41 TLWDotNetComReferenceFixAction: TDotNetComRefFrame
    PageRow("TLWDotNetComReferenceFixAction", &TLWDotNetComReferenceFixAction::ClassInfo,
            &PageList<TDotNetComRefFrame>),
    // 42 TLWNGen20InstallAction: TNGen20AssemblyFrame, TNGen20OptionsFrame
    PageRow("TLWNGen20InstallAction", &TLWNGen20InstallAction::ClassInfo,
            &PageList<TNGen20AssemblyFrame, TNGen20OptionsFrame>),
    // 43 TLWNGen20UninstallAction: TNGen20AssemblyFrame, TNGen20OptionsFrame
    PageRow("TLWNGen20UninstallAction", &TLWNGen20UninstallAction::ClassInfo,
            &PageList<TNGen20AssemblyFrame, TNGen20OptionsFrame>),
    // 44 TLWNGen20UpdateAction: TNGen20UpdateFrame
    PageRow("TLWNGen20UpdateAction", &TLWNGen20UpdateAction::ClassInfo, &PageList<TNGen20UpdateFrame>),
    // 45 TLWSandCastleOptions: option page TSandCastleOptionsFrame
    OptionPagesRow("TLWSandCastleOptions", &OptionPageList<TSandCastleOptionsFrame>),
    // 46 TLWSandCastleXslTransformAction: TSandCastleXslTransformFrame, TSandCastleXslTransformArgumentsFrame
    PageRow("TLWSandCastleXslTransformAction", &TLWSandCastleXslTransformAction::ClassInfo,
            &PageList<TSandCastleXslTransformFrame, TSandCastleXslTransformArgumentsFrame>),
    // 47 TLWSandCastleBuildAssemblerAction: TSandCastleBuildAssemblerFrame
    PageRow("TLWSandCastleBuildAssemblerAction", &TLWSandCastleBuildAssemblerAction::ClassInfo,
            &PageList<TSandCastleBuildAssemblerFrame>),
    // 48 TLWSandCastleMRefBuilderAction: TSandCastleMRefBuilderFrame, TSandCastleMRefBuilderOptionsFrame
    PageRow("TLWSandCastleMRefBuilderAction", &TLWSandCastleMRefBuilderAction::ClassInfo,
            &PageList<TSandCastleMRefBuilderFrame, TSandCastleMRefBuilderOptionsFrame>),
    // 49 TLWMSILAssemblerAction: TMSILAssemblerFrame
    PageRow("TLWMSILAssemblerAction", &TLWMSILAssemblerAction::ClassInfo, &PageList<TMSILAssemblerFrame>),
    // 50 TASPIISRegGeneric: TASPdotNetIISInstallFrame
    PageRow("TASPIISRegGeneric", &TASPIISRegGeneric::ClassInfo, &PageList<TASPdotNetIISInstallFrame>),
    // 51 TASPNetCompilerAction: TASPNetCompilerFrame, TASPNetTargetFrame, TASPNetStrongNameFrame
    PageRow("TASPNetCompilerAction", &TASPNetCompilerAction::ClassInfo,
            &PageList<TASPNetCompilerFrame, TASPNetTargetFrame, TASPNetStrongNameFrame>),
    // 52 TGACInstallAction: TGACInstallFrame
    PageRow("TGACInstallAction", &TGACInstallAction::ClassInfo, &PageList<TGACInstallFrame>),
    // 53 TGACUninstallAction: TGACUninstallFrame
    PageRow("TGACUninstallAction", &TGACUninstallAction::ClassInfo, &PageList<TGACUninstallFrame>),
    // 54 TGACListAction: TGACListFrame
    PageRow("TGACListAction", &TGACListAction::ClassInfo, &PageList<TGACListFrame>),
    // 55 TLWRegasmAction: TLWRegasmActionFrame
    PageRow("TLWRegasmAction", &TLWRegasmAction::ClassInfo, &PageList<TLWRegasmActionFrame>),
    // 56 TRegsvcsAction: TRegSvcsFrame, TDotNetToolGenericVersionFrame
    PageRow("TRegsvcsAction", &TRegsvcsAction::ClassInfo, &PageList<TRegSvcsFrame, TDotNetToolGenericVersionFrame>),
};

}  // namespace

std::span<const TActionStep> DotNetActionSteps() { return kActionSteps; }
std::span<const TEditorRow> DotNetEditorRows() { return kEditorRows; }
std::span<const TPageRow> DotNetPageRows() { return kPageRows; }

}  // namespace lw

extern "C" void LWRegister(lw::IPackageLoadContext& context) {
  const bool designTime = context.IsDesignTime();
  lw::RegisterDotNetIcons(context);
  lw::RegisterActionSteps(context, designTime, lw::DotNetActionSteps());
  if (!designTime) return;
  lw::RegisterEditorRows(context, lw::DotNetEditorRows());
  lw::RegisterPageRows(context, lw::DotNetPageRows());
}
