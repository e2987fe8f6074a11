// The rows of LWFile's registration tables and the routines that register
// them. A row whose function is still nullptr names a class whose module is
// not yet part of the package; it is skipped.
#pragma once

#include "LWFileClasses.h"

#include <span>

namespace lw {

enum class TActionStepKind {
  Action,           // RegisterActionClass(category, class, icon)
  ResetMethod,      // script method "Reset" of an iterator class
  RegistryActions,  // LWRegistryReg::RegisterActions
  OptionsClass,     // RegisterOptionsClass(options, icon)
  ListConstants,    // the separator kinds of the list iterator
};

struct TActionStep {
  TActionStepKind kind;
  const char* category;
  const char* className;
  TClassInfoFunction actionClass;
  const char* icon;
  TOptionsFunction options;
};

constexpr TActionStep ActionRow(const char* category, const char* className, TClassInfoFunction actionClass,
                                const char* icon) {
  return {TActionStepKind::Action, category, className, actionClass, icon, nullptr};
}
constexpr TActionStep ResetMethodRow(const char* className, TClassInfoFunction actionClass) {
  return {TActionStepKind::ResetMethod, "", className, actionClass, "", nullptr};
}
constexpr TActionStep OptionsRow(const char* className, TOptionsFunction options, const char* icon) {
  return {TActionStepKind::OptionsClass, "", className, nullptr, icon, options};
}
constexpr TActionStep StepRow(TActionStepKind kind) { return {kind, "", "", nullptr, "", nullptr}; }

struct TEditorRow {
  const char* typeName;
  const char* className;
  TClassInfoFunction ownerClass;
  TEditorFunction editor;
  const char* propertyName;  // empty: every property of the type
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

// Register the rows in order, skipping those not yet in the package. A row
// whose function gives a class of another name than the row's throws
// std::logic_error (a table wired to the wrong class).
void RegisterActionSteps(IPackageLoadContext& context, bool designTime, std::span<const TActionStep> steps);
void RegisterEditorRows(IPackageLoadContext& context, std::span<const TEditorRow> rows);
void RegisterPageRows(IPackageLoadContext& context, std::span<const TPageRow> rows);

// The 58 action rows (with the script-method, options and constant steps
// between them), the 18 editor rows and the page rows, in registration order.
std::span<const TActionStep> LWFileActionSteps();
std::span<const TEditorRow> LWFileEditorRows();
std::span<const TPageRow> LWFilePageRows();

}  // namespace lw
