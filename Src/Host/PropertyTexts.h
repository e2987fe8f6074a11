// What the property inspector shows of an action's settings besides their
// names: the captions and section headings of GetPropertyAlias, the help
// lines of GetPropertyHelp and the names of GetHiddenProperties and
// GetReadOnlyProperties, looked up by property name without regard to case.
#pragma once

#include "Host/Action.h"
#include "Platform/StrUtils.h"

#include <map>
#include <set>
#include <string>

namespace lw {

struct TPropertyTexts {
  std::string caption;  // empty: the inspector shows the property's name
  std::string section;  // the "[Section]" heading the caption stands under
  std::string help;
};

class TActionPropertyTexts {
 public:
  // Asks action for its lines. An alias line is "Name=Caption" or a bare
  // "Name" (a row under the heading without a caption of its own), a help
  // line "Name=Help text". A name given twice takes its last line: a class
  // adds its own lines after those of its base.
  explicit TActionPropertyTexts(TLWAction& action);

  // The texts of a property; empty texts when the action gives none.
  TPropertyTexts Of(const std::string& property) const;
  bool IsHidden(const std::string& property) const { return hidden_.count(property) != 0; }
  bool IsReadOnly(const std::string& property) const { return readOnly_.count(property) != 0; }

 private:
  std::map<std::string, TPropertyTexts, TextLess> texts_;
  std::set<std::string, TextLess> hidden_;
  std::set<std::string, TextLess> readOnly_;
};

}  // namespace lw
