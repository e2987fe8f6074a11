/*
 * Reaches the host's variable editor through simulated keyboard input.
 */
#include "Forms/LWVariableEditor.h"

#include "Platform/UI/Keyboard.h"

namespace lw {

void ShowVariableEditor() { Keyboard().SendKeyEvent(VK_F4, MapVirtualKeyToScanCode(VK_F4), true); }

}  // namespace lw
