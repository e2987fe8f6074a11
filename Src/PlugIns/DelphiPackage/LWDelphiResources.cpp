// The preparation steps of Build Delphi that make files for the compiler:
// the project's resource script (icon, manifest, VCL styles, version
// information) and its compile, the project's resource items compiled to a
// .dres file, and the type library generated from the project's RIDL file.
#include "PlugIns/DelphiPackage/LWDelphi.h"

#include "Host/ToolArguments.h"
#include "Platform/Encoding.h"
#include "Platform/Errors.h"
#include "Platform/FileSystem.h"
#include "Platform/PathUtils.h"
#include "Platform/StrUtils.h"
#include "Platform/StringList.h"
#include "Platform/TextFile.h"

namespace lw {
namespace {

using V = TCompilerVersion;

// The resource compilers' arguments. The code page and the language
// ("-c1252", "-l0409", a 16-bit language id in four hexadecimal digits) and
// the output file ("-fo<name>") take their value joined to the switch.
constexpr TToolArgument kScriptFile{"", "Resource Script", TArgumentUse::KeptWhenEmpty, kArgPath};
constexpr TToolArgument kResourceOutput{"-fo", "Resource File", TArgumentUse::Optional, kArgPath};
constexpr TToolArgument kResinatorCompiler{"", "Resource Compiler", TArgumentUse::KeptWhenEmpty, kArgPath};
// A resource compiler template as filled in, already one argument per
// entry in command-line form.
constexpr TToolArgument kFilledTemplate{"", "Resource Compiler Options", TArgumentUse::Optional, kArgRaw};

void AddCodePageAndLanguage(ICommandLineBuilder& builder, const TVersionInfoContainer& versionInfo) {
  builder.SetSeparator("");
  AddToolNumbers(builder, {{true, "-c", versionInfo.GetCodePage()}, {true, "-l", versionInfo.GetLocale() & 0xFFFF, 4}});
}

// The type-library generator's arguments: its options as the user wrote
// them ("-P" when there are none), the library ("-T<file>") and its folder
// ("-D<folder>") joined to their switches, then the RIDL file.
constexpr TToolArgument kGenTlbOptions{"", "GenTLBOptions", TArgumentUse::KeptWhenEmpty, kArgRaw};
constexpr TToolArgument kTypeLibrary{"-T", "Type Library", TArgumentUse::KeptWhenEmpty, kArgPath};
constexpr TToolArgument kTypeLibraryFolder{"-D", "Type Library Folder", TArgumentUse::KeptWhenEmpty, kArgPath};
constexpr TToolArgument kRidlFile{"", "RIDL File", TArgumentUse::KeptWhenEmpty, kArgPath};

// Replaces the first occurrence of what (without regard to case).
std::string ReplaceFirstText(const std::string& text, const std::string& what, const std::string& with) {
  const size_t at = PosText(what, text);
  if (at == std::string::npos) return text;
  return text.substr(0, at) + with + text.substr(at + what.size());
}

// A path inside a resource-script string: a double quote doubled so the
// path cannot end its string.
std::string ScriptPath(const std::string& path) { return ReplaceAll(path, "\"", "\"\""); }

// The placeholders of a resource-compiler template while the template is
// trimmed, expanded and split into arguments: the file names go into the
// arguments afterwards, so a name is never taken for a variable reference
// and its blanks and quotes never split or end an argument. They are
// private-use characters, which trimming keeps and no template holds.
constexpr const char* kRcToken = "\xEE\x80\x80rc\xEE\x80\x80";
constexpr const char* kResToken = "\xEE\x80\x80res\xEE\x80\x80";

}  // namespace

bool TCustomDelphiCompilerAction::GenerateResource(const std::string& projectFile, const std::string& folder) {
  StartMessageGroup("Generating Resource File....");
  struct GroupEnd {
    TLWAction& action;
    ~GroupEnd() { action.EndMessageGroup(); }
  } groupEnd{*this};

  std::string manifest;
  if (IncludeManifest && !TryExpandExpression("Manifest File", ManifestFile, manifest, true)) return false;
  const std::string script = IncludeTrailingPathDelimiter(folder) + ChangeFileExt(ExtractFileName(projectFile), ".rc");
  if (FileExists(script)) DeleteFile(script);

  std::string icon;
  try {
    icon = ExpandExpression(IconFile, true);
  } catch (const std::exception& e) {
    SendMessage(e.what(), stError);
    return false;
  }
  const bool doubleBackslashes = (delphiVersion_ >= V::Delphi2010) ||
                                 resourceCompilerType_ == TLWDelphiResourceCompiler::rcMicrosoft ||
                                 resourceCompilerType_ == TLWDelphiResourceCompiler::rcOther;
  auto escaped = [&](const std::string& path) {
    return ScriptPath(doubleBackslashes ? ReplaceAll(path, "\\", "\\\\") : path);
  };

  TStringVector lines;
  if (!icon.empty()) {
    SendMessage("Including ICON File :" + icon, stInfo);
    lines.push_back("MAINICON ICON \"" + escaped(icon) + "\"");
  }
  if (!manifest.empty()) {
    SendMessage("Including Manifest File :" + manifest, stInfo);
    lines.push_back("/*");
    lines.push_back("Include manifest xml for XP/Vista");
    lines.push_back("*/");
    lines.push_back("1 24 \"" + escaped(manifest) + "\"");
  }
  if (delphiVersion_ >= V::DelphiXE2 && !Trim(options_->GetCustomVCLStyles()).empty()) {
    for (const std::string& entry : SplitString(Trim(options_->GetCustomVCLStyles()), ";")) {
      if (Trim(entry).empty()) continue;
      std::string style;
      if (!TryExpandExpression("Custom VCL Style", entry, style, true)) return false;
      lines.push_back(ChangeFileExt(ExtractFileName(style), "") + " VCLSTYLE \"" + escaped(style) + "\"");
    }
  }
  if (versionInfo_.GetIncludeVerInfo()) {
    SendMessage("Generating Version Info...", stInfo);
    GenerateVersionInfoRC(versionInfo_, lines, [this](std::string& file, std::string& product, bool& skip) {
      OnGenerateResourceScript(file, product, skip);
    });
  }

  SendMessage("Saving Resource file : " + script, stInfo);
  // One line of the script per entry: a value holding a line break would
  // start a statement of its own.
  std::string text;
  for (const std::string& line : lines) {
    std::string clean = line;
    for (char& c : clean)
      if (c == '\r' || c == '\n') c = ' ';
    text += clean + "\r\n";
  }
  TFileWriter::SaveToFile(script, text, false, TEncoding::FromCodePage(versionInfo_.GetCodePage()));
  return true;
}

void TCustomDelphiCompilerAction::OnGenerateResourceScript(std::string& fileVersion, std::string& productVersion,
                                                           bool& skip) {
  TScriptParams* params = nullptr;
  if (!RunScriptEvent(
          "OnGenerateResourceScript",
          [&](TScriptParams& p) {
            p.Set("SkipResource", false);
            p.Set("FileVersion", fileVersion);
            p.Set("ProductVersion", productVersion);
          },
          &params))
    throw std::runtime_error("The OnGenerateResourceScript script failed");
  if (!params) return;
  if (TClassBuilder<TLWAction>::FromValue<bool>(params->Get("SkipResource"))) {
    skip = true;
    return;
  }
  fileVersion = TClassBuilder<TLWAction>::FromValue<std::string>(params->Get("FileVersion"));
  productVersion = TClassBuilder<TLWAction>::FromValue<std::string>(params->Get("ProductVersion"));
}

void TCustomDelphiCompilerAction::GetBorlandResourceCompiler(std::string& exe, std::string& params,
                                                             const std::string& rcFile, const std::string& resFile) {
  exe = Trim(ExpandExpression("%" + CompilerVersionToVariablePrefix(delphiVersion_) + "_BRCC32%", true));
  TCommandLine line;
  AddToolFlags(line, {{true, "-v"}});
  AddCodePageAndLanguage(line, versionInfo_);
  if (delphiVersion_ == V::Delphi13) {
    // Delphi 13's compiler is pointed at the resinator.exe of the
    // release's bin64 folder.
    AddToolFlags(line, {{true, "-="}});
    AddExpandedToolArgument(line, kResinatorCompiler, "..\\bin64\\resinator.exe");
  }
  AddExpandedToolArgument(line, kScriptFile, rcFile);
  AddExpandedToolArgument(line, kResourceOutput, ExtractFileName(resFile));
  params = line.GetRealCommandText();
}

namespace {

// The arguments of a Microsoft or other resource compiler's template with
// its file names put in: the placeholders are kept as tokens while the
// template is trimmed, expanded and split by the command-line rules, then
// each token becomes its file name inside the argument that holds it,
// whether the template quotes the placeholder or not.
std::vector<std::string> FillTemplate(TLWAction& action, const std::string& templ, const std::string& rcFile,
                                      const std::string& resFile, bool insertOutput) {
  std::string text = templ.empty() ? "%1%" : templ;
  text = ReplaceFirstText(text, "%1%", kRcToken);
  text = " -v " + text;
  const std::string resName = ExtractFileName(resFile);
  if (!resFile.empty()) {
    text = ReplaceFirstText(text, "%2%", kResToken);
    if (insertOutput && text.find(kResToken) == std::string::npos && text.find(resName) == std::string::npos)
      text = " -fo" + std::string(kResToken) + " " + text;
  } else {
    text = ReplaceFirstText(text, "-fo%2%", "");
    text = ReplaceFirstText(text, "-fo %2%", "");
    text = ReplaceFirstText(text, "%2%", "");
  }
  std::vector<std::string> arguments = SplitCommandLine(action.ExpandExpression(Trim(text), true));
  for (std::string& argument : arguments) {
    argument = ReplaceAll(argument, kRcToken, rcFile);
    argument = ReplaceAll(argument, kResToken, resName);
  }
  return arguments;
}

}  // namespace

void TCustomDelphiCompilerAction::GetMicrosoftResourceCompiler(std::string& exe, std::string& params,
                                                               const std::string& rcFile, const std::string& resFile) {
  exe = ExpandExpression(ResourceCompilerPath, false);
  TCommandLine line;
  AddCodePageAndLanguage(line, versionInfo_);
  AddExpandedToolArgument(line, kFilledTemplate,
                          JoinCommandLine(FillTemplate(*this, ResourceCompilerOptions, rcFile, resFile, true)));
  params = line.GetRealCommandText();
}

void TCustomDelphiCompilerAction::GetOtherResourceCompiler(std::string& exe, std::string& params,
                                                           const std::string& rcFile, const std::string& resFile) {
  exe = ExpandExpression(ResourceCompilerPath, false);
  TCommandLine line;
  AddExpandedToolArgument(line, kFilledTemplate,
                          JoinCommandLine(FillTemplate(*this, ResourceCompilerOptions, rcFile, resFile, false)));
  params = line.GetRealCommandText();
}

bool TCustomDelphiCompilerAction::CompileResource(const std::string& folder, const std::string& rcFile,
                                                  const std::string& resFile) {
  std::string exe, params;
  try {
    switch (resourceCompilerType_) {
      case TLWDelphiResourceCompiler::rcBorland: GetBorlandResourceCompiler(exe, params, rcFile, resFile); break;
      case TLWDelphiResourceCompiler::rcMicrosoft: GetMicrosoftResourceCompiler(exe, params, rcFile, resFile); break;
      case TLWDelphiResourceCompiler::rcOther: GetOtherResourceCompiler(exe, params, rcFile, resFile); break;
    }
  } catch (const std::exception& e) {
    SendMessage("Error setting up Resource compiler", stError);
    SendMessage(e.what(), stError);
    return false;
  }
  if (Trim(exe).empty()) {
    SendMessage("Resource Compiler exe not found!", stError);
    return false;
  }
  if (Trim(params).empty()) {
    SendMessage("Resource Compiler Parameters not set!", stError);
    return false;
  }
  std::unique_ptr<IProcess> process = NewBuildProcess(exe, folder, false);
  process->SetParameters(params);
  const char* title =
      resourceCompilerType_ == TLWDelphiResourceCompiler::rcBorland     ? "Running Borland Resource compiler...."
      : resourceCompilerType_ == TLWDelphiResourceCompiler::rcMicrosoft ? "Running Microsoft Resource compiler...."
                                                                        : nullptr;
  StartMessageGroup(title ? title : "Running Custom Resource compiler [" + exe + "]....");
  SendMessage(params, stInfo);
  bool ok = false;
  try {
    const uint32_t code = process->Execute();
    ReportTimeout(*process);
    if (code == 0) {
      SendMessage("Resource Compiled OK.", stSuccess);
      ok = true;
    } else {
      SendMessage("Resource Compile Failed.", stError);
    }
  } catch (const std::exception& e) {
    SendMessage("Error running Resource Compiler : " + exe + "\r\n" + e.what(), stError);
  }
  EndMessageGroup();
  return ok;
}

bool TCustomDelphiCompilerAction::DoCompileProjectResources(const std::string& folder,
                                                            const std::string& settingsFile) {
  if (!FileExists(settingsFile)) return true;
  std::string script, output;
  StartMessageGroup("Generating Project Resources");
  {
    struct GroupEnd {
      TLWAction& action;
      ~GroupEnd() { action.EndMessageGroup(); }
    } groupEnd{*this};
    SendMessage("Loding resources from file : " + settingsFile, stInfo);
    TStringVector lines;
    std::string error;
    if (!ReadProjectResources(Target(runConfig_), settingsFile, lines, error) && !error.empty()) {
      SendMessage("Error loading RCItem from settings file : " + settingsFile + "\r\n" + error, stError);
      return false;
    }
    if (!lines.empty()) {
      SendMessage("Found [" + std::to_string(lines.size()) + "] Project resources.", stInfo);
      script = ChangeFileExt(settingsFile, "") + "Resource.rc";
      SendMessage("Generating Project resources file : " + script, stInfo);
      if (FileExists(script) && !DeleteFile(script)) {
        SendMessage("Error replacing project resources file : " + SysErrorMessage(GetLastError()), stError);
        return false;
      }
      std::string text;
      for (std::string line : lines) {
        for (char& c : line)
          if (c == '\r' || c == '\n') c = ' ';
        text += line + "\r\n";
      }
      TFileWriter::SaveToFile(script, text, false, TEncoding::Ansi());
      output = ChangeFileExt(settingsFile, ".dres");
    }
  }
  if (script.empty()) return true;
  SendMessage("Compiling project resources file : " + script, stInfo);
  return CompileResource(folder, script, output);
}

bool TCustomDelphiCompilerAction::DoTypeLibGen(const std::string& folder, const std::string& settingsFile) {
  if (!FileExists(settingsFile)) return true;
  std::string ridl, error;
  if (!FindProjectRIDLFile(Target(runConfig_), settingsFile, ridl, error)) {
    if (!error.empty()) {
      SendMessage("Error loading RIDL filename from settings file : " + settingsFile + "\r\n" + error, stError);
      return false;
    }
  }
  if (Trim(ridl).empty()) return true;

  const std::string reference = "%" + CompilerVersionToVariablePrefix(delphiVersion_) + "DIR%\\bin\\gentlb.exe";
  const std::string generator = Trim(ExpandExpression(reference, false));
  // Without a generator there is no type library: the step fails rather
  // than leaving the compile with an old or missing one.
  if (generator.empty() || generator == reference || !FileExists(generator)) {
    SendMessage("Error detecting path to typlib generator gentlb.exe", stError);
    return false;
  }

  TCommandLine line;
  AddExpandedToolArgument(line, kGenTlbOptions, Trim(GenTLBOptions).empty() ? "-P" : Trim(GenTLBOptions));
  const std::string tlb = ChangeFileExt(ridl, ".tlb");
  line.SetSeparator("");
  AddExpandedToolArgument(line, kTypeLibrary, RIDLOutputSameFolder ? tlb : ExtractFileName(tlb));
  AddToolFlags(line, {{platform_ == TPlatform::Win64, "-E64"}});
  AddExpandedToolArgument(line, kTypeLibraryFolder, folder);
  line.SetSeparator(TCommandLine::kDefaultSeparator);
  AddExpandedToolArgument(line, kRidlFile, ridl);

  std::unique_ptr<IProcess> process = NewBuildProcess(generator, folder, false);
  process->SetArguments(line.GetArguments());
  StartMessageGroup("Running TypeLib Generator....");
  bool ok = false;
  try {
    const uint32_t code = process->Execute();
    ReportTimeout(*process);
    if (code == 0) {
      SendMessage("Type Library Generated OK.", stSuccess);
      ok = true;
    } else {
      SendMessage("Type Library Generation Failed.", stError);
    }
  } catch (const std::exception& e) {
    SendMessage("Error running TypeLib Generator : " + generator + "\r\n" + e.what(), stError);
  }
  EndMessageGroup();
  return ok;
}

}  // namespace lw
