// The pages of the strong-name tool actions, one per action.
#pragma once

#include "PlugIns/DotNetFrameWork/LWDotNetSNAction.h"
#include "PlugIns/DotNetFrameWork/LWDotNetToolPageKit.h"

namespace lw {

class TSNGenerateKeyPairFrame : public TBoundToolPage<TSNGenerateKeyPair>, public IPropertyPageValidation {
 public:
  TSNGenerateKeyPairFrame();
  // The key file must be named.
  bool Validate() override;

  TButtonEdit* txtFile;
};

class TSNVerifySNFrame : public TBoundToolPage<TSNVerifyAssembly> {
 public:
  TSNVerifySNFrame();

  TButtonEdit* txtAssembly;
  TCheckBox* chkForce;
  TCheckBox* chkReverseAction;
};

class TSNInstallKeyPairFrame : public TBoundToolPage<TSNInstallKeyPair> {
 public:
  TSNInstallKeyPairFrame();

  TButtonEdit* txtKeyfile;
  TButtonEdit* txtContainerFile;
};

// Every edit stays enabled whatever the choice, and every edit is stored.
class TSNExtractKeyFrame : public TBoundToolPage<TSNExtractPublicKey> {
 public:
  TSNExtractKeyFrame();

  TRadioButton* rbInputKeyFile;
  TRadioButton* rbInputAssembly;
  TRadioButton* rbInputContainer;
  TButtonEdit* txtInputKeyfile;
  TButtonEdit* txtAssembly;
  TButtonEdit* txtContainer;
  TRadioButton* rbOutputKeyfile;
  TRadioButton* rbOutputCSV;
  TRadioButton* rbOutputClipboard;
  TButtonEdit* txtOutputKeyFile;
  TButtonEdit* txtCSV;
};

class TSNResignFrame : public TBoundToolPage<TSNResignAssembly> {
 public:
  TSNResignFrame();

  TButtonEdit* txtAssembly;
  TRadioButton* rbKeyFile;
  TRadioButton* rbContainer;
  TButtonEdit* txtKeyfile;
  TButtonEdit* txtContainer;
};

}  // namespace lw
