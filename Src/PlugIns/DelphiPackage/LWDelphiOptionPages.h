// The option pages of the global Delphi options: the general page (default
// release, locale and code page of new compile actions, the IDEs whose
// environment variables are read at start-up, the resource compiler) and
// six pages of library paths, the first of which holds the switch between
// the IDEs' registry and the paths kept in the options.
#pragma once

#include "Forms/LWFramePage.h"
#include "Forms/LWOptionPageSet.h"
#include "Host/Pages.h"
#include "PlugIns/DelphiPackage/LWDelphiTypes.h"
#include "Platform/UI/Controls.h"
#include "Platform/UI/Lists.h"
#include "Platform/UI/StdControls.h"

#include <array>
#include <string>
#include <vector>

namespace lw {

class TLWDelphiOptions;

// The language lists of the Delphi pages. FillLanguageList empties the
// list, adds every language the system knows with its locale identifier
// and selects the language of lcid (nothing when it is not listed).
void FillLanguageList(TComboBox& combo, int lcid);
// Selects the language of lcid; nothing when it is not listed.
void SelectLanguage(TComboBox& combo, int lcid);
// The locale identifier of the selected language; -1 when none is selected.
int SelectedLanguage(const TComboBox& combo);
// A locale identifier as the pages show it: "$" and four upper-case
// hexadecimal digits ("$0C09").
std::string LocaleIDText(uint32_t lcid);

// Told by the first library-path page when the registry switch changes.
class ILWDelphiOptionsPage {
 public:
  virtual ~ILWDelphiOptionsPage() = default;
  virtual void UseRegForLibraryPathChanged(bool value) = 0;
};

class TLWDelphiOptFrame : public TLWFrameOptionPage {
 public:
  TLWDelphiOptFrame();

  // Fills the release list.
  void InitPage(TLWOptionsObject* options) override;
  void ReadOptions(TLWOptionsObject* options) override;
  // A release or locale list without a selection leaves its option as it is.
  void WriteOptions(TLWOptionsObject* options) override;

  // The releases whose environment variables can be read, in page order.
  static const std::vector<TCompilerVersion>& EnvironmentVersions();
  TCheckBox& EnvironmentBox(TCompilerVersion version);

  TComboBox* cboCompilerVersion = nullptr;
  TComboBox* cbLocale = nullptr;
  TLabel* lblLocaleID = nullptr;
  TNumericEdit* neCodePage = nullptr;
  TLabel* lblCodePage = nullptr;
  TButtonEdit* txtResourceCompiler = nullptr;

 private:
  void ShowCodePageName();
  void ShowLocaleID();
  void BrowseResourceCompiler();

  std::vector<TCheckBox*> environmentBoxes_;  // parallel to EnvironmentVersions()
};

// One library path a page shows: the release and platform it edits.
struct TLibraryPathField {
  TCompilerVersion version;
  TPlatform platform;
};

// A library-path page: a panel of labelled path edits, one per release and
// platform, each with a button that opens the path-list editor.
class TLWDelphiLibPathOptFrame : public TLWFrameOptionPage {
 public:
  // page is the page's number, 1 to 6.
  explicit TLWDelphiLibPathOptFrame(int page);

  void ReadOptions(TLWOptionsObject* options) override;
  void WriteOptions(TLWOptionsObject* options) override;

  // The edit of a release's path for a platform; raises when the page has
  // none.
  TButtonEdit& PathEdit(TCompilerVersion version, TPlatform platform);
  const std::vector<TLibraryPathField>& Fields() const { return fields_; }

  TPanel* gbPaths = nullptr;

 protected:
  // Enables or disables the panel and every path edit with it.
  void SetPathsEnabled(bool enabled);

 private:
  void EditLibraryPath(TButtonEdit& edit);

  std::vector<TLibraryPathField> fields_;
  std::vector<TButtonEdit*> edits_;  // parallel to fields_
};

// The first page: Delphi 12 and 13, and the registry switch, which it
// passes on to the other library-path pages of the dialog.
class TLWDelphiLibPathOptFrame1 : public TLWDelphiLibPathOptFrame, public ILWOptionPageOwned {
 public:
  TLWDelphiLibPathOptFrame1();
  void SetPageOwner(ILWOptionPageOwner* owner) override { owner_ = owner; }
  void ReadOptions(TLWOptionsObject* options) override;
  void WriteOptions(TLWOptionsObject* options) override;

  TCheckBox* chkUseReg = nullptr;

 private:
  void UseRegClicked();
  ILWOptionPageOwner* owner_ = nullptr;
};

// Pages 2 to 6 follow the registry switch of the first page.
class TLWDelphiLibPathFollowerFrame : public TLWDelphiLibPathOptFrame, public ILWDelphiOptionsPage {
 public:
  using TLWDelphiLibPathOptFrame::TLWDelphiLibPathOptFrame;
  void UseRegForLibraryPathChanged(bool value) override { SetPathsEnabled(!value); }
};

// The second page keeps its owner like the first, though it tells no one.
class TLWDelphiLibPathOptFrame2 : public TLWDelphiLibPathFollowerFrame, public ILWOptionPageOwned {
 public:
  TLWDelphiLibPathOptFrame2() : TLWDelphiLibPathFollowerFrame(2) {}
  void SetPageOwner(ILWOptionPageOwner* owner) override { owner_ = owner; }

 private:
  ILWOptionPageOwner* owner_ = nullptr;
};
class TLWDelphiLibPathOptFrame3 : public TLWDelphiLibPathFollowerFrame {
 public:
  TLWDelphiLibPathOptFrame3() : TLWDelphiLibPathFollowerFrame(3) {}
};
class TLWDelphiLibPathOptFrame4 : public TLWDelphiLibPathFollowerFrame {
 public:
  TLWDelphiLibPathOptFrame4() : TLWDelphiLibPathFollowerFrame(4) {}
};
class TLWDelphiLibPathOptFrame5 : public TLWDelphiLibPathFollowerFrame {
 public:
  TLWDelphiLibPathOptFrame5() : TLWDelphiLibPathFollowerFrame(5) {}
};
class TLWDelphiLibPathOptFrame6 : public TLWDelphiLibPathFollowerFrame {
 public:
  TLWDelphiLibPathOptFrame6() : TLWDelphiLibPathFollowerFrame(6) {}
};

// The seven pages in the order the options dialog shows them.
std::vector<TOptionPageFactory> DelphiOptionPages();

}  // namespace lw
