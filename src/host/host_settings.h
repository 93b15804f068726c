// The settings of the machine and the hosts, read from the SPELLER_*
// environment variables (the program's own command line stays untouched).
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/machine.h"

namespace speller {

struct HostSettings {
  enum class Host { Window, Script };
  Host host = Host::Window;
  std::string script;            // SPELLER_SCRIPT: key script file; empty: no keys
  std::string snapshots = ".";   // SPELLER_SNAPSHOTS: folder for "snap" pictures
  std::string tones;             // SPELLER_TONES: tone log file; empty: none
  int scale = 0;                 // SPELLER_SCALE: window pixels per screen pixel; 0: the largest that fits
  bool squarePixels = false;     // SPELLER_ASPECT=square: the Hercules picture not stretched to 4:3
  MachineConfig machine;         // SPELLER_DRIVES, _UTF8, _DISPLAY_CODE, _KEYBOARD, _ENGLISH
  // SPELLER_CHECKER=full: the checker's engine resident in the machine, for
  // F5; editor (the default): the editor's own matcher alone.
  bool fullChecker = false;
};

inline constexpr int kMaxScale = 8;

// Reads every setting through getenv (a variable that is unset or empty takes
// its default). nullopt, with a one-line message naming the variable and the
// value in *error, for an unusable value.
std::optional<HostSettings> ReadHostSettings(
    const std::function<const char*(const char*)>& getenv, std::string* error);

}  // namespace speller
