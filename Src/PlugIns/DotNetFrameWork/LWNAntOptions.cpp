/*
 * Keeps the location of nant.exe as a one-row tool location and finds the options object the host
 * has registered.
 */
#include "PlugIns/DotNetFrameWork/LWNAntOptions.h"

#include "Host/Action.h"

namespace lw {

namespace {
// Location(0) and SetLocation(0) refer to this row by its index.
const TToolLocation kNAntLocations[] = {{.Name = "NAntLocation"}};
}  // namespace

TLWNAntOptions::TLWNAntOptions() : TLWToolLocationOptions(kNAntLocations) {}

const TClassInfo& TLWNAntOptions::ClassInfo() {
  static const TClassInfo info = DefineClass<TLWNAntOptions>(
      "TLWNAntOptions", "", &TLWOptionsObject::ClassInfo(), [](TClassBuilder<TLWNAntOptions>& c) {
        c.String("NAntLocation", &TLWNAntOptions::GetNAntLocation, &TLWNAntOptions::SetNAntLocation);
      });
  return info;
}

TLWNAntOptions* NAntOptionsObject() {
  // An object of another class gives nullptr too.
  return dynamic_cast<TLWNAntOptions*>(CurrentHostOptions(TLWNAntOptions::kCategory, TLWNAntOptions::kName));
}

ILWNAntOptions* NAntOptions() { return NAntOptionsObject(); }

}  // namespace lw
