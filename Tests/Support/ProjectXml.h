// Text for the project files the end-to-end tests write.
#pragma once

#include <string>

namespace lwtest {

// text as XML element content or attribute value: &, <, > and " escaped.
std::string XmlEscape(const std::string& text);

}  // namespace lwtest
