/*
 * Carries out three file actions: joining one or two files into a destination, creating a text
 * file from a property, and reading a text file into a variable, a line script or both. Each
 * action registers its properties in ClassInfo, which the designer texts refer to by name, and
 * Execute expands the properties it uses before it touches the file. The join copies raw bytes
 * through POSIX descriptors, while the other two work on text through the file reader and writer.
 * A failure ends Execute with false; the exceptions of the text helpers are caught there and
 * turned into messages.
 */
#include "PlugIns/FileAndMiscPackage/LWTextFileActions.h"

#include "PlugIns/FileAndMiscPackage/LWFileClasses.h"

#include "Platform/AtomicFile.h"
#include "Platform/Errors.h"
#include "Platform/FileDescriptor.h"
#include "Platform/FileAttributes.h"
#include "Platform/FileSystem.h"
#include "Platform/PathMapping.h"
#include "Platform/PathUtils.h"
#include "Platform/StrUtils.h"
#include "Platform/TextFile.h"
#include "Platform/TextLines.h"
#include "Platform/Utf16Text.h"

#include <cerrno>
#include <cstring>
#include <functional>
#include <string_view>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lw {

// ---------------------------------------------------------------- Concatenate

namespace {

// Reads errno as it stands at the call and goes through the matching Windows error code to get the
// message text.
std::string ErrnoText() { return SysErrorMessage(WinErrorFromErrno(errno)); }

// Writes all of bytes to fd; false with errno set.
bool WriteAll(int fd, std::string_view bytes) {
  // A write may take fewer bytes than offered, so the view shrinks by what was taken: of 65536
  // bytes with 40000 accepted, the next round offers the remaining 25536. An empty view succeeds
  // without a call.
  while (!bytes.empty()) {
    ssize_t w = ::write(fd, bytes.data(), bytes.size());
    if (w < 0) {
      // A signal broke in before anything was written, so the same bytes are offered again.
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(w));
  }
  return true;
}

// Hands all of from to write piece by piece; the byte count, or -1 with
// errno set when reading or writing failed.
int64_t CopyAll(int from, const std::function<bool(std::string_view)>& write) {
  // The fixed buffer keeps memory use the same for files of any size. A file of 150000 bytes can
  // pass as pieces of 65536, 65536 and 18928.
  char buffer[64 * 1024];
  int64_t total = 0;
  for (;;) {
    ssize_t n = ::read(from, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    // Zero from read means end of file. An empty source therefore gives 0, which is a success, and
    // callers must test for a negative count only.
    if (n == 0) return total;
    if (!write(std::string_view(buffer, static_cast<size_t>(n)))) return -1;
    total += n;
  }
}

// Compares device and inode, so two spellings of a path, a symbolic link or a hard link to the
// same file are all recognised. When either path cannot be examined, as with a destination that
// does not exist yet, the answer is false and the join may go on.
bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa {
  }, sb{};
  if (::stat(NativePath(a).c_str(), &sa) != 0 || ::stat(NativePath(b).c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// Removes every occurrence of part from text (nothing when part is empty).
std::string Without(const std::string& text, const std::string& part) {
  return part.empty() ? text : ReplaceAll(text, part, "");
}

}  // namespace

const TClassInfo& TConcatAction::ClassInfo() {
  // Built on the first call and then shared, since a local static is initialised once. The
  // property names given here are the keys that GetPropertyAlias and GetPropertyHelp use.
  static const TClassInfo info = DefineClass<TConcatAction>(
      "TConcatAction", "action.files.concat", &TLWAction::ClassInfo(), [](TClassBuilder<TConcatAction>& c) {
        c.String("SourceFile1", &TConcatAction::SourceFile1);
        c.String("SourceFile2", &TConcatAction::SourceFile2);
        c.String("DestinationFile", &TConcatAction::DestinationFile);
        c.Enum("DestExistsAction", &TConcatAction::DestExistsAction,
               {"FailIfExists", "AppendIfExists", "OverwriteIfExists"}, FailIfExists);
      });
  return info;
}

std::string TConcatAction::GetFormattedDescription() {
  // The arrow shows the mode: a and b joined into d read "[a + b > d]", or "[a + b >> d]" when
  // appending. Without a second source it is "[a >> d]" when appending and "[a + ? > d]"
  // otherwise, the question mark standing for the source still needed. The choice looks at the
  // property itself, not at the shortened s2.
  auto build = [&](const std::string& s1, const std::string& s2, const std::string& dest) {
    std::string middle;
    if (!SourceFile2.empty()) middle = "+ " + s2 + " " + (DestExistsAction == AppendIfExists ? ">" : "");
    else middle = DestExistsAction == AppendIfExists ? ">" : "+ ? ";
    return GetActionName() + " [" + s1 + " " + middle + "> " + dest + "]";
  };
  std::string s1 = SourceFile1, s2 = SourceFile2, dest = DestinationFile;
  std::string result = build(s1, s2, dest);
  const std::string folders[] = {ExtractFilePath(SourceFile1), ExtractFilePath(SourceFile2),
                                 ExtractFilePath(DestinationFile)};
  // Shortens only while the text is over 100 UTF-16 units, one folder per round. Each folder is
  // taken out of all three names, so files sharing one folder all lose it in the first round. Long
  // file names can still leave the result above 100.
  for (const std::string& folder : folders) {
    if (Utf16Length(result) <= 100) break;
    s1 = Without(s1, folder);
    s2 = Without(s2, folder);
    dest = Without(dest, folder);
    result = build(s1, s2, dest);
  }
  return result;
}

bool TConcatAction::Validate(ILWActionValidationError& errors) {
  // Problems go into errors, and the return value stays true. A missing second source is not
  // reported here because it is allowed when appending; Execute decides that after expansion.
  if (SourceFile1.empty()) errors.AddError("Source File 1", "Source file 1 has not been set");
  if (DestinationFile.empty()) errors.AddError("Destination File", "The destination file has not been set");
  return true;
}

void TConcatAction::GetPropertyAlias(TStringVector& lines) {
  // The bracketed entry is the heading, the others are property=label pairs. The part before the
  // equals sign has to match a name registered in ClassInfo, so a renamed property must be changed
  // here and in GetPropertyHelp too.
  lines.push_back("[Concatenate Files]");
  lines.push_back("SourceFile1=Source File 1");
  lines.push_back("SourceFile2=Source File 2");
  lines.push_back("DestinationFile=Destination File");
  lines.push_back("DestExistsAction=If Destination Exists");
}

void TConcatAction::GetPropertyHelp(TStringVector& lines) {
  lines.push_back("SourceFile1=Source file 1 path/name");
  lines.push_back("SourceFile2=Source file 2 path/name (optional if appending to destination file)");
  lines.push_back("DestinationFile=Destination file path/name");
  lines.push_back(
      "DestExistsAction=The action to take if the destination file already exists, either Fail the action, append "
      "to the destination file, or overwrite destination file.");
}

bool TConcatAction::Execute() {
  std::string source1, source2, dest;
  if (!TryExpandExpression("Source filename", SourceFile1, source1, false)) {
    SendMessage("Error expanding source 1 filename", stError);
    return false;
  }
  if (source1.empty()) {
    SendMessage("Source 1 filename is blank.", stError);
    return false;
  }
  if (!FileExists(source1)) {
    SendMessage("Source 1 file does not exist : " + source1, stError);
    return false;
  }
  if (!TryExpandExpression("Source filename", SourceFile2, source2, false)) {
    SendMessage("Error expanding source 2 filename", stError);
    return false;
  }
  // Tested after expansion, because a property that is filled in can still expand to nothing. A
  // value of spaces alone counts as no second source.
  const bool hasSource2 = !Trim(source2).empty();
  if (!hasSource2 && DestExistsAction != AppendIfExists) {
    SendMessage("Source 2 filename is blank. It can only be blank if appending to an existing file.", stError);
    return false;
  }
  if (hasSource2 && !FileExists(source2)) {
    SendMessage("Source 2 file does not exist : " + source2, stError);
    return false;
  }
  if (!TryExpandExpression("Destination filename", DestinationFile, dest, false)) {
    SendMessage("Error expanding destination filename", stError);
    return false;
  }
  if (dest.empty()) {
    SendMessage("Destination filename is blank.", stError);
    return false;
  }
  // Writing a source into itself would destroy it before it is read.
  if (SameFile(dest, source1) || (hasSource2 && SameFile(dest, source2))) {
    SendMessage("Destination file is one of the source files: " + dest, stError);
    return false;
  }
  // Looked up once; this answer settles refusal, the read-only check and the choice between
  // appending and replacing further down.
  const bool destExists = FileExists(dest);
  if (destExists && DestExistsAction == FailIfExists) {
    SendMessage("Destination file exists: " + dest, stError);
    return false;
  }
  if (destExists && DestExistsAction == OverwriteIfExists) {
    uint32_t attr = GetFileAttributes(dest);
    // INVALID_FILE_ATTRIBUTES has all bits set, so without the first test a failed query would
    // pass for a read-only file.
    if (attr != INVALID_FILE_ATTRIBUTES && (attr & faReadOnly)) {
      SendMessage("Unable to overwrite destination file : " + dest, stError);
      return false;
    }
  }

  // Every source is opened before the destination is touched, so a source
  // that cannot be read leaves the destination as it was.
  auto openSource = [&](const std::string& path, TFd& fd) {
    // O_CLOEXEC keeps the descriptor from being inherited by programs started while the copy runs.
    fd = TFd(::open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Valid()) return true;
    SendMessage("Failed to open " + path, stError);
    SendMessage("Error: " + ErrnoText(), stError);
    return false;
  };
  TFd in1, in2;
  if (!openSource(source1, in1)) return false;
  if (hasSource2 && !openSource(source2, in2)) return false;

  // AppendIfExists with no destination yet gives false here, so the file is then created through
  // the replacement like any new one.
  const bool append = destExists && DestExistsAction == AppendIfExists;
  // Returns false itself, so that a failing step can report and leave Execute in one statement.
  auto fail = [&](const std::string& what, const std::string& error) {
    SendMessage(what, stError);
    SendMessage("Error: " + error, stError);
    return false;
  };
  // Appending adds to the destination itself; a new or replaced destination
  // is written through the replace layer, unnamed until it is complete, so
  // a failed or killed copy leaves the old file and no partial one.
  TFd appendTo;
  // Declared outside the branches because the write functions below hold references to these
  // objects, which must live until the last copy is done.
  TFileReplacement replacement;
  std::function<bool(std::string_view)> write;
  if (append) {
    // O_APPEND puts each write at the current end of the file. O_CREAT is left out, so a
    // destination that vanished since the check gives an error, not a new file.
    appendTo = TFd(::open(NativePath(dest).c_str(), O_WRONLY | O_APPEND | O_CLOEXEC));
    if (!appendTo.Valid()) return fail("Failed to open " + dest, ErrnoText());
    write = [&](std::string_view bytes) { return WriteAll(appendTo.Get(), bytes); };
  } else {
    std::string error;
    if (!replacement.Open(NativePath(dest), &error)) return fail("Failed to create " + dest, error);
    write = [&](std::string_view bytes) { return replacement.Write(bytes); };
  }
  // The bytes follow each other unchanged, with no line break put between the files: 10 bytes and
  // 5 bytes add exactly 15. A byte order mark at the start of the second source ends up in the
  // middle of the result.
  int64_t n = CopyAll(in1.Get(), write);
  if (n < 0) return fail("Failed to copy " + source1 + " to " + dest, ErrnoText());
  SendMessage("Copied " + IntToStr(n) + " bytes from " + source1, stInfo);
  if (hasSource2) {
    n = CopyAll(in2.Get(), write);
    if (n < 0) return fail("Failed to copy " + source2 + " to " + dest, ErrnoText());
    SendMessage("Copied " + IntToStr(n) + " bytes from " + source2, stInfo);
  }
  if (append) {
    // Has the appended bytes flushed to disk before success is reported.
    if (::fsync(appendTo.Get()) != 0) return fail("Failed to write " + dest, ErrnoText());
  } else {
    std::string error;
    // The new content takes the destination's name only here, so this must come after both copies;
    // the earlier returns leave without it.
    if (!replacement.Commit(&error)) return fail("Failed to create " + dest, error);
  }
  SendMessage("Concatenation completed, destination file: " + dest, stSuccess);
  return true;
}

// ---------------------------------------------------------------- Create Text File

TEncoding TextFileEncoding(int encoding) {
  // Numbers outside 1 to 3, zero and negative ones included, fall back to Ansi and raise no error.
  switch (encoding) {
    case 1: return TEncoding::UTF8();
    case 2: return TEncoding::UTF16LE();
    case 3: return TEncoding::UTF16BE();
    default: return TEncoding::Ansi();
  }
}

const TClassInfo& TLWCreateTextFileAction::ClassInfo() {
  static const TClassInfo info = DefineClass<TLWCreateTextFileAction>(
      "TLWCreateTextFileAction", "action.textfile.create", &TLWAction::ClassInfo(),
      [](TClassBuilder<TLWCreateTextFileAction>& c) {
        c.String("FileContents", &TLWCreateTextFileAction::FileContents);
        c.Boolean("OverwriteExisting", &TLWCreateTextFileAction::OverwriteExisting);
        c.String("NewFileName", &TLWCreateTextFileAction::NewFileName);
        c.Boolean("CreateDirectory", &TLWCreateTextFileAction::CreateDirectory, true);
        // The 1 stands for UTF-8 in TextFileEncoding.
        c.Integer("Encoding", &TLWCreateTextFileAction::Encoding, 1);
        c.Boolean("WriteBOM", &TLWCreateTextFileAction::WriteBOM);
      });
  return info;
}

std::string TLWCreateTextFileAction::GetFormattedDescription() {
  return "Create Text File [ " + ExtractFileName(NewFileName) + " ]";
}

bool TLWCreateTextFileAction::Validate(ILWActionValidationError& errors) {
  if (NewFileName.empty()) errors.AddError("New File Name", "New filename has not been set");
  return true;
}

void TLWCreateTextFileAction::GetPropertyAlias(TStringVector& lines) {
  lines.push_back("[Create Text File]");
  lines.push_back("FileContents=File Contents");
  lines.push_back("OverwriteExisting=Overwrite Existing File");
  lines.push_back("NewFileName=New Filename");
  lines.push_back("CreateDirectory=Create Directory if required");
}

void TLWCreateTextFileAction::GetPropertyHelp(TStringVector& lines) {
  lines.push_back("FileContents=This text will be written to the file.  Any variables used will be expanded.");
  lines.push_back("OverwriteExisting=Overwrite existing file if it already exists");
  lines.push_back("NewFileName=The location and name of the new file");
  lines.push_back("CreateDirectory=Automatically create any directories if required");
}

bool TLWCreateTextFileAction::Execute() {
  std::string path;
  if (!TryExpandExpression("Text file path/name", NewFileName, path, true)) return false;
  if (CreateDirectory) {
    std::string folder = ExtractFileDir(path);
    try {
      // Runs before the contents are expanded, so a folder created here remains even if a later
      // step fails.
      ForceDirectories(folder);
    } catch (const std::exception& e) {
      SendMessage("Failed to create directory \"" + folder + "\": " + e.what(), stError);
      return false;
    }
  }
  if (FileExists(path)) {
    // Checked before the contents are expanded and written, so a refused overwrite leaves the
    // existing file untouched.
    if (!OverwriteExisting) {
      SendMessage("ERROR - File already exists: " + path, stError);
      return false;
    }
    SendMessage("Existing file found and will be overwritten", stInfo);
  }
  std::string contents;
  if (!TryExpandExpression("File Contents", FileContents, contents, false)) return false;
  try {
    // A failed save arrives as an exception, hence the try block; there is no result to test.
    TFileWriter::SaveToFile(path, contents, WriteBOM, TextFileEncoding(Encoding));
  } catch (const std::exception& e) {
    SendMessage(std::string("File creation failed: ") + e.what(), stError);
    return false;
  }
  return true;
}

// ---------------------------------------------------------------- Read Text File

std::string TextForVariable(const std::string& text, bool escape) {
  // NUL characters are dropped whether or not escaping is on. With escaping, "100% $(Dir)" becomes
  // "100%% $$(Dir)". The two replacements do not disturb each other, as neither inserts anything
  // the other looks for. Text already escaped is escaped again, so this should be applied once
  // only.
  std::string result;
  result.reserve(text.size());
  for (char c : text)
    if (c != '\0') result += c;
  if (escape) {
    result = ReplaceAll(result, "%", "%%");
    result = ReplaceAll(result, "$(", "$$(");
  }
  return result;
}

// Execute and InitialiseScriptParams look for the event under this same name, so all three must
// change together.
TLWReadTextFileAction::TLWReadTextFileAction() { AddScript("OnReadLine"); }

const TClassInfo& TLWReadTextFileAction::ClassInfo() {
  static const TClassInfo info =
      DefineClass<TLWReadTextFileAction>("TLWReadTextFileAction", "action.textfile.read", &TLWAction::ClassInfo(),
                                         [](TClassBuilder<TLWReadTextFileAction>& c) {
                                           c.String("FileName", &TLWReadTextFileAction::FileName);
                                           c.Variable("LWVariable", &TLWReadTextFileAction::LWVariable);
                                           c.Boolean("PutContentsInVar", &TLWReadTextFileAction::PutContentsInVar);
                                           c.Boolean("EscapeVariables", &TLWReadTextFileAction::EscapeVariables, true);
                                           c.Boolean("AllowSharedReading", &TLWReadTextFileAction::AllowSharedReading);
                                         });
  return info;
}

std::string TLWReadTextFileAction::GetFormattedDescription() {
  return "Read Text File [ " + ExtractFileName(FileName) + " ]";
}

bool TLWReadTextFileAction::Validate(ILWActionValidationError& errors) {
  if (FileName.empty()) errors.AddError("File Name", "Filename has not been set");
  return true;
}

void TLWReadTextFileAction::GetPropertyAlias(TStringVector& lines) {
  lines.push_back("[Read Text File]");
  lines.push_back("FileName=File Name");
  lines.push_back("LWVariable=Variable");
  lines.push_back("PutContentsInVar=Put File Contents in Variable");
  lines.push_back("EscapeVariables=Escape Variables");
}

void TLWReadTextFileAction::GetPropertyHelp(TStringVector& lines) {
  lines.push_back("FileName=Name of file to read");
  lines.push_back("LWVariable=Variable to hold contents of file");
  lines.push_back("PutContentsInVar=Put the contents of the file into a variable");
  lines.push_back("EscapeVariables=All variable markers will be escaped in the text");
}

void TLWReadTextFileAction::InitialiseScriptParams(const std::string& event, TScriptParams& params) {
  // The base class goes first, so its parameters are set up for every event; the ones below are
  // added for OnReadLine alone.
  TLWAction::InitialiseScriptParams(event, params);
  if (!SameText(event, "OnReadLine")) return;
  // The script service itself gives every event the running action as the
  // read-only global "Action"; the parameter is declared for the script
  // editor's list only, so it carries no value of its own.
  params.Add("Action", TScriptParamType::None);
  // Execute fills this parameter by name for each line, so the two spellings must agree.
  params.Add("LineText", TScriptParamType::String);
}

bool TLWReadTextFileAction::Execute() {
  std::string path;
  if (!TryExpandExpression("FileName", FileName, path, true)) return false;
  if (!FileExists(path)) {
    SendMessage("ERROR - File does not exists: " + path, stError);
    return false;
  }
  try {
    SendMessage("Reading file...", stInfo);
    // Files are not locked against other readers here, so shared and
    // exclusive reading read alike.
    std::string text = TFileReader::LoadFromFile(path);
    // Both the variable name and the switch are needed; with either missing the text is read for
    // the script alone and stays as it was loaded.
    if (!LWVariable.empty() && PutContentsInVar) {
      if (EscapeVariables) SendMessage("Escaping variables...", stInfo);
      // Replaces the loaded text, so the line script further down also receives the escaped form
      // when the variable is filled.
      text = TextForVariable(text, EscapeVariables);
      std::string error;
      // A refused assignment is raised as an exception to share the error reporting below, and the
      // line script is then not run.
      if (!Host().Variables().Set(LWVariable, text, &error)) throw EFileError(error);
    }
    if (GetScriptByName("OnReadLine")) {
      // The parameter set is fetched once and reused; only LineText changes from line to line. The
      // variable has been set by now, so a script can already rely on it.
      TScriptParams& params = ScriptParams("OnReadLine");
      for (const std::string& line : SplitLines(text)) {
        params.Set("LineText", line);
        bool result = true;
        ExecuteScript("OnReadLine", result);
      }
    }
  } catch (const std::exception& e) {
    // Reached for a failed load and for a refused variable alike; the second message tells which
    // it was.
    SendMessage("Failed to read from text file:", stError);
    SendMessage(e.what(), stError);
    return false;
  }
  SendMessage("Successfully read file " + path, stSuccess);
  return true;
}

}  // namespace lw
