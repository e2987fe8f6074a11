// Text for the project files the end-to-end tests write: one builder of
// actions, properties and variables for every package's tests.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace lwtest {

using Properties = std::vector<std::pair<std::string, std::string>>;

// text as XML element content or attribute value: &, <, > and " escaped,
// and a CR written as a character reference so that it survives the
// parser's line-end normalisation.
std::string XmlEscape(const std::string& text);
// One <Action> element: the persistence id, its properties (escaped) and
// whatever follows them inside the element (scripts, child actions).
std::string Action(const std::string& id, const Properties& properties, const std::string& inner = "");
// Child actions of an action, for Action's inner text; nothing when empty.
std::string Children(const std::string& actions);
// A list setting's value: one <Item> element per line, each escaped.
std::string Items(const std::vector<std::string>& lines);
// A property element whose value is written as it stands (lists as <Item>).
std::string Prop(const std::string& name, const std::string& value);
// A variable declaration: Var writes the value as it stands, Variable escapes it.
std::string Var(const std::string& name, const std::string& type = "String", const std::string& value = "");
std::string Variable(const std::string& name, const std::string& type, const std::string& value = "");

}  // namespace lwtest
