/*
 * Keeps the ordered list of JDK definitions and the location of Ant, and gives the rest of the
 * package access to both. LoadOptions and SaveOptions map the list to numbered values (Name0,
 * Home0, Name1 and so on), where the first empty name marks the end. The definitions are shared
 * pointers, so a change made through one handed out by a getter shows in the list as well.
 * JDKOptions and AntOptions find the registered objects through the host by category and name.
 */
#include "PlugIns/JavaPackage/LWJDKOptions.h"

#include "Host/Action.h"

#include <algorithm>

namespace lw {

// ------------------------------------------------------------------ TJDKInfo

std::shared_ptr<TJDKInfo> TJDKInfo::CreateEx(const IJDKInfo* info) {
  // The source is read through its interface, so it may be any implementation. The default mark is
  // copied too: a copy of the default JDK also says it is the default.
  auto copy = std::make_shared<TJDKInfo>();
  if (info) {
    copy->name_ = info->getName();
    copy->jdkDir_ = info->getJDKDir();
    copy->classPath_ = info->getClassPath();
    copy->isDefault_ = info->GetIsDefault();
    copy->compilerType_ = info->GetCompilerType();
  }
  return copy;
}

const TClassInfo& TJDKInfo::ClassInfo() {
  static const TClassInfo info = DefineClass<TJDKInfo>("TJDKInfo", "", nullptr, [](TClassBuilder<TJDKInfo>& c) {
    c.String("Name", &TJDKInfo::name_);
    c.String("JDKDir", &TJDKInfo::jdkDir_);
    c.String("ClassPath", &TJDKInfo::classPath_);
    c.Boolean("IsDefault", &TJDKInfo::isDefault_);
    c.String("CompilerType", &TJDKInfo::compilerType_);
  });
  return info;
}

// ------------------------------------------------------------- TLWJDKOptions

const TClassInfo& TLWJDKOptions::ClassInfo() {
  static const TClassInfo info = DefineClass<TLWJDKOptions>(
      "TLWJDKOptions", "", &TLWOptionsObject::ClassInfo(), [](TClassBuilder<TLWJDKOptions>& c) {
        // Read-only views for scripts and the inspector; the list itself is
        // stored through SaveOptions.
        c.String("DefaultJDK", &TLWJDKOptions::DefaultJDKName, nullptr).stored = false;
        c.Integer("JDKCount", &TLWJDKOptions::getJDKCount, nullptr).stored = false;
      });
  return info;
}

std::string TLWJDKOptions::DefaultJDKName() const {
  // Follows the same choice as getDefaultJDK but marks nothing, so that merely viewing the
  // property does not alter the list.
  for (const auto& jdk : list_)
    if (jdk->GetIsDefault()) return jdk->getName();
  return list_.empty() ? std::string() : list_.front()->getName();
}

IJDKInfoPtr TLWJDKOptions::getJDKInfo(int index) const {
  // The check has to come before the cast, which would turn -1 into a huge index.
  if (index < 0 || index >= getJDKCount()) return nullptr;
  return list_[static_cast<size_t>(index)];
}

IJDKInfoPtr TLWJDKOptions::getJDKInfoByName(const std::string& name) const {
  for (const auto& jdk : list_)
    if (jdk->getName() == name) return jdk;
  return nullptr;
}

void TLWJDKOptions::setDefaultJDK(const IJDKInfoPtr& jdk) {
  // All marks are cleared first, so at most one definition in the list is marked afterwards. With
  // nullptr none is, and the next getDefaultJDK marks the first entry.
  for (const auto& each : list_) each->SetIsDefault(false);
  if (jdk) jdk->SetIsDefault(true);
}

IJDKInfoPtr TLWJDKOptions::getDefaultJDK() {
  for (const auto& jdk : list_)
    if (jdk->GetIsDefault()) return jdk;
  if (list_.empty()) return nullptr;
  // From here on the choice is fixed to this object: if A is marked in the list A, B and A is
  // later moved behind B, A stays the default.
  list_.front()->SetIsDefault(true);
  return list_.front();
}

void TLWJDKOptions::GetJDKList(std::vector<std::string>& names) const {
  for (const auto& jdk : list_) names.push_back(jdk->getName());
}

void TLWJDKOptions::Clear() {
  list_.clear();
  SetModified();
}

void TLWJDKOptions::AddJDK(const IJDKInfoPtr& jdk) {
  // Together with LoadOptions, which adds only new objects, this keeps nullptr out of the list;
  // the loops above dereference entries without a test.
  if (!jdk) return;
  list_.push_back(jdk);
  SetModified();
}

void TLWJDKOptions::RemoveJDK(const IJDKInfoPtr& jdk) {
  // Compares pointers, not names: a copy made by CreateEx removes nothing, and a definition added
  // twice loses both entries.
  list_.erase(std::remove(list_.begin(), list_.end(), jdk), list_.end());
}

void TLWJDKOptions::LoadOptions(ILWOptionsReader& reader) {
  list_.clear();
  for (int i = 0;; ++i) {
    std::string n = std::to_string(i);
    std::string name = reader.ReadString("Name" + n, "");
    // Numbering must have no gaps: with Name0, Name1 and Name3 stored, only the first two are
    // read.
    if (name.empty()) break;
    auto jdk = std::make_shared<TJDKInfo>();
    jdk->setName(name);
    jdk->setJDKDir(reader.ReadString("Home" + n, ""));
    jdk->setClassPath(reader.ReadString("ClassPath" + n, ""));
    jdk->SetCompilerType(reader.ReadString("CompilerType" + n, ""));
    jdk->SetIsDefault(reader.ReadBool("IsDefault" + n, false));
    list_.push_back(jdk);
  }
}

void TLWJDKOptions::SaveOptions(ILWOptionsWriter& writer) {
  // Declared outside the loop because its final value, the list's length, numbers the end mark.
  // After saving two definitions, Name2 is written empty.
  size_t i = 0;
  for (; i < list_.size(); ++i) {
    std::string n = std::to_string(i);
    writer.WriteString("Name" + n, list_[i]->getName());
    writer.WriteString("Home" + n, list_[i]->getJDKDir());
    writer.WriteString("ClassPath" + n, list_[i]->getClassPath());
    writer.WriteString("CompilerType" + n, list_[i]->GetCompilerType());
    writer.WriteBool("IsDefault" + n, list_[i]->GetIsDefault());
  }
  // The store keeps values of an earlier, longer list: an empty name after
  // the last definition ends the list there, so a deleted definition is not
  // read back.
  writer.WriteString("Name" + std::to_string(i), "");
}

ILWJDKOptions* JDKOptions() {
  // The cast also yields nullptr when the object found does not implement the interface, so
  // callers have to test the result.
  return dynamic_cast<ILWJDKOptions*>(CurrentHostOptions(TLWJDKOptions::kCategory, TLWJDKOptions::kName));
}

// ------------------------------------------------------------- TLWAntOptions

const TClassInfo& TLWAntOptions::ClassInfo() {
  static const TClassInfo info = DefineClass<TLWAntOptions>(
      "TLWAntOptions", "", &TLWOptionsObject::ClassInfo(), [](TClassBuilder<TLWAntOptions>& c) {
        c.String("AntLocation", &TLWAntOptions::GetAntLocation, &TLWAntOptions::SetAntLocation);
      });
  return info;
}

namespace {
// The position in this table is the index used by GetAntLocation and SetAntLocation, so
// AntLocation must stay first.
const TToolLocation kAntLocations[] = {{.Name = "AntLocation"}};
}  // namespace

TLWAntOptions::TLWAntOptions() : TLWToolLocationOptions(kAntLocations) {}

ILWAntOptions* AntOptions() {
  return dynamic_cast<ILWAntOptions*>(CurrentHostOptions(TLWAntOptions::kCategory, TLWAntOptions::kName));
}

}  // namespace lw
