/*
 * Reading passes the action to Remember, writing converts it and stores nothing, and loading
 * project settings does nothing, so no control is filled or read here.
 */
#include "PlugIns/DelphiPackage/LWProjectFrame.h"

#include "PlugIns/DelphiPackage/LWDelphi.h"

namespace lw {

TDelphiProjectPage::TDelphiProjectPage() : TLWDelphiEditFrame("Project") {}

void TDelphiProjectPage::ReadActionData(ILWAction* action) { Remember(&ActionAs<TDelphiCompilerAction>(action)); }

void TDelphiProjectPage::WriteActionData(ILWAction* action) { ActionAs<TDelphiCompilerAction>(action); }

void TDelphiProjectPage::LoadSettingsFromProject(const std::string& /*projectFile*/,
                                                 IDelphiCompilerOptions& /*settings*/) {}

}  // namespace lw
