#pragma once

#include <stdexcept>

namespace lw {

// A failure of the PDF back end; its message names the file and what went
// wrong. Defined wholly here, so that callers need not link the back end.
class EPdfError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace lw
