// The three pages of the ASP.NET precompiler: the application, the target
// and the strong name.
#pragma once

#include "PlugIns/DotNetFrameWork/LWASPNetCompilerAction.h"
#include "PlugIns/DotNetFrameWork/LWDotNetToolPageKit.h"

namespace lw {

// Edits the application path and the starting folder. The control pointers have no initialisers;
// the constructor fills each of them, and UpdateEnabled relies on that.
class TASPNetCompilerFrame : public TBoundToolPage<TASPNetCompilerAction> {
 public:
  TASPNetCompilerFrame();

  TRadioButton* btnUseFullMetabase;
  TEdit* txtMetabasePath;
  TRadioButton* btnUseVirtual;
  TEdit* txtVirtualPath;
  TRadioButton* btnNoPhysical;
  TRadioButton* btnUsePhysical;
  TButtonEdit* txtPhysicalPath;
  TButtonEdit* txtStartingDirectory;

 protected:
  void AfterRead(TASPNetCompilerAction& action) override;
  // Overridden on this page alone, because UsePathSpecifier is worked out from two pairs of
  // buttons instead of being bound.
  void AfterWrite(TASPNetCompilerAction& action) override;
  void UpdateEnabled();
};

// Edits the target choice and the flags that go with it. UpdateEnabled changes a value as well as
// enabled states: it ticks the rebuild box for a target folder.
class TASPNetTargetFrame : public TBoundToolPage<TASPNetCompilerAction, TLWFramePage> {
 public:
  TASPNetTargetFrame();

  TRadioButton* btnNoTargetDir;
  TRadioButton* btnUseTargetDir;
  TButtonEdit* txtTargetDir;
  TCheckBox* boxUpdate;
  TCheckBox* boxOverwrite;
  TCheckBox* boxDebug;
  TCheckBox* boxRebuild;
  TCheckBox* boxFixedNames;
  TCheckBox* chkErrorStack;

 protected:
  void AfterRead(TASPNetCompilerAction& action) override;
  void UpdateEnabled();
};

class TASPNetStrongNameFrame : public TBoundToolPage<TASPNetCompilerAction, TLWFramePage> {
 public:
  TASPNetStrongNameFrame();

  TRadioButton* btnNoStrongName;
  TRadioButton* btnUseKeyFile;
  TButtonEdit* txtKeyFilePath;
  TRadioButton* btnUseKeyContainer;
  TEdit* txtKeyContainerName;
  TCheckBox* boxAllowPartially;
  TCheckBox* boxDelaySign;

 protected:
  // The choice is loaded through bindings, so only the enabled states are left to refresh.
  void AfterRead(TASPNetCompilerAction&) override { UpdateEnabled(); }
  void UpdateEnabled();
};

}  // namespace lw
