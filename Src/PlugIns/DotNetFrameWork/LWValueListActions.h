// The "&Add" and "&Delete" actions of a name=value grid on the NAnt and
// NDoc pages: Add appends an empty row while the last row has a name;
// Delete removes the current row, or clears the only one.
#pragma once

#include "Platform/UI/Actions.h"
#include "Platform/UI/Grids.h"

#include <string>
#include <vector>

namespace lw {

class TValueListActions {
 public:
  // Adds the action list "alGrid" with "actAdd" and "actDelete" to owner.
  TValueListActions(TWinControl& owner, TValueListEditor& grid);

  TAction& AddAction() { return *add_; }
  TAction& DeleteAction() { return *delete_; }
  // Runs both enabling rules.
  void Update();

  // The grid's lines without the rows that hold neither name nor value.
  static std::vector<std::string> FilledLines(const TValueListEditor& grid);

 private:
  void Append();
  void Delete();

  TValueListEditor& grid_;
  TAction* add_ = nullptr;
  TAction* delete_ = nullptr;
};

}  // namespace lw
