// The pages of the resource generator (its options on the version page
// base, its input files on a plain frame) and of the IL assembler.
#pragma once

#include "PlugIns/DotNetFrameWork/LWDotNetResourceAndILActions.h"
#include "PlugIns/DotNetFrameWork/LWDotNetToolPageKit.h"

namespace lw {

// The class controls are enabled only while a class is to be written; they
// keep their values when disabled.
class TResGenFrame : public TBoundToolPage<TLWResGenAction> {
 public:
  TResGenFrame();

  TButtonEdit* txtOuputFile;
  TButtonEdit* RzButtonEditTypeAssembly;
  TCheckBox* CheckBoxCreateStrongType;
  TComboBox* RzComboBoxLanguage;
  TCheckBox* CheckBoxPublicClass;
  TEdit* RzEditNamespace;
  TEdit* RzEditClass;
  TButtonEdit* RzButtonEditClassFile;
  TButtonEdit* RzButtonEditWorkingDir;

 protected:
  void AfterRead(TLWResGenAction& action) override;
  void AfterWrite(TLWResGenAction& action) override;
  void UpdateClassControls();
};

// A file typed in the edit and not yet added joins the list when the page
// is written.
class TResGenInputFrame : public TBoundToolPage<TLWResGenAction, TLWFramePage> {
 public:
  TResGenInputFrame();

  TButtonEdit* txtInputFiles;
  TListBox* RzListBoxFiles;
  TButton* btnAdd;
  TButton* btnRemove;
  TButton* btnClear;

 protected:
  void AfterRead(TLWResGenAction& action) override;
  void AfterWrite(TLWResGenAction& action) override;

 private:
  void AddFile();
};

class TMSILAssemblerFrame : public TBoundToolPage<TLWMSILAssemblerAction, TLWFramePage> {
 public:
  TMSILAssemblerFrame();

  TMemo* txtSource;
  TButton* btnAddFile;
  TButtonEdit* txtResFile;
  TButtonEdit* txtOutputFile;
  TRadioButton* rbCreateExe;
  TRadioButton* rbCreateDLL;
  TCheckBox* cbDebug;
  TCheckBox* cbQuiet;
  TCheckBox* cbUseKey;
  TEdit* txtKey;
  TCheckBox* cbBase;
  TNumericEdit* edtBase;
  TCheckBox* cbAlignment;
  TNumericEdit* edtAlignment;
  TCheckBox* cbFlags;
  TNumericEdit* edtFlags;
  TCheckBox* cbSubsystem;
  TNumericEdit* edtSubsytem;

 protected:
  void AfterWrite(TLWMSILAssemblerAction& action) override;

 private:
  // Appends a chosen source file on a line of its own.
  void AddSourceFile();
  TNumericEdit& NumberEdit(const std::string& name);
  std::string lastSourceFile_;
};

}  // namespace lw
