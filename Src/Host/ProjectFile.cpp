/*
 * Reads a project from XML and writes it back. Loading parses the whole text, then walks the
 * sections and builds variables, file sets, property sets and the action tree through the class
 * registry; content it cannot accept throws EProjectLoadError with a line, while parts it can do
 * without are skipped with a warning. Writing walks the same structure and leaves out settings
 * that would load the same anyway, so the reader's defaults and the writer's omissions must stay
 * in step. The writer also makes skeletons, single actions with nearly all their settings spelled
 * out.
 */
#include "Host/ProjectFile.h"

#include "Host/Crypto.h"
#include "Host/PropertyTexts.h"
#include "Platform/AtomicFile.h"
#include "Platform/NearestNames.h"
#include "Platform/StrUtils.h"
#include "Platform/Xml.h"

#include <charconv>
#include <map>
#include <optional>

namespace lw {
namespace {

// <Project><Actions><Action> is three levels, each nested action two more,
// and an action's deepest content (<Object><Property> or <Property><Item>)
// two more again.
constexpr int kMaxActionNesting = (kXmlMaxDepth - 3 - 2) / 2 + 1;

// Builds one project from one XML text. Warnings go straight into the caller's list, so those
// gathered before a failure are still there when Load throws.
class Loader {
 public:
  Loader(std::string fileName, std::vector<TProjectWarning>& warnings)
      : file_(std::move(fileName)), warnings_(warnings) {}

  std::unique_ptr<TProject> Load(const std::string& xml) {
    auto doc = NewXMLDocument();
    if (!doc->LoadXML(xml)) {
      const XmlParseError& e = doc->ParseError();
      // The parser limits XML levels, but the user thinks in nested actions, so the message
      // converts the limit. Actions nested n deep need up to 2n + 3 levels: three deep is 3 for
      // the outermost action, 4 for the two inside it and 2 for the innermost content, 9 in all.
      if (e.TooDeep)
        throw EProjectLoadError(file_, e.Line,
                                "the project nests too deeply: actions may be nested " +
                                    std::to_string(kMaxActionNesting) + " levels deep");
      throw EProjectLoadError(file_, e.Line, "malformed XML: " + Trim(e.Reason));
    }
    XmlNode root = doc->DocumentElement();
    if (!root || root.NodeName() != "Project")
      throw EProjectLoadError(file_, root ? static_cast<int>(root.LineNumber()) : 1,
                              "the root element must be <Project>");
    auto project = std::make_unique<TProject>();
    project->fileName = file_;
    // LoadAction records line numbers through this pointer, so it must be set before the sections
    // are walked.
    project_ = project.get();
    // Sections may come in any order, and a repeated section adds to what the earlier one loaded.
    for (const XmlNode& section : Elements(root)) {
      const std::string name = section.NodeName();
      if (name == "Variables") {
        for (const XmlNode& v : Elements(section)) project->variables.push_back(LoadVariable(v));
      } else if (name == "FileSets") {
        for (const XmlNode& f : Elements(section)) project->fileSets.push_back(LoadFileSet(f));
      } else if (name == "PropertySets") {
        for (const XmlNode& p : Elements(section)) project->propertySets.push_back(LoadPropertySet(p));
      } else if (name == "Actions") {
        for (const XmlNode& a : Elements(section)) project->actions.push_back(LoadAction(a));
      } else {
        Warn(section, "unknown element <" + name + "> skipped");
      }
    }
    return project;
  }

 private:
  // Keeps only the direct child elements, so comments and the blanks between tags never reach the
  // loading code.
  static std::vector<XmlNode> Elements(const XmlNode& parent) {
    std::vector<XmlNode> out;
    for (const XmlNode& c : parent.ChildNodes())
      if (c.NodeType() == NODE_ELEMENT) out.push_back(c);
    return out;
  }

  int Line(const XmlNode& n) const { return static_cast<int>(n.LineNumber()); }

  [[noreturn]] void Fail(const XmlNode& n, const std::string& message) const {
    throw EProjectLoadError(file_, Line(n), message);
  }

  void Warn(const XmlNode& n, const std::string& message) { warnings_.push_back({Line(n), message}); }

  void Expect(const XmlNode& n, const char* name) const {
    if (n.NodeName() != name) Fail(n, std::string("expected <") + name + ">, found <" + n.NodeName() + ">");
  }

  // An empty attribute fails just like a missing one, so callers can use the result as a name or
  // id without testing it.
  std::string RequiredAttribute(const XmlNode& n, const char* name) const {
    auto v = n.GetAttribute(name);
    if (!v || v->empty()) Fail(n, std::string("<") + n.NodeName() + "> needs a " + name + " attribute");
    return *v;
  }

  // Only a missing attribute gives def. One that is present must read True or False in any case;
  // "1" or an empty text fails the load.
  bool BoolAttribute(const XmlNode& n, const char* name, bool def) const {
    auto v = n.GetAttribute(name);
    if (!v) return def;
    if (SameText(*v, "True")) return true;
    if (SameText(*v, "False")) return false;
    Fail(n, std::string(name) + " must be True or False, not \"" + *v + "\"");
  }

  static std::string VariableTypeRange(TVariableType type) {
    switch (type) {
      case TVariableType::Integer: return "a whole number from -9223372036854775808 to 9223372036854775807";
      case TVariableType::Boolean: return "True, False, Yes, No, 1 or 0";
      case TVariableType::Float: return "a number";
      default: return std::string("a ") + VariableTypeName(type) + " value";
    }
  }

  TProjectVariable LoadVariable(const XmlNode& n) {
    Expect(n, "Variable");
    TProjectVariable v;
    v.name = RequiredAttribute(n, "Name");
    // A variable without a Type is a string.
    std::string type = n.GetAttribute("Type").value_or("String");
    if (!ParseVariableType(type, v.type)) Fail(n, "unknown variable type \"" + type + "\"");
    v.value = n.Text();
    std::string normalised;
    // An empty value is accepted for every type, as a variable that has no value yet. The
    // normalised form is needed only for the check: the variable keeps the text as it was entered,
    // so saving does not rewrite it.
    if (!v.value.empty() && !FitsVariableType(v.type, v.value, normalised))
      Fail(n, "variable " + v.name + ": '" + v.value + "' is not " + VariableTypeRange(v.type));
    return v;
  }

  std::shared_ptr<TProjectFileSet> LoadFileSet(const XmlNode& n) {
    Expect(n, "FileSet");
    std::string name = RequiredAttribute(n, "Name");
    std::string base = n.GetAttribute("BaseFolder").value_or("");
    std::vector<TFileSetRule> rules;
    for (const XmlNode& r : Elements(n)) {
      TFileSetRule rule;
      const std::string kind = r.NodeName();
      if (kind == "Include") {
        rule.kind = TFileSetRule::Kind::Include;
        rule.recurse = BoolAttribute(r, "Recurse", false);
      } else if (kind == "Exclude") {
        rule.kind = TFileSetRule::Kind::Exclude;
      } else if (kind == "File") {
        rule.kind = TFileSetRule::Kind::File;
      } else {
        // An unknown rule stops the load instead of giving a warning, since a file set without one
        // of its rules would quietly list other files.
        Fail(r, "unknown file-set rule <" + kind + ">");
      }
      rule.pattern = r.Text();
      rules.push_back(rule);
    }
    return std::make_shared<TProjectFileSet>(name, base, std::move(rules));
  }

  std::shared_ptr<TProjectPropertySet> LoadPropertySet(const XmlNode& n) {
    Expect(n, "PropertySet");
    auto set = std::make_shared<TProjectPropertySet>(RequiredAttribute(n, "Name"), n.GetAttribute("Kind").value_or(""));
    for (const XmlNode& v : Elements(n)) {
      Expect(v, "Value");
      // SetValue replaces by name, so of two values with the same name the later one counts.
      set->SetValue(RequiredAttribute(v, "Name"), v.Text());
    }
    return set;
  }

  // Turns the content of a Property element into a value of the property's kind. Failures are
  // thrown again as load errors that name the property and its line, which the conversion itself
  // does not know.
  TValue PropertyValue(const XmlNode& n, const TPropInfo& info) {
    std::vector<XmlNode> items = Elements(n);
    std::string text;
    if (info.kind == TPropKind::StringList) {
      TStringVector lines;
      for (const XmlNode& item : items) {
        if (item.NodeName() != "Item") Fail(item, "expected <Item> in list property " + info.name);
        lines.push_back(item.Text());
      }
      // A list may also be given as plain text without Item elements, which the property converts
      // itself. With neither items nor text the result is an empty list, which is how the writer
      // stores an emptied one.
      if (items.empty() && !Trim(n.Text()).empty()) return info.FromText(n.Text());
      return lines;
    }
    text = n.Text();
    if (BoolAttribute(n, "Encrypted", false)) {
      try {
        // Blanks and line breaks around the encrypted text come from the layout of the file and
        // are not part of it.
        text = DecryptString(Trim(text));
      } catch (const std::exception& e) {
        Fail(n, "property " + info.name + " cannot be decrypted: " + e.what());
      }
    }
    try {
      return info.FromText(text);
    } catch (const std::exception& e) {
      Fail(n, "property " + info.name + ": " + e.what());
    }
  }

  // "; did you mean X?" for a property name that object does not know, X
  // being the settable property nearest to it by name or by the caption
  // the inspector shows; nothing when none is near.
  static std::string NearestPropertyHint(TSerializableObject& object, const std::string& name) {
    // Only actions have captions to compare with; for a nested object the cast gives nullptr and
    // the property names are used alone.
    auto* action = dynamic_cast<TLWAction*>(&object);
    std::optional<TActionPropertyTexts> texts;
    try {
      if (action) texts.emplace(*action);
    } catch (const std::exception&) {
      // Without the captions the names alone are compared.
    }
    std::vector<TNameCandidate> candidates;
    for (const TPropInfo* p : object.GetClassInfo().Properties()) {
      // Legacy properties are read from old projects, never suggested.
      if (!p->set || p->IsWriteOnly()) continue;
      // The property name is both what the hint shows and the first spelling to compare with; the
      // caption only adds a second way to match, so a user who typed the caption is still told the
      // name.
      TNameCandidate candidate{p->name, {p->name}};
      if (texts) candidate.spellings.push_back(texts->Of(p->name).caption);
      candidates.push_back(std::move(candidate));
    }
    const std::vector<std::string> nearest = NearestNames(name, candidates, 1);
    return nearest.empty() ? std::string() : "; did you mean " + nearest.front() + "?";
  }

  static bool HasScriptEvent(const TLWAction& action, const std::string& event) {
    for (const std::string& declared : action.ScriptEvents())
      if (SameText(declared, event)) return true;
    return false;
  }

  static std::string NearestScriptEventHint(const TLWAction& action, const std::string& event) {
    std::vector<TNameCandidate> candidates;
    for (const std::string& declared : action.ScriptEvents()) candidates.push_back({declared, {declared}});
    const std::vector<std::string> nearest = NearestNames(event, candidates, 1);
    return nearest.empty() ? std::string() : "; did you mean " + nearest.front() + "?";
  }

  // Sets the properties an element holds, in the class's declaration order.
  void LoadProperties(const XmlNode& owner, TSerializableObject& object, std::vector<XmlNode>& others) {
    const TClassInfo& info = object.GetClassInfo();
    // Collected by name first and set afterwards, so the order of elements in the file has no
    // influence. A property given twice keeps its last element.
    std::map<std::string, XmlNode, TextLess> given;
    for (const XmlNode& c : Elements(owner)) {
      if (c.NodeName() != "Property") {
        // Elements other than Property go back to the caller in file order, since only it knows
        // which of them it can use.
        others.push_back(c);
        continue;
      }
      std::string name = RequiredAttribute(c, "Name");
      const TPropInfo* p = info.FindProperty(name);
      if (!p || !p->set) {
        // A read-only property is one the project cannot set, not a slip.
        Warn(c, "unknown property " + name + " of " + info.PersistenceId() + " skipped" +
                    (p ? std::string() : NearestPropertyHint(object, name)));
        continue;
      }
      given[name] = c;
    }
    for (const TPropInfo* p : info.Properties()) {
      auto it = given.find(p->name);
      if (it == given.end()) continue;
      // Outside the try block because PropertyValue already reports its failures with property and
      // line; catching them here would wrap the message twice.
      TValue value = PropertyValue(it->second, *p);
      try {
        p->set(object, value);
      } catch (const std::exception& e) {
        Fail(it->second, "property " + p->name + ": " + e.what());
      }
    }
  }

  // Creates the action by its id, sets its properties, then handles scripts, objects and nested
  // actions in file order. Nested actions are loaded by calling this method again, so a child is
  // complete, with its own Loaded call done, before its parent gets it.
  std::shared_ptr<TLWAction> LoadAction(const XmlNode& n) {
    Expect(n, "Action");
    std::string id = RequiredAttribute(n, "Id");
    const TClassInfo* info = TSerializationRegistry::FindById(id);
    // An unknown action fails the load, unlike an unknown property, because skipping it would
    // change what the project does.
    if (!info || !info->CanCreate()) Fail(n, "unknown action id \"" + id + "\"");
    auto action = std::dynamic_pointer_cast<TLWAction>(info->Create());
    if (!action) Fail(n, "\"" + id + "\" is not an action");
    project_->actionLines[action.get()] = Line(n);
    action->SetEnabled(BoolAttribute(n, "Enabled", true));
    std::vector<XmlNode> others;
    // Properties are set before the remaining elements are looked at, wherever they stand in the
    // file, so a script or child object meets an action that already has its settings.
    LoadProperties(n, *action, others);
    for (const XmlNode& c : others) {
      const std::string name = c.NodeName();
      if (name == "Script") {
        const std::string event = RequiredAttribute(c, "Event");
        if (HasScriptEvent(*action, event)) action->SetScript(event, c.Text());
        else
          // The action would never run it, and saving would drop it.
          Warn(c, "unknown script event " + event + " of " + id + " skipped" + NearestScriptEventHint(*action, event));
      } else if (name == "Object") {
        std::string objectId = RequiredAttribute(c, "Id");
        const TClassInfo* objectInfo = TSerializationRegistry::FindById(objectId);
        if (!objectInfo || !objectInfo->CanCreate()) Fail(c, "unknown object id \"" + objectId + "\"");
        auto object = objectInfo->Create();
        std::vector<XmlNode> nested;
        LoadProperties(c, *object, nested);
        // Objects hold properties only, so anything else inside one is reported and skipped.
        for (const XmlNode& x : nested) Warn(x, "unknown element <" + x.NodeName() + "> skipped");
        // The object is finished before the action sees it, so AddChildObject can judge it by its
        // loaded settings.
        object->Loaded();
        if (!action->AddChildObject(object)) Warn(c, "object \"" + objectId + "\" is not used by " + id);
      } else if (name == "Actions") {
        for (const XmlNode& child : Elements(c)) action->AddChildAction(LoadAction(child));
      } else {
        Warn(c, "unknown element <" + name + "> skipped");
      }
    }
    // Comes last, when properties, scripts, objects and nested actions are in place, so the action
    // can rely on them there.
    action->Loaded();
    return action;
  }

  std::string file_;
  std::vector<TProjectWarning>& warnings_;
  // Not owned: Load holds the project and returns it to the caller.
  TProject* project_ = nullptr;
};

// ---------------------------------------------------------------- writing

// Text content keeps quotes as they are; attribute values escape them.
std::string EscapeText(const std::string& text, bool attribute = false) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += attribute ? "&quot;" : "\""; break;
      // XML parsers turn a carriage return, alone or before a line feed, into a line feed. Only
      // the character reference brings it back, so it is escaped in text content as well.
      case '\r': out += "&#13;"; break;
      // A parser reads line breaks and tabs in attribute values as blanks.
      case '\n': out += attribute ? "&#10;" : "\n"; break;
      case '\t': out += attribute ? "&#9;" : "\t"; break;
      default: out += c;
    }
  }
  return out;
}

std::string Escape(const std::string& text) { return EscapeText(text); }
std::string Attr(const std::string& text) { return EscapeText(text, true); }

// A date-time other than its declared default: a new object sets it from
// the clock (now, or today).
bool IsClockTime(const TPropInfo& p, const TValue& v) { return p.kind == TPropKind::DateTime && v != p.defaultValue; }

// Numbers are written so that they read back to the same double.
std::string ExactNumberText(const TValue& v) {
  const double* d = std::get_if<double>(&v);
  // A value that does not hold a double falls back to the general conversion.
  if (!d) return ValueToText(v);
  char buf[64];
  // Without a precision to_chars gives the shortest text that reads back to the same double,
  // whatever the locale: 0.1 is written as 0.1 and not with seventeen digits.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, *d);
  return ec == std::errc() ? std::string(buf, end) : ValueToText(v);
}

// Builds the XML text in out_, one line at a time. Both entry points start the text afresh, while
// the cache of new objects is kept between calls.
class Writer {
 public:
  // everySetting: write every stored setting, also those at their default
  // (a skeleton for users to fill in).
  explicit Writer(bool everySetting = false) : everySetting_(everySetting) {}

  // One action as an element of its own, not indented.
  std::string WriteOne(TLWAction& a) {
    out_.clear();
    WriteAction(a, 0);
    return out_;
  }

  std::string Write(const TProject& p) {
    out_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Project>\n";
    // An empty list gets no section at all, which loads back as an empty list.
    if (!p.variables.empty()) {
      Line(1, "<Variables>");
      for (const auto& v : p.variables)
        Line(2, "<Variable Name=\"" + Attr(v.name) + "\" Type=\"" + VariableTypeName(v.type) + "\">" + Escape(v.value) +
                    "</Variable>");
      Line(1, "</Variables>");
    }
    if (!p.fileSets.empty()) {
      Line(1, "<FileSets>");
      for (const auto& f : p.fileSets) {
        Line(2, "<FileSet Name=\"" + Attr(f->GetName()) + "\" BaseFolder=\"" + Attr(f->GetBaseFolder()) + "\">");
        for (const auto& r : f->Rules()) {
          switch (r.kind) {
            case TFileSetRule::Kind::Include:
              // Recurse is written even when it is False, the value a missing attribute would load
              // as.
              Line(3, std::string("<Include Recurse=\"") + (r.recurse ? "True" : "False") + "\">" + Escape(r.pattern) +
                          "</Include>");
              break;
            case TFileSetRule::Kind::Exclude: Line(3, "<Exclude>" + Escape(r.pattern) + "</Exclude>"); break;
            case TFileSetRule::Kind::File: Line(3, "<File>" + Escape(r.pattern) + "</File>"); break;
          }
        }
        Line(2, "</FileSet>");
      }
      Line(1, "</FileSets>");
    }
    if (!p.propertySets.empty()) {
      Line(1, "<PropertySets>");
      for (const auto& s : p.propertySets) {
        Line(2, "<PropertySet Name=\"" + Attr(s->GetName()) + "\" Kind=\"" + Attr(s->Kind()) + "\">");
        for (const auto& [n, v] : s->GetValues()) Line(3, "<Value Name=\"" + Attr(n) + "\">" + Escape(v) + "</Value>");
        Line(2, "</PropertySet>");
      }
      Line(1, "</PropertySets>");
    }
    if (!p.actions.empty()) {
      Line(1, "<Actions>");
      for (const auto& a : p.actions) WriteAction(*a, 2);
      Line(1, "</Actions>");
    }
    out_ += "</Project>\n";
    return out_;
  }

 private:
  // Indents by two blanks per level, so depth 2 starts with four.
  void Line(int depth, const std::string& text) {
    out_.append(static_cast<size_t>(depth) * 2, ' ');
    out_ += text;
    out_ += '\n';
  }

  // A property left out of the file loads as a new object holds it, which
  // need not be its declared default (a date that starts as the current
  // time): it may be left out only when a new object holds value too.
  bool HoldsWhenNew(const TSerializableObject& object, const TPropInfo& p, const TValue& value) {
    const TClassInfo& info = object.GetClassInfo();
    auto it = fresh_.find(&info);
    if (it == fresh_.end()) {
      std::shared_ptr<TSerializableObject> made;
      if (info.CanCreate()) {
        try {
          made = info.Create();
        } catch (const std::exception&) {
        }
      }
      it = fresh_.emplace(&info, std::move(made)).first;
    }
    return !it->second || p.get(*it->second) == value;
  }

  void WriteProperties(const TSerializableObject& object, int depth) {
    for (const TPropInfo* p : object.GetClassInfo().Properties()) {
      // Left out are properties that are not meant to be stored, that cannot be read, or that the
      // loader could not set again.
      if (!p->stored || p->IsWriteOnly() || !p->set) continue;
      TValue v = p->get(object);
      if (everySetting_) {
        // A skeleton is written without the user's key: a secret that is
        // not empty is left out (and so loads as the object holds it). So
        // is a date-time a new object took from the clock, which loads as
        // the time the project is loaded.
        if (p->encrypted && !p->ToText(v).empty()) continue;
        if (IsClockTime(*p, v)) continue;
      } else if (v == p->defaultValue && HoldsWhenNew(object, *p, v)) {
        continue;
      }
      std::string open = "<Property Name=\"" + Attr(p->name) + "\"";
      if (p->kind == TPropKind::StringList) {
        const auto* lines = std::get_if<TStringVector>(&v);
        if (!lines) continue;
        // An emptied list whose new object has lines is written as empty.
        if (lines->empty()) {
          Line(depth, open + "/>");
          continue;
        }
        Line(depth, open + ">");
        for (const auto& l : *lines) Line(depth + 1, "<Item>" + Escape(l) + "</Item>");
        Line(depth, "</Property>");
      } else if (p->encrypted && !everySetting_) {
        Line(depth, open + " Encrypted=\"True\">" + Escape(EncryptString(p->ToText(v))) + "</Property>");
      } else if (p->kind == TPropKind::Float || p->kind == TPropKind::DateTime) {
        Line(depth, open + ">" + ExactNumberText(v) + "</Property>");
      } else {
        Line(depth, open + ">" + Escape(p->ToText(v)) + "</Property>");
      }
    }
  }
  // Writes the parts in a fixed order: properties, scripts, objects, nested actions. Enabled
  // appears only when it is False, since the loader takes a missing attribute as True.
  void WriteAction(TLWAction& a, int depth) {
    Line(depth, "<Action Id=\"" + Attr(a.GetClassInfo().PersistenceId()) + "\"" +
                    (a.GetEnabled() ? "" : " Enabled=\"False\"") + ">");
    WriteProperties(a, depth + 1);
    // Goes by the events the action declares, so scripts are written in that order and an event
    // without a script leaves no element.
    for (const auto& event : a.ScriptEvents())
      if (const std::string* script = a.GetScriptByName(event))
        Line(depth + 1, "<Script Event=\"" + Attr(event) + "\">" + Escape(*script) + "</Script>");
    // GetChildren gives the objects an action holds, Children the actions nested in it; they go
    // into different elements.
    for (const auto& child : a.GetChildren()) {
      Line(depth + 1, "<Object Id=\"" + Attr(child->GetClassInfo().PersistenceId()) + "\">");
      WriteProperties(*child, depth + 2);
      Line(depth + 1, "</Object>");
    }
    if (!a.Children().empty()) {
      Line(depth + 1, "<Actions>");
      // Two levels deeper, because the Actions element takes the level between.
      for (const auto& c : a.Children()) WriteAction(*c, depth + 2);
      Line(depth + 1, "</Actions>");
    }
    Line(depth, "</Action>");
  }

  bool everySetting_;
  std::string out_;
  // One new object per class, keyed by its class info, so a project with many actions of one class
  // creates the object to compare with only once.
  std::map<const TClassInfo*, std::shared_ptr<TSerializableObject>> fresh_;
};

}  // namespace

// The file name is not opened here; it only labels errors and becomes the project's fileName.
std::unique_ptr<TProject> TProjectFile::LoadFromText(const std::string& xml, const std::string& fileName,
                                                     std::vector<TProjectWarning>& warnings) {
  return Loader(fileName, warnings).Load(xml);
}

std::unique_ptr<TProject> TProjectFile::Load(const std::string& path, std::vector<TProjectWarning>& warnings) {
  std::string bytes, error;
  if (!ReadFileBytes(path, bytes, &error)) throw EProjectLoadError(path, 0, error);
  return LoadFromText(bytes, path, warnings);
}

std::string TProjectFile::Serialize(const TProject& project) { return Writer().Write(project); }

// In this mode secrets that are not empty and date-times that differ from their default are left
// out, so the result needs no key and carries no moment of its creation.
std::string TProjectFile::ActionSkeleton(TLWAction& action) { return Writer(true).WriteOne(action); }

bool TProjectFile::Save(const TProject& project, const std::string& path, std::string* error) {
  // The whole text is built before the file is touched, so an exception while serializing, for
  // instance from encryption, leaves the existing file as it was.
  return ReplaceFileContents(path, Serialize(project), error);
}

}  // namespace lw
