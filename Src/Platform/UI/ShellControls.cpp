/*
 * Walks real folders for a tree that holds one selected path and a list that shows the entries of
 * one folder. A selection made in the tree is checked, stored and passed to the linked list
 * through SetFolder, and OnChange follows. In the list, SetFolder, SetFileMask, Refresh and Sort
 * end in Fill, which rebuilds both the visible items and the entries behind them. Each item's Data
 * points at its entry, so the two are built and cleared together. Changing ShowHidden or
 * ArchivesAsFolders shows only at the next fill.
 */
#include "Platform/UI/ShellControls.h"

#include "Platform/FileAttributes.h"
#include "Platform/FileMask.h"
#include "Platform/FileSearch.h"
#include "Platform/FileSystem.h"
#include "Platform/PathUtils.h"
#include "Platform/StrUtils.h"

#include <algorithm>

namespace lw {

namespace {

uint32_t SearchMask(bool showHidden) { return faDirectory | (showHidden ? faHidden | faSysFile : 0u); }

bool IsDotEntry(const std::string& name) { return name == "." || name == ".."; }

// The entries of a folder as the platform search lists them.
std::vector<TSearchEntry> ListFolder(const std::string& folder, bool showHidden) {
  std::vector<TSearchEntry> result;
  if (folder.empty()) {
    return result;
  }
  TSearchRec rec;
  if (FindFirst(IncludeTrailingPathDelimiter(folder) + "*", SearchMask(showHidden), rec) == 0) {
    do {
      if (!IsDotEntry(rec.Name)) {
        result.push_back(TSearchEntry{rec.Name, rec.Size, rec.Attr, rec.Time});
      }
    } while (FindNext(rec) == 0);
  }
  FindClose(rec);
  return result;
}

bool IsShownFolder(const std::string& path, bool showHidden) {
  if (!DirectoryExists(path)) {
    return false;
  }
  // INVALID_FILE_ATTRIBUTES has all bits set, so without its own test a folder whose attributes
  // cannot be read would pass for a hidden one.
  uint32_t attr = GetFileAttributes(path);
  return showHidden || attr == INVALID_FILE_ATTRIBUTES || (attr & (faHidden | faSysFile)) == 0;
}

}  // namespace

// ---- TShellTreeView ----

bool TShellTreeView::SetSelectedFolder(const std::string& path) {
  if (path.empty() || !DirectoryExists(path)) {
    return false;
  }
  // Without its trailing delimiter the same folder compares equal however the caller wrote it, and
  // OnChange stays quiet.
  std::string folder = ExcludeTrailingPathDelimiter(path);
  bool changed = folder != selected_;
  selected_ = folder;
  // The list is filled even when the folder is unchanged, which is how Refresh renews it, and
  // before OnChange, so a handler finds the new entries.
  if (shell_list_ != nullptr) {
    shell_list_->SetFolder(selected_);
  }
  if (changed && OnChange) {
    OnChange();
  }
  return true;
}

std::vector<std::string> TShellTreeView::SubFolders(const std::string& folder) const {
  std::vector<std::string> names;
  for (const TSearchEntry& entry : ListFolder(folder, show_hidden_)) {
    if ((entry.Attr & faDirectory) != 0) {
      names.push_back(entry.Name);
    }
  }
  return names;
}

void TShellTreeView::SetShellList(TShellListView* list) {
  shell_list_ = list;
  if (shell_list_ != nullptr && !selected_.empty()) {
    shell_list_->SetFolder(selected_);
  }
}

void TShellTreeView::Refresh() {
  std::string folder = selected_;
  // Climbs one level at a time: with a/b/c selected and only a left, it tries a/b, then a. A path
  // that is its own parent ends the climb with an empty folder; without that test the loop would
  // not stop.
  while (!folder.empty() && !DirectoryExists(folder)) {
    std::string parent = ExtractFileDir(folder);
    folder = parent == folder ? std::string() : parent;
  }
  if (folder.empty()) {
    selected_.clear();
    if (OnChange) {
      OnChange();
    }
  } else {
    SetSelectedFolder(folder);
  }
}

void TShellTreeView::UserSelectFolder(const std::string& path) {
  BeginUser("select a folder in");
  if (!IsShownFolder(path, show_hidden_)) {
    throw EUIError("Cannot select '" + path + "' in " + Describe() + ": the tree shows no such folder");
  }
  SetSelectedFolder(path);
  Click();
  EndUser();
}

// ---- TShellListView ----

TShellListView::TShellListView() {
  AddColumn("Name", 150);
  AddColumn("Size", 80);
  SetViewStyle(vsList);
}

void TShellListView::SetFileMask(const std::string& mask) {
  file_mask_ = mask;
  Refresh();
}

void TShellListView::SetFolder(const std::string& folder) {
  folder_ = folder;
  Fill({});
}

void TShellListView::Refresh() {
  // Selected names are gathered first because Fill destroys the entries, and names rather than
  // indexes because positions may shift.
  std::vector<std::string> selected;
  for (int i = 0; i < Count(); ++i) {
    if (ItemSelected(i)) {
      selected.push_back(Entry(i).Name);
    }
  }
  Fill(selected);
}

void TShellListView::Sort() { Refresh(); }

void TShellListView::Fill(const std::vector<std::string>& keepSelected) {
  // Items go before entries_, since their Data points into it.
  ClearItems();
  entries_.clear();
  std::vector<std::string> masks;
  // Blanks around a mask and empty masks are dropped: "*.txt; ;*.log" gives two masks. When none
  // is left, every file is listed.
  for (const std::string& mask : SplitString(file_mask_, ";")) {
    if (!Trim(mask).empty()) {
      masks.push_back(Trim(mask));
    }
  }
  std::vector<std::unique_ptr<TShellEntry>> folders;
  std::vector<std::unique_ptr<TShellEntry>> files;
  std::string base = IncludeTrailingPathDelimiter(folder_);
  for (const TSearchEntry& found : ListFolder(folder_, show_hidden_)) {
    auto entry = std::make_unique<TShellEntry>();
    entry->Name = found.Name;
    entry->Path = base + found.Name;
    entry->Size = found.Size;
    entry->Attr = found.Attr;
    bool realFolder = (found.Attr & faDirectory) != 0;
    // An archive shown as a folder joins the folders and so escapes the file masks; its Attr still
    // lacks faDirectory.
    bool archive = !realFolder && archives_as_folders_ && LowerCase(ExtractFileExt(found.Name)) == ".zip";
    entry->IsFolder = realFolder || archive;
    if (entry->IsFolder) {
      folders.push_back(std::move(entry));
    } else if (masks.empty() || std::any_of(masks.begin(), masks.end(),
                                            [&](const std::string& m) { return MatchesMask(found.Name, m); })) {
      files.push_back(std::move(entry));
    }
  }
  for (auto* group : {&folders, &files}) {
    for (auto& entry : *group) {
      TListItem& item = AddItem(entry->Name);
      // Moving the unique_ptr into entries_ leaves the entry itself in place, so this pointer
      // stays good. It must be set before SizeText, which finds the entry through Data.
      item.Data = entry.get();
      item.ImageIndex = entry->IsFolder ? 0 : 1;
      entries_.push_back(std::move(entry));
      item.SubItems.push_back(SizeText(Count() - 1));
    }
  }
  // Selecting fires the list's selection events, so it waits until all items and entries are in
  // place. Names that are gone are skipped.
  for (const std::string& name : keepSelected) {
    int index = IndexOfName(name);
    if (index >= 0) {
      SetItemSelected(index, true);
    }
  }
}

const TShellEntry& TShellListView::Entry(int index) const {
  // Data is null for an item that was added without an entry, for instance through the inherited
  // AddItem.
  if (index < 0 || index >= Count() || Item(index).Data == nullptr) {
    throw EUIError("No shell entry at index " + std::to_string(index) + " of " + Describe());
  }
  return *static_cast<const TShellEntry*>(Item(index).Data);
}

std::string TShellListView::SizeText(int index) const {
  const TShellEntry& entry = Entry(index);
  if (entry.IsFolder) {
    return std::string();
  }
  // Adding 1023 rounds up: 1 byte and 1024 bytes both give 1 KB, 1025 bytes give 2 KB, and an
  // empty file gives 0 KB.
  return std::to_string((entry.Size + 1023) / 1024) + " KB";
}

int TShellListView::IndexOfName(const std::string& name) const {
  for (int i = 0; i < Count(); ++i) {
    if (SameText(Entry(i).Name, name)) {
      return i;
    }
  }
  return -1;
}

}  // namespace lw
