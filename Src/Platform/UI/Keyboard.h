// The keyboard: which modifier keys are held, and the key events a program
// synthesises into the input queue. There is no real keyboard: a test holds
// keys with SetShiftState and reads back the events that were sent.
#pragma once

#include <cstdint>
#include <vector>

namespace lw {

// Modifier keys, combined with |.
enum TShiftStateFlag : unsigned { ssShift = 1u << 0, ssAlt = 1u << 1, ssCtrl = 1u << 2 };

// Windows virtual-key codes the kit's users name.
constexpr uint16_t VK_DELETE = 46;
constexpr uint16_t VK_F4 = 115;

// One synthesised key event.
struct TKeyEvent {
  uint16_t VirtualKey = 0;
  uint16_t ScanCode = 0;
  bool KeyUp = false;
};

class TKeyboard {
 public:
  unsigned ShiftState() const { return shift_state_; }
  void SetShiftState(unsigned state) { shift_state_ = state; }
  bool CtrlDown() const { return (shift_state_ & ssCtrl) != 0; }
  bool ShiftDown() const { return (shift_state_ & ssShift) != 0; }

  // Puts a key event into the input queue (recorded here).
  void SendKeyEvent(uint16_t virtualKey, uint16_t scanCode, bool keyUp);
  const std::vector<TKeyEvent>& SentEvents() const { return sent_; }
  // Releases every key and forgets the events sent.
  void Reset();

 private:
  unsigned shift_state_ = 0;
  std::vector<TKeyEvent> sent_;
};

TKeyboard& Keyboard();

// The scan code of a virtual key on the US PC layout (set 1); 0 when the
// key has none there.
uint16_t MapVirtualKeyToScanCode(uint16_t virtualKey);

}  // namespace lw
