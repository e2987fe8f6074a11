// Reading and writing build project files (XML, UTF-8):
//
// <Project>
//   <Variables><Variable Name="" Type="String|Integer|Boolean|Float|DateTime">value</Variable></Variables>
//   <FileSets><FileSet Name="" BaseFolder="">
//       <Include Recurse="True|False">wildcard</Include><Exclude>wildcard</Exclude><File>path</File>
//   </FileSet></FileSets>
//   <PropertySets><PropertySet Name="" Kind=""><Value Name="">text</Value></PropertySet></PropertySets>
//   <Actions>
//     <Action Id="persistence id" Enabled="True|False">
//       <Property Name="">text</Property>           (lists: one <Item> per line;
//                                                    Encrypted="True" for encrypted values)
//       <Script Event="">JavaScript</Script>
//       <Object Id="settings sub-object id"> ...properties... </Object>
//       <Actions> ...child actions... </Actions>
//     </Action>
//   </Actions>
// </Project>
#pragma once

#include "Host/Project.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace lw {

// A project that cannot be read: the file, the line and what is wrong.
class EProjectLoadError : public std::runtime_error {
 public:
  EProjectLoadError(const std::string& file, int line, const std::string& message)
      : std::runtime_error(file + ":" + std::to_string(line) + ": " + message), file_(file), line_(line) {}
  const std::string& File() const { return file_; }
  int Line() const { return line_; }

 private:
  std::string file_;
  int line_;
};

struct TProjectWarning {
  int line = 0;
  std::string message;
  std::string Text(const std::string& file) const { return file + ":" + std::to_string(line) + ": " + message; }
};

class TProjectFile {
 public:
  // Loads a project; an unknown action id or malformed XML throws; an
  // unknown property is a warning, naming the nearest known one, and is
  // skipped.
  static std::unique_ptr<TProject> Load(const std::string& path, std::vector<TProjectWarning>& warnings);
  static std::unique_ptr<TProject> LoadFromText(const std::string& xml, const std::string& fileName,
                                                std::vector<TProjectWarning>& warnings);
  // The project as the text Load reads back to the same project.
  static std::string Serialize(const TProject& project);
  // The action as one <Action> element holding every stored setting at the
  // value it has, its settings sub-objects and child actions likewise: a
  // skeleton to paste into a project. A secret is written only when empty,
  // a date-time only when it is its declared default (a new object may
  // take it from the clock).
  static std::string ActionSkeleton(TLWAction& action);
  static bool Save(const TProject& project, const std::string& path, std::string* error = nullptr);
};

}  // namespace lw
