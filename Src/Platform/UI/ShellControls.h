// The shell's folder tree and file list over the real file system. The
// tree selects a folder; a linked list shows that folder's entries, folders
// first, then files, each in the order the platform search gives them.
// Hidden and system entries are listed only while ShowHidden is set.
#pragma once

#include "Platform/UI/Lists.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lw {

class TShellListView;

// One entry of a shell list.
struct TShellEntry {
  std::string Name;
  std::string Path;       // the folder with a trailing delimiter, then the name
  bool IsFolder = false;  // as the shell shows it (archives may be folders)
  int64_t Size = 0;
  uint32_t Attr = 0;
};

class TShellTreeView : public TControl {
 public:
  TShellTreeView() { SetColor(clWindow); }

  bool ShowHidden() const { return show_hidden_; }
  void SetShowHidden(bool value) { show_hidden_ = value; }

  // The selected folder; empty for none.
  const std::string& SelectedFolder() const { return selected_; }
  // Selects an existing folder in code and shows it in the linked list;
  // false (and nothing changes) when the path is no folder. Fires OnChange
  // when the selection changes.
  bool SetSelectedFolder(const std::string& path);
  // The names of the subfolders the tree shows under a folder.
  std::vector<std::string> SubFolders(const std::string& folder) const;

  // The list that shows the selected folder; it must outlive the link.
  TShellListView* ShellList() const { return shell_list_; }
  void SetShellList(TShellListView* list);
  // Reads the folders again: a selected folder that is gone gives way to
  // its nearest existing parent.
  void Refresh();

  // A user clicks a folder the tree shows (an existing folder, hidden ones
  // only with ShowHidden): it is selected, then OnClick.
  void UserSelectFolder(const std::string& path);

  TNotifyEvent OnChange;

 private:
  bool show_hidden_ = false;
  std::string selected_;
  TShellListView* shell_list_ = nullptr;
};

class TShellListView : public TListView {
 public:
  TShellListView();

  bool ShowHidden() const { return show_hidden_; }
  void SetShowHidden(bool value) { show_hidden_ = value; }
  // Wildcard masks for files, separated by ";" (folders are always
  // listed); empty lists every file.
  const std::string& FileMask() const { return file_mask_; }
  void SetFileMask(const std::string& mask);
  // As the Windows shell does, a ".zip" file is shown as a folder.
  bool ArchivesAsFolders() const { return archives_as_folders_; }
  void SetArchivesAsFolders(bool value) { archives_as_folders_ = value; }

  const std::string& Folder() const { return folder_; }
  // Lists a folder (nothing for one that cannot be listed).
  void SetFolder(const std::string& folder);
  // Lists the folder again, keeping the selection of names still there.
  void Refresh();
  // Folders first, then files, each by name without regard to case.
  void Sort();

  const TShellEntry& Entry(int index) const;
  std::string ItemPath(int index) const { return Entry(index).Path; }
  // The shell's size column: the size in kilobytes rounded up and "KB";
  // empty for a folder.
  std::string SizeText(int index) const;
  // The item of that name (without regard to case), or -1.
  int IndexOfName(const std::string& name) const;

 private:
  void Fill(const std::vector<std::string>& keepSelected);
  bool show_hidden_ = false;
  std::string file_mask_;
  bool archives_as_folders_ = true;
  std::string folder_;
  std::vector<std::unique_ptr<TShellEntry>> entries_;
};

}  // namespace lw
