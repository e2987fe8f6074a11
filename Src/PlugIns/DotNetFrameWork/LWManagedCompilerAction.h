// The managed command-line compiler actions' common logic: the compiler
// settings, the response file that carries them (the compiler's only own
// argument), the output lines handed to the language class, the result, and
// the loading of Visual Studio 2002/2003 and C#Builder projects into the
// same settings (LWManagedCompilerProjectLoading.cpp, LWProjectResourceTools.cpp,
// LWCSBuilderProjectLoading.cpp).
#pragma once

#include "Host/Value.h"
#include "Platform/Xml.h"
#include "PlugIns/DotNetFrameWork/LWCompilerResponseFile.h"
#include "PlugIns/DotNetFrameWork/LWDotNetAction.h"
#include "PlugIns/DotNetFrameWork/LWManagedCompilerSettings.h"

#include <atomic>
#include <memory>
#include <string>

namespace lw {

class IProcess;

// Which Visual Studio wrote a project: schema version "1.0" is 2002, any
// other 2003; no schema version is no Visual Studio 2002/2003 project.
enum class TDotNetVSVersion { vs2002, vs2003, vsInvalid };

constexpr const char* kResolveProjectReferenceEvent = "OnResolveProjectReference";

// What one project load passes to the resource, licence and interop steps.
struct TProjectLoadState {
  std::string projectFile;
  std::string projectDir;        // with a trailing delimiter
  std::string intermediateDir;   // obj/<configuration>/, with a trailing delimiter
  std::string outputDir;         // as the project gives it
  std::string assemblyFileName;  // assembly name + ".dll" or ".exe"
  std::string keyFile;           // absolute; empty when the project has none
  std::string resgenPath;
  std::string platform;      // the project's platform; empty when none
  std::string deviceSdkDir;  // Compact Framework projects: SDKPath with a trailing delimiter
  TDotNetVSVersion version = TDotNetVSVersion::vsInvalid;
  IProcess* process = nullptr;  // one process object for every resource run
};

class TLWManagedCompilerAction : public TLWDotNetAction, public TManagedCompilerSettings {
 public:
  TLWManagedCompilerAction();
  static const TClassInfo& ClassInfo();
  const TClassInfo& GetClassInfo() const override { return ClassInfo(); }

  // ---- what the language and project classes answer ----
  // Appends the language's own arguments, then the shared ones, one line of
  // the response file each.
  virtual bool GenerateResponseFile(const std::string& baseDir, ICommandLineBuilder& builder);
  // The compiler settings back to a new action's; project loading calls it
  // before it reads a project.
  virtual void ResetOptions() { ResetCompilerSettings(); }
  // One line of the compiler's output: a line holding the error or warning
  // marker of `MessageMarkers` raises that counter.
  virtual void OnStdOutLine(const std::string& line);
  // The intermediate folder's name of a configuration ("Release|Smartphone"
  // gives "Smartphone/Release").
  virtual std::string UnMangleConfigName(const std::string& name);
  virtual bool IsCompactFramework() { return false; }
  virtual void LoadSettingsFromProjFile(const XmlNode& settings) { (void)settings; }
  virtual void LoadConfigCompilerOptionsFromProjFile(const XmlNode& config) { (void)config; }
  virtual bool LoadCompilerOtherSettings(const XmlNode& documentElement) {
    (void)documentElement;
    return true;
  }
  // The full name of the class a source declares, for naming the compiled
  // resources of a form.
  virtual bool DetectNameSpace(const std::string& sourceFile, std::string& name) {
    (void)sourceFile;
    name.clear();
    return false;
  }
  virtual TDotNetVSVersion DetectVSVersion(const XmlNode& documentElement) {
    (void)documentElement;
    return TDotNetVSVersion::vsInvalid;
  }
  virtual std::string GetProjectFilter() { return ""; }
  // The element under "VisualStudioProject" that holds a project's
  // settings ("CSHARP", "VisualBasic" ...); empty for other projects.
  virtual std::string GetCompilerTypeInProjectFile(const std::string& projectFile) {
    (void)projectFile;
    return "";
  }

  // ---- project loading ----
  // A ".bdsproj" file goes to the C#Builder loader, any other to the
  // Visual Studio loader.
  bool LoadProjectFile(const std::string& fileName);
  bool LoadVisualStudioProjectFile(const std::string& fileName);
  bool LoadBorlandProjectFile(const std::string& fileName);
  // The configuration names of a project, for the project page; false (and
  // an empty list) when the file cannot be read.
  bool LoadConfigListFromProject(const std::string& fileName, TStringVector& list);
  // The project reference's assembly as the "OnResolveProjectReference"
  // script makes it (the given name without a script).
  std::string ResolveProjectReference(const std::string& assemblyName);

  // ---- the tools run while a project loads ----
  std::string GetResgenPath();
  bool ProcessVSEmbeddedResource(TProjectLoadState& load, const XmlNode& file);
  bool ProcessResx(TProjectLoadState& load, const std::string& resxFile);
  bool ProcessFormResx(TProjectLoadState& load, const std::string& resxFile, const std::string& dependentUpon);
  bool CompileResx(TProjectLoadState& load, const std::string& resxFile, const std::string& outputFile);
  bool ProcessLicx(TProjectLoadState& load, const std::string& licxFile, const std::string& sdkDir);
  bool GenerateInterop(TProjectLoadState& load, const XmlNode& reference);
  bool GenerateAxInterop(TProjectLoadState& load, const XmlNode& reference);
  std::string GetPrimaryInterop(TDotNetVSVersion version, const XmlNode& reference);

  // ---- the run ----
  TLWDotNetToolType GetDotNetToolType() const override { return TLWDotNetToolType::Framework; }
  bool GetCommandLine(ICommandLineBuilder& builder) override;
  // Counters to 0, then the base's check.
  bool AfterGetCommandLine(ICommandLineBuilder& builder) override;
  // Exit code 0 is success; sends the "Compiler" metrics.
  bool InterpretResult(uint32_t exitCode) override;
  std::string GetStartingDir(const std::string& defaultDir) override;
  void OnSuccess() override;
  void OnFailure(uint32_t exitCode) override;
  void OnStdOutData(IProcess& process, const std::string& line) override;
  void InitialiseScriptParams(const std::string& event, TScriptParams& params) override;
  // "<action name> [ <project folder>/<files> ]"; the project compilers
  // describe themselves by their project file.
  std::string GetFormattedDescription() override;

  // The response file the last run wrote.
  const std::string& ResponseFileName() const { return responseFileName_; }

  // The error and warning lines of the last run's output.
  int ErrorCount() const { return errorCount_; }
  int WarningCount() const { return warningCount_; }

 protected:
  // What marks an error and a warning line in the compiler's output.
  struct TCompilerMessageMarkers {
    const char* error;
    const char* warning;
  };
  // "file(line,col): error ..." (C# and J#); the VB.NET compiler writes a
  // blank before the colon.
  virtual TCompilerMessageMarkers MessageMarkers() const { return {"): error ", "): warning "}; }
  // The command-line compilers' check: the base's, then a project folder and
  // files to compile; with recurseFilesSuffice, a recursive search alone
  // names enough files.
  bool ValidateProjectDirAndFiles(ILWActionValidationError& errors, bool recurseFilesSuffice);

 private:
  // The output folder as the project names it (made when missing), and the
  // output file in it: the given name, else the project's, with ".exe" or
  // ".dll" for the target.
  void PlaceOutputFile(TProjectLoadState& load, const std::string& outputFolder);
  // The one resgen process of a load, kept in load.process: the resgen path
  // found (null, with its error line, when it is not) and the output merged.
  std::unique_ptr<IProcess> NewResourceProcess(TProjectLoadState& load);
  bool LoadReference(TProjectLoadState& load, XmlNode reference);
  void CopyConfigFilesToOutput(const TProjectLoadState& load);
  void DeleteResponseFileUnlessKept();

  std::string responseFileName_;
  // Raised from the output reader's thread.
  std::atomic<int> errorCount_{0};
  std::atomic<int> warningCount_{0};
};

// A project attribute: its value, or empty when it is absent.
std::string ProjectAttribute(const XmlNode& node, const std::string& name);
// True when the attribute, upper-cased, is "TRUE" or "ON".
bool ProjectBoolean(const XmlNode& node, const std::string& name);
// Escapes every "&" that does not start an entity or character reference,
// so project files with bare ampersands parse ("&lt;" and "&amp;" stay).
std::string RepairBareAmpersands(const std::string& text);

}  // namespace lw
