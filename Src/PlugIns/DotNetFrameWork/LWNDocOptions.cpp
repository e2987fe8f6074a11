/*
 * Holds the NDoc console locations and the default version, and ties them to the property, script
 * and storage systems. The locations live in the base class under indexes 0 and 1; the version is
 * held here and stored as the number of its enum value. Loading and saving both run the base class
 * first and then handle the version.
 */
#include "PlugIns/DotNetFrameWork/LWNDocOptions.h"

#include "Host/Action.h"

namespace lw {

namespace {
const TToolLocation kNDocLocations[] = {{.Name = "NDocLocation"}, {.Name = "NDoc13Location"}};
}  // namespace

TLWNDocOptions::TLWNDocOptions() : TLWToolLocationOptions(kNDocLocations) {}

const TClassInfo& TLWNDocOptions::ClassInfo() {
  static const TClassInfo info = DefineClass<TLWNDocOptions>(
      "TLWNDocOptions", "", &TLWOptionsObject::ClassInfo(), [](TClassBuilder<TLWNDocOptions>& c) {
        c.Enum("DefaultNDocVer", &TLWNDocOptions::GetDefaultNDocVer, &TLWNDocOptions::SetDefaultNDocVer,
               {"NDoc12", "NDoc13"}, NDoc12);
        c.String("NDocLocation", &TLWNDocOptions::GetNDocLocation, &TLWNDocOptions::SetNDocLocation);
        c.String("NDoc13Location", &TLWNDocOptions::GetNDoc13Location, &TLWNDocOptions::SetNDoc13Location);
      });
  return info;
}

void TLWNDocOptions::LoadOptions(ILWOptionsReader& reader) {
  TLWToolLocationOptions::LoadOptions(reader);
  // The current version is passed as the fallback value for the read.
  const int64_t version = reader.ReadInteger("DefaultVersion", defaultVersion_);
  // A number that names no version leaves the default as it was.
  if (version == NDoc12 || version == NDoc13) defaultVersion_ = static_cast<TNDocVersion>(version);
}

void TLWNDocOptions::SaveOptions(ILWOptionsWriter& writer) {
  TLWToolLocationOptions::SaveOptions(writer);
  writer.WriteInteger("DefaultVersion", defaultVersion_);
}

void TLWNDocOptions::SetDefaultNDocVer(TNDocVersion value) {
  // Setting the version already held does not mark the options as modified.
  if (value == defaultVersion_) return;
  defaultVersion_ = value;
  SetModified();
}

void RegisterNDocScriptEnum(IPackageLoadContext& context, bool /*designTime*/) {
  context.ScriptingService().RegisterScriptEnum("TNDocVersion", {{"NDoc12", NDoc12}, {"NDoc13", NDoc13}});
}

TLWNDocOptions* NDocOptionsObject() {
  return dynamic_cast<TLWNDocOptions*>(CurrentHostOptions(TLWNDocOptions::kCategory, TLWNDocOptions::kName));
}

ILWNDocOptions* NDocOptions() { return NDocOptionsObject(); }

}  // namespace lw
