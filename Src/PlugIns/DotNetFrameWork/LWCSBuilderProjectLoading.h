// The option values of a C#Builder project's option set.
#pragma once

#include "Platform/Xml.h"

#include <string>

namespace lw {

// The text of the option of that name in the set's "Options" element; empty
// when the set has none.
std::string GetOptionValueString(const std::string& name, const XmlNode& optionSet);
// True when the option's text, upper-cased, is "TRUE".
bool GetOptionValueBoolean(const std::string& name, const XmlNode& optionSet);

}  // namespace lw
