// LWRegister of the .NET package: the icons, then the action table (actions,
// options classes, script methods and enumerations, in the order the host
// lists them) and, in the designer, the editor table and the page table.
//
// Registering an action: add its row where it is to be listed and its
// header in the include group of its family below.
//   - action table: ActionRow(category, "TClass", &TClass::ClassInfo, "ICON"),
//     options: OptionsRow("TOptions", &NewOptions<TOptions>, "ICON"), script
//     methods: ScriptMethodRow, a registration of its own: CallRow(&Function);
//   - page table: PageRow("TClass", &TClass::ClassInfo, &PageList<TPage1, TPage2>),
//     one PageRow per registration call where pages are registered by
//     separate calls (the host appends them in call order);
//     option pages: OptionPagesRow("TOptions", &OptionPageList<TOptionsFrame>);
//   - editor table: a TEditorRow of the property's type, class and name.
// The icons of every row are registered already (LWDotNetIcons.cpp).

#include "PlugIns/DotNetFrameWork/LWDotNetReg.h"

#include "Forms/LWPageRows.h"
#include "Host/RegistrationTables.h"
#include "PlugIns/DotNetFrameWork/LWDotNetIcons.h"
#include "PlugIns/DotNetFrameWork/LWDotNetTypes.h"

#include <vector>

// AssemblyInfo actions and the COM reference fix
#include "PlugIns/DotNetFrameWork/LWAssemblyInfoScriptMethods.h"
#include "PlugIns/DotNetFrameWork/LWAssemblyInfoToPropertySetPages.h"
#include "PlugIns/DotNetFrameWork/LWAssemblyInfoUpdaterEntriesPages.h"
#include "PlugIns/DotNetFrameWork/LWAssemblyInfoUpdaterPages.h"
#include "PlugIns/DotNetFrameWork/LWAssemblyInfoToPropertySetAction.h"
#include "PlugIns/DotNetFrameWork/LWAssemblyInfoUpdaterAction.h"
#include "PlugIns/DotNetFrameWork/LWDotNetComRefAction.h"
#include "PlugIns/DotNetFrameWork/LWDotNetComRefPages.h"

// Compilers and project compilers
#include "PlugIns/DotNetFrameWork/LWCompilerPages.h"
#include "PlugIns/DotNetFrameWork/LWProjectCompilerPages.h"
#include "PlugIns/DotNetFrameWork/LWProjectCompilerActions.h"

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

// The categories are compile-time constants, so they are ready before the tables below are built
// during static initialization. This one covers the command-line compilers and the project
// compilers, and also TLWAssemblyInfoUpdaterAction, which is the first row of the table. Its rows
// are not all adjacent: TLWBorlandCSBuilderProjCompilerAction comes only after TMSBuildAction.
constexpr const char* kCompilers = "Compilers";
// Has a single action, TAssemblyInfoToPropSetAction. The related AssemblyInfo updater is listed
// under kCompilers and the COM reference fix under kDotNetTools, so look for that family under
// three categories.
constexpr const char* kPropertySets = "Property Sets";
// The largest category, with more than half of the actions in the table. The generic tool actions,
// the manifest action, the strong-name actions and the GAC actions are all here, spread over
// several stretches of the table. A new row for this category therefore needs a deliberate place,
// since position decides where it is listed.
constexpr const char* kDotNetTools = ".Net Tools";
// Holds TMSBuildAction and TNAntAction. They stand apart in the table, with rows of other
// categories and the options row of TLWNAntOptions between them.
constexpr const char* kBuildTools = "Build Tools";
// Holds only TLWNUnitAction. Its options are registered by the call row just before it and not by
// an OptionsRow, and the page table has no option page row for them, so a change to those options
// starts in RegisterNUnitOptions.
constexpr const char* kUnitTesting = "Unit Testing";
// Holds TLWNDocAction and the three SandCastle actions. Both families have an options row ahead of
// their first action, and the one for TLWNDocAction is followed by a call row for its script
// enumeration.
constexpr const char* kHelpCompilers = "Help Compilers";
// Holds three actions, each with its options row ahead of it. These are the rows whose icon names
// are in mixed case, such as DotfuscatorICON, and they rely on the host ignoring case when it
// looks up an icon.
constexpr const char* kObfuscation = "Obfuscation";

// Holds 55 steps: 43 actions, 7 options classes and 5 calls to registration functions. An options
// row stands before the action of its tool, so the options are registered by the time the action
// is. The class name is given as text beside the ClassInfo address; for TLWMageAction it is the
// same name that its ClassInfo passes to DefineClass, so rename both together. Two actions may
// share an icon: CSHARP serves TLWCSharpCompilerAction and TLWCSProjCompilerAction, and
// ASSEMBLYUPATER serves the AssemblyInfo updater and the COM reference fix. Moving a row changes
// the order in which the host lists the actions.
const std::vector<TActionStep> kActionSteps = {
    ActionRow(kCompilers, "TLWAssemblyInfoUpdaterAction", &TLWAssemblyInfoUpdaterAction::ClassInfo, "ASSEMBLYUPATER"),
    CallRow(&RegisterAssemblyInfoScriptMethods),
    ActionRow(kPropertySets, "TAssemblyInfoToPropSetAction", &TAssemblyInfoToPropSetAction::ClassInfo,
              "ASSEMBLYINFOPROPSET"),
    ActionRow(kCompilers, "TLWCSharpCompilerAction", &TLWCSharpCompilerAction::ClassInfo, "CSHARP"),
    CallRow(&RegisterDotNetScriptEnums),
    ActionRow(kCompilers, "TLWCSProjCompilerAction", &TLWCSProjCompilerAction::ClassInfo, "CSHARP"),
    ActionRow(kCompilers, "TLWVBDotNetCompilerAction", &TLWVBDotNetCompilerAction::ClassInfo, "VBDOTNET"),
    ActionRow(kCompilers, "TLWVBProjCompilerAction", &TLWVBProjCompilerAction::ClassInfo, "VBDOTNET"),
    ActionRow(kCompilers, "TLWJSharpCompilerAction", &TLWJSharpCompilerAction::ClassInfo, "JSHARP"),
    ActionRow(kCompilers, "TLWJSProjCompilerAction", &TLWJSProjCompilerAction::ClassInfo, "JSHARP"),
    ActionRow(kDotNetTools, "TLWMageAction", &TLWMageAction::ClassInfo, "MAGEICON"),
    ActionRow(kDotNetTools, "TSNGenerateKeyPair", &TSNGenerateKeyPair::ClassInfo, "GENKEYPAIR"),
    ActionRow(kDotNetTools, "TSNVerifyAssembly", &TSNVerifyAssembly::ClassInfo, "VERIFYSN"),
    ActionRow(kDotNetTools, "TSNInstallKeyPair", &TSNInstallKeyPair::ClassInfo, "INSTALLKEY"),
    ActionRow(kDotNetTools, "TSNExtractPublicKey", &TSNExtractPublicKey::ClassInfo, "EXTRACTKEY"),
    ActionRow(kDotNetTools, "TSNResignAssembly", &TSNResignAssembly::ClassInfo, "RESIGNASS"),
    ActionRow(kDotNetTools, "TTLBImportAction", &TTLBImportAction::ClassInfo, "RUNTLBIMPORT"),
    ActionRow(kDotNetTools, "TTLBExportAction", &TTLBExportAction::ClassInfo, "RUNTLBEXPORT"),
    ActionRow(kDotNetTools, "TSNGenericSN", &TSNGenericSN::ClassInfo, "RUNSN"),
    ActionRow(kDotNetTools, "TALGenericAL", &TALGenericAL::ClassInfo, "RUNAL"),
    ActionRow(kBuildTools, "TMSBuildAction", &TMSBuildAction::ClassInfo, "MSBUILDICON"),
    ActionRow(kCompilers, "TLWBorlandCSBuilderProjCompilerAction", &TLWBorlandCSBuilderProjCompilerAction::ClassInfo,
              "BDSPROJ"),
    CallRow(&RegisterNUnitOptions),
    ActionRow(kUnitTesting, "TLWNUnitAction", &TLWNUnitAction::ClassInfo, "NUNIT"),
    OptionsRow("TLWNAntOptions", &NewOptions<TLWNAntOptions>, "NANTICON"),
    ActionRow(kBuildTools, "TNAntAction", &TNAntAction::ClassInfo, "NANTICON"),
    OptionsRow("TLWNDocOptions", &NewOptions<TLWNDocOptions>, "NDOCICON"),
    CallRow(&RegisterNDocScriptEnum),
    ActionRow(kHelpCompilers, "TLWNDocAction", &TLWNDocAction::ClassInfo, "NDOCICON"),
    ActionRow(kDotNetTools, "TLWResGenAction", &TLWResGenAction::ClassInfo, "RESGEN"),
    OptionsRow("TLWFxCopOptions", &NewOptions<TLWFxCopOptions>, "FXCOPICON"),
    ActionRow(kDotNetTools, "TLWFxCopAction", &TLWFxCopAction::ClassInfo, "FXCOPICON"),
    OptionsRow("TLWDotfuscatorOptions", &NewOptions<TLWDotfuscatorOptions>, "DotfuscatorICON"),
    ActionRow(kObfuscation, "TLWDotfuscatorAction", &TLWDotfuscatorAction::ClassInfo, "DotfuscatorICON"),
    OptionsRow("TLWDemeanorOptions", &NewOptions<TLWDemeanorOptions>, "DemeanorICON"),
    ActionRow(kObfuscation, "TLWDemeanorAction", &TLWDemeanorAction::ClassInfo, "DemeanorICON"),
    OptionsRow("TLWXenoCodeOptions", &NewOptions<TLWXenoCodeOptions>, "XenoCodeICON"),
    CallRow(&RegisterXenoCodeScriptEnum),
    ActionRow(kObfuscation, "TLWXenoCodeAction", &TLWXenoCodeAction::ClassInfo, "XenoCodeICON"),
    ActionRow(kDotNetTools, "TLWDotNetComReferenceFixAction", &TLWDotNetComReferenceFixAction::ClassInfo,
              "ASSEMBLYUPATER"),
    ActionRow(kDotNetTools, "TLWNGen20InstallAction", &TLWNGen20InstallAction::ClassInfo, "NGENINSTALL"),
    ActionRow(kDotNetTools, "TLWNGen20UninstallAction", &TLWNGen20UninstallAction::ClassInfo, "NGENUNINSTALL"),
    ActionRow(kDotNetTools, "TLWNGen20UpdateAction", &TLWNGen20UpdateAction::ClassInfo, "NGENUPDATE"),
    OptionsRow("TLWSandCastleOptions", &NewOptions<TLWSandCastleOptions>, "SANDCASTLE"),
    ActionRow(kHelpCompilers, "TLWSandCastleXslTransformAction", &TLWSandCastleXslTransformAction::ClassInfo,
              "SANDCASTLEXSL"),
    ActionRow(kHelpCompilers, "TLWSandCastleBuildAssemblerAction", &TLWSandCastleBuildAssemblerAction::ClassInfo,
              "SANDCASTLEBUILD"),
    ActionRow(kHelpCompilers, "TLWSandCastleMRefBuilderAction", &TLWSandCastleMRefBuilderAction::ClassInfo,
              "SANDCASTLEMREF"),
    ActionRow(kDotNetTools, "TLWMSILAssemblerAction", &TLWMSILAssemblerAction::ClassInfo, "MSILASSEMBLER"),
    ActionRow(kDotNetTools, "TASPIISRegGeneric", &TASPIISRegGeneric::ClassInfo, "RUNASPNETREGIIS"),
    ActionRow(kDotNetTools, "TASPNetCompilerAction", &TASPNetCompilerAction::ClassInfo, "ASPNETCOMPILER"),
    ActionRow(kDotNetTools, "TGACInstallAction", &TGACInstallAction::ClassInfo, "GACINSTALL"),
    ActionRow(kDotNetTools, "TGACUninstallAction", &TGACUninstallAction::ClassInfo, "GACUNINSTALL"),
    ActionRow(kDotNetTools, "TGACListAction", &TGACListAction::ClassInfo, "GACLIST"),
    ActionRow(kDotNetTools, "TLWRegasmAction", &TLWRegasmAction::ClassInfo, "RUNREGASM"),
    ActionRow(kDotNetTools, "TRegsvcsAction", &TRegsvcsAction::ClassInfo, "REGSVCS"),
};

// Property editors, designer only.
const std::vector<TEditorRow> kEditorRows = {
    {"string", "TLWCSProjCompilerAction", &TLWCSProjCompilerAction::ClassInfo, &NewCSharpProjectEditor, "ProjectFile"},
};

// Pages in the designer, in the order of the action table; the pages of
// rows 46 to 48 come after the option page of row 45, in one step after
// row 48.
const std::vector<TPageRow> kPageRows = {
    PageRow("TLWAssemblyInfoUpdaterAction", &TLWAssemblyInfoUpdaterAction::ClassInfo,
            &PageList<TAssemblyInfoUpdaterFrame, TAssemblyInfoUpdaterEntriesFrame>),
    PageRow("TAssemblyInfoToPropSetAction", &TAssemblyInfoToPropSetAction::ClassInfo,
            &PageList<TAssemblyInfoToPropSetFrame>),
    //   TCSharpCompilerDebuggingFrame; TCSharpCompilerAssembliesFrame; TCSharpCompilerResourcesFrame
    PageRow("TLWCSharpCompilerAction", &TLWCSharpCompilerAction::ClassInfo, &PageList<TCSharpCompilerMainFrame>),
    PageRow("TLWCSharpCompilerAction", &TLWCSharpCompilerAction::ClassInfo, &PageList<TCSharpCompilerOptionsFrame>),
    PageRow("TLWCSharpCompilerAction", &TLWCSharpCompilerAction::ClassInfo, &PageList<TCSharpCompilerDebuggingFrame>),
    PageRow("TLWCSharpCompilerAction", &TLWCSharpCompilerAction::ClassInfo, &PageList<TCSharpCompilerAssembliesFrame>),
    PageRow("TLWCSharpCompilerAction", &TLWCSharpCompilerAction::ClassInfo, &PageList<TCSharpCompilerResourcesFrame>),
    PageRow("TLWCSProjCompilerAction", &TLWCSProjCompilerAction::ClassInfo, &PageList<TProjectCompilerFrame>),
    //   TVBDotNetDebuggingFrame; TVBDotNetCompilerAssembliesFrame; TVBDotNetCompilerResourcesFrame
    PageRow("TLWVBDotNetCompilerAction", &TLWVBDotNetCompilerAction::ClassInfo, &PageList<TVBDOTNETCompilerMainFrame>),
    PageRow("TLWVBDotNetCompilerAction", &TLWVBDotNetCompilerAction::ClassInfo,
            &PageList<TVBDotNetCompilerOptionsFrame>),
    PageRow("TLWVBDotNetCompilerAction", &TLWVBDotNetCompilerAction::ClassInfo, &PageList<TVBDotNetDebuggingFrame>),
    PageRow("TLWVBDotNetCompilerAction", &TLWVBDotNetCompilerAction::ClassInfo,
            &PageList<TVBDotNetCompilerAssembliesFrame>),
    PageRow("TLWVBDotNetCompilerAction", &TLWVBDotNetCompilerAction::ClassInfo,
            &PageList<TVBDotNetCompilerResourcesFrame>),
    PageRow("TLWVBProjCompilerAction", &TLWVBProjCompilerAction::ClassInfo, &PageList<TVBProjPropertyPage>),
    //   TJSharpCompilerDebuggingFrame; TJSharpCompilerAssembliesFrame; TJSharpCompilerResourcesFrame
    PageRow("TLWJSharpCompilerAction", &TLWJSharpCompilerAction::ClassInfo, &PageList<TJSharpCompilerMainFrame>),
    PageRow("TLWJSharpCompilerAction", &TLWJSharpCompilerAction::ClassInfo, &PageList<TJSharpCompilerOptionsFrame>),
    PageRow("TLWJSharpCompilerAction", &TLWJSharpCompilerAction::ClassInfo, &PageList<TJSharpCompilerDebuggingFrame>),
    PageRow("TLWJSharpCompilerAction", &TLWJSharpCompilerAction::ClassInfo, &PageList<TJSharpCompilerAssembliesFrame>),
    PageRow("TLWJSharpCompilerAction", &TLWJSharpCompilerAction::ClassInfo, &PageList<TJSharpCompilerResourcesFrame>),
    PageRow("TLWJSProjCompilerAction", &TLWJSProjCompilerAction::ClassInfo, &PageList<TJSharpPropertyPage>),
    PageRow("TLWMageAction", &TLWMageAction::ClassInfo, &PageList<TLWMageActionFrame, TLWMageModeFrame>),
    PageRow("TSNGenerateKeyPair", &TSNGenerateKeyPair::ClassInfo, &PageList<TSNGenerateKeyPairFrame>),
    PageRow("TSNVerifyAssembly", &TSNVerifyAssembly::ClassInfo, &PageList<TSNVerifySNFrame>),
    PageRow("TSNInstallKeyPair", &TSNInstallKeyPair::ClassInfo, &PageList<TSNInstallKeyPairFrame>),
    PageRow("TSNExtractPublicKey", &TSNExtractPublicKey::ClassInfo, &PageList<TSNExtractKeyFrame>),
    PageRow("TSNResignAssembly", &TSNResignAssembly::ClassInfo, &PageList<TSNResignFrame>),
    PageRow("TTLBImportAction", &TTLBImportAction::ClassInfo,
            &PageList<TTLBImportFrame, TTLBImportReferencesFrame, TTLBImportSNFrame, TTLBImpLoggingFrame>),
    PageRow("TTLBExportAction", &TTLBExportAction::ClassInfo, &PageList<TTLBExportFrame>),
    PageRow("TSNGenericSN", &TSNGenericSN::ClassInfo, &PageList<TSNGenericFrame>),
    PageRow("TALGenericAL", &TALGenericAL::ClassInfo, &PageList<TALGenericFrame>),
    PageRow("TMSBuildAction", &TMSBuildAction::ClassInfo, &PageList<TMSBuildProjectFrame, TMSBuildPropertyFrame>),
    PageRow("TLWBorlandCSBuilderProjCompilerAction", &TLWBorlandCSBuilderProjCompilerAction::ClassInfo,
            &PageList<TCSharpBuilderPropertyPage>),
    PageRow("TLWNUnitAction", &TLWNUnitAction::ClassInfo, &PageList<TNUnitActionFrame, TNUnitActionOptionFrame>),
    OptionPagesRow("TLWNAntOptions", &OptionPageList<TNAntOptionsFrame>),
    PageRow("TNAntAction", &TNAntAction::ClassInfo, &PageList<TNAntFrame>),
    OptionPagesRow("TLWNDocOptions", &OptionPageList<TNDocOptionsFrame>),
    PageRow("TLWNDocAction", &TLWNDocAction::ClassInfo, &PageList<TNDOCFrame>),
    PageRow("TLWNDocAction", &TLWNDocAction::ClassInfo, &PageList<TNDocDocumenterFrame>),
    PageRow("TLWResGenAction", &TLWResGenAction::ClassInfo, &PageList<TResGenFrame, TResGenInputFrame>),
    OptionPagesRow("TLWFxCopOptions", &OptionPageList<TFxCopOptionsFrame>),
    //   TFrameFxCopAdditional
    PageRow("TLWFxCopAction", &TLWFxCopAction::ClassInfo,
            &PageList<TFrameFxCopTargets, TFrameFxCopRules, TFrameFxCopOptions, TFrameFxCopTypesAndMembers,
                      TFrameFxCopAdditional>),
    OptionPagesRow("TLWDotfuscatorOptions", &OptionPageList<TDotfuscatorOptionsFrame>),
    PageRow("TLWDotfuscatorAction", &TLWDotfuscatorAction::ClassInfo, &PageList<TDotfuscatorFrame>),
    OptionPagesRow("TLWDemeanorOptions", &OptionPageList<TDemeanorOptionsFrame>),
    PageRow("TLWDemeanorAction", &TLWDemeanorAction::ClassInfo, &PageList<TDemeanorPEFrame, TDemeanorExcludeFrame>),
    OptionPagesRow("TLWXenoCodeOptions", &OptionPageList<TXenoCodeOptionsFrame>),
    PageRow("TLWXenoCodeAction", &TLWXenoCodeAction::ClassInfo, &PageList<TXenoCodeFrame, TXenoCodeOptFrame>),
    PageRow("TLWDotNetComReferenceFixAction", &TLWDotNetComReferenceFixAction::ClassInfo,
            &PageList<TDotNetComRefFrame>),
    PageRow("TLWNGen20InstallAction", &TLWNGen20InstallAction::ClassInfo,
            &PageList<TNGen20AssemblyFrame, TNGen20OptionsFrame>),
    PageRow("TLWNGen20UninstallAction", &TLWNGen20UninstallAction::ClassInfo,
            &PageList<TNGen20AssemblyFrame, TNGen20OptionsFrame>),
    PageRow("TLWNGen20UpdateAction", &TLWNGen20UpdateAction::ClassInfo, &PageList<TNGen20UpdateFrame>),
    OptionPagesRow("TLWSandCastleOptions", &OptionPageList<TSandCastleOptionsFrame>),
    PageRow("TLWSandCastleXslTransformAction", &TLWSandCastleXslTransformAction::ClassInfo,
            &PageList<TSandCastleXslTransformFrame, TSandCastleXslTransformArgumentsFrame>),
    PageRow("TLWSandCastleBuildAssemblerAction", &TLWSandCastleBuildAssemblerAction::ClassInfo,
            &PageList<TSandCastleBuildAssemblerFrame>),
    PageRow("TLWSandCastleMRefBuilderAction", &TLWSandCastleMRefBuilderAction::ClassInfo,
            &PageList<TSandCastleMRefBuilderFrame, TSandCastleMRefBuilderOptionsFrame>),
    PageRow("TLWMSILAssemblerAction", &TLWMSILAssemblerAction::ClassInfo, &PageList<TMSILAssemblerFrame>),
    PageRow("TASPIISRegGeneric", &TASPIISRegGeneric::ClassInfo, &PageList<TASPdotNetIISInstallFrame>),
    PageRow("TASPNetCompilerAction", &TASPNetCompilerAction::ClassInfo,
            &PageList<TASPNetCompilerFrame, TASPNetTargetFrame, TASPNetStrongNameFrame>),
    PageRow("TGACInstallAction", &TGACInstallAction::ClassInfo, &PageList<TGACInstallFrame>),
    PageRow("TGACUninstallAction", &TGACUninstallAction::ClassInfo, &PageList<TGACUninstallFrame>),
    PageRow("TGACListAction", &TGACListAction::ClassInfo, &PageList<TGACListFrame>),
    PageRow("TLWRegasmAction", &TLWRegasmAction::ClassInfo, &PageList<TLWRegasmActionFrame>),
    PageRow("TRegsvcsAction", &TRegsvcsAction::ClassInfo, &PageList<TRegSvcsFrame, TDotNetToolGenericVersionFrame>),
};

}  // namespace

// The tables have internal linkage, so these three functions are the way for other files to read
// them, and no load context is needed for that. The span is a view and owns nothing; it stays
// valid because the vector behind it is const and lives as long as the package is loaded. Do not
// call it from another file's static initializer, where the vector may not have been built yet.
std::span<const TActionStep> DotNetActionSteps() { return kActionSteps; }
// Holds one row, which ties NewCSharpProjectEditor to the string property ProjectFile of
// TLWCSProjCompilerAction. The row names the class and the property, so renaming either of them
// means changing the row too.
std::span<const TEditorRow> DotNetEditorRows() { return kEditorRows; }
// Every action in the action table has at least one page row here, and each of the seven
// OptionsRow classes has its option page row. Several rows may name the same class:
// TLWCSharpCompilerAction has five rows of one page each, which the host appends as main, options,
// debugging, assemblies and resources. TLWMageAction gets its two pages from a single row. A page
// class can also serve two actions, as TNGen20AssemblyFrame does for the install and uninstall
// actions, so a change to it shows in both.
std::span<const TPageRow> DotNetPageRows() { return kPageRows; }

}  // namespace lw

// The package's entry point, which the host calls with its load context. C linkage keeps the
// exported name free of C++ mangling, so it can be found as plain LWRegister; renaming it or
// moving it into C++ linkage would break that lookup. It stands outside the namespace, hence the
// lw:: on every call. The order of the calls matters: icons before the rows that name them, and
// action classes before the editors and pages attached to them.
extern "C" void LWRegister(lw::IPackageLoadContext& context) {
  // Asked once and kept, so that the action steps and the early return below work from the same
  // answer.
  const bool designTime = context.IsDesignTime();
  // Done in both modes and ahead of the steps, because the rows carry only icon names and no
  // images. A row whose icon is not registered here would name an image that this package does not
  // supply.
  lw::RegisterDotNetIcons(context);
  // Runs outside the designer too, since the action classes, options and script methods are needed
  // wherever a project is run and not only where it is edited. The mode is handed on with the
  // table, so the steps can depend on it.
  lw::RegisterActionSteps(context, designTime, lw::DotNetActionSteps());
  // Outside the designer registration ends here: nothing edits properties there, so neither the
  // editor row nor the page rows are registered. Anything that a run needs must therefore be
  // registered above this line, and a step added below it would take effect in the designer only.
  if (!designTime) return;
  // Follows the action steps because its row refers to TLWCSProjCompilerAction, which one of those
  // steps registers.
  lw::RegisterEditorRows(context, lw::DotNetEditorRows());
  // Comes last, when the action and options classes named by its rows are already registered. The
  // rows go in as the table lists them, and for a class with several rows that order is also the
  // order of its pages, so sorting the table would rearrange what the user sees.
  lw::RegisterPageRows(context, lw::DotNetPageRows());
}
