// The pages of the generic tool actions: the user's command line as lines
// of text and the working folder.
#pragma once

#include "PlugIns/DotNetFrameWork/LWDotNetGenericToolActions.h"
#include "PlugIns/DotNetFrameWork/LWDotNetToolPageKit.h"

namespace lw {

// Works for an action class A that has string members named Options and StartDir, since the
// constructor binds both by member pointer.
template <class A>
class TGenericToolFrame : public TBoundToolPage<A> {
 public:
  // The base class depends on A, so its members are reached through this-> and its member
  // templates need the template keyword; without them the names would not be looked up in the
  // base.
  TGenericToolFrame(std::string pageName, const std::string& heading) : TBoundToolPage<A>(std::move(pageName)) {
    this->Heading(heading);
    Memo1 = &this->template Add<TMemo>("Memo1");
    this->AddLabel(*this, "lblStartDir", "Working folder");
    txtStartDir = &this->template Add<TButtonEdit>("txtStartDir");
    WireSelectDirectory(*txtStartDir, &this->action_, "Select the working folder");
    // Both controls must exist before they are bound, because the bindings take them by reference.
    this->bindings_.Text(*Memo1, &A::Options);
    this->bindings_.Text(*txtStartDir, &A::StartDir);
  }

  TMemo* Memo1;
  TButtonEdit* txtStartDir;
};

class TSNGenericFrame : public TGenericToolFrame<TSNGenericSN> {
 public:
  TSNGenericFrame() : TGenericToolFrame("Run SN.EXE", "SN.EXE command line options") {}
};

class TALGenericFrame : public TGenericToolFrame<TALGenericAL> {
 public:
  TALGenericFrame() : TGenericToolFrame("Run AL.EXE", "AL.EXE command line options") {}
};

// Differs from its two sister pages only in the action type and the two texts.
class TASPdotNetIISInstallFrame : public TGenericToolFrame<TASPIISRegGeneric> {
 public:
  TASPdotNetIISInstallFrame() : TGenericToolFrame("ASP .Net IIS Install", "ASPNET_REGIISS.EXE command line options") {}
};

}  // namespace lw
