// Reading the keyboard: the BIOS services, the editor's key queue with the
// cursor blink, and the two operations through which dialogs read the BIOS.
#pragma once

#include <cstdint>

namespace speller {

struct Console;

// Chooses the enhanced INT 16h services (10h/11h) when bit 4 of 0040:0096
// says an enhanced keyboard is present, else the plain ones (00h/01h).
void SelectKeyboardServices(Console& c);

// Blinks the cursor when its deadline has passed, moves at most one BIOS key
// into KeyQueue (through ThaiLayout while Thai input is on); true when the
// queue holds a byte.
bool PollKeyboard(Console& c);

// Queue access. EnqueueKey drops the byte with "\r\nerrormsg (21)" on a full
// queue (499 bytes). DequeueKey is
// called only when the queue holds a byte.
void EnqueueKey(Console& c, uint8_t b);
uint8_t DequeueKey(Console& c);
// Empties the queue (both indices 0).
void ClearKeyQueue(Console& c);

// Inverts the cursor bar where the cursor is (shown <-> hidden) and sets the
// next blink two ticks on.
void ToggleCursor(Console& c);
// Draws the cursor bar if it is not drawn (shown), or removes it if it is.
void SetCursorShown(Console& c, bool shown);
// Thai (true) or English input, with the cursor bar's shape for it.
void SetInputLanguage(Console& c, bool thai);

// Reads and drops every key waiting in the BIOS buffer.
void FlushKeyboard(Console& c);

// FlushKeyboard, then reads keys until one has the ASCII byte `code`;
// returns that key as the BIOS gives it (scan code high, ASCII low). Returns
// 0 without a key when the run is closing (Closing).
uint16_t WaitForKey(Console& c, uint8_t code);

// A request to close (the window's close button, the host told to end)
// comes as the BIOS break flag, bit 7 of 0040:0071. TakeCloseRequest tells
// whether a new request is there and clears the flag when it is.
bool TakeCloseRequest(Console& c);
// Whether the run is closing: a request taken before (c.closing), or a new
// one, which is taken now. Every loop that waits for keys asks it and, when
// it is true, ends as its cancel key would (Esc, or the key that leaves the
// screen without changing anything), so a close never waits for a key. The
// quit prompt is the one exception: it asks the user (shell/quit_prompt.cpp).
bool Closing(Console& c);

// INT 16h through the chosen services: whether a key waits, and taking one.
bool BiosKeyWaiting(Console& c);
uint16_t BiosReadKey(Console& c);

}  // namespace speller
