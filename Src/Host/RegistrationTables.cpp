/*
 * Walks a package's tables and turns each row into a call on the load context, after checking that
 * the row has the function its kind needs. Rows that carry a class function resolve it through
 * CheckedClass, and a bad row ends in RefuseRow. The exception stops the table there, and rows
 * before it stay registered.
 */
#include "Host/RegistrationTables.h"

#include "Host/Pages.h"

#include <stdexcept>
#include <string>

namespace lw {
namespace {

// Never returns, so callers can use the checked pointer right after the test. A missing class
// function in an action row for TMyAction reads "Registration: the action row for TMyAction has no
// class".
[[noreturn]] void RefuseRow(const char* table, const char* className, const std::string& problem) {
  throw std::logic_error(std::string("Registration: the ") + table + " row for " + className + " " + problem);
}

// A row's function must be there and give the class the row names.
const TClassInfo& CheckedClass(TClassInfoFunction function, const char* className, const char* table) {
  if (!function) RefuseRow(table, className, "has no class");
  const TClassInfo& info = function();
  // Compares the text exactly, case included, unlike the SameText lookups of the registry.
  if (info.ClassName() != className) RefuseRow(table, className, "gives class " + info.ClassName());
  return info;
}

}  // namespace

void RegisterActionSteps(IPackageLoadContext& context, bool designTime, std::span<const TActionStep> steps) {
  for (const TActionStep& step : steps) {
    switch (step.kind) {
      case TActionStepKind::Action:
        context.ActionService().RegisterActionClass(
            step.category, CheckedClass(step.actionClass, step.className, "action"), step.icon);
        break;
      case TActionStepKind::ScriptMethod:
        // Tested here because a null pointer would become an empty std::function and fail only
        // when a script calls the method.
        if (!step.methodFunction) RefuseRow("method", step.className, "has no function");
        context.ScriptingService().RegisterScriptMethod(CheckedClass(step.actionClass, step.className, "method"),
                                                        step.method, step.methodFunction, "");
        break;
      case TActionStepKind::OptionsClass:
        if (!step.options) RefuseRow("options", step.className, "has no options class");
        context.OptionsRegistration().RegisterOptionsClass(step.options, step.icon);
        break;
      case TActionStepKind::Call:
        // CallRow leaves className empty, so the message says "a step" instead.
        if (!step.call) RefuseRow("call", "a step", "has no function");
        step.call(context, designTime);
        break;
    }
  }
}

void RegisterEditorRows(IPackageLoadContext& context, std::span<const TEditorRow> rows) {
  for (const TEditorRow& row : rows) {
    if (!row.editor) RefuseRow("editor", row.className, "has no editor");
    // The address is that of the object the row's function returns by reference, not of a
    // temporary.
    context.ActionService().RegisterPropertyEditor(row.typeName, &CheckedClass(row.ownerClass, row.className, "editor"),
                                                   row.editor, row.propertyName);
  }
}

void RegisterPageRows(IPackageLoadContext& context, std::span<const TPageRow> rows) {
  for (const TPageRow& row : rows) {
    if (row.kind == TPageStepKind::OptionPages) {
      if (!row.optionPages) RefuseRow("option page", row.className, "has no pages");
      // Passes the name alone, so the options class must already be registered under it.
      context.OptionsRegistration().RegisterOptionPages(row.className, row.optionPages());
    } else {
      if (!row.pages) RefuseRow("page", row.className, "has no pages");
      context.ActionService().RegisterPropertyPageClasses(CheckedClass(row.actionClass, row.className, "page"),
                                                          row.pages());
    }
  }
}

}  // namespace lw
