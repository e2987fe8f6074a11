/*
 * Collects an action's four text lists once, in the constructor, into tables keyed by property
 * name, which later look-ups read without asking the action again.
 */
#include "Host/PropertyTexts.h"

namespace lw {

TActionPropertyTexts::TActionPropertyTexts(TLWAction& action) {
  TStringVector alias, help, hidden, readOnly;
  action.GetPropertyAlias(alias);
  action.GetPropertyHelp(help);
  action.GetHiddenProperties(hidden);
  action.GetReadOnlyProperties(readOnly);

  std::string section;
  for (const std::string& raw : alias) {
    const std::string line = Trim(raw);
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      // A heading holds for the lines after it: "[Output]" and then "Path=Folder" give Path the
      // caption Folder and the section Output.
      section = Trim(line.substr(1, line.size() - 2));
      continue;
    }
    const size_t eq = line.find('=');
    // Without "=", eq is npos and substr takes the whole line as the name.
    const std::string name = Trim(line.substr(0, eq));
    if (name.empty()) continue;
    TPropertyTexts& texts = texts_[name];
    texts.caption = eq == std::string::npos ? std::string() : Trim(line.substr(eq + 1));
    texts.section = section;
  }
  for (const std::string& line : help) {
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string name = Trim(line.substr(0, eq));
    if (!name.empty()) texts_[name].help = Trim(line.substr(eq + 1));
  }
  for (const std::string& name : hidden) hidden_.insert(Trim(name));
  for (const std::string& name : readOnly) readOnly_.insert(Trim(name));
}

TPropertyTexts TActionPropertyTexts::Of(const std::string& property) const {
  const auto found = texts_.find(property);
  // Uses find, since operator[] would insert an entry.
  return found == texts_.end() ? TPropertyTexts{} : found->second;
}

}  // namespace lw
