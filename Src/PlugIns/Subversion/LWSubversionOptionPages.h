// The three pages of the global Subversion options in the host's options
// dialog: "Global Options", "Utility Options" and "Repository Defaults".
#pragma once

#include "Forms/LWFramePage.h"
#include "PlugIns/Subversion/LWSubversionOptions.h"
#include "PlugIns/Subversion/LWSubversionTunnelBoxes.h"
#include "Platform/UI/Lists.h"
#include "Platform/UI/StdControls.h"

#include <memory>
#include <string>

namespace lw {

// The Subversion options an option page was handed; raises
// std::invalid_argument naming the page for another options object.
TSubversionOptions& SubversionOptionsOf(TLWOptionsObject* options, const std::string& page);

class TSubversionOptionsFrame : public TLWFrameOptionPage {
 public:
  TSubversionOptionsFrame();
  void ReadOptions(TLWOptionsObject* options) override;
  void WriteOptions(TLWOptionsObject* options) override;
};

class TSubversionUtilityOptionsFrame : public TLWFrameOptionPage {
 public:
  TSubversionUtilityOptionsFrame();
  void ReadOptions(TLWOptionsObject* options) override;
  void WriteOptions(TLWOptionsObject* options) override;
};

// The parts of the default repository URL and the default credentials.
class TSubversionRepositoryOptionsFrame : public TLWFrameOptionPage {
 public:
  TSubversionRepositoryOptionsFrame();
  // Creates the URL model the page keeps.
  void InitPage(TLWOptionsObject* options) override;
  void ReadOptions(TLWOptionsObject* options) override;
  void WriteOptions(TLWOptionsObject* options) override;

 private:
  ILWSubversionURL& Model();
  // Enabling and values that follow the method; refreshes the connect string.
  void ApplyMethodRules();
  void SSHTunnelClicked();
  void CustomTunnelClicked();
  void RefreshConnectString();
  std::string ProtocolFromControls() const;
  TSubversionTunnelBoxes Tunnels() const { return {sshTunnel_, customTunnel_, tunnel_}; }

  std::shared_ptr<ILWSubversionURL> model_;
  bool loading_ = false;
  TComboBox* method_;
  TCheckBox* sshTunnel_;
  TCheckBox* customTunnel_;
  TEdit* tunnel_;
  TEdit* host_;
  TSpinEdit* port_;
  TButtonEdit* path_;
  TEdit* user_;
  TPasswordEdit* password_;
  TEdit* connect_;
};

}  // namespace lw
