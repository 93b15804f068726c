// The PC as the program sees it: ports, memory, the BIOS interrupts, DOS,
// the clock's delays and the far heap. The program is handed this face of
// the machine and nothing else, so it can only do what a DOS program could.
#pragma once
#include <cstdint>

#include <optional>
#include <string>

#include "platform/clock.h"
#include "platform/dos.h"
#include "platform/english_checker.h"
#include "platform/resident_checker.h"
#include "platform/far_heap.h"
#include "platform/hercules_card.h"
#include "platform/keyboard.h"
#include "platform/regs.h"
#include "platform/speaker.h"
#include "platform/vga_card.h"
#include "platform/video_bios.h"

namespace speller {

class HostHooks;
struct MachineConfig;

class Pc {
 public:
  Pc(const Pc&) = delete;
  Pc& operator=(const Pc&) = delete;

  // --- I/O ports: the VGA graphics controller (0x3CE/0x3CF), the Hercules
  // ports (0x3B4/0x3B5/0x3B8/0x3BA/0x3BF) and the speaker's timer channel 2
  // and gate (0x42/0x43/0x61). Unknown ports read 0xFF and ignore writes.
  uint8_t In(uint16_t port);
  void Out(uint16_t port, uint8_t value) {
    // The graphics controller, which the drawing writes all the time, is
    // answered here; the other ports go through the port table.
    if ((port & ~1u) == 0x3CE) vga_.WritePort(port, value);
    else OutOther(port, value);
  }
  // OUT DX, AX: the low byte to port, the high byte to port + 1.
  void OutWord(uint16_t port, uint16_t value) {
    Out(port, uint8_t(value & 0xFF));
    Out(uint16_t(port + 1), uint8_t(value >> 8));
  }

  // --- Memory by segment:offset, as the 8086 forms the address (segment *
  // 16 + offset, wrapping at 1 MiB). A0000..AFFFF is the VGA, B0000..BFFFF
  // the Hercules card, 0040:xxxx the BIOS data the program reads (0049 video
  // mode, 006C tick count, 0071 break flag, 0096 keyboard flags; the other
  // BIOS data bytes read 0 and the area ignores writes). Anything else reads
  // 0xFF and ignores writes.
  //
  // The break flag, bit 7 of 0040:0071, is how a request to close reaches
  // the program, as Ctrl-Break reached a DOS program: the host sets it
  // (HostPanel::RequestClose) when the user closes the window or the host is
  // told to end (SIGTERM, SIGHUP); it stays set until the program writes the
  // byte with bit 7 clear, which it does once it has taken the request. No
  // keystroke is made up for it: the program polls the flag where it waits
  // for keys and ends by the path of its own keys.
  uint8_t Peek(uint16_t segment, uint16_t offset) {
    return segment == 0xA000 ? vga_.Read(offset) : PeekOther(segment, offset);
  }
  void Poke(uint16_t segment, uint16_t offset, uint8_t value) {
    if (segment == 0xA000) vga_.Write(offset, value);
    else PokeOther(segment, offset, value);
  }
  // The 8086 string operations a program fills and copies memory with.
  // REP STOSB: count bytes of value from segment:offset on (ES:DI, AL, CX;
  // the direction flag clear), the offset wrapping within the segment.
  void StoreString(uint16_t segment, uint16_t offset, uint8_t value, uint16_t count);
  // REP MOVSB: count bytes from fromSegment:fromOffset (DS:SI) to
  // toSegment:toOffset (ES:DI), each a read and then a write of the byte
  // read, both offsets stepping up, or down when backward (the direction
  // flag set), and wrapping within their segments. The cards carry a run
  // out as a block where that gives what the single accesses give (video
  // memory, latches and counts alike); every other run is made of them.
  void MoveString(uint16_t fromSegment, uint16_t fromOffset, uint16_t toSegment, uint16_t toOffset,
                  uint16_t count, bool backward = false);
  // The 32-bit tick count at 0040:006C.
  uint32_t TickCount();

  // --- Software interrupts. INT 10h: the video BIOS (mode set and get,
  // display combination, EGA information).
  void Int10(Regs& r);
  // INT 16h: the keyboard services 00h/01h/10h/11h, and the resident English
  // checker at AH = 0xED. A read (00h/10h) of an empty buffer waits for a
  // key, as the BIOS does.
  void Int16(Regs& r);

  // The run time's delay(ms): returns when ms milliseconds have passed.
  void Delay(uint32_t ms);

  // --- DOS (INT 21h as the program's run time reaches it) and the far heap
  // from which every line, block and picture the program keeps is charged.
  Dos& dos() { return dos_; }
  FarHeap& heap() { return heap_; }

 private:
  // The devices are the PC's own; the machine hands out the two faces and,
  // for tests, the devices.
  friend class Machine;
  friend class HostPanel;
  Pc(const MachineConfig& config, Clock& clock);

  // The devices behind the I/O ports; one table serves reads and writes.
  enum class PortDevice : uint8_t { None, Vga, Hercules, Speaker };
  static PortDevice DeviceAt(uint16_t port);
  void OutOther(uint16_t port, uint8_t value);
  uint64_t PictureChanges() const { return vga_.changes() + hercules_.changes(); }
  // Counts an INT 16h peek (empty or not) towards the idle run; true when
  // the program has now been idle for HostPanel::kIdlePolls polls.
  bool IdlePoll(bool empty);
  uint8_t PeekOther(uint16_t segment, uint16_t offset);
  void PokeOther(uint16_t segment, uint16_t offset, uint8_t value);

  Clock& clock_;
  Keyboard keyboard_;
  VgaCard vga_;
  HerculesCard hercules_;
  VideoBios videoBios_;
  Speaker speaker_;
  Dos dos_;
  EnglishChecker english_;
  ResidentChecker* checker_ = nullptr;  // the resident Thai checker, when installed
  FarHeap heap_;
  HostHooks* hooks_ = nullptr;
  uint8_t breakFlag_ = 0;  // the BIOS data byte 0040:0071
  // The idle run: empty polls in a row, and the cards' changes when it began.
  int idlePolls_ = 0;
  uint64_t idleChanges_ = 0;
};

}  // namespace speller
