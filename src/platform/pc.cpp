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
      english_(config.englishDictionary),
      checker_(config.checker) {}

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

void Pc::OutOther(uint16_t port, uint8_t value) {
  switch (DeviceAt(port)) {
    case PortDevice::Vga: return vga_.WritePort(port, value);
    case PortDevice::Hercules: return hercules_.WritePort(port, value);
    case PortDevice::Speaker: return speaker_.WritePort(port, value);
    case PortDevice::None: return;
  }
}

uint8_t Pc::PeekOther(uint16_t segment, uint16_t offset) {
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

void Pc::PokeOther(uint16_t segment, uint16_t offset, uint8_t value) {
  const uint32_t at = Linear(segment, offset);
  if (at >= kVgaStart && at < kHerculesStart) vga_.Write(uint16_t(at - kVgaStart), value);
  else if (at >= kHerculesStart && at < kAdaptersEnd) hercules_.Write(at - kHerculesStart, value);
  else if (at == kBiosDataStart + kBreakFlag) breakFlag_ = value;  // the program takes the request
}

namespace {

// The linear address of the first byte of a run and whether the run's
// offsets stay within the segment (no wrap from 0xFFFF to 0 or back).
struct Run {
  uint32_t first = 0;
  bool flat = false;
};
Run RunOf(uint16_t segment, uint16_t offset, uint16_t count, bool backward) {
  const uint32_t span = count - 1u;
  if (backward) return {Linear(segment, uint16_t(offset - span)), offset >= span};
  return {Linear(segment, offset), uint32_t(offset) + span <= 0xFFFF};
}
bool InHercules(const Run& r, uint16_t count) {
  return r.flat && r.first >= kHerculesStart && r.first + count <= kAdaptersEnd;
}

}  // namespace

void Pc::StoreString(uint16_t segment, uint16_t offset, uint8_t value, uint16_t count) {
  if (count == 0) return;
  if (segment == 0xA000) return vga_.Fill(offset, value, count);  // the planes wrap as the offset does
  const Run run = RunOf(segment, offset, count, false);
  if (InHercules(run, count) && hercules_.Answers(run.first - kHerculesStart, count))
    return hercules_.Fill(run.first - kHerculesStart, value, count);
  for (uint16_t i = 0; i < count; ++i) Poke(segment, uint16_t(offset + i), value);
}

void Pc::MoveString(uint16_t fromSegment, uint16_t fromOffset, uint16_t toSegment, uint16_t toOffset,
                    uint16_t count, bool backward) {
  if (count == 0) return;
  if (fromSegment == 0xA000 && toSegment == 0xA000) return vga_.Move(fromOffset, toOffset, count, backward);
  const Run from = RunOf(fromSegment, fromOffset, count, backward);
  const Run to = RunOf(toSegment, toOffset, count, backward);
  if (InHercules(from, count) && InHercules(to, count)) {
    const uint32_t span = count - 1u;
    const uint32_t f = from.first - kHerculesStart + (backward ? span : 0);
    const uint32_t t = to.first - kHerculesStart + (backward ? span : 0);
    return hercules_.Move(f, t, count, backward);
  }
  const int step = backward ? -1 : 1;
  for (uint16_t i = 0; i < count; ++i) {
    Poke(toSegment, toOffset, Peek(fromSegment, fromOffset));
    fromOffset = uint16_t(fromOffset + step);
    toOffset = uint16_t(toOffset + step);
  }
}

uint32_t Pc::TickCount() { return clock_.Ticks(); }

void Pc::Int10(Regs& r) { videoBios_.Service(r); }

void Pc::Int16(Regs& r) {
  const uint8_t ah = r.ah();
  if (ah == 0xED) {
    // With no checker the BIOS leaves the registers alone.
    if (r.bh() == 0xEE) {
      if (checker_) checker_->Service(r);
    } else {
      english_.Service(r);
    }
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
  if (ah == 0x00 || ah == 0x10) idlePolls_ = 0;  // a key taken ends the run
  if ((ah == 0x01 || ah == 0x11) && hooks) {
    hooks->KeyboardPolled(r.zf);
    // Only while nothing came in meanwhile: the program is about to see it.
    if (IdlePoll(r.zf) && keyboard_.Waiting() == 0 && !(breakFlag_ & 0x80))
      hooks->ProgramIdle(clock_.MsToNextTick());
  }
}

bool Pc::IdlePoll(bool empty) {
  const uint64_t changes = PictureChanges();
  if (!empty || changes != idleChanges_) {
    idleChanges_ = changes;
    idlePolls_ = empty ? 1 : 0;
    return false;
  }
  if (idlePolls_ < HostPanel::kIdlePolls) ++idlePolls_;
  return idlePolls_ >= HostPanel::kIdlePolls;
}

void Pc::Delay(uint32_t ms) {
  if (hooks_) hooks_->Delayed(ms);
  clock_.Sleep(ms);
}


}  // namespace speller
