// Opens the host's variable editor from a page.
#pragma once

namespace lw {

// Sends a key-up of F4 into the input queue (no key-down); the designer
// opens its variable editor on that key.
void ShowVariableEditor();

}  // namespace lw
