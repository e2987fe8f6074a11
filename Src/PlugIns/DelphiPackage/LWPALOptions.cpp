/*
 * Holds the analyser's global options, moves them to and from the options store, and finds the
 * host's registered instance. The setters share one helper that marks the options modified only on
 * a real change, while loading assigns the fields directly and so does not go through that mark.
 */
#include "PlugIns/DelphiPackage/LWPALOptions.h"

#include "Host/Action.h"

namespace lw {

namespace {

// The single entry is location 0, the index that GetPALLocation and SetPALLocation use.
const TToolLocation kPALLocations[] = {{.Name = "PALPath"}};

template <class V>
void Change(V& field, V value, TLWOptionsObject& options) {
  if (field == value) return;
  field = value;
  options.SetModified();
}

}  // namespace

TPALOptions::TPALOptions() : TLWToolLocationOptions(kPALLocations) {}

const TClassInfo& TPALOptions::ClassInfo() {
  static const TClassInfo info =
      DefineClass<TPALOptions>("TPALOptions", "", &TLWOptionsObject::ClassInfo(), [](TClassBuilder<TPALOptions>&) {});
  return info;
}

// The fallbacks repeat the field initialisers in the header, so keep both in step. A stored
// compiler ordinal outside the list, say 200, becomes CD11W32.
void TPALOptions::LoadOptions(ILWOptionsReader& reader) {
  TLWToolLocationOptions::LoadOptions(reader);
  debugLogging_ = reader.ReadBool("PALDebugLogging", true);
  quiet_ = reader.ReadBool("Quiet", false);
  palVersion_ = static_cast<int>(reader.ReadInteger("PALVersion", 9));
  const int64_t compiler = reader.ReadInteger("DefaultCompiler", CD11W32);
  defaultCompiler_ =
      IsValidPALCompiler(static_cast<int>(compiler)) ? static_cast<TPALCompilerVersion>(compiler) : CD11W32;
}

void TPALOptions::SaveOptions(ILWOptionsWriter& writer) {
  TLWToolLocationOptions::SaveOptions(writer);
  writer.WriteBool("PALDebugLogging", debugLogging_);
  writer.WriteBool("Quiet", quiet_);
  writer.WriteInteger("PALVersion", palVersion_);
  writer.WriteInteger("DefaultCompiler", defaultCompiler_);
}

void TPALOptions::SetQuiet(bool value) { Change(quiet_, value, *this); }
void TPALOptions::SetPALDebugLogging(bool value) { Change(debugLogging_, value, *this); }
void TPALOptions::SetPALVersion(int value) { Change(palVersion_, value, *this); }
void TPALOptions::SetDefaultCompiler(TPALCompilerVersion value) { Change(defaultCompiler_, value, *this); }

std::shared_ptr<TLWOptionsObject> NewPALOptions() { return std::make_shared<TPALOptions>(); }

// Gives nullptr also when the object found under this category and name is not a TPALOptions, so
// callers must check.
TPALOptions* PALOptionsObject() {
  return dynamic_cast<TPALOptions*>(CurrentHostOptions(TPALOptions::kCategory, TPALOptions::kName));
}

ILWPALOptions* PALOptions() { return PALOptionsObject(); }

}  // namespace lw
