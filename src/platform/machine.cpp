#include "platform/machine.h"

#include <array>
#include <utility>

namespace speller {

Machine::Machine(const MachineConfig& config, Clock& clock)
    : clock_(clock),
      keyboard_(config.enhancedKeyboard),
      videoBios_(vga_, hercules_, config.displayCode, config.videoMode, config.ega),
      speaker_(clock),
      dos_(config.drives),
      english_(config.englishDictionary) {}

Machine::~Machine() = default;

Machine::PortDevice Machine::DeviceAt(uint16_t port) {
  static constexpr std::array<std::pair<uint16_t, PortDevice>, 10> kPorts{{
      {0x3CE, PortDevice::Vga},
      {0x3CF, PortDevice::Vga},
      {0x3B4, PortDevice::Hercules},
      {0x3B5, PortDevice::Hercules},
      {0x3B8, PortDevice::Hercules},
      {0x3BA, PortDevice::Hercules},  // status: read only, the card ignores writes
      {0x3BF, PortDevice::Hercules},
      {0x42, PortDevice::Speaker},
      {0x43, PortDevice::Speaker},
      {0x61, PortDevice::Speaker},
  }};
  for (const auto& [p, device] : kPorts)
    if (p == port) return device;
  return PortDevice::None;
}

}  // namespace speller
