// The pages of one options object as the options dialog holds them: made
// from the registered factories, initialised, read and written in order.
// A page that needs to reach its siblings (to tell them of a change made on
// it) answers ILWOptionPageOwned and is handed the set.
#pragma once

#include "Host/Options.h"
#include "Host/Pages.h"

#include <memory>
#include <vector>

namespace lw {

// The owner of an options object's pages: page count and page by index.
class ILWOptionPageOwner {
 public:
  virtual ~ILWOptionPageOwner() = default;
  virtual int GetPageCount() = 0;
  virtual ILWOptionPage* GetPage(int index) = 0;
};

// A page that keeps the owner it is shown in.
class ILWOptionPageOwned {
 public:
  virtual ~ILWOptionPageOwned() = default;
  virtual void SetPageOwner(ILWOptionPageOwner* owner) = 0;
};

class TLWOptionPageSet : public ILWOptionPageOwner {
 public:
  // Creates the pages, hands each that asks for it this set, then runs
  // every page's InitPage with the options object.
  TLWOptionPageSet(TLWOptionsObject& options, const std::vector<TOptionPageFactory>& factories) : options_(options) {
    for (const auto& factory : factories) pages_.push_back(factory());
    for (auto& page : pages_)
      if (auto* owned = dynamic_cast<ILWOptionPageOwned*>(page.get())) owned->SetPageOwner(this);
    for (auto& page : pages_) page->InitPage(&options_);
  }

  int GetPageCount() override { return static_cast<int>(pages_.size()); }
  ILWOptionPage* GetPage(int index) override { return pages_.at(static_cast<size_t>(index)).get(); }

  void Read() {
    for (auto& page : pages_) page->ReadOptions(&options_);
  }
  void Write() {
    for (auto& page : pages_) page->WriteOptions(&options_);
  }

 private:
  TLWOptionsObject& options_;
  std::vector<std::unique_ptr<ILWOptionPage>> pages_;
};

}  // namespace lw
