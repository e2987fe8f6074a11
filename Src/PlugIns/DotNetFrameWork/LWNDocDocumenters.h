// The NDoc documenters (output formats): the name NDocConsole.exe knows
// each by, and every property name each accepts, in the order the
// action's property lists offer them.
#pragma once

#include <string>
#include <vector>

namespace lw {

enum TDocumenter {
  docDefault,
  docHtmlHelp2,
  docJavaDoc,
  docLaTeX,
  docLinearHtml,
  docMSDN,
  docMSDN2003,
  docXML,
  docVSDotNet2003
};

// The name on the command line ("MSDN_2003"); empty for docDefault.
const char* DocumenterCommandName(TDocumenter documenter);
// The name the pages show ("MSDN 2003"; "<unspecified>" for docDefault).
const char* DocumenterDisplayName(TDocumenter documenter);
// The documenter a display name stands for; false when it names none.
bool DocumenterFromDisplayName(const std::string& name, TDocumenter& documenter);

// The property names of a documenter in the order they are offered; a
// name may be offered twice (the list then keeps its first place). Empty
// for docDefault.
const std::vector<std::string>& DocumenterPropertyNames(TDocumenter documenter);

// Appends a line "name=" for each offered name that has no line yet (by
// name, without regard to case); lines that are there keep their values
// and places.
void CompleteDocumenterProperties(TDocumenter documenter, std::vector<std::string>& lines);

}  // namespace lw
