/*
 * Builds the PC first, then the panel that refers to it.
 */
#include "platform/machine.h"

namespace speller {

Machine::Machine(const MachineConfig& config, Clock& clock) : pc_(config, clock) {}

Machine::~Machine() = default;

}  // namespace speller
