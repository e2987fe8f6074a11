// The five pages of the C#, VB.NET and J# compiler actions: files and
// folders (with the framework-version panel), options, debugging,
// assemblies and resources. One template per page holds the controls of all
// three languages; a language's page shows those its compiler has.
#pragma once

#include "Forms/LWFramePage.h"
#include "Forms/LWSettingBindings.h"
#include "PlugIns/DotNetFrameWork/LWCSharpCompilerAction.h"
#include "PlugIns/DotNetFrameWork/LWJSharpCompilerAction.h"
#include "PlugIns/DotNetFrameWork/LWDotNetBasePages.h"
#include "PlugIns/DotNetFrameWork/LWValueListActions.h"
#include "PlugIns/DotNetFrameWork/LWVBDotNetCompilerAction.h"

#include <memory>
#include <vector>

namespace lw {

// The items of the target list, in TDotNetTarget order.
const std::vector<std::string>& CompilerTargetItems();

// The first page. Its base contributes a part of its own, so the read and write methods call the
// base versions before moving this page's settings. Controls marked for one language stay null in
// the others and must be tested, or guarded by the same compile-time flag, before use.
template <class A>
class TCompilerFilesPage : public TDotNetToolBaseFrame {
 public:
  TCompilerFilesPage();
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

  TButtonEdit* edtProjectDir = nullptr;
  TButtonEdit* edtFiles = nullptr;
  TButtonEdit* edtDocFile = nullptr;  // C# only
  TButtonEdit* edtOutputFile = nullptr;
  // Chosen by matching text against CompilerTargetItems, not through bindings_.
  TComboBox* cbTarget = nullptr;
  TGroupBox* grpRecurse = nullptr;
  TEdit* edtRecurseDir = nullptr;
  TEdit* edtRecurseFiles = nullptr;
  TCheckBox* chkTargetCF = nullptr;  // VB.NET only

 private:
  // Pairs controls with members of A. Filled once by the constructor, then used by both transfer
  // methods, so a bound control must live as long as the page.
  TSettingBindings<A> bindings_;
};

// The page with the most language differences. File alignment and the J# packages are moved by
// hand, the other settings through the bindings, and the code page name is only displayed, not
// stored in the action.
template <class A>
class TCompilerOptionsPage : public TLWFramePage {
 public:
  TCompilerOptionsPage();
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

  TComboBox* cbFileAlign = nullptr;  // C#
  TCheckBox* chkOptimize = nullptr;
  TButtonEdit* edtDefines = nullptr;
  TEdit* edtBaseAddress = nullptr;
  TButtonEdit* edtCodePage = nullptr;  // C#, J#
  // Derived from the text of edtCodePage and refreshed by ShowCodePageName.
  TLabel* lblCodePageName = nullptr;   // C#, J#
  TEdit* edtMainClass = nullptr;
  TCheckBox* chkIncremental = nullptr;  // C#
  TCheckBox* chkNoConfig = nullptr;     // C#
  TCheckBox* chkNoLogo = nullptr;
  TCheckBox* chkUnsafe = nullptr;  // C#
  TCheckBox* chkUTF8Output = nullptr;
  TButtonEdit* edtSDKPath = nullptr;        // VB.NET
  TEdit* edtRootNameSpace = nullptr;        // VB.NET
  TCheckBox* chkVerbose = nullptr;          // VB.NET
  TCheckBox* chkDisableLangExt = nullptr;   // J#
  TValueListEditor* vlePackages = nullptr;  // J#
  TButton* btnAdd = nullptr;                // J#
  TButton* btnDelete = nullptr;             // J#

 private:
  // Called when the code page text changes and after each read; does nothing on a page without the
  // label.
  void ShowCodePageName();

  TSettingBindings<A> bindings_;
  // Exists only on the J# page and is null elsewhere. The two buttons use actions owned by this
  // object, and the list's change handler calls it, so it must not be replaced or released while
  // the page is in use.
  std::unique_ptr<TValueListActions> packageActions_;
};

// Debug information and warning level are stored by list position. With nothing selected, writing
// leaves the action's value untouched.
template <class A>
class TCompilerDebuggingPage : public TLWFramePage {
 public:
  TCompilerDebuggingPage();
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

  TCheckBox* chkChecked = nullptr;  // C#
  TComboBox* cbDebug = nullptr;
  TCheckBox* chkFullPaths = nullptr;        // C#
  // Null on the VB.NET page, so code using it needs the same language condition as the
  // constructor.
  TComboBox* cbWarningLevel = nullptr;      // C#, J#
  TCheckBox* chkQuiet = nullptr;            // VB.NET
  TCheckBox* chkRemoveIntChecks = nullptr;  // VB.NET
  TCheckBox* chkWarnAsError = nullptr;
  TEdit* edtSupressWarnings = nullptr;

 private:
  TSettingBindings<A> bindings_;
};

// The one page whose settings pass entirely through the bindings, since it has no combo box.
template <class A>
class TCompilerAssembliesPage : public TLWFramePage {
 public:
  TCompilerAssembliesPage();
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

  TCheckBox* chkNoSTDLib = nullptr;   // C#
  TButtonEdit* edtModules = nullptr;  // C#, VB.NET
  TButtonEdit* edtLibLocations = nullptr;
  TButtonEdit* edtReferences = nullptr;
  TCheckBox* chkDelaySign = nullptr;       // VB.NET
  TButtonEdit* edtImports = nullptr;       // VB.NET
  TButtonEdit* edtKeyContainer = nullptr;  // VB.NET
  TButtonEdit* edtKeyFile = nullptr;       // VB.NET
  // The only control here that J# has to itself; it lacks the modules field the other two share.
  TCheckBox* chkSecureScoping = nullptr;   // J#

 private:
  TSettingBindings<A> bindings_;
};

// Doubles as the language page for VB.NET, which adds the two strictness options and the string
// comparison list. Only that list is transferred by hand.
template <class A>
class TCompilerResourcesPage : public TLWFramePage {
 public:
  TCompilerResourcesPage();
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

  TButtonEdit* edtLinkResources = nullptr;
  TButtonEdit* edtResources = nullptr;
  // Holds a comma-separated list on the C# page but a single file name on the VB.NET page,
  // although the control is the same.
  TButtonEdit* edtIcon = nullptr;  // C#, VB.NET
  TButtonEdit* edtWin32Resources = nullptr;
  TCheckBox* chkOptionExplicit = nullptr;  // VB.NET
  TCheckBox* chkOptionStrict = nullptr;    // VB.NET
  TComboBox* cbOptionCompare = nullptr;    // VB.NET

 private:
  TSettingBindings<A> bindings_;
};

using TCSharpAction = TLWCustomCSharpCompilerAction;
using TVBAction = TLWCustomVBDotNetCompilerAction;
using TJSharpAction = TLWCustomJSharpCompilerAction;

// Empty classes that give each page of a language a plain name. They edit the custom logic class
// and not the published action, so the same pages fit other actions derived from it, such as the
// C# project compilers.
class TCSharpCompilerMainFrame : public TCompilerFilesPage<TCSharpAction> {};
class TCSharpCompilerOptionsFrame : public TCompilerOptionsPage<TCSharpAction> {};
class TCSharpCompilerDebuggingFrame : public TCompilerDebuggingPage<TCSharpAction> {};
class TCSharpCompilerAssembliesFrame : public TCompilerAssembliesPage<TCSharpAction> {};
class TCSharpCompilerResourcesFrame : public TCompilerResourcesPage<TCSharpAction> {};

// The VB.NET set. Behaviour that differs from C# comes from the compile-time flags inside the
// templates, so nothing is overridden here.
class TVBDOTNETCompilerMainFrame : public TCompilerFilesPage<TVBAction> {};
class TVBDotNetCompilerOptionsFrame : public TCompilerOptionsPage<TVBAction> {};
class TVBDotNetDebuggingFrame : public TCompilerDebuggingPage<TVBAction> {};
class TVBDotNetCompilerAssembliesFrame : public TCompilerAssembliesPage<TVBAction> {};
class TVBDotNetCompilerResourcesFrame : public TCompilerResourcesPage<TVBAction> {};

// The J# set, the only one whose options page creates the package list and its actions.
class TJSharpCompilerMainFrame : public TCompilerFilesPage<TJSharpAction> {};
class TJSharpCompilerOptionsFrame : public TCompilerOptionsPage<TJSharpAction> {};
class TJSharpCompilerDebuggingFrame : public TCompilerDebuggingPage<TJSharpAction> {};
class TJSharpCompilerAssembliesFrame : public TCompilerAssembliesPage<TJSharpAction> {};
class TJSharpCompilerResourcesFrame : public TCompilerResourcesPage<TJSharpAction> {};

// Tells including sources not to generate these templates themselves, as the member bodies are not
// visible to them. Each line needs its explicit instantiation in the source file; without it,
// using the page would fail at link time.
extern template class TCompilerFilesPage<TCSharpAction>;
extern template class TCompilerFilesPage<TVBAction>;
extern template class TCompilerFilesPage<TJSharpAction>;
extern template class TCompilerOptionsPage<TCSharpAction>;
extern template class TCompilerOptionsPage<TVBAction>;
extern template class TCompilerOptionsPage<TJSharpAction>;
extern template class TCompilerDebuggingPage<TCSharpAction>;
extern template class TCompilerDebuggingPage<TVBAction>;
extern template class TCompilerDebuggingPage<TJSharpAction>;
extern template class TCompilerAssembliesPage<TCSharpAction>;
extern template class TCompilerAssembliesPage<TVBAction>;
extern template class TCompilerAssembliesPage<TJSharpAction>;
extern template class TCompilerResourcesPage<TCSharpAction>;
extern template class TCompilerResourcesPage<TVBAction>;
extern template class TCompilerResourcesPage<TJSharpAction>;

}  // namespace lw
