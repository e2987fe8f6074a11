/*
 * Tests whether a COM class is registered and steers the action's child block by the answer.
 * Execute expands a ProgID or class ID, brings it to a canonical GUID and asks TComClasses, which
 * checks the registry and then a factory, if there is one. The answer stays in registered_, where
 * TestResult applies Invert and GetNextActionSource picks it up, so Execute has to run first. The
 * factory table is shared by all callers under one mutex.
 */
#include "PlugIns/FileAndMiscPackage/LWIFCOMClassRegistered.h"

#include "PlugIns/FileAndMiscPackage/LWFileClasses.h"

#include "Platform/Registry.h"
#include "Platform/StrUtils.h"

#include <cctype>
#include <map>
#include <mutex>

namespace lw {
namespace {

// The mutex and the table are created on first use, so a factory can be registered even during
// static initialisation.
std::mutex& FactoryMutex() {
  static std::mutex m;
  return m;
}
std::map<std::string, TComClasses::Factory, TextLess>& Factories() {
  static std::map<std::string, TComClasses::Factory, TextLess> table;
  return table;
}

// Either key is enough, and only its presence is checked, not the server it names.
bool HasServer(TRegistry& registry, const std::string& clsid) {
  const std::string base = "\\CLSID\\" + clsid;
  return registry.KeyExists(base + "\\InprocServer32") || registry.KeyExists(base + "\\LocalServer32");
}

}  // namespace

bool TryParseGuid(const std::string& text, std::string& canonical) {
  static const int groups[] = {8, 4, 4, 4, 12};
  // 32 digits, 4 hyphens and 2 braces make 38 characters; canonical is left alone on failure.
  if (text.size() != 38 || text.front() != '{' || text.back() != '}') return false;
  size_t pos = 1;
  for (int g = 0; g < 5; ++g) {
    for (int i = 0; i < groups[g]; ++i, ++pos)
      if (!std::isxdigit(static_cast<unsigned char>(text[pos]))) return false;
    // No hyphen follows the last group: pos is then 37, the closing brace checked above.
    if (g < 4 && text[pos++] != '-') return false;
  }
  canonical = UpperCase(text);
  return true;
}

bool TComClasses::CLSIDFromProgID(const std::string& progId, std::string& clsid) {
  TRegistry registry(KEY_READ);
  registry.SetRootKey(HKEY_CLASSES_ROOT);
  // An empty ProgID is refused first, as the path built from it would name no ProgID's key.
  if (progId.empty() || !registry.OpenKeyReadOnly("\\" + progId + "\\CLSID")) return false;
  return TryParseGuid(Trim(registry.ReadString("")), clsid);
}

bool TComClasses::CanCreate(const std::string& clsid) {
  TRegistry registry(KEY_READ);
  registry.SetRootKey(HKEY_CLASSES_ROOT);
  if (!HasServer(registry, clsid)) return false;
  Factory factory;
  {
    std::lock_guard<std::mutex> lock(FactoryMutex());
    auto it = Factories().find(clsid);
    // Without a factory, the server keys alone decide.
    if (it == Factories().end()) return true;
    // The factory is copied under the lock and called after its release, so it may itself register
    // or unregister factories without a deadlock.
    factory = it->second;
  }
  // The instance is released at once.
  return factory() != nullptr;
}

void TComClasses::RegisterFactory(const std::string& clsid, Factory factory) {
  std::lock_guard<std::mutex> lock(FactoryMutex());
  // Registering a class ID again replaces its earlier factory.
  Factories()[clsid] = std::move(factory);
}

void TComClasses::UnregisterFactory(const std::string& clsid) {
  std::lock_guard<std::mutex> lock(FactoryMutex());
  Factories().erase(clsid);
}

const TClassInfo& TLWIfCOMClassRegistered::ClassInfo() {
  using T = TLWIfCOMClassRegistered;
  static const TClassInfo info = DefineClass<T>("TLWIfCOMClassRegistered", "action.comclass.registered",
                                                &TLWAction::ClassInfo(), [](TClassBuilder<T>& c) {
                                                  c.String("CLSID", &T::CLSID);
                                                  c.String("ProgID", &T::ProgID);
                                                  c.Boolean("UseProgID", &T::UseProgID, true);
                                                  c.Boolean("Invert", &T::Invert);
                                                  c.Boolean("FailIfNotRegistered", &T::FailIfNotRegistered);
                                                });
  return info;
}

bool TLWIfCOMClassRegistered::Execute() {
  // Both results are reset first, so a run that stops early does not keep the answer of the
  // previous one.
  registered_ = false;
  status_ = 0;
  std::string text;
  if (UseProgID) {
    if (!TryExpandExpression("Programmatic ID", ProgID, text, true)) {
      SendMessage("Programmatic ID is invalid.", stError);
      return false;
    }
    try {
      std::string clsid;
      registered_ = TComClasses::CLSIDFromProgID(text, clsid) && TComClasses::CanCreate(clsid);
    } catch (const std::exception&) {
      registered_ = false;  // anything on the way means "not registered"
    }
  } else {
    if (!TryExpandExpression("Class ID (GUID)", CLSID, text, true)) {
      SendMessage("Class ID (GUID) is invalid.", stError);
      return false;
    }
    // Braces are added only when both are missing. Text with just one is left as it is and fails
    // the parse, as does empty text, which becomes "{}".
    if ((text.empty() || text.front() != '{') && (text.empty() || text.back() != '}')) text = "{" + text + "}";
    std::string clsid;
    if (!TryParseGuid(text, clsid)) {
      SendMessage("Class ID " + text + " is not a valid GUID.", stError);
      return false;
    }
    try {
      registered_ = TComClasses::CanCreate(clsid);
    } catch (const std::exception&) {
      registered_ = false;
    }
  }
  // The message tells the registration itself, before Invert is applied.
  SendMessage("COM Class " + text + (registered_ ? " is registered." : " is not registered."));
  // Here a failed test makes the action fail and status_ stays 0; otherwise the action succeeds
  // and status 9 marks the failed test.
  if (FailIfNotRegistered) return TestResult();
  if (!TestResult()) status_ = 9;
  return true;
}

void TLWIfCOMClassRegistered::GetNextActionSource(TLWNextActionSourceState state, TLWNextAction& next) {
  // The base class answers first, so that the skip set below is not overwritten; in other states
  // its answer stands.
  TLWAction::GetNextActionSource(state, next);
  if (state == nsAfterExecute && !TestResult()) next = naSkipBlock;
}

}  // namespace lw
