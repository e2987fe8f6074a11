/*
 * Walks the projects of a project-group file for the loop action. The base class drives the loop:
 * BeforeFirstIteration fills entries_ once and sets the count, then GetCurrentValue supplies one
 * entry per pass. The list is not read again during the loop.
 */
#include "PlugIns/DelphiPackage/LWBPGFileIterator.h"

#include "PlugIns/DelphiPackage/LWDelphiGroupFile.h"

#include <exception>

namespace lw {

const TClassInfo& TCustomBPGFileIterator::ClassInfo() {
  static const TClassInfo info = DefineClass<TCustomBPGFileIterator>(
      "TCustomBPGFileIterator", "", &TLWBaseIterator::ClassInfo(), [](TClassBuilder<TCustomBPGFileIterator>&) {});
  return info;
}

const TClassInfo& TBPGFileIterator::ClassInfo() {
  using T = TBPGFileIterator;
  // "Variable" passes through accessors because the base class holds it; BPGFile is a plain
  // member.
  static const TClassInfo info = DefineClass<T>("TBPGFileIterator", "action.bpg.iterator",
                                                &TCustomBPGFileIterator::ClassInfo(), [](TClassBuilder<T>& c) {
                                                  c.String("Variable", &T::GetVariable, &T::SetVariable);
                                                  c.String("BPGFile", &T::BPGFile);
                                                });
  return info;
}

void TCustomBPGFileIterator::GetHiddenProperties(TStringVector& names) {
  TLWBaseIterator::GetHiddenProperties(names);
  names.push_back("Variable");
}

bool TCustomBPGFileIterator::BeforeFirstIteration() {
  // Cleared first, so a run that fails below leaves no entries from an earlier one.
  entries_.clear();
  std::string file;
  try {
    file = ExpandExpression(BPGFile, true);
  } catch (const std::exception& e) {
    throw EIteratorException(std::string("Error Expanding File Spec : ") + e.what());
  }
  // A separate try lets the message name the expanded file.
  try {
    entries_ = GetGroupItems(file);
  } catch (const std::exception& e) {
    throw EIteratorException("Error while reading BPG File \"" + file + "\": " + e.what());
  }
  SetIterationCount(static_cast<int>(entries_.size()));
  return true;
}

std::string TCustomBPGFileIterator::GetCurrentValue() {
  // Iterations count from 1: pass 1 reads entries_[0], while 0 gives index -1 and an empty string.
  const int index = GetCurrentIteration() - 1;
  return index >= 0 && index < static_cast<int>(entries_.size()) ? entries_[index] : std::string();
}

}  // namespace lw
