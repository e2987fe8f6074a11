// The full class name a source file declares, read from its lines as the
// project compilers need it to name a form's compiled resources.
#pragma once

#include "Host/Value.h"

#include <string>

namespace lw {

// C#: the namespace of the first line holding "namespace", then the class of
// the first later line holding " class "; namespace + "." + class. Lines
// starting with "//" are skipped. False without both.
bool DetectCSharpClassName(const TStringVector& lines, std::string& name);
// VB.NET: "Namespace X" lines give the namespace, the first line holding
// " class " the class; rootNamespace + "." is put in front when set (also of
// an empty name when nothing was found). Lines starting with "'" are
// skipped.
bool DetectVBClassName(const TStringVector& lines, const std::string& rootNamespace, std::string& name);
// J#: the third word of the first line holding "public class ", after
// rootNamespace + "."; false when there is no such line.
bool DetectJSharpClassName(const TStringVector& lines, const std::string& rootNamespace, std::string& name);

// The lines of a source file (encoding by its byte-order mark); empty when
// it cannot be read.
TStringVector ReadSourceLines(const std::string& fileName);

}  // namespace lw
