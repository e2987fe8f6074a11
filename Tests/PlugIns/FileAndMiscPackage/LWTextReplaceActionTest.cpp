// The script parameters of the deprecated replace and the INI iterator's
// unused loop variable, in-process.

#include "PlugIns/FileAndMiscPackage/LWIterators.h"
#include "PlugIns/FileAndMiscPackage/LWTextReplaceAction.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace lw {
namespace {

// Checks two things about these actions in-process, without running a script: the parameter names
// the replace action offers its two events, in order, and how the INI iterator treats its loop
// variable, which it hides and does not store. Names copies out just the names, so the comparisons
// cover order and count but not types or values.
std::vector<std::string> Names(TScriptParams& params) {
  std::vector<std::string> names;
  for (const TScriptParam& p : params.All()) names.push_back(p.name);
  return names;
}

TEST(TextReplaceScriptParamsTest, BothEventsNameTheActionFirst) {
  TTextReplaceAction action;
  EXPECT_EQ(Names(action.ScriptParams("OnFindText")),
            (std::vector<std::string>{"Action", "Count", "FoundText", "ReplaceText", "DoReplace"}));
  EXPECT_EQ(Names(action.ScriptParams("OnProcessLine")), (std::vector<std::string>{"Action", "LineText"}));
}

TEST(IniFileIteratorTest, LoopVariableIsHiddenAndNotStored) {
  TIniFileIterator iterator;
  const TPropInfo* loop = nullptr;
  for (const TPropInfo* p : iterator.GetClassInfo().Properties())
    if (p->name == "LWVariable") loop = p;
  // Stops the test here when no property has that name, because the next line dereferences the
  // pointer.
  ASSERT_NE(loop, nullptr);
  EXPECT_FALSE(loop->stored);
  TStringVector hidden;
  iterator.GetHiddenProperties(hidden);
  EXPECT_NE(std::find(hidden.begin(), hidden.end(), "LWVariable"), hidden.end());
  // The other iterators keep storing it.
  TLWListIterator list;
  for (const TPropInfo* p : list.GetClassInfo().Properties())
    if (p->name == "LWVariable") {
      EXPECT_TRUE(p->stored);
    }
}

}  // namespace
}  // namespace lw
