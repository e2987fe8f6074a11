// What packages register with the host in LWRegister: action classes and
// their pages and property editors, options classes and option pages,
// script constants, enumerations, methods and global objects, host system
// variables, wizards and icons. Every registry keeps call order and can be
// listed (tests and lwrun --list-actions do).
#pragma once

#include "Host/Action.h"
#include "Host/Options.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lw {

class IPropertyPage;
class ILWOptionPage;
class IPropertyEditor;

using TPropertyPageFactory = std::function<std::unique_ptr<IPropertyPage>()>;
using TOptionPageFactory = std::function<std::unique_ptr<ILWOptionPage>()>;
using TPropertyEditorFactory = std::function<std::unique_ptr<IPropertyEditor>()>;

struct TActionRegistration {
  std::string category;
  const TClassInfo* actionClass;
  std::string imageName;
};

struct TPropertyEditorRegistration {
  std::string typeName;          // the property's type ("TVariableName", "string", ...)
  const TClassInfo* ownerClass;  // nullptr: every class
  std::string propertyName;      // empty: every property of the type
  TPropertyEditorFactory editor;
};

class ICoreActionService {
 public:
  virtual ~ICoreActionService() = default;
  virtual void RegisterActionClass(const std::string& category, const TClassInfo& actionClass,
                                   const std::string& imageName) = 0;
  virtual void RegisterPropertyPageClasses(const TClassInfo& actionClass, std::vector<TPropertyPageFactory> pages) = 0;
  virtual void RegisterPropertyEditor(const std::string& typeName, const TClassInfo* ownerClass,
                                      TPropertyEditorFactory editor, const std::string& propertyName) = 0;
};

class IOptionsRegistration {
 public:
  virtual ~IOptionsRegistration() = default;
  using TOptionsFactory = std::function<std::shared_ptr<TLWOptionsObject>()>;
  virtual void RegisterOptionsClass(TOptionsFactory factory, const std::string& imageName) = 0;
  virtual void RegisterOptionPages(const std::string& optionsClassName, std::vector<TOptionPageFactory> pages) = 0;
};

// A method scripts can call on an action of a class: gets the action and
// the arguments, returns the result.
using TScriptMethod = std::function<TValue(TLWAction& action, const std::vector<TValue>& args)>;
// A method scripts can call on a wrapped object that is not an action (an
// object a script event hands its script): gets the object and the
// arguments, returns the result.
using TObjectScriptMethod = std::function<TValue(TSerializableObject& object, const std::vector<TValue>& args)>;
// A global function scripts can call: gets the arguments, returns the
// result; an exception fails the calling script with its message.
using TScriptFunction = std::function<TValue(const std::vector<TValue>& args)>;

class ICoreScriptingService {
 public:
  virtual ~ICoreScriptingService() = default;
  virtual void RegisterScriptConstant(const std::string& name, int64_t value) = 0;
  // An enumeration: its type name and the names of its members with values.
  virtual void RegisterScriptEnum(const std::string& typeName,
                                  const std::vector<std::pair<std::string, int64_t>>& members) = 0;
  virtual void RegisterScriptMethod(const TClassInfo& actionClass, const std::string& method, TScriptMethod function,
                                    const std::string& description) = 0;
  // A method of the wrapped objects of a class (and its subclasses).
  // Registrations that keep no scripts may ignore it.
  virtual void RegisterObjectScriptMethod(const TClassInfo& /*objectClass*/, const std::string& /*method*/,
                                          TObjectScriptMethod /*function*/, const std::string& /*description*/) {}
  // A global object scripts see by name.
  virtual void RegisterGlobalWrapper(const std::string& name, std::shared_ptr<TSerializableObject> object) = 0;
  // A global function scripts call by name. Registrations that keep no
  // scripts may ignore it.
  virtual void RegisterScriptFunction(const std::string& /*name*/, TScriptFunction /*function*/) {}
};

class IPackageLoadContext {
 public:
  virtual ~IPackageLoadContext() = default;
  // True when the interactive designer is present: pages, property editors,
  // option pages and wizards are registered only then.
  virtual bool IsDesignTime() const = 0;
  virtual void RegisterSystemVariable(const std::string& name, const std::string& value,
                                      const std::string& description) = 0;
  virtual ICoreActionService& ActionService() = 0;
  virtual IOptionsRegistration& OptionsRegistration() = 0;
  virtual ICoreScriptingService& ScriptingService() = 0;
  // Icons of the package: PNG data by resource name.
  virtual void RegisterIcon(const std::string& name, const std::string& pngBytes) = 0;
  // An icon that is the name's own tile (MakeNamedTilePng). The host draws
  // it when it is first asked for, so a start pays nothing for icons a run
  // never shows; by default it is drawn at once and given to RegisterIcon.
  virtual void RegisterNamedTileIcon(const std::string& name);
};

// Everything registered in this process.
class TRegistrations {
 public:
  static TRegistrations& Instance();

  struct ScriptConstant {
    std::string name;
    int64_t value;
  };
  struct ScriptEnum {
    std::string typeName;
    std::vector<std::pair<std::string, int64_t>> members;
  };
  struct ScriptMethodEntry {
    const TClassInfo* actionClass;
    std::string method;
    TScriptMethod function;
    std::string description;
    TObjectScriptMethod objectFunction = nullptr;  // set for methods of objects that are not actions
  };
  struct ScriptFunction {
    std::string name;
    TScriptFunction function;
  };
  struct GlobalWrapper {
    std::string name;
    std::shared_ptr<TSerializableObject> object;
  };
  struct OptionsEntry {
    std::shared_ptr<TLWOptionsObject> object;
    std::string imageName;
    std::vector<TOptionPageFactory> pages;
  };
  struct SystemVariable {
    std::string name, value, description;
  };
  struct PageEntry {
    const TClassInfo* actionClass;
    std::vector<TPropertyPageFactory> pages;
  };

  std::vector<TActionRegistration> actions;
  std::vector<PageEntry> pages;
  std::vector<TPropertyEditorRegistration> editors;
  std::vector<OptionsEntry> options;
  std::vector<ScriptConstant> constants;
  std::vector<ScriptEnum> enums;
  std::vector<ScriptMethodEntry> methods;
  std::vector<GlobalWrapper> globals;
  std::vector<ScriptFunction> functions;
  std::vector<SystemVariable> systemVariables;
  // An icon: its PNG bytes, or for a named tile none until it is first
  // asked for (FindIcon draws it then).
  struct IconEntry {
    std::string name;
    bool namedTile = false;
    mutable std::string png;
    mutable bool drawn = false;
  };
  std::vector<IconEntry> icons;

  const TActionRegistration* FindAction(const std::string& persistenceId) const;
  // The pages registered for an action class (its own, else its nearest
  // base's), those of several registrations in the order they were made.
  std::vector<TPropertyPageFactory> PagesFor(const TClassInfo& actionClass) const;
  // The PNG bytes of an icon, found without regard to case; a named tile
  // is drawn on the first call.
  const std::string* FindIcon(const std::string& name) const;
  void Clear();
};

// The context LWRegister receives; it writes into TRegistrations::Instance().
class TPackageLoadContext : public IPackageLoadContext,
                            ICoreActionService,
                            IOptionsRegistration,
                            ICoreScriptingService {
 public:
  explicit TPackageLoadContext(bool designTime) : designTime_(designTime) {}

  bool IsDesignTime() const override { return designTime_; }
  void RegisterSystemVariable(const std::string& name, const std::string& value,
                              const std::string& description) override;
  ICoreActionService& ActionService() override { return *this; }
  IOptionsRegistration& OptionsRegistration() override { return *this; }
  ICoreScriptingService& ScriptingService() override { return *this; }
  void RegisterIcon(const std::string& name, const std::string& pngBytes) override;
  void RegisterNamedTileIcon(const std::string& name) override;

  void RegisterActionClass(const std::string& category, const TClassInfo& actionClass,
                           const std::string& imageName) override;
  void RegisterPropertyPageClasses(const TClassInfo& actionClass, std::vector<TPropertyPageFactory> pages) override;
  void RegisterPropertyEditor(const std::string& typeName, const TClassInfo* ownerClass, TPropertyEditorFactory editor,
                              const std::string& propertyName) override;
  void RegisterOptionsClass(TOptionsFactory factory, const std::string& imageName) override;
  void RegisterOptionPages(const std::string& optionsClassName, std::vector<TOptionPageFactory> pages) override;
  void RegisterScriptConstant(const std::string& name, int64_t value) override;
  void RegisterScriptEnum(const std::string& typeName,
                          const std::vector<std::pair<std::string, int64_t>>& members) override;
  void RegisterScriptMethod(const TClassInfo& actionClass, const std::string& method, TScriptMethod function,
                            const std::string& description) override;
  void RegisterObjectScriptMethod(const TClassInfo& objectClass, const std::string& method,
                                  TObjectScriptMethod function, const std::string& description) override;
  void RegisterGlobalWrapper(const std::string& name, std::shared_ptr<TSerializableObject> object) override;
  void RegisterScriptFunction(const std::string& name, TScriptFunction function) override;

 private:
  bool designTime_;
};

// The function every package exports.
using TLWRegisterFunction = void (*)(IPackageLoadContext& context);
// The optional start-up hook a package exports as LWStartup, run before
// LWRegister (package start-up work never runs from static initialisers).
using TLWStartupFunction = void (*)();

}  // namespace lw
