// The pages of the type library actions: one for the export, four for the
// import (files and options, references, strong name, logging).
#pragma once

#include "PlugIns/DotNetFrameWork/LWDotNetTLBActions.h"
#include "PlugIns/DotNetFrameWork/LWDotNetToolPageKit.h"

namespace lw {

class TTLBExportFrame : public TBoundToolPage<TTLBExportAction> {
 public:
  TTLBExportFrame();

  TButtonEdit* txtAssembly;
  TButtonEdit* txtOutput;
  TButtonEdit* txtCapFile;
  TCheckBox* chkNoLogo;
  TCheckBox* chkNoSuccess;
};

class TTLBImportFrame : public TBoundToolPage<TTLBImportAction> {
 public:
  TTLBImportFrame();

  TButtonEdit* txtAssembly;
  TEdit* txtResourceID;
  TButtonEdit* txtOutput;
  TEdit* edtNamespace;
  TEdit* edtVersionNum;
  TCheckBox* chkUnsafe;
  TCheckBox* chkPrimary;
  TCheckBox* chkSysArray;
  TCheckBox* chkTransform;
};

// The references as lines of a memo; the edit's second button appends its
// text as a new line, as it stands.
class TTLBImportReferencesFrame : public TBoundToolPage<TTLBImportAction, TLWFramePage> {
 public:
  TTLBImportReferencesFrame();

  TCheckBox* chkStrict;
  TMemo* memReferences;
  TButtonEdit* txtRef;
};

class TTLBImportSNFrame : public TBoundToolPage<TTLBImportAction, TLWFramePage> {
 public:
  TTLBImportSNFrame();

  TButtonEdit* txtPublicKeyFile;
  TButtonEdit* txtKeyFile;
  TButtonEdit* txtKeyContainerFile;
  TCheckBox* chkDelaySign;
};

class TTLBImpLoggingFrame : public TBoundToolPage<TTLBImportAction, TLWFramePage> {
 public:
  TTLBImpLoggingFrame();

  TCheckBox* chkNoLogo;
  TCheckBox* chkSilent;
  TCheckBox* chkVerbose;
};

}  // namespace lw
