// The PC the program runs on: one of each device, and the two faces through
// which it is used. The program gets pc() (ports, memory, interrupts, DOS,
// the clock's delays, the far heap); a host gets panel() (keys in, picture
// and tones out, hooks). The devices themselves are reachable here for the
// tests that look inside them.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/clock.h"
#include "platform/dos.h"
#include "platform/english_checker.h"
#include "platform/far_heap.h"
#include "platform/hercules_card.h"
#include "platform/host_panel.h"
#include "platform/keyboard.h"
#include "platform/pc.h"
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
  // The resident Thai checker (resident_checker.h), or none; it outlives
  // the machine.
  ResidentChecker* checker = nullptr;
  DriveMap drives;
};

class Machine {
 public:
  Machine(const MachineConfig& config, Clock& clock);
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // The program's face and the host's.
  Pc& pc() { return pc_; }
  HostPanel& panel() { return panel_; }

  Clock& clock() { return pc_.clock_; }
  Keyboard& keyboard() { return pc_.keyboard_; }
  VideoBios& videoBios() { return pc_.videoBios_; }
  VgaCard& vga() { return pc_.vga_; }
  HerculesCard& hercules() { return pc_.hercules_; }
  Speaker& speaker() { return pc_.speaker_; }
  Dos& dos() { return pc_.dos_; }
  EnglishChecker& english() { return pc_.english_; }
  FarHeap& heap() { return pc_.heap_; }

 private:
  Pc pc_;
  HostPanel panel_{pc_};
};

}  // namespace speller
