// The record a Build Delphi run keeps beside its project (<project>.lwrestore)
// of what it has set aside there: the user's configuration file renamed to
// .cfb (and its attributes), the generated configuration file, the package
// source backed up to .bak and rewritten. It is written before each of
// those changes and removed once the user's files are back, so after a run
// that was killed (kill -9, power loss) the next build of the project
// finds it and puts the user's files back before it changes anything.
//
// Only what a record names is ever restored or deleted: a .cfb or .bak
// that no run recorded stays as it is, and a leftover configuration file
// is deleted only when its bytes are those the run recorded writing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace lw {

class TBuildRestoreRecord {
 public:
  // The configuration file a run uses: "dcc32.cfg" in the project's folder
  // or the project's name with extension ".cfg".
  enum class TConfigurationName { Project, Dcc32 };

  explicit TBuildRestoreRecord(std::string projectFile);

  const std::string& FileName() const { return fileName_; }
  std::string ConfigurationFile(TConfigurationName name) const;

  // Puts back what an interrupted run recorded, one warning line (through
  // warn) per file put back or deleted, and removes the record. False with
  // error when a file could not be put back; the record then stays, so a
  // later build tries again.
  bool RestoreInterrupted(const std::function<void(const std::string&)>& warn, std::string& error);

  // Each of these rewrites the record at once (in one step, so a kill
  // leaves the old record or the new one); they raise EFileError or
  // EIniFileException naming the record when it cannot be written.
  // The configuration file the run is about to use, whether the user had
  // one (about to be renamed to .cfb) and its attributes.
  void RecordConfiguration(TConfigurationName name, bool userFile, uint32_t attributes);
  // The bytes of the configuration file the run is about to write.
  void RecordGeneratedConfiguration(const std::string& bytes);
  // The package source has its backup (.bak) and is about to be rewritten.
  void RecordPackageBackup();

  // Removes the record (the user's files are back). False when it could
  // not be deleted.
  bool Remove();

 private:
  void Save();

  std::string projectFile_;     // as given, for the messages
  std::string fileName_;        // as given, for the messages
  std::string nativeProject_;   // mapped to this machine's form once, for the file calls
  std::string nativeFileName_;  // likewise
  bool recorded_ = false;
  TConfigurationName configuration_ = TConfigurationName::Project;
  bool userConfiguration_ = false;
  uint32_t attributes_ = 0;
  std::string generatedHash_;
  bool packageBackup_ = false;
};

}  // namespace lw
