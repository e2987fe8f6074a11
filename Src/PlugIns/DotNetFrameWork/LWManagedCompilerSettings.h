// The settings every managed command-line compiler action shares: what the
// C#, VB.NET and J# actions take from their pages and the project compilers
// read from a project file before the response file is written.
#pragma once

#include "PlugIns/DotNetFrameWork/LWDotNetTypes.h"

#include <string>

namespace lw {

// The settings; each action publishes the subset its pages edit. The
// defaults are those of a new action.
struct TManagedCompilerSettings {
  bool NoLogo = false;
  bool OutputInUTF8 = false;
  std::string ConfigName;
  std::string ProjectFile;
  std::string CFResGen;
  bool CopyConfigFiles = false;
  bool Optimize = false;
  std::string OutputFile;
  TDotNetTarget Target = TDotNetTarget::Lib;
  std::string Modules;
  std::string LibLocations;
  std::string References;  // separated by ";" or ","
  TDotNetDebugOptions Debug = TDotNetDebugOptions::DebugFull;
  std::string SupressWarnings;
  bool WarnAsError = false;
  std::string Defines;
  std::string LinkResources;  // separated by ","
  std::string Resources;      // separated by ","
  std::string Icon;
  std::string Win32Resources;
  std::string BaseAddress;
  std::string CodePage;
  std::string MainClass;
  std::string RecurseDir;
  std::string RecurseFiles;
  std::string Files;  // separated by ";"
  std::string ProjectDir;
  std::string RootNameSpace;
  std::string SDKPath;
  bool KeepResponseFile = true;

  // Filled while a project loads; never stored.
  std::string LicenseFiles;    // compiled .licenses files, separated by ","
  std::string ExtraResources;  // precompiled .resources files, separated by ","

  // Back to a new action's compiler settings; the project, configuration,
  // search folders and response-file choice stay.
  void ResetCompilerSettings();
};

}  // namespace lw
