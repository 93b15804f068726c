#include "platform/pc.h"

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

uint8_t Pc::In(uint16_t port) {
  switch (Machine::DeviceAt(port)) {
    case Machine::PortDevice::Vga: return m_.vga_.ReadPort(port);
    case Machine::PortDevice::Hercules: return m_.hercules_.ReadPort(port);
    case Machine::PortDevice::Speaker: return m_.speaker_.ReadPort(port);
    case Machine::PortDevice::None: break;
  }
  return 0xFF;
}

void Pc::Out(uint16_t port, uint8_t value) {
  switch (Machine::DeviceAt(port)) {
    case Machine::PortDevice::Vga: return m_.vga_.WritePort(port, value);
    case Machine::PortDevice::Hercules: return m_.hercules_.WritePort(port, value);
    case Machine::PortDevice::Speaker: return m_.speaker_.WritePort(port, value);
    case Machine::PortDevice::None: return;
  }
}

void Pc::OutWord(uint16_t port, uint16_t value) {
  Out(port, uint8_t(value & 0xFF));
  Out(uint16_t(port + 1), uint8_t(value >> 8));
}

uint8_t Pc::Peek(uint16_t segment, uint16_t offset) {
  const uint32_t at = Linear(segment, offset);
  if (at >= kVgaStart && at < kHerculesStart) return m_.vga_.Read(uint16_t(at - kVgaStart));
  if (at >= kHerculesStart && at < kAdaptersEnd) return m_.hercules_.Read(at - kHerculesStart);
  if (at >= kBiosDataStart && at < kBiosDataEnd) {
    const uint32_t field = at - kBiosDataStart;
    if (field >= kTickCount && field < kTickCount + 4u)
      return uint8_t(TickCount() >> (8 * (field - kTickCount)));
    if (field == kVideoMode) return m_.videoBios_.mode();
    if (field == kKeyboardFlags) return m_.keyboard_.FlagByte96();
    return 0;
  }
  return 0xFF;
}

void Pc::Poke(uint16_t segment, uint16_t offset, uint8_t value) {
  const uint32_t at = Linear(segment, offset);
  if (at >= kVgaStart && at < kHerculesStart) m_.vga_.Write(uint16_t(at - kVgaStart), value);
  else if (at >= kHerculesStart && at < kAdaptersEnd) m_.hercules_.Write(at - kHerculesStart, value);
}

uint32_t Pc::TickCount() { return m_.clock_.Ticks(); }

void Pc::Int10(Regs& r) { m_.videoBios_.Service(r); }

void Pc::Int16(Regs& r) {
  const uint8_t ah = r.ah();
  if (ah == 0xED) {
    m_.english_.Service(r);  // with no checker the BIOS leaves the registers alone
    return;
  }
  HostHooks* hooks = m_.hooks_;
  if ((ah == 0x00 || ah == 0x10) && hooks) {
    // A read of an empty buffer gives the host one poll to type a key, as
    // the BIOS would wait for one.
    Regs peek;
    peek.setAh(uint8_t(ah + 1));
    m_.keyboard_.Service(peek);
    if (peek.zf) hooks->KeyboardPolled(true);
  }
  m_.keyboard_.Service(r);
  if ((ah == 0x01 || ah == 0x11) && hooks) hooks->KeyboardPolled(r.zf);
}

void Pc::Delay(uint32_t ms) {
  if (m_.hooks_) m_.hooks_->Delayed(ms);
  m_.clock_.Sleep(ms);
}

Dos& Pc::dos() { return m_.dos_; }
FarHeap& Pc::heap() { return m_.heap_; }

}  // namespace speller
