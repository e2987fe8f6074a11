/*
 * Finds the full name of the first class in C#, Visual Basic or J# source by scanning its lines,
 * without a real parser. ReadSourceLines supplies the lines, and each detector trims them, skips
 * those that begin with a comment mark and stops at the first class line it accepts. They differ
 * in where the namespace comes from: the C# source itself, the caller's root namespace for J#, or
 * both for Visual Basic. The returned flag says whether a class was found, and name should be used
 * only when it is true.
 */
#include "PlugIns/DotNetFrameWork/LWNameSpaceDetection.h"

#include "Platform/StrUtils.h"
#include "Platform/StringList.h"

namespace lw {

namespace {

// Works on its own copy, so the caller's line keeps its tabs; Words and the " class " search know
// only blanks.
std::string TabsToBlanks(std::string text) {
  for (char& c : text) {
    if (c == '\t') c = ' ';
  }
  return text;
}

// The blank-separated words of text (runs of blanks separate once).
TStringVector Words(const std::string& text) {
  TStringVector words;
  std::string word;
  for (char c : text) {
    if (c == ' ') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

// The class name after " class " in line: leading blanks skipped, up to the
// first of stops.
std::string NameAfterClass(const std::string& line, const char* stops) {
  size_t at = LowerCase(line).find(" class ");
  if (at == std::string::npos) return "";
  // Seven is the length of " class ". The lowered copy serves only to find the place; the name is
  // cut from the original line and keeps its case. With the stops " :", "public class Foo: Bar"
  // gives Foo.
  std::string rest = TrimLeft(line.substr(at + 7));
  return rest.substr(0, rest.find_first_of(stops));
}

}  // namespace

bool DetectCSharpClassName(const TStringVector& lines, std::string& name) {
  std::string nameSpace, className;
  for (const std::string& raw : lines) {
    std::string line = Trim(raw);
    if (line.compare(0, 2, "//") == 0) continue;
    if (nameSpace.empty()) {
      if (line.find("namespace") != std::string::npos) {
        TStringVector words = Words(TabsToBlanks(line));
        // The second word is the name: "namespace Acme.Tests {" gives Acme.Tests. A line with the
        // keyword alone leaves nameSpace empty, and the search goes on.
        if (words.size() > 1) nameSpace = words[1];
      }
      // Until a namespace is known no line is tested for a class, and the namespace line itself is
      // not tested either.
      continue;
    }
    line = TabsToBlanks(line);
    if (LowerCase(line).find(" class ") != std::string::npos) {
      className = NameAfterClass(line, " :");
      break;
    }
  }
  if (nameSpace.empty() || className.empty()) return false;
  name = nameSpace + "." + className;
  return true;
}

bool DetectVBClassName(const TStringVector& lines, const std::string& rootNamespace, std::string& name) {
  std::string nameSpace;
  bool found = false;
  name.clear();
  for (const std::string& raw : lines) {
    std::string line = Trim(raw);
    if (line.compare(0, 1, "'") == 0) continue;
    std::string lower = LowerCase(line);
    // Matching at the start of the line keeps "End Namespace" out. A later Namespace line replaces
    // the earlier one.
    if (lower.compare(0, 9, "namespace") == 0) {
      std::string rest = Trim(line.substr(9));
      nameSpace = rest.substr(0, rest.find(' '));
    } else if (lower.find(" class ") != std::string::npos) {
      std::string className = NameAfterClass(line, " ");
      name = nameSpace.empty() ? className : nameSpace + "." + className;
      found = true;
      break;
    }
  }
  // The project's root namespace goes in front of what the source declares: root Acme, "Namespace
  // Tests" and "Public Class Foo" give Acme.Tests.Foo.
  if (!rootNamespace.empty()) name = rootNamespace + "." + name;
  return found;
}

bool DetectJSharpClassName(const TStringVector& lines, const std::string& rootNamespace, std::string& name) {
  std::string className;
  for (const std::string& raw : lines) {
    std::string line = Trim(raw);
    if (line.compare(0, 2, "//") == 0) continue;
    if (line.find("public class ") != std::string::npos) {
      TStringVector words = Words(TabsToBlanks(line));
      // In "public class Foo extends Bar" the words are numbered from 0, so the name Foo is word
      // 2.
      if (words.size() > 2) className = words[2];
      break;
    }
  }
  name = rootNamespace + "." + className;
  return !className.empty();
}

TStringVector ReadSourceLines(const std::string& fileName) {
  TStringVector result;
  TStringList lines;
  try {
    lines.LoadFromFile(fileName);
  } catch (const std::exception&) {
    // A file that cannot be read gives no lines, and the detectors then report that no class was
    // found.
    return result;
  }
  for (int i = 0; i < lines.Count(); ++i) result.push_back(lines[i]);
  return result;
}

}  // namespace lw
