#include "Host/Host.h"
#include "Host/Registration.h"
#include "Platform/StrUtils.h"

namespace lw {

TLWOptionsObject* TOptionsService::FindOptions(const std::string& category, const std::string& name) {
  for (auto& o : TRegistrations::Instance().options)
    if (SameText(o.object->GetCategory(), category) && SameText(o.object->GetName(), name)) return o.object.get();
  return nullptr;
}

std::vector<TLWOptionsObject*> TOptionsService::AllOptions() {
  std::vector<TLWOptionsObject*> all;
  for (auto& o : TRegistrations::Instance().options) all.push_back(o.object.get());
  return all;
}

void TOptionsService::SaveModified() {
  for (auto* o : AllOptions())
    if (o->IsModified()) Save(*o);
}

void TOptionsService::LoadAll() {
  for (auto* o : AllOptions()) Load(*o);
}

void TOptionsService::Save(TLWOptionsObject& options) { options.SetModified(false); }
void TOptionsService::Load(TLWOptionsObject& options) { (void)options; }

}  // namespace lw
