// The tunnel controls of a repository URL (the URL builder and the
// repository option page): "Use SSH tunnel", "Use custom tunnel" and the
// custom tunnel's name, which only the svn method offers and of which at
// most one is chosen.
#pragma once

#include "Platform/UI/StdControls.h"

namespace lw {

struct TSubversionTunnelBoxes {
  TCheckBox* ssh = nullptr;
  TCheckBox* custom = nullptr;
  TEdit* tunnel = nullptr;

  // The method changed: the boxes are offered for svn only; another method
  // clears them and the tunnel name.
  void OfferForSvn(bool svn) const {
    ssh->SetEnabled(svn);
    custom->SetEnabled(svn);
    if (!svn) {
      ssh->SetChecked(false);
      custom->SetChecked(false);
      ClearTunnel();
    }
  }
  // "Use SSH tunnel" clicked: when it is checked, the custom tunnel goes.
  void SshClicked() const {
    if (!ssh->Checked()) return;
    custom->SetChecked(false);
    ClearTunnel();
  }
  // "Use custom tunnel" clicked: checked, it takes the place of SSH and
  // opens the name; unchecked, the name goes.
  void CustomClicked() const {
    if (custom->Checked()) {
      ssh->SetChecked(false);
      tunnel->SetEnabled(true);
    } else {
      ClearTunnel();
    }
  }

 private:
  void ClearTunnel() const {
    tunnel->SetText("");
    tunnel->SetEnabled(false);
  }
};

}  // namespace lw
