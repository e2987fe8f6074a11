/*
 * Fills and searches the process-wide lists of what packages offer. The TPackageLoadContext
 * methods append to the lists of the single TRegistrations object, and action and options classes
 * also go to TSerializationRegistry. The lookups scan from the front, so the earliest of two equal
 * names wins. Option pages attach to an options entry already in the list, so RegisterOptionsClass
 * has to run before RegisterOptionPages.
 */
#include "Host/Registration.h"

#include "Host/Icons.h"
#include "Platform/StrUtils.h"

#include <mutex>

namespace lw {

TRegistrations& TRegistrations::Instance() {
  static TRegistrations r;
  return r;
}

// The result points into the actions vector, so a later RegisterActionClass or Clear can
// invalidate it. An unknown id gives nullptr.
const TActionRegistration* TRegistrations::FindAction(const std::string& persistenceId) const {
  for (const auto& a : actions)
    if (SameText(a.actionClass->PersistenceId(), persistenceId)) return &a;
  return nullptr;
}

std::vector<TPropertyPageFactory> TRegistrations::PagesFor(const TClassInfo& actionClass) const {
  // A class whose pages are registered by several calls shows them all, in
  // the order of the calls.
  for (const TClassInfo* c = &actionClass; c; c = c->Parent()) {
    // Starts empty for each class, so pages of a base are not added to those of a derived class:
    // with two pages on the base and one on the class itself, the result is that one. An entry
    // with an empty page list counts as none, and the search goes on to the parent.
    std::vector<TPropertyPageFactory> found;
    for (const auto& p : pages)
      if (p.actionClass == c) found.insert(found.end(), p.pages.begin(), p.pages.end());
    if (!found.empty()) return found;
  }
  return {};
}

const std::string* TRegistrations::FindIcon(const std::string& name) const {
  for (const IconEntry& icon : icons) {
    if (!SameText(icon.name, name)) continue;
    if (icon.namedTile) {
      // Drawn once, by whichever thread asks first; the bytes never change
      // after that.
      static std::mutex drawing;
      // The lock covers both the test and the drawing, so two threads cannot write png at once. It
      // is taken for tiles already drawn too, which makes the bytes written by another thread
      // visible here.
      std::lock_guard<std::mutex> lock(drawing);
      if (!icon.drawn) {
        icon.png = MakeNamedTilePng(icon.name);
        // Set last, so a drawing that throws is tried again on the next call.
        icon.drawn = true;
      }
    }
    return &icon.png;
  }
  return nullptr;
}

// Pointers handed out by FindAction and FindIcon are invalid after this. Classes already passed to
// TSerializationRegistry stay registered there.
void TRegistrations::Clear() { *this = TRegistrations(); }

void TPackageLoadContext::RegisterSystemVariable(const std::string& name, const std::string& value,
                                                 const std::string& description) {
  TRegistrations::Instance().systemVariables.push_back({name, value, description});
}

// Goes through the virtual RegisterIcon, so a context that overrides only that one still receives
// the tile.
void IPackageLoadContext::RegisterNamedTileIcon(const std::string& name) { RegisterIcon(name, MakeNamedTilePng(name)); }

void TPackageLoadContext::RegisterIcon(const std::string& name, const std::string& pngBytes) {
  TRegistrations::Instance().icons.push_back({name, false, pngBytes, true});
}

void TPackageLoadContext::RegisterNamedTileIcon(const std::string& name) {
  // Empty bytes with drawn false leave the work to FindIcon; RegisterIcon stores true because its
  // bytes are complete.
  TRegistrations::Instance().icons.push_back({name, true, std::string(), false});
}

void TPackageLoadContext::RegisterActionClass(const std::string& category, const TClassInfo& actionClass,
                                              const std::string& imageName) {
  TSerializationRegistry::RegisterClass(actionClass);
  // Keeps the address, not a copy, so the class information must outlive the registration, as a
  // function's static does.
  TRegistrations::Instance().actions.push_back({category, &actionClass, imageName});
}

void TPackageLoadContext::RegisterPropertyPageClasses(const TClassInfo& actionClass,
                                                      std::vector<TPropertyPageFactory> pages) {
  TRegistrations::Instance().pages.push_back({&actionClass, std::move(pages)});
}

void TPackageLoadContext::RegisterPropertyEditor(const std::string& typeName, const TClassInfo* ownerClass,
                                                 TPropertyEditorFactory editor, const std::string& propertyName) {
  TRegistrations::Instance().editors.push_back({typeName, ownerClass, propertyName, std::move(editor)});
}

void TPackageLoadContext::RegisterOptionsClass(TOptionsFactory factory, const std::string& imageName) {
  // The factory runs once, and this one object is what the registry keeps. It has to exist first
  // because the class information is read from it.
  auto object = factory();
  TSerializationRegistry::RegisterClass(object->GetClassInfo());
  TRegistrations::Instance().options.push_back({std::move(object), imageName, {}});
}

void TPackageLoadContext::RegisterOptionPages(const std::string& optionsClassName,
                                              std::vector<TOptionPageFactory> pages) {
  for (auto& o : TRegistrations::Instance().options)
    if (SameText(o.object->GetClassInfo().ClassName(), optionsClassName)) {
      // Appends, so pages from several calls for one options class add up in call order.
      for (auto& p : pages) o.pages.push_back(std::move(p));
      return;
    }
  throw std::invalid_argument("Option pages registered for unknown options class " + optionsClassName);
}

void TPackageLoadContext::RegisterScriptConstant(const std::string& name, int64_t value) {
  TRegistrations::Instance().constants.push_back({name, value});
}

void TPackageLoadContext::RegisterScriptEnum(const std::string& typeName,
                                             const std::vector<std::pair<std::string, int64_t>>& members) {
  TRegistrations::Instance().enums.push_back({typeName, members});
}

void TPackageLoadContext::RegisterScriptMethod(const TClassInfo& actionClass, const std::string& method,
                                               TScriptMethod function, const std::string& description) {
  TRegistrations::Instance().methods.push_back({&actionClass, method, std::move(function), description});
}

void TPackageLoadContext::RegisterObjectScriptMethod(const TClassInfo& objectClass, const std::string& method,
                                                     TObjectScriptMethod function, const std::string& description) {
  // The action function stays empty and objectFunction is set, the reverse of
  // RegisterScriptMethod, so the filled one tells the two kinds of entry apart.
  TRegistrations::Instance().methods.push_back({&objectClass, method, nullptr, description, std::move(function)});
}

void TPackageLoadContext::RegisterScriptFunction(const std::string& name, TScriptFunction function) {
  TRegistrations::Instance().functions.push_back({name, std::move(function)});
}

void TPackageLoadContext::RegisterGlobalWrapper(const std::string& name, std::shared_ptr<TSerializableObject> object) {
  TRegistrations::Instance().globals.push_back({name, std::move(object)});
}

}  // namespace lw
