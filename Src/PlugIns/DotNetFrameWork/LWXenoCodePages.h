// The XenoCode action's pages ("Settings" and the options page without a
// name of its own) and the option page of the default version and the five
// programs' locations.
#pragma once

#include "Forms/LWFramePage.h"
#include "Forms/LWToolLocationPages.h"
#include "PlugIns/DotNetFrameWork/LWXenoCodeOptions.h"

#include <array>
#include <string>

namespace lw {

class TXenoCodeFrame : public TLWFramePage {
 public:
  TXenoCodeFrame();
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;

  TLabel* lblConfig = nullptr;
  TButtonEdit* edConfig = nullptr;
  TButtonEdit* edOutFolder = nullptr;
  TButtonEdit* edMapFile = nullptr;
  TButtonEdit* edMSIPath = nullptr;
  std::array<TRadioButton*, 5> rbVersions{};  // rbXenoCode2004 ... rbXenoCode2008
  TEdit* edtPathPrefix = nullptr;
  TEdit* edtPathReplacment = nullptr;

 private:
  // The ticked version, or -1.
  int TickedVersion() const;
  void UpdateConfigLabel();
  void BrowseConfig();
  void BrowseOutFolder();
  void BrowseMapFile();
  void BrowseMSI();
  // The configuration file's name expanded through the action; "" when the
  // expansion fails.
  std::string ExpandedConfig();
};

class TXenoCodeOptFrame : public TLWFramePage, public IPropertyPageActivate {
 public:
  static constexpr size_t kMaxWatermarks = 3;

  TXenoCodeOptFrame();
  void ReadActionData(ILWAction* action) override;
  void WriteActionData(ILWAction* action) override;
  void OnPageActivate() override { UpdateButtons(); }
  void OnPageDeActivate() override {}

  TComboBox* cbPresets = nullptr;
  TPasswordEdit* edPassPhrase = nullptr;
  TCheckBox* chkEncrypt = nullptr;
  TCheckBox* chkSupressMarker = nullptr;
  TListBox* lbWatermarks = nullptr;
  TButton* btnAdd = nullptr;
  TButton* btnEdit = nullptr;
  TButton* btnDelete = nullptr;

 private:
  void AddWatermark();
  void EditWatermark();
  void DeleteWatermarks();
  void UpdateButtons();
  bool Listed(const std::string& text) const;
};

class TXenoCodeOptionsFrame : public TLWToolLocationPage {
 public:
  TXenoCodeOptionsFrame();
  void ReadOptions(TLWOptionsObject* options) override;
  void WriteOptions(TLWOptionsObject* options) override;

  std::array<TRadioButton*, 5> rbVersions{};
};

}  // namespace lw
