/*
 * Registers AddEntry and RemoveEntry on the assembly-info reader's class, so that a script holding
 * a reader can call them. Each call converts the script's argument list with the helpers here,
 * forwards it to the reader and answers true.
 */
#include "PlugIns/DotNetFrameWork/LWAssemblyInfoScriptMethods.h"

#include "PlugIns/DotNetFrameWork/LWCorvaneAssemblyInfo.h"
#include "Platform/StrUtils.h"

#include <stdexcept>

namespace lw {

namespace {

// The reference cast throws std::bad_cast for an object of another class instead of giving a null
// pointer.
TCorvaneAssemblyInfo& Reader(TSerializableObject& object) { return dynamic_cast<TCorvaneAssemblyInfo&>(object); }

// The index counts from 0 but the message from 1: RemoveEntry without arguments reports
// "RemoveEntry needs argument 1".
std::string TextArgument(const std::vector<TValue>& args, size_t index, const char* method) {
  if (index >= args.size())
    throw std::invalid_argument(std::string(method) + " needs argument " + std::to_string(index + 1));
  return ValueToText(args[index]);
}

// A Boolean argument: true, a non-zero number or the text "True"; absent
// is false.
bool FlagArgument(const std::vector<TValue>& args, size_t index) {
  if (index >= args.size()) return false;
  if (const bool* b = std::get_if<bool>(&args[index])) return *b;
  if (const int64_t* i = std::get_if<int64_t>(&args[index])) return *i != 0;
  // The number 1 is true, but the text "1" is false.
  return SameText(ValueToText(args[index]), "True");
}

}  // namespace

void RegisterAssemblyInfoScriptMethods(IPackageLoadContext& context, bool /*designTime*/) {
  ICoreScriptingService& scripting = context.ScriptingService();
  scripting.RegisterObjectScriptMethod(
      TCorvaneAssemblyInfo::ClassInfo(), "AddEntry",
      [](TSerializableObject& object, const std::vector<TValue>& args) -> TValue {
        // Arguments are converted before the reader is called, so a missing name or value throws
        // and queues nothing.
        Reader(object).AddEntry(TextArgument(args, 0, "AddEntry"), TextArgument(args, 1, "AddEntry"),
                                FlagArgument(args, 2));
        return true;
      },
      "");
  scripting.RegisterObjectScriptMethod(
      TCorvaneAssemblyInfo::ClassInfo(), "RemoveEntry",
      [](TSerializableObject& object, const std::vector<TValue>& args) -> TValue {
        Reader(object).RemoveEntry(TextArgument(args, 0, "RemoveEntry"));
        return true;
      },
      "");
}

}  // namespace lw
