// lwrun --describe: what the property inspector would show of an action or
// an options class, for people writing project files by hand. Text for
// people, one JSON object for tools, or (for an action) an <Action>
// element with every stored setting at its default.
#pragma once

#include "Host/Action.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lw {

enum class TDescribeFormat { Text, Json, Xml };

// One published property as the inspector shows it.
struct TPropertyRow {
  std::string name;
  TPropKind kind = TPropKind::String;
  std::vector<std::string> members;  // of an enumeration or a set
  TValue value;                      // what a new object holds
  bool fromClock = false;            // a date-time a new object takes from the clock
  bool readable = true;              // false: a legacy property, only read from old projects
  std::string caption, section, help;
  bool hidden = false;
  bool readOnly = false;  // not editable in the inspector (edited on a page, or not settable at all)
  bool settable = true;   // a project may set it
  bool secret = false;
  bool stored = true;
};

// A settings sub-object the action keeps inside its <Action> element.
struct TObjectDescription {
  std::string id;
  std::string className;
  std::vector<TPropertyRow> rows;
};

struct TClassDescription {
  bool isOptions = false;
  std::string id;  // the persistence id of an action, the class name of options
  std::string className;
  std::string displayName;
  std::string category;
  std::string description;  // an action's description; the Options.ini section of options
  std::vector<TPropertyRow> rows;
  std::vector<TObjectDescription> objects;
  std::shared_ptr<TLWAction> action;  // a new action of the class, for the skeleton
};

class TClassDescriber {
 public:
  // The registered action of persistence id id, or the registered options
  // class of that class name; nullopt when there is neither, or, with the
  // reason in error, when the action cannot be made.
  static std::optional<TClassDescription> Describe(const std::string& id, std::string& error);
  // The registered ids and options class names nearest to id.
  static std::vector<std::string> Suggestions(const std::string& id);
};

// Writes the description of id to out in format; unknown ids, and the
// skeleton of an options class, get an error line on err (exit code 2).
// Returns lwrun's exit code: 1 when out could not be written.
int DescribeClass(const std::string& id, TDescribeFormat format, std::FILE* out, std::FILE* err);

}  // namespace lw
