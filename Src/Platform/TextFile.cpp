#include "Platform/TextFile.h"

#include "Platform/AtomicFile.h"
#include "Platform/PathMapping.h"

namespace lw {

bool DetectBOM(std::string_view bytes, TEncoding& encoding, size_t& length) {
  if (bytes.starts_with("\xEF\xBB\xBF")) {
    encoding = TEncoding::UTF8();
    length = 3;
    return true;
  }
  if (bytes.starts_with("\xFF\xFE")) {
    encoding = TEncoding::UTF16LE();
    length = 2;
    return true;
  }
  if (bytes.starts_with("\xFE\xFF")) {
    encoding = TEncoding::UTF16BE();
    length = 2;
    return true;
  }
  return false;
}

void TFileReader::LoadFromFile(const std::string& name, std::string& text, TEncoding& encoding, bool& hasBOM) {
  std::string bytes, error;
  if (!ReadFileBytes(NativePath(name), bytes, &error)) {
    throw EFileError("Cannot open file \"" + name + "\". " + error);
  }
  size_t bomLength = 0;
  TEncoding found = TEncoding::Ansi();
  hasBOM = DetectBOM(bytes, found, bomLength);
  try {
    text = DecodeText(std::string_view(bytes).substr(bomLength), found);
  } catch (const EEncodingError& e) {
    throw EFileError("Cannot read file \"" + name + "\". " + e.what());
  }
  encoding = found;
}

std::string TFileReader::LoadFromFile(const std::string& name) {
  std::string text;
  TEncoding encoding = TEncoding::Ansi();
  bool hasBOM = false;
  LoadFromFile(name, text, encoding, hasBOM);
  return text;
}

void TFileWriter::SaveToFile(const std::string& name, std::string_view text, bool writeBOM, const TEncoding& encoding) {
  std::string bytes;
  try {
    bytes = writeBOM ? encoding.Preamble() : std::string();
    bytes += EncodeText(text, encoding);
  } catch (const EEncodingError& e) {
    throw EFileError("Cannot write file \"" + name + "\". " + e.what());
  }
  std::string error;
  if (!ReplaceFileContents(NativePath(name), bytes, &error)) {
    throw EFileError("Cannot write file \"" + name + "\". " + error);
  }
}

}  // namespace lw
