// Registration as tables: a package writes its action classes, script
// methods, options classes, property editors and pages as ordered rows, in
// the order it registers them, and LWRegister hands the tables to the
// functions below. Steps that are not one row (a group of constants, a
// sub-table of another module) are a row that calls a function.
#pragma once

#include "Host/Registration.h"

#include <memory>
#include <span>
#include <vector>

namespace lw {

using TClassInfoFunction = const TClassInfo& (*)();
using TPageListFunction = std::vector<TPropertyPageFactory> (*)();
using TEditorFunction = std::unique_ptr<IPropertyEditor> (*)();
using TOptionsFunction = std::shared_ptr<TLWOptionsObject> (*)();
using TOptionPageListFunction = std::vector<TOptionPageFactory> (*)();
using TScriptMethodFunction = TValue (*)(TLWAction& action, const std::vector<TValue>& args);
using TRegistrationFunction = void (*)(IPackageLoadContext& context, bool designTime);

enum class TActionStepKind {
  Action,        // RegisterActionClass(category, class, icon)
  ScriptMethod,  // RegisterScriptMethod(class, method, function)
  OptionsClass,  // RegisterOptionsClass(options, icon)
  Call,          // a registration function of its own
};

// One row of an action table. className is the name the row's class must
// have: a row wired to another class is refused, so a table cannot register
// a class under the wrong row.
struct TActionStep {
  TActionStepKind kind;
  const char* category;
  const char* className;
  TClassInfoFunction actionClass;
  const char* icon;
  TOptionsFunction options = nullptr;
  const char* method = "";
  TScriptMethodFunction methodFunction = nullptr;
  TRegistrationFunction call = nullptr;
};

constexpr TActionStep ActionRow(const char* category, const char* className, TClassInfoFunction actionClass,
                                const char* icon) {
  return {TActionStepKind::Action, category, className, actionClass, icon};
}
constexpr TActionStep ScriptMethodRow(const char* className, TClassInfoFunction actionClass, const char* method,
                                      TScriptMethodFunction function) {
  return {TActionStepKind::ScriptMethod, "", className, actionClass, "", nullptr, method, function};
}
constexpr TActionStep OptionsRow(const char* className, TOptionsFunction options, const char* icon) {
  return {TActionStepKind::OptionsClass, "", className, nullptr, icon, options};
}
constexpr TActionStep CallRow(TRegistrationFunction call) {
  return {TActionStepKind::Call, "", "", nullptr, "", nullptr, "", nullptr, call};
}

// A property editor for the properties of a type on a class (every
// property of the type when propertyName is empty).
struct TEditorRow {
  const char* typeName;
  const char* className;
  TClassInfoFunction ownerClass;
  TEditorFunction editor;
  const char* propertyName;
};

enum class TPageStepKind { ActionPages, OptionPages };

struct TPageRow {
  TPageStepKind kind;
  const char* className;
  TClassInfoFunction actionClass;
  TPageListFunction pages;
  TOptionPageListFunction optionPages;
};

constexpr TPageRow PageRow(const char* className, TClassInfoFunction actionClass, TPageListFunction pages) {
  return {TPageStepKind::ActionPages, className, actionClass, pages, nullptr};
}
constexpr TPageRow OptionPagesRow(const char* className, TOptionPageListFunction pages) {
  return {TPageStepKind::OptionPages, className, nullptr, nullptr, pages};
}

// Row functions that make an object of class T: a property editor for an
// editor row, an options object for an options row.
template <class T>
std::unique_ptr<IPropertyEditor> NewEditor() {
  return std::make_unique<T>();
}
template <class T>
std::shared_ptr<TLWOptionsObject> NewOptions() {
  return std::make_shared<T>();
}

// Register the rows in order. A row whose function gives a class of another
// name than the row's, or a row without its function, throws
// std::logic_error naming the row.
void RegisterActionSteps(IPackageLoadContext& context, bool designTime, std::span<const TActionStep> steps);
void RegisterEditorRows(IPackageLoadContext& context, std::span<const TEditorRow> rows);
void RegisterPageRows(IPackageLoadContext& context, std::span<const TPageRow> rows);

}  // namespace lw
