/*
 * Implements three actions on text: writing to a file, sorting a list of lines, and picking one
 * item from a list. Each publishes its properties through ClassInfo, checks its settings in
 * Validate and works in Execute, which expands expressions, reports through SendMessage and
 * returns false on failure. The writer builds the complete new content in memory before it
 * replaces the file. The two list actions take their text from a file or a property and put the
 * result into OutVariable.
 */
#include "PlugIns/FileAndMiscPackage/LWTextListActions.h"

#include "PlugIns/FileAndMiscPackage/LWFileClasses.h"

#include "Platform/AtomicFile.h"
#include "Platform/FileSystem.h"
#include "Platform/Format.h"
#include "Platform/NaturalCompare.h"
#include "Platform/PathMapping.h"
#include "Platform/StringList.h"
#include "Platform/TextLines.h"
#include "Platform/TextFile.h"
#include "Platform/Utf16Text.h"

#include <algorithm>
#include <chrono>
#include <random>

namespace lw {

// ------------------------------------------------------- Write to Text File

const TClassInfo& TLWWriteToTextFileAction::ClassInfo() {
  using T = TLWWriteToTextFileAction;
  // Built on the first call and shared afterwards; the language guarantees that a local static is
  // initialised only once.
  static const TClassInfo info = DefineClass<T>(
      "TLWWriteToTextFileAction", "action.textfile.write", &TLWAction::ClassInfo(), [](TClassBuilder<T>& c) {
        c.String("FileName", &T::FileName);
        c.String("NewContent", &T::NewContent);
        c.Boolean("ExpandVariables", &T::ExpandVariables, true);
        c.Enum("WriteToPosition", &T::WriteToPosition, {"toStart", "toEnd", "toOverwrite"}, toEnd);
        c.Boolean("CreateIfNotExists", &T::CreateIfNotExists);
        c.Boolean("IgnoreNoContent", &T::IgnoreNoContent, true);
        c.Integer("Encoding", &T::Encoding);
        c.Boolean("WriteBOM", &T::WriteBOM, true);
        // Bound to SetUnicode instead of a field, so a stored "Unicode" value is turned into the
        // present settings by that setter.
        c.Legacy<bool>("Unicode", TPropKind::Boolean, &T::SetUnicode);
      });
  return info;
}

void TLWWriteToTextFileAction::GetPropertyHelp(TStringVector& lines) {
  lines.insert(lines.end(),
               {"NewContent=This text will be written to the file.  Any variables used will be expanded.",
                "CreateIfNotExists=Create the file if it doesn't exist", "FileName=The location and name of the file",
                "WriteToPosition=Specify either Start or End to write the new content to"});
}

void TLWWriteToTextFileAction::GetPropertyAlias(TStringVector& lines) {
  lines.insert(lines.end(), {"[Write to Text File]", "FileName=Filename", "NewContent=New content",
                             "WriteToPosition=Write Position", "CreateIfNotExists=Create file missing"});
}

bool TLWWriteToTextFileAction::Validate(ILWActionValidationError& errors) {
  // The base check does not end the method, so its errors and the missing file name are reported
  // together.
  bool ok = TLWAction::Validate(errors);
  if (FileName.empty()) {
    errors.AddError("File Name", "New filename has not been set");
    ok = false;
  }
  return ok;
}

// Only 1, 2 and 3 select a Unicode encoding; 0 and unknown numbers fall back to ANSI. Appending or
// prepending to a file that has content uses the file's own encoding instead.
TEncoding TLWWriteToTextFileAction::GetEncoding() const {
  switch (Encoding) {
    case 1: return TEncoding::UTF8();
    case 2: return TEncoding::UTF16LE();
    case 3: return TEncoding::UTF16BE();
    default: return TEncoding::Ansi();
  }
}

namespace {

// Returns the whole file as raw bytes, byte-order mark included. Failure is thrown and becomes an
// error message in Execute.
std::string ReadExisting(const std::string& fileName) {
  std::string bytes, error;
  if (!ReadFileBytes(NativePath(fileName), bytes, &error))
    throw std::runtime_error("Could not open target file for writing : " + error);
  return bytes;
}

// The encoding of existing bytes by their byte-order mark (ANSI without
// one) and the length of the mark.
TEncoding EncodingOf(const std::string& bytes, size_t& bomLength) {
  // Four bytes are enough for the longest byte-order mark, and a shorter or empty file just gives
  // a shorter view. A UTF-8 file starting with EF BB BF yields a length of 3.
  TEncoding encoding = TEncoding::Ansi();
  bomLength = 0;
  // Sets ANSI again, so that the result does not depend on what a failed detection left in the
  // variable.
  if (!DetectBOM(std::string_view(bytes).substr(0, 4), encoding, bomLength)) encoding = TEncoding::Ansi();
  return encoding;
}

// Turns a failed replacement into an exception, which lets the callers go without checks of their
// own.
void Replace(const std::string& fileName, const std::string& bytes) {
  std::string error;
  if (!ReplaceFileContents(NativePath(fileName), bytes, &error)) throw std::runtime_error(error);
}

}  // namespace

// Serves new files and overwriting alike. Nothing of an existing file is looked at, so the
// action's own encoding and WriteBOM apply.
void TLWWriteToTextFileAction::FileCreate(const std::string& content, const std::string& fileName) {
  TFileWriter::SaveToFile(fileName, content, WriteBOM, GetEncoding());
}

void TLWWriteToTextFileAction::FileAppend(const std::string& content, const std::string& fileName) {
  std::string bytes = ReadExisting(fileName);
  // An empty file has no encoding to follow, so the action's setting decides, and no line break is
  // put before the content.
  if (bytes.empty()) {
    Replace(fileName, EncodeText(content, GetEncoding()));
    return;
  }
  size_t bom = 0;
  TEncoding encoding = EncodingOf(bytes, bom);
  // The line break is encoded together with the content, since in UTF-16 it takes four bytes.
  // Existing bytes are kept untouched: "a" followed by content "b" becomes "a\r\nb".
  Replace(fileName, bytes + EncodeText("\r\n" + content, encoding));
}

void TLWWriteToTextFileAction::FilePrepend(const std::string& content, const std::string& fileName) {
  std::string bytes = ReadExisting(fileName);
  if (bytes.empty()) {
    TEncoding encoding = GetEncoding();
    // With nothing to keep, the file is written afresh in the action's encoding, starting with
    // that encoding's preamble.
    Replace(fileName, encoding.Preamble() + EncodeText(content, encoding));
    return;
  }
  size_t bom = 0;
  TEncoding encoding = EncodingOf(bytes, bom);
  // The mark is cut off because it must stay at the very start of the file: EF BB BF "old" with
  // content "new" becomes EF BB BF "new\r\nold".
  std::string old = bytes.substr(bom);
  std::string result = bytes.substr(0, bom) + EncodeText(content, encoding);
  // A file that held only a byte-order mark gets no trailing line break.
  if (!old.empty()) result += EncodeText("\r\n", encoding) + old;
  Replace(fileName, result);
}

// Expands the path and content first, then lets the file's existence and WriteToPosition choose
// the helper. With ExpandVariables off, the content is used exactly as entered.
bool TLWWriteToTextFileAction::Execute() {
  std::string file, content = NewContent;
  if (!TryExpandExpression("File location", FileName, file, true)) return false;
  if (ExpandVariables && !TryExpandExpression("Content", NewContent, content, false)) return false;
  // Stops before the file is touched, so empty content does not clear a file even with
  // toOverwrite. IgnoreNoContent decides whether this counts as a warning and success or as an
  // error and failure.
  if (content.empty()) {
    SendMessage("Nothing to write", IgnoreNoContent ? stWarning : stError);
    return IgnoreNoContent;
  }
  // The helpers report failure by throwing; the handler below logs the reason and makes the action
  // fail instead of letting the exception out.
  try {
    std::string position = "beginning";
    if (FileExists(file)) {
      if (WriteToPosition == toEnd) {
        FileAppend(content, file);
        position = "end";
      } else if (WriteToPosition == toOverwrite) {
        FileCreate(content, file);
      } else {
        FilePrepend(content, file);
      }
    } else {
      // The write position plays no part for a missing file: it is either created with the content
      // or the action fails.
      if (!CreateIfNotExists) {
        SendMessage("ERROR - File doesn't exist: " + file, stError);
        return false;
      }
      SendMessage("New file will be created because it currently does not exist");
      FileCreate(content, file);
    }
    SendMessage("Written new content to " + position + " of text file " + file, stSuccess);
    return true;
  } catch (const std::exception& e) {
    SendMessage("Error writing to text file:", stError);
    SendMessage(e.what(), stError);
    return false;
  }
}

// ------------------------------------------------------------ Sort Text List

namespace {

// One seed shared by the sort actions of the process. A function-local static exists from its
// first use, whatever the order in which other statics are initialised.
std::optional<uint32_t>& FixedSeed() {
  static std::optional<uint32_t> seed;
  return seed;
}

// The check Sort Text List and Get Text At Index share: an input file when
// the list is read from one, and the variable the result goes to.
bool ValidateTextListInput(ILWActionValidationError& errors, bool useFile, const std::string& fileName,
                           const std::string& outVariable) {
  // Both checks run, so a missing file name and a missing variable are reported in one pass.
  bool ok = true;
  if (useFile && fileName.empty()) {
    errors.AddError("FileName", "Input file not specified");
    ok = false;
  }
  if (outVariable.empty()) {
    errors.AddError("Variable", "Output variable not specified");
    ok = false;
  }
  return ok;
}

}  // namespace

// A value makes the random order repeatable; an empty optional goes back to seeding from the
// clock.
void TLWSortAction::SetRandomSeed(std::optional<uint32_t> seed) { FixedSeed() = seed; }

const TClassInfo& TLWSortAction::ClassInfo() {
  using T = TLWSortAction;
  static const TClassInfo info =
      DefineClass<T>("TLWSortAction", "action.textlist.sort", &TLWAction::ClassInfo(), [](TClassBuilder<T>& c) {
        c.Boolean("UseFile", &T::UseFile);
        c.String("FileName", &T::FileName);
        c.String("SourceText", &T::SourceText);
        c.Boolean("ExpandVars", &T::ExpandVars, true);
        c.Enum("SortType", &T::SortType, {"stNatural", "stASCII", "stASCIICaseSensitive", "stRandom"}, stNatural);
        c.Boolean("Ascending", &T::Ascending, true);
        c.Variable("OutVariable", &T::OutVariable);
      });
  return info;
}

void TLWSortAction::GetPropertyHelp(TStringVector& lines) {
  lines.insert(
      lines.end(),
      {"FileName=Specify the name of a text file to read",
       "UseFile=Check this option to read from a text file, otherwise enter text to sort in Source Text",
       "SourceText=The text list to sort", "ExpandVars=Check this option to expand variables in the source text",
       "SortType=Choose the sorting algorithm.  Natural sorts like Explorer.",
       "Ascending=Check this to sort in ascending order, otherwise sort in descending order.",
       "OutVariable=Specify the variable to write the resultant sorted text to"});
}

void TLWSortAction::GetPropertyAlias(TStringVector& lines) {
  lines.insert(lines.end(),
               {"UseFile=Use Input File", "FileName=FileName", "SourceText=Source Text", "ExpandVars=Expand Variables",
                "SortType=Sort Method", "Ascending=Ascending Order", "OutVariable=Variable"});
}

bool TLWSortAction::Validate(ILWActionValidationError& errors) {
  bool ok = TLWAction::Validate(errors);
  if (!ValidateTextListInput(errors, UseFile, FileName, OutVariable)) ok = false;
  return ok;
}

// Gives the wording for both the description and the success message, for example "in descending
// natural order". The direction is left out for a random order, where Ascending has no effect.
std::string TLWSortAction::GetSortText() const {
  if (SortType == stRandom) return "randomly";
  std::string order = SortType == stNatural ? " natural order"
                      : SortType == stASCII ? " ASCII order"
                                            : " case sensitive ASCII order";
  return std::string("in ") + (Ascending ? "ascending" : "descending") + order;
}

std::string TLWSortAction::GetFormattedDescription() {
  return "Sort " + (UseFile ? "file [" + FileName + "] " : std::string("text list ")) + GetSortText() +
         ", output to %" + OutVariable + "%";
}

bool TLWSortAction::Execute() {
  if (OutVariable.empty()) {
    SendLogMessage("Output variable not set", stError);
    return false;
  }
  std::vector<std::string> lines;
  if (UseFile) {
    std::string file;
    if (!TryExpandExpression("FileName", FileName, file, true)) return false;
    lines = SplitLines(TFileReader::LoadFromFile(file));
    SendMessage("Loaded text from " + file + ", " + std::to_string(lines.size()) + " lines found");
  } else {
    // Starts as the unexpanded text, which is what gets sorted when ExpandVars is off. Text read
    // from a file is not expanded here.
    std::string text = SourceText;
    if (ExpandVars && !TryExpandExpression("Source Text", SourceText, text, true)) return false;
    lines = SplitLines(text);
    SendMessage("Loaded text, " + std::to_string(lines.size()) + " lines found");
  }
  if (SortType == stRandom) {
    // Without a fixed seed, the line count plus the clock is cut down to 32 bits, so successive
    // runs normally differ.
    uint32_t seed = FixedSeed().value_or(static_cast<uint32_t>(
        lines.size() + static_cast<size_t>(std::chrono::steady_clock::now().time_since_epoch().count())));
    std::mt19937 random(seed);
    // A Fisher-Yates shuffle from the end: with three lines, the last is swapped with one of
    // positions 0 to 2, then the second with one of 0 to 1. Testing before decrementing makes an
    // empty list skip the loop.
    for (size_t i = lines.size(); i-- > 0;) {
      // The standard does not fix how the distribution maps random numbers, so the same seed may
      // give another order with another standard library.
      std::uniform_int_distribution<size_t> pick(0, i);
      std::swap(lines[i], lines[pick(random)]);
    }
  } else {
    // Returns a negative number, zero or a positive number; the sort below looks only at the sign.
    auto compare = [this](const std::string& a, const std::string& b) {
      switch (SortType) {
        case stNatural: return NaturalCompare(a, b);
        // Ordinal orders compare UTF-16 code units, as the lists' users
        // know them; A-Z and a-z are alike in the first.
        case stASCII: return CompareUtf16Ordinal(a, b, true);
        // Stands for the case sensitive order, as stRandom was handled in the branch above.
        default: return CompareUtf16Ordinal(a, b);
      }
    };
    // Equal lines keep their input order in both directions. Descending swaps the arguments rather
    // than negating the result, which would call equal lines "less" and break the ordering
    // std::stable_sort requires. With stASCII, "b" before "B" stays that way either way round.
    std::stable_sort(lines.begin(), lines.end(), [&](const std::string& a, const std::string& b) {
      return Ascending ? compare(a, b) < 0 : compare(b, a) < 0;
    });
  }
  // The result is joined with CR LF whatever line breaks the input used.
  if (!SetVariable(OutVariable, JoinStrings(lines, "\r\n"))) return false;
  SendMessage("Text sorted " + GetSortText(), stSuccess);
  return true;
}

// --------------------------------------------------------- Get Text At Index

const TClassInfo& TLWTextGetLineAction::ClassInfo() {
  using T = TLWTextGetLineAction;
  static const TClassInfo info = DefineClass<T>(
      "TLWTextGetLineAction", "action.textlist.getline", &TLWAction::ClassInfo(), [](TClassBuilder<T>& c) {
        c.Boolean("UseFile", &T::UseFile);
        c.String("FileName", &T::FileName);
        c.String("SourceText", &T::SourceText);
        c.Boolean("ExpandVars", &T::ExpandVars, true);
        c.Enum("LineToGet", &T::LineToGet, {"tlFirst", "tlIndex", "tlLast"}, tlFirst);
        c.Integer("LineIndex", &T::LineIndex);
        c.Variable("OutVariable", &T::OutVariable);
        c.Enum("LineSepType", &T::LineSepType, {"tlsCRLF", "tlsCR", "tlsLF", "tlsTab", "tlsCustom"}, tlsCRLF);
        // Goes through the setter, so a stored text of several characters is cut to its first one.
        c.String("CustomLineSepChar", &T::GetCustomLineSepChar, &T::SetCustomLineSepChar, ",");
      });
  return info;
}

// The setting holds one character: the first of the text, whole (a "§"
// stays "§", never its first byte).
void TLWTextGetLineAction::SetCustomLineSepChar(const std::string& value) {
  // An empty value is ignored and the previous separator stays in force.
  if (!value.empty()) CustomLineSepChar = FirstCharacter(value);
}

void TLWTextGetLineAction::GetPropertyHelp(TStringVector& lines) {
  lines.insert(
      lines.end(),
      {"FileName=Specify the name of a text file to read",
       "UseFile=Check this option to read from a text file, otherwise enter text to sort in Source Text",
       "SourceText=The text list to sort", "ExpandVars=Check this option to expand variables in the source text",
       "OutVariable=Specify the variable to write the resultant sorted text to",
       "LineToGet=The line type of return. Allows for getting the first, last or a specific index line.",
       "LineIndex=The index line to return if index line type is choosen.",
       "LineSepType=The type of seperator to use to determine a line has been counted in the list.",
       "CustomLineSepChar=The custom seperator character to use to determine a line has been counted."});
}

void TLWTextGetLineAction::GetPropertyAlias(TStringVector& lines) {
  lines.insert(lines.end(),
               {"UseFile=Use Input File", "FileName=Filename", "SourceText=Source Text", "ExpandVars=Expand Variables",
                "LineToGet=Line To Get", "LineIndex=Line Index", "OutVariable=Variable", "LineSepType=Seperator Type",
                "CustomLineSepChar=Custom Seperator Char"});
}

bool TLWTextGetLineAction::Validate(ILWActionValidationError& errors) {
  bool ok = TLWAction::Validate(errors);
  if (!ValidateTextListInput(errors, UseFile, FileName, OutVariable)) ok = false;
  return ok;
}

// Shared by the description and the messages of Execute. The index appears as configured, counting
// from 0.
std::string TLWTextGetLineAction::Label() const {
  if (LineToGet == tlFirst) return "First";
  if (LineToGet == tlLast) return "Last";
  return "Index " + std::to_string(LineIndex);
}

std::string TLWTextGetLineAction::GetFormattedDescription() {
  return "Get [" + Label() + "] from [" + (UseFile ? FileName : std::string("text list")) + "], output to [%" +
         OutVariable + "%]";
}

// Loads the text, expands it if asked, splits it at the separator and stores one item. An empty or
// missing item is a failure, and OutVariable is then not set.
bool TLWTextGetLineAction::Execute() {
  if (OutVariable.empty()) {
    SendLogMessage("Output variable not set", stError);
    return false;
  }
  std::string separator = LineSepType == tlsCRLF  ? "\r\n"
                          : LineSepType == tlsCR  ? "\r"
                          : LineSepType == tlsLF  ? "\n"
                          : LineSepType == tlsTab ? "\t"
                                                  : FirstCharacter(CustomLineSepChar);
  // Splitting needs a separator of at least one character, so an empty custom one becomes a comma.
  if (separator.empty()) separator = ",";
  std::string text;
  if (UseFile) {
    std::string file;
    if (!TryExpandExpression("FileName", FileName, file, true)) return false;
    try {
      text = TFileReader::LoadFromFile(file);
    } catch (const std::exception& e) {
      SendMessage("Unable to load [" + file + "]. Error that occurred [" + e.what() + "]", stError);
      return false;
    }
    SendMessage("Loaded text from [" + file + "].");
  } else {
    // Not expanded yet: expansion follows below for both sources, so variables in a loaded file
    // are expanded as well.
    text = SourceText;
    SendMessage("Loaded text.");
  }
  const std::string label = Label();
  if (text.empty()) {
    SendMessage("Unable to read line [" + label + "]. No text was provided.", stError);
    return false;
  }
  if (ExpandVars && !TryExpandExpression("Source Text", text, text, true)) return false;
  // Makes the text end in exactly the form the split expects: "a,b" becomes "a,b," and splits into
  // "a", "b" and an empty rest that is dropped. "a,b," is left alone and gives the same two items.
  // The length test comes first because the subtraction would wrap around for a shorter text.
  if (text.size() < separator.size() || text.compare(text.size() - separator.size(), separator.size(), separator) != 0)
    text += separator;
  std::vector<std::string> items = SplitString(text, separator);
  items.pop_back();  // after the final separator
  // Indexes count from 0, so LineIndex 1 means the second item. For the last item of an empty list
  // this gives -1, which the range check rejects.
  int index = LineToGet == tlFirst ? 0 : LineToGet == tlIndex ? LineIndex : static_cast<int>(items.size()) - 1;
  std::string item;
  if (index >= 0 && index < static_cast<int>(items.size())) item = items[static_cast<size_t>(index)];
  // An index out of range leaves the item empty and ends here too, just like an empty item inside
  // the list: index 1 of "a,,c" fails in the same way as index 5.
  if (item.empty()) {
    SendMessage("Not text was found at index [" + std::to_string(index) + "]", stError);
    return false;
  }
  if (!SetVariable(OutVariable, item)) return false;
  SendMessage("Text at [" + label + "] position is [" + item + "]", stSuccess);
  return true;
}

}  // namespace lw
