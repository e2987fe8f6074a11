/*
 * Describes one action class or options class for the command line, as text, JSON or a project XML
 * skeleton. DescribeClass asks TClassDescriber::Describe for a TClassDescription, and one of the
 * writers prints it; failures go to the error stream and set the exit code. For an action a new
 * object is made and its properties are read, so the defaults shown are those of a fresh action;
 * for options the registered object is read. RowsOf turns properties into rows for both, and the
 * writers depend on ValueShown to keep secrets out of the output.
 */
#include "Runner/ClassDescriber.h"

#include "Host/ProjectFile.h"
#include "Host/PropertyTexts.h"
#include "Host/Registration.h"
#include "Platform/NearestNames.h"
#include "Platform/StrUtils.h"
#include "Platform/Utf8Text.h"
#include "Runner/LogWriters.h"

#include <charconv>
#include <cmath>

namespace lw {

namespace {

constexpr int kExitSuccess = 0;
// Returned when the description was made but FinishStandardOutput reports that it could not be
// delivered.
constexpr int kExitOutputLost = 1;
constexpr int kExitBadInput = 2;

// These words appear in the text output and as "type" in the JSON, so changing one changes what
// readers of either see. The switch has no default, which lets a compiler warn about a new kind;
// the return after it covers values outside the enum.
const char* TypeName(TPropKind kind) {
  switch (kind) {
    case TPropKind::String: return "string";
    case TPropKind::Integer: return "integer";
    case TPropKind::Cardinal: return "cardinal";
    case TPropKind::Boolean: return "Boolean";
    case TPropKind::Float: return "float";
    case TPropKind::DateTime: return "date-time";
    case TPropKind::Enum: return "enumeration";
    case TPropKind::Set: return "set";
    case TPropKind::StringList: return "string list";
    case TPropKind::VariableName: return "variable name";
  }
  return "string";
}

// A secret's value is never shown, not even a default.
bool ValueShown(const TPropertyRow& row) {
  // Both writers must ask here before they print a value. A secret passes only when it holds an
  // empty string, which gives nothing away; a secret of another type is withheld. A time taken
  // from the clock would differ on each run, so it is withheld too.
  if (!row.readable || row.fromClock) return false;
  if (!row.secret) return true;
  const auto* text = std::get_if<std::string>(&row.value);
  return text && text->empty();
}

// Builds one row per property, in the order the class lists them. texts may be null, in which case
// caption, section and help stay empty. ownRows is false for objects inside an action: they borrow
// its captions, but a property that happens to share a name with a hidden one of the action must
// not become hidden through it.
std::vector<TPropertyRow> RowsOf(const TSerializableObject& object, const TActionPropertyTexts* texts, bool ownRows) {
  std::vector<TPropertyRow> rows;
  for (const TPropInfo* p : object.GetClassInfo().Properties()) {
    TPropertyRow row;
    row.name = p->name;
    row.kind = p->kind;
    row.members = p->enumNames;
    row.readable = !p->IsWriteOnly();
    if (row.readable) {
      // A getter that throws must not spoil the whole description, so the declared default takes
      // its place. Write-only properties are not read at all.
      try {
        row.value = p->get(object);
      } catch (const std::exception&) {
        row.value = p->defaultValue;
      }
      // A new object's own time differs from the declared default.
      row.fromClock = p->kind == TPropKind::DateTime && row.value != p->defaultValue;
    }
    row.hidden = p->hidden;
    // Having no setter makes a property read-only as well, but the two flags stay separate:
    // RowHeading says "read-only" for the first case and "read-only in the inspector" for a
    // property that code can still set.
    row.settable = static_cast<bool>(p->set);
    row.readOnly = p->readOnly || !row.settable;
    row.secret = p->encrypted;
    row.stored = p->stored;
    if (texts) {
      const TPropertyTexts t = texts->Of(p->name);
      row.caption = t.caption;
      row.section = t.section;
      row.help = t.help;
      // The action's hidden and read-only lists name its own settings.
      if (ownRows) {
        row.hidden = row.hidden || texts->IsHidden(p->name);
        row.readOnly = row.readOnly || texts->IsReadOnly(p->name);
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// The description is put together from the settings, which are still unset in a new action; if
// that throws, the plain action name is used.
std::string NewActionDescription(TLWAction& action) {
  try {
    return action.GetFormattedDescription();
  } catch (const std::exception&) {
    return action.GetActionName();
  }
}

// A new action of the class; nullptr, with the reason in error, when none
// can be made.
std::shared_ptr<TLWAction> NewAction(const TClassInfo& info, std::string* error = nullptr) {
  // This reason stands when the class refuses creation or when what it creates is not an action;
  // an exception replaces it with its own message. On success error is left untouched.
  std::string reason = "the class cannot be created";
  try {
    if (info.CanCreate())
      if (auto action = std::dynamic_pointer_cast<TLWAction>(info.Create())) return action;
  } catch (const std::exception& e) {
    reason = e.what();
  }
  if (error) *error = reason;
  return nullptr;
}

// Everything that reads the action comes before the last step, which moves it into the result. The
// description has to own it because the XML format later builds its skeleton from that same
// object. Empty child slots are skipped.
TClassDescription DescribeAction(const TActionRegistration& registration, std::shared_ptr<TLWAction> action) {
  TClassDescription d;
  d.id = registration.actionClass->PersistenceId();
  d.className = registration.actionClass->ClassName();
  d.displayName = action->GetActionName();
  d.category = registration.category;
  d.description = NewActionDescription(*action);
  const TActionPropertyTexts texts(*action);
  d.rows = RowsOf(*action, &texts, true);
  for (const auto& child : action->GetChildren()) {
    if (!child) continue;
    const TClassInfo& info = child->GetClassInfo();
    d.objects.push_back({info.PersistenceId(), info.ClassName(), RowsOf(*child, &texts, false)});
  }
  d.action = std::move(action);
  return d;
}

// No action is stored here, so the description cannot be written as XML. The description field
// carries the place of storage instead, and WriteText labels it "stored in:" accordingly.
TClassDescription DescribeOptions(TLWOptionsObject& options) {
  TClassDescription d;
  d.isOptions = true;
  d.id = options.GetClassInfo().ClassName();
  d.className = d.id;
  d.displayName = options.GetName();
  d.category = options.GetCategory();
  d.description = "Options.ini section [" + options.GetOptionKey() + "]";
  d.rows = RowsOf(options, nullptr, true);
  return d;
}

// ---------------------------------------------------------------- text

std::string Quoted(const std::string& text) { return "\"" + JsonEscape(text) + "\""; }

// Strings and list items are quoted and escaped, so that blanks and line breaks in a default stay
// visible: a list of a and b prints as ["a", "b"], an empty one as the bare word empty. Other
// kinds go through a temporary TPropInfo that has just the kind and member names filled in.
std::string ValueText(const TPropertyRow& row) {
  if (const auto* lines = std::get_if<TStringVector>(&row.value)) {
    if (lines->empty()) return "empty";
    std::vector<std::string> quoted;
    for (const auto& l : *lines) quoted.push_back(Quoted(l));
    return "[" + JoinStrings(quoted, ", ") + "]";
  }
  if (row.kind == TPropKind::String || row.kind == TPropKind::VariableName) {
    const auto* text = std::get_if<std::string>(&row.value);
    return Quoted(text ? *text : ValueToText(row.value));
  }
  TPropInfo info;
  info.kind = row.kind;
  info.enumNames = row.members;
  return ToValidUtf8(info.ToText(row.value));
}

// Builds the line from parts that depend on each other. Legacy, clock and default exclude one
// another, in that order. A secret with a value gets none of the three and reads, for example,
// "Password: string, secret: stored encrypted". For a legacy property "hidden" and "not stored"
// are left out, as "never written" already covers it.
std::string RowHeading(const TPropertyRow& row) {
  std::string line = row.name + ": " + TypeName(row.kind);
  if (!row.members.empty()) line += " of " + JoinStrings(row.members, ", ");
  if (!row.readable) line += ", legacy: read from old projects, never written";
  else if (row.fromClock) line += ", default the time the object is made";
  else if (ValueShown(row)) line += ", default " + ValueText(row);
  if (row.secret) line += ", secret: stored encrypted";
  if (!row.settable) line += ", read-only";
  else if (row.readOnly) line += ", read-only in the inspector";
  if (row.readable && row.settable && !row.stored) line += ", not stored";
  if (row.hidden && row.readable) line += ", hidden";
  return line;
}

void WriteRows(std::FILE* out, const std::vector<TPropertyRow>& rows, const std::string& indent) {
  for (const auto& row : rows) {
    std::fprintf(out, "%s%s\n", indent.c_str(), RowHeading(row).c_str());
    if (!row.caption.empty() || !row.section.empty()) {
      // A property with a section but no caption still gets this line, with its name standing in:
      // Path in section Main prints as "Path [Main]".
      std::string caption = row.caption.empty() ? row.name : row.caption;
      if (!row.section.empty()) caption += " [" + row.section + "]";
      std::fprintf(out, "%s    caption: %s\n", indent.c_str(), ToValidUtf8(caption).c_str());
    }
    if (!row.help.empty()) std::fprintf(out, "%s    help: %s\n", indent.c_str(), ToValidUtf8(row.help).c_str());
  }
}

void WriteText(std::FILE* out, const TClassDescription& d) {
  // The label column is 15 wide and the longest label, "options class:", takes 14, which leaves
  // one blank before the value. A longer label would need a wider column.
  auto field = [out](const char* label, const std::string& value) {
    std::fprintf(out, "  %-15s%s\n", label, ToValidUtf8(value).c_str());
  };
  std::fprintf(out, "%s\n", ToValidUtf8(d.displayName).c_str());
  if (d.isOptions) {
    field("options class:", d.id);
  } else {
    field("id:", d.id);
    field("class:", d.className);
  }
  field("category:", d.category);
  field(d.isOptions ? "stored in:" : "description:", d.description);
  std::fprintf(out, "\nProperties, in the order they are set:\n");
  WriteRows(out, d.rows, "  ");
  for (const auto& object : d.objects) {
    std::fprintf(out, "\nObject %s (%s), kept inside the action:\n", object.id.c_str(), object.className.c_str());
    WriteRows(out, object.rows, "  ");
  }
}

// ---------------------------------------------------------------- JSON

std::string JsonString(const std::string& text) { return "\"" + JsonEscape(text) + "\""; }

std::string JsonStrings(const std::vector<std::string>& texts) {
  std::string out = "[";
  for (size_t i = 0; i < texts.size(); ++i) out += (i ? "," : "") + JsonString(texts[i]);
  return out + "]";
}

// JSON has no notation for infinity or NaN, so these become null. std::to_chars ignores the
// locale, which keeps the decimal point a point, and writes the shortest digits that read back as
// the same number.
std::string JsonNumber(double d) {
  if (!std::isfinite(d)) return "null";
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
  return ec == std::errc() ? std::string(buf, end) : "null";
}

// null stands for a withheld value; the flags secret, legacy and defaultFromClock in the same row
// tell which reason applies.
std::string JsonValue(const TPropertyRow& row) {
  if (!ValueShown(row)) return "null";
  const TValue& v = row.value;
  // Sets and enumerations are handled by kind first, because the checks by held type further down
  // would print a set as a bare number.
  switch (row.kind) {
    case TPropKind::Enum:
    case TPropKind::Set: {
      TPropInfo info;
      info.kind = row.kind;
      info.enumNames = row.members;
      if (row.kind == TPropKind::Enum) return JsonString(info.ToText(v));
      const int64_t bits = std::get_if<int64_t>(&v) ? std::get<int64_t>(v) : 0;
      std::vector<std::string> names;
      // Bit i stands for member i: the value 5 with members A, B, C gives ["A","C"]. Stopping at
      // 63 keeps the shift away from the sign bit. A value that is not an integer was taken as 0
      // and gives an empty list.
      for (size_t i = 0; i < row.members.size() && i < 63; ++i)
        if (bits & (int64_t{1} << i)) names.push_back(row.members[i]);
      return JsonStrings(names);
    }
    default: break;
  }
  if (const auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
  if (const auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
  if (const auto* d = std::get_if<double>(&v)) return JsonNumber(*d);
  if (const auto* l = std::get_if<TStringVector>(&v)) return JsonStrings(*l);
  if (const auto* s = std::get_if<std::string>(&v)) return JsonString(*s);
  return "null";
}

const char* JsonBool(bool b) { return b ? "true" : "false"; }

std::string JsonRows(const std::vector<TPropertyRow>& rows) {
  std::string out = "[";
  for (size_t i = 0; i < rows.size(); ++i) {
    const TPropertyRow& r = rows[i];
    if (i) out += ",";
    out += "\n    {\"name\":" + JsonString(r.name) + ",\"type\":" + JsonString(TypeName(r.kind));
    // The only key that is not in every row: it is there for enumerations and sets, even when the
    // list is empty.
    if (r.kind == TPropKind::Enum || r.kind == TPropKind::Set) out += ",\"members\":" + JsonStrings(r.members);
    out += ",\"default\":" + JsonValue(r);
    out += ",\"caption\":" + JsonString(r.caption) + ",\"section\":" + JsonString(r.section) +
           ",\"help\":" + JsonString(r.help);
    // The explicit std::string is needed since two character pointers cannot be added; it makes
    // the rest of the chain string concatenation.
    out += std::string(",\"hidden\":") + JsonBool(r.hidden) + ",\"readOnly\":" + JsonBool(r.readOnly) +
           ",\"settable\":" + JsonBool(r.settable) + ",\"secret\":" + JsonBool(r.secret) +
           ",\"stored\":" + JsonBool(r.stored) + ",\"legacy\":" + JsonBool(!r.readable) +
           ",\"defaultFromClock\":" + JsonBool(r.fromClock) + "}";
  }
  return out + "]";
}

void WriteJson(std::FILE* out, const TClassDescription& d) {
  // The whole document is collected in memory and written in one go. Objects inside the action
  // repeat the row format of the action itself.
  std::string json = "{\"id\":" + JsonString(d.id) + ",\"kind\":" + JsonString(d.isOptions ? "options" : "action") +
                     ",\"class\":" + JsonString(d.className) + ",\"name\":" + JsonString(d.displayName) +
                     ",\"category\":" + JsonString(d.category) + ",\"description\":" + JsonString(d.description) +
                     ",\n  \"properties\":" + JsonRows(d.rows) + ",\n  \"objects\":[";
  for (size_t i = 0; i < d.objects.size(); ++i) {
    const auto& o = d.objects[i];
    json += std::string(i ? "," : "") + "\n  {\"id\":" + JsonString(o.id) + ",\"class\":" + JsonString(o.className) +
            ",\"properties\":" + JsonRows(o.rows) + "}";
  }
  json += "]}\n";
  std::fputs(json.c_str(), out);
}

// ---------------------------------------------------------------- unknown ids

void WriteUnknown(std::FILE* err, const std::string& id) {
  // The line is left open here; it ends either with the hint to --list-actions or with the list of
  // similar names.
  std::fprintf(err, "lwrun: --describe: no action id or options class \"%s\"", ToValidUtf8(id).c_str());
  const std::vector<std::string> nearest = TClassDescriber::Suggestions(id);
  if (nearest.empty()) {
    std::fputs(" (lwrun --list-actions lists the action ids)\n", err);
    return;
  }
  std::fputs("; did you mean:\n", err);
  for (const auto& name : nearest) std::fprintf(err, "  %s\n", name.c_str());
}

}  // namespace

// There are three outcomes: a description, nothing with error filled in (the action is known but
// cannot be made), and nothing with error as it came in (the id is unknown). DescribeClass tells
// the last two apart by an empty error, so callers must pass an empty string. Actions are searched
// first and win over an options class of the same name, which is compared without regard to case.
std::optional<TClassDescription> TClassDescriber::Describe(const std::string& id, std::string& error) {
  const TRegistrations& registrations = TRegistrations::Instance();
  if (const TActionRegistration* registration = registrations.FindAction(id)) {
    if (auto action = NewAction(*registration->actionClass, &error))
      return DescribeAction(*registration, std::move(action));
    // error already holds the reason from NewAction and is wrapped here with the id of the action.
    error = "action " + registration->actionClass->PersistenceId() + " cannot be made: " + error;
    return std::nullopt;
  }
  for (const auto& o : registrations.options)
    if (SameText(o.object->GetClassInfo().ClassName(), id)) return DescribeOptions(*o.object);
  return std::nullopt;
}

// The text offered is the id that --describe accepts, but the comparison also covers the class
// name and the display name, so someone who typed what the designer shows still finds the id.
std::vector<std::string> TClassDescriber::Suggestions(const std::string& id) {
  std::vector<TNameCandidate> candidates;
  for (const auto& a : TRegistrations::Instance().actions) {
    TNameCandidate candidate{a.actionClass->PersistenceId(),
                             {a.actionClass->PersistenceId(), a.actionClass->ClassName()}};
    // The display name can be had only from an object. If none can be made, just this spelling is
    // missing and the action stays a candidate.
    if (auto action = NewAction(*a.actionClass)) candidate.spellings.push_back(action->GetActionName());
    candidates.push_back(std::move(candidate));
  }
  for (const auto& o : TRegistrations::Instance().options) {
    const std::string name = o.object->GetClassInfo().ClassName();
    candidates.push_back({name, {name, o.object->GetName()}});
  }
  return NearestNames(id, candidates, 5);
}

int DescribeClass(const std::string& id, TDescribeFormat format, std::FILE* out, std::FILE* err) {
  std::string error;
  std::optional<TClassDescription> description;
  try {
    description = TClassDescriber::Describe(id, error);
  } catch (const std::exception& e) {
    // A package's own answers (captions, sub-objects) failed.
    error = id + " cannot be described: " + e.what();
  }
  // This test has to come before the next one: a filled error means that the id was found but
  // describing it failed, and suggesting similar names would mislead.
  if (!description && !error.empty()) {
    std::fprintf(err, "lwrun: --describe: %s\n", ToValidUtf8(error).c_str());
    return kExitBadInput;
  }
  if (!description) {
    WriteUnknown(err, id);
    return kExitBadInput;
  }
  switch (format) {
    case TDescribeFormat::Text: WriteText(out, *description); break;
    case TDescribeFormat::Json: WriteJson(out, *description); break;
    case TDescribeFormat::Xml: {
      // Must precede the skeleton, because for options the action pointer is empty and is
      // dereferenced below.
      if (description->isOptions) {
        std::fprintf(err, "lwrun: --describe %s --xml: an options class is kept in Options.ini, not in a project\n",
                     description->id.c_str());
        return kExitBadInput;
      }
      // The skeleton is finished before anything is printed, so a failure leaves the output empty
      // rather than cut off.
      std::string skeleton;
      try {
        skeleton = TProjectFile::ActionSkeleton(*description->action);
      } catch (const std::exception& e) {
        std::fprintf(err, "lwrun: --describe %s --xml: %s\n", description->id.c_str(), ToValidUtf8(e.what()).c_str());
        return kExitBadInput;
      }
      std::fputs(skeleton.c_str(), out);
      break;
    }
  }
  // Reached only after something was written. Success depends on the output having arrived, so a
  // full disk or closed pipe can be reported to the calling script.
  return FinishStandardOutput(out, err) ? kExitSuccess : kExitOutputLost;
}

}  // namespace lw
