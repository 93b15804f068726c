// How a host ends a run from inside one of its hooks (the key script is over,
// the program hangs, the window is gone): it throws HostStop, which unwinds
// through the program (whose code holds its resources by RAII and uses no
// exceptions of its own, so nothing catches it on the way) up to RunHosted,
// which prints the message and returns the status. It deliberately derives
// from nothing, so no catch of std::exception can swallow it. (A destructor
// or a noexcept function that polls the keyboard would turn it into
// std::terminate; the program polls from neither.)
#pragma once
#include <string>

namespace speller {

struct HostStop {
  int status;
  std::string message;  // one line for standard error, without the newline
};

// Statuses of the hosts themselves, apart from the program's own.
inline constexpr int kStatusTimedOut = 124;    // script over early, or a hang
inline constexpr int kStatusHostFailed = 125;  // bad setting, bad script, no display

}  // namespace speller
