// The machine as a host sees it: what a person or a test does to a PC from
// outside (typing keys) and what comes out of it (the picture on the
// monitor, the tones of the speaker), and the hooks through which the host
// hears that the program is waiting. The host is handed this face and never
// the program's.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/keyboard.h"
#include "platform/screen_picture.h"
#include "platform/speaker.h"

namespace speller {

class Pc;

// What a host wants to hear about while the program runs.
class HostHooks {
 public:
  virtual ~HostHooks() = default;
  // The program asked INT 16h whether a key is waiting (01h/11h); empty tells
  // whether the buffer was empty. The script host types its next key after a
  // run of empty polls; the window host pumps its events here.
  virtual void KeyboardPolled(bool empty) = 0;
  // The program is waiting (Beep, delay) for ms milliseconds.
  virtual void Delayed(uint32_t ms) { (void)ms; }
  // The program waits for a key with nothing to do: it has asked INT 16h
  // (01h/11h) HostPanel::kIdlePolls times in a row and found the buffer
  // empty, with nothing drawn since the first of them (the cards' changes
  // counted), and no key or close request has come meanwhile. Called after
  // KeyboardPolled on each such poll. Until a key is typed, a close is
  // requested or the tick count moves on, which it does in msToNextTick
  // milliseconds, the program would only ask again: the host may sleep until
  // the first of those (and should show the picture before it does).
  // Returning at once is always right; a host that keeps its own time
  // (the script host) only counts the calls.
  virtual void ProgramIdle(uint32_t msToNextTick) { (void)msToNextTick; }
};

class HostPanel {
 public:
  HostPanel(const HostPanel&) = delete;
  HostPanel& operator=(const HostPanel&) = delete;

  // The host that hears the program's polls and delays; nullptr for none.
  void SetHooks(HostHooks* hooks);
  HostHooks* hooks() const;

  // The keyboard interrupt's side: stores a keystroke; on a full buffer the
  // key is dropped with the BIOS's short beep (kFullBufferHz for
  // kFullBufferMs) and false is returned.
  bool TypeKey(KeyStroke k);
  static constexpr uint32_t kFullBufferHz = 1193180 / 0x533, kFullBufferMs = 60;

  // Asks the program to end, as Ctrl-Break did on a PC: sets the BIOS break
  // flag (bit 7 of 0040:0071, see Pc). The program answers where it next
  // waits for keys: with a changed document open its quit prompt asks first,
  // elsewhere it ends by the path its own keys take (a dialog is cancelled
  // first). Asking again while the flag is still set changes nothing. Called
  // from a hook, on the program's thread; a signal handler only notes the
  // signal, and the host asks at its next poll.
  void RequestClose();
  // Whether a request is set and not yet taken by the program.
  bool closeRequested() const;

  // The picture the monitor shows now: the VGA's planes through the standard
  // palette in graphics mode, the Hercules card's shown page (lit pixels
  // white on black) in its graphics mode, else a black screen of the text
  // mode's size (720x348 when the BIOS is in mode 7, else 640x480).
  ScreenPicture ShownPicture() const;
  // The same into a picture the host keeps, whose storage is used again
  // (a host that shows every change does not allocate for each).
  void ShowPicture(ScreenPicture& into) const;
  // A count that moves whenever what ShownPicture gives may have changed
  // (video memory written, a mode set, a Hercules port written): a host
  // redraws only when it has moved.
  uint64_t PictureChanges() const;
  // Empty polls with nothing drawn after which the program counts as idle
  // (HostHooks::ProgramIdle). The editor's redraw of its window polls once
  // before each of its rows and the check polls once a step, drawing the
  // line number as it moves on, so neither makes this many in a row.
  static constexpr int kIdlePolls = 100;

  // Every tone the speaker has finished, in the order they ended; the
  // listener hears each tone start and end as it happens (nullptr: none).
  const std::vector<Tone>& tones() const;
  void SetToneListener(std::function<void(const Tone&, bool started)> listener);

 private:
  friend class Machine;
  explicit HostPanel(Pc& pc) : pc_(pc) {}
  Pc& pc_;
};

}  // namespace speller
