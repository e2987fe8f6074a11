/*
 * Shows three texts for editing and moves them between the page's fields and a
 * TLWDotNetComReferenceFixAction. ReadActionData fills the fields from the action, the user types
 * or picks a project file through the open dialog, and WriteActionData stores the texts back as
 * they stand, without checking them.
 */
#include "PlugIns/DotNetFrameWork/LWDotNetComRefPages.h"

#include "Platform/PathUtils.h"
#include "Platform/StrUtils.h"

namespace lw {

TDotNetComRefFrame::TDotNetComRefFrame() : TLWFramePage("Options") {
  AddLabel(*this, "lblOptions", "Options");
  txtProjectFile = &LabelledField<TButtonEdit>(*this, "ProjectFile", "Project file", "txt");
  txtReferenceName = &LabelledField<TEdit>(*this, "ReferenceName", "Reference name", "txt");
  txtReferenceName->SetHint("should be as it appears in the references section in Visual Studio");
  txtProgID = &LabelledField<TEdit>(*this, "ProgID", "ProgID", "txt");
  txtProgID->SetHint("should be in the format Typlib.ClassName - e.g. Word.Document");
  OpenDialog1 = &Add<TOpenDialog>("OpenDialog1");
  OpenDialog1->Title = "Select Project File";
  // BrowseProject selects among these entries by position, so reordering them or inserting one
  // means changing its numbers too.
  OpenDialog1->Filter =
      "C# Project Files (*.csproj)|*.csproj|VB.NET Project Files (*.vbproj)|*.vbproj|J# Project Files "
      "(*.vjsproj)|*.vjsproj";
  txtProjectFile->OnButtonClick = [this] { BrowseProject(); };
}

// The dialog starts from the field's present text. FilterIndex counts from 1 in the order of the
// filter entries: "C:\Src\App.VBPROJ" is lowered to ".vbproj" and selects entry 2, while another
// extension leaves the index at its last value. Cancelling leaves the field untouched.
void TDotNetComRefFrame::BrowseProject() {
  const std::string start = BrowseStartText(action_, txtProjectFile->Text());
  const std::string ext = LowerCase(ExtractFileExt(start));
  if (ext == ".csproj") OpenDialog1->FilterIndex = 1;
  if (ext == ".vbproj") OpenDialog1->FilterIndex = 2;
  if (ext == ".vjsproj") OpenDialog1->FilterIndex = 3;
  OpenDialog1->FileName = start;
  OpenDialog1->InitialDir = ExtractFileDir(start);
  if (OpenDialog1->Execute()) txtProjectFile->SetText(OpenDialog1->FileName);
}

void TDotNetComRefFrame::ReadActionData(ILWAction* action) {
  auto& a = ActionAs<TLWDotNetComReferenceFixAction>(action);
  Remember(action);
  txtProjectFile->SetText(a.ProjectFile);
  txtReferenceName->SetText(a.ReferenceName);
  txtProgID->SetText(a.ProgID);
}

void TDotNetComRefFrame::WriteActionData(ILWAction* action) {
  auto& a = ActionAs<TLWDotNetComReferenceFixAction>(action);
  a.ProjectFile = txtProjectFile->Text();
  a.ReferenceName = txtReferenceName->Text();
  a.ProgID = txtProgID->Text();
}

}  // namespace lw
