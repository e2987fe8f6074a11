/*
 * Records synthesised key events, in the order sent, on one keyboard shared by the whole program,
 * and maps function keys and Delete to scan codes.
 */
#include "Platform/UI/Keyboard.h"

namespace lw {

void TKeyboard::SendKeyEvent(uint16_t virtualKey, uint16_t scanCode, bool keyUp) {
  sent_.push_back(TKeyEvent{virtualKey, scanCode, keyUp});
}

void TKeyboard::Reset() {
  shift_state_ = 0;
  sent_.clear();
}

TKeyboard& Keyboard() {
  static TKeyboard keyboard;
  return keyboard;
}

// VK_F4 is 115, so it gives 0x3B + 3 = 0x3E.
uint16_t MapVirtualKeyToScanCode(uint16_t virtualKey) {
  // F1..F10 are 0x3B..0x44, F11 and F12 0x57 and 0x58.
  if (virtualKey >= 112 && virtualKey <= 121) return static_cast<uint16_t>(0x3B + (virtualKey - 112));
  if (virtualKey == 122) return 0x57;
  if (virtualKey == 123) return 0x58;
  if (virtualKey == VK_DELETE) return 0x53;
  return 0;
}

}  // namespace lw
