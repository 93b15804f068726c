#include "platform/machine.h"

namespace speller {

namespace {
constexpr uint32_t kVgaStart = 0xA0000, kHerculesStart = 0xB0000, kAdaptersEnd = 0xC0000;
constexpr uint32_t kBiosDataStart = 0x400, kBiosDataEnd = 0x500;
constexpr uint16_t kTickCount = 0x6C, kVideoMode = 0x49, kKeyboardFlags = 0x96;

uint32_t Linear(uint16_t segment, uint16_t offset) {
  return ((uint32_t(segment) << 4) + offset) & 0xFFFFF;  // the 8086 wraps at 1 MiB
}
}  // namespace

Machine::Machine(const MachineConfig& config, Clock& clock)
    : clock_(clock),
      keyboard_(config.enhancedKeyboard),
      videoBios_(vga_, hercules_, config.displayCode, config.videoMode, config.ega),
      speaker_(clock),
      dos_(config.drives),
      english_(config.englishDictionary) {}

Machine::~Machine() = default;

uint8_t Machine::In(uint16_t port) {
  switch (port) {
    case 0x3CE:
    case 0x3CF:
      return vga_.ReadPort(port);
    case 0x3B4:
    case 0x3B5:
    case 0x3B8:
    case 0x3BA:
    case 0x3BF:
      return hercules_.ReadPort(port);
    case 0x42:
    case 0x43:
    case 0x61:
      return speaker_.ReadPort(port);
    default:
      return 0xFF;
  }
}

void Machine::Out(uint16_t port, uint8_t value) {
  switch (port) {
    case 0x3CE:
    case 0x3CF:
      vga_.WritePort(port, value);
      return;
    case 0x3B4:
    case 0x3B5:
    case 0x3B8:
    case 0x3BF:
      hercules_.WritePort(port, value);
      return;
    case 0x42:
    case 0x43:
    case 0x61:
      speaker_.WritePort(port, value);
      return;
    default:
      return;
  }
}

void Machine::OutWord(uint16_t port, uint16_t value) {
  Out(port, uint8_t(value & 0xFF));
  Out(uint16_t(port + 1), uint8_t(value >> 8));
}

uint8_t Machine::Peek(uint16_t segment, uint16_t offset) {
  const uint32_t at = Linear(segment, offset);
  if (at >= kVgaStart && at < kHerculesStart) return vga_.Read(uint16_t(at - kVgaStart));
  if (at >= kHerculesStart && at < kAdaptersEnd) return hercules_.Read(at - kHerculesStart);
  if (at >= kBiosDataStart && at < kBiosDataEnd) {
    const uint32_t field = at - kBiosDataStart;
    if (field >= kTickCount && field < kTickCount + 4u)
      return uint8_t(TickCount() >> (8 * (field - kTickCount)));
    if (field == kVideoMode) return videoBios_.mode();
    if (field == kKeyboardFlags) return keyboard_.FlagByte96();
    return 0;
  }
  return 0xFF;
}

void Machine::Poke(uint16_t segment, uint16_t offset, uint8_t value) {
  const uint32_t at = Linear(segment, offset);
  if (at >= kVgaStart && at < kHerculesStart) vga_.Write(uint16_t(at - kVgaStart), value);
  else if (at >= kHerculesStart && at < kAdaptersEnd) hercules_.Write(at - kHerculesStart, value);
}

uint32_t Machine::TickCount() { return clock_.Ticks(); }

void Machine::Int10(Regs& r) { videoBios_.Service(r); }

void Machine::Int16(Regs& r) {
  const uint8_t ah = r.ah();
  if (ah == 0xED) {
    english_.Service(r);  // with no checker the BIOS leaves the registers alone
    return;
  }
  if ((ah == 0x00 || ah == 0x10) && host_) {
    Regs peek;
    peek.setAh(uint8_t(ah + 1));
    keyboard_.Service(peek);
    if (peek.zf) host_->KeyboardPolled(true);
  }
  keyboard_.Service(r);
  if ((ah == 0x01 || ah == 0x11) && host_) host_->KeyboardPolled(r.zf);
}

void Machine::Delay(uint32_t ms) {
  if (host_) host_->Delayed(ms);
  clock_.Sleep(ms);
}

bool Machine::TypeKey(KeyStroke k) {
  if (keyboard_.Store(k)) return true;
  speaker_.Click(kFullBufferHz, kFullBufferMs);
  return false;
}

}  // namespace speller
