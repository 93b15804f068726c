#include "platform/pc.h"

#include "platform/host_panel.h"
#include "platform/machine.h"

namespace speller {

namespace {
constexpr uint32_t kVgaStart = 0xA0000, kHerculesStart = 0xB0000, kAdaptersEnd = 0xC0000;
constexpr uint32_t kBiosDataStart = 0x400, kBiosDataEnd = 0x500;
constexpr uint16_t kTickCount = 0x6C, kVideoMode = 0x49, kBreakFlag = 0x71, kKeyboardFlags = 0x96;

uint32_t Linear(uint16_t segment, uint16_t offset) {
  return ((uint32_t(segment) << 4) + offset) & 0xFFFFF;  // the 8086 wraps at 1 MiB
}
}  // namespace

Pc::Pc(const MachineConfig& config, Clock& clock)
    : clock_(clock),
      keyboard_(config.enhancedKeyboard),
      videoBios_(vga_, hercules_, config.displayCode, config.videoMode, config.ega),
      speaker_(clock),
      dos_(config.drives),
      english_(config.englishDictionary) {}

// The port table, for reads and writes alike: which device answers each
// port. A switch, so that In and Out fold it into their own dispatch; the
// graphics controller, which the drawing writes all the time, comes first.
inline Pc::PortDevice Pc::DeviceAt(uint16_t port) {
  if ((port & ~1u) == 0x3CE) return PortDevice::Vga;
  switch (port) {
    case 0x3B4:
    case 0x3B5:
    case 0x3B8:
    case 0x3BA:  // the status port: read only, the card ignores writes to it
    case 0x3BF:
      return PortDevice::Hercules;
    case 0x42:
    case 0x43:
    case 0x61:
      return PortDevice::Speaker;
    default:
      return PortDevice::None;
  }
}

uint8_t Pc::In(uint16_t port) {
  switch (DeviceAt(port)) {
    case PortDevice::Vga: return vga_.ReadPort(port);
    case PortDevice::Hercules: return hercules_.ReadPort(port);
    case PortDevice::Speaker: return speaker_.ReadPort(port);
    case PortDevice::None: break;
  }
  return 0xFF;
}

void Pc::Out(uint16_t port, uint8_t value) {
  switch (DeviceAt(port)) {
    case PortDevice::Vga: return vga_.WritePort(port, value);
    case PortDevice::Hercules: return hercules_.WritePort(port, value);
    case PortDevice::Speaker: return speaker_.WritePort(port, value);
    case PortDevice::None: return;
  }
}

void Pc::OutWord(uint16_t port, uint16_t value) {
  Out(port, uint8_t(value & 0xFF));
  Out(uint16_t(port + 1), uint8_t(value >> 8));
}

uint8_t Pc::Peek(uint16_t segment, uint16_t offset) {
  const uint32_t at = Linear(segment, offset);
  if (at >= kVgaStart && at < kHerculesStart) return vga_.Read(uint16_t(at - kVgaStart));
  if (at >= kHerculesStart && at < kAdaptersEnd) return hercules_.Read(at - kHerculesStart);
  if (at >= kBiosDataStart && at < kBiosDataEnd) {
    const uint32_t field = at - kBiosDataStart;
    if (field >= kTickCount && field < kTickCount + 4u)
      return uint8_t(TickCount() >> (8 * (field - kTickCount)));
    if (field == kVideoMode) return videoBios_.mode();
    if (field == kBreakFlag) return breakFlag_;
    if (field == kKeyboardFlags) return keyboard_.FlagByte96();
    return 0;
  }
  return 0xFF;
}

void Pc::Poke(uint16_t segment, uint16_t offset, uint8_t value) {
  const uint32_t at = Linear(segment, offset);
  if (at >= kVgaStart && at < kHerculesStart) vga_.Write(uint16_t(at - kVgaStart), value);
  else if (at >= kHerculesStart && at < kAdaptersEnd) hercules_.Write(at - kHerculesStart, value);
  else if (at == kBiosDataStart + kBreakFlag) breakFlag_ = value;  // the program takes the request
}

uint32_t Pc::TickCount() { return clock_.Ticks(); }

void Pc::Int10(Regs& r) { videoBios_.Service(r); }

void Pc::Int16(Regs& r) {
  const uint8_t ah = r.ah();
  if (ah == 0xED) {
    english_.Service(r);  // with no checker the BIOS leaves the registers alone
    return;
  }
  HostHooks* hooks = hooks_;
  if ((ah == 0x00 || ah == 0x10) && hooks) {
    // A read of an empty buffer gives the host one poll to type a key, as
    // the BIOS would wait for one.
    Regs peek;
    peek.setAh(uint8_t(ah + 1));
    keyboard_.Service(peek);
    if (peek.zf) hooks->KeyboardPolled(true);
  }
  keyboard_.Service(r);
  if ((ah == 0x01 || ah == 0x11) && hooks) hooks->KeyboardPolled(r.zf);
}

void Pc::Delay(uint32_t ms) {
  if (hooks_) hooks_->Delayed(ms);
  clock_.Sleep(ms);
}


}  // namespace speller
