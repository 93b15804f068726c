// The PC the program runs on: one of each device, with the port and memory
// routing of the real machine. The program reaches the hardware only through
// this class; the hosts configure it and watch it.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/clock.h"
#include "platform/dos.h"
#include "platform/english_checker.h"
#include "platform/far_heap.h"
#include "platform/hercules_card.h"
#include "platform/keyboard.h"
#include "platform/regs.h"
#include "platform/speaker.h"
#include "platform/vga_card.h"
#include "platform/video_bios.h"

namespace speller {

struct MachineConfig {
  // What the video BIOS reports for AX=1A00h; nullopt: no function 1Ah.
  std::optional<uint8_t> displayCode = 8;
  // What it reports for AH=12h BL=10h (the only check on an EGA BIOS).
  EgaInfo ega;
  // The BIOS video mode at start: 3 on a colour machine, 7 on a monochrome
  // (Hercules) one.
  uint8_t videoMode = 3;
  bool enhancedKeyboard = true;
  // Hunspell dictionary base path for the English checker; empty: absent.
  std::string englishDictionary;
  DriveMap drives;
};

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
};

class Machine {
 public:
  Machine(const MachineConfig& config, Clock& clock);
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // I/O ports. Unknown ports read 0xFF and ignore writes. OutWord writes the
  // low byte to port and the high byte to port + 1, as OUT DX, AX does.
  uint8_t In(uint16_t port);
  void Out(uint16_t port, uint8_t value);
  void OutWord(uint16_t port, uint16_t value);

  // Memory by segment:offset, as the 8086 forms the address (segment * 16 +
  // offset, wrapping at 1 MiB). A0000..AFFFF is the VGA, B0000..BFFFF the
  // Hercules card, 0040:xxxx the BIOS data the program reads (0049 video
  // mode, 006C tick count, 0096 keyboard flags; the other BIOS data bytes
  // read 0 and the area ignores writes). Anything else reads 0xFF and
  // ignores writes.
  uint8_t Peek(uint16_t segment, uint16_t offset);
  void Poke(uint16_t segment, uint16_t offset, uint8_t value);
  // The 32-bit tick count at 0040:006C.
  uint32_t TickCount();

  // Software interrupts.
  void Int10(Regs& r);
  // Keyboard services, and the English checker at AH=0xED. After 01h/11h
  // the host hears KeyboardPolled; a read (00h/10h) of an empty buffer first
  // gives the host one poll to type a key, as the BIOS would wait for one.
  void Int16(Regs& r);

  // The run time's delay(ms): tells the host, then sleeps on the clock.
  void Delay(uint32_t ms);

  Clock& clock() { return clock_; }
  Keyboard& keyboard() { return keyboard_; }
  VideoBios& videoBios() { return videoBios_; }
  VgaCard& vga() { return vga_; }
  HerculesCard& hercules() { return hercules_; }
  Speaker& speaker() { return speaker_; }
  Dos& dos() { return dos_; }
  EnglishChecker& english() { return english_; }
  FarHeap& heap() { return heap_; }

  // The keyboard interrupt's side, for hosts: stores a keystroke; on a full
  // buffer the key is dropped with the BIOS's short beep (kFullBufferHz for
  // kFullBufferMs) and false is returned.
  bool TypeKey(KeyStroke k);
  static constexpr uint32_t kFullBufferHz = 1193180 / 0x533, kFullBufferMs = 60;

  void SetHost(HostHooks* host) { host_ = host; }
  HostHooks* host() const { return host_; }

 private:
  Clock& clock_;
  Keyboard keyboard_;
  VgaCard vga_;
  HerculesCard hercules_;
  VideoBios videoBios_;
  Speaker speaker_;
  Dos dos_;
  EnglishChecker english_;
  FarHeap heap_;
  HostHooks* host_ = nullptr;
};

}  // namespace speller
