// The one page of the project compilers: the project file, its
// configurations to choose from, the assembly search folders and the
// Compact Framework settings, below the framework-version panel.
#pragma once

#include "PlugIns/DotNetFrameWork/LWDotNetBasePages.h"

#include <memory>
#include <string>

namespace lw {

class TLWManagedCompilerAction;

class TProjectCompilerFrame : public TDotNetToolBaseFrame {
 public:
  explicit TProjectCompilerFrame(std::string pageName = "C# Project", int helpContext = 0);
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;
  // Replaces the configuration list by those of the project file named in
  // the page (expanded through the action), keeping the chosen one when the
  // project still has it.
  void LoadConfigurations();

  TButtonEdit* edtProjectFile = nullptr;
  TComboBox* cbConfiguration = nullptr;
  TButton* btnReload = nullptr;
  TButtonEdit* edtSearchPaths = nullptr;
  TButtonEdit* edtCFResGen = nullptr;
  TButtonEdit* edtCFPath = nullptr;
  TLabel* lblMSBuildNote = nullptr;

 protected:
  TLWManagedCompilerAction* FCompiler = nullptr;
};

class TVBProjPropertyPage : public TProjectCompilerFrame {
 public:
  TVBProjPropertyPage() : TProjectCompilerFrame("VB.NET Project", 2540) {}
};

class TJSharpPropertyPage : public TProjectCompilerFrame {
 public:
  TJSharpPropertyPage() : TProjectCompilerFrame("J# Project", 2560) {}
};

class TCSharpBuilderPropertyPage : public TProjectCompilerFrame {
 public:
  TCSharpBuilderPropertyPage() : TProjectCompilerFrame("C# Builder Project", 2570) {}
};

// The inspector's editor of the C# project compiler's "ProjectFile".
class TLWCSharpProjectEditor : public TFileNameEdit {
 public:
  std::string GetDefaultExtension() { return DefaultExtension(); }
  std::string GetFilter() { return DialogFilter(); }
  std::string GetTitle() { return DialogTitle(); }

 protected:
  std::string DialogTitle() override { return "Select Project File"; }
  std::string DialogFilter() override { return "C# Projects (*.csproj)|*.csproj"; }
  std::string DefaultExtension() override { return "csproj"; }
};

std::unique_ptr<IPropertyEditor> NewCSharpProjectEditor();

}  // namespace lw
