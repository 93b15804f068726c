// The library entry of every executable: main is one line over RunHosted.
//
//   int main(int argc, char** argv) {
//     return speller::RunHosted(argc, argv, [](speller::Machine& m, const std::string& path) {
//       return speller::RunEditor(m, speller::Build::Vga, path);
//     });
//   }
//
// RunHosted reads the SPELLER_* settings, builds the clock and the machine,
// opens the host SPELLER_HOST names (window by default), runs the program and
// returns its exit status; it writes the tone log (SPELLER_TONES) at the end.
// A host ends a run early by throwing HostStop (host/host_stop.h), which is
// caught here: status 124 when a key script ends while the program still runs
// or the program hangs, 125 when the host cannot start (a bad setting, a bad
// key script, no display). The script host also runs a watchdog thread that
// ends the process with 124 when the program stops polling the keyboard for
// kHangBound of wall time (a loop that never returns to the host).
#pragma once
#include <functional>
#include <string>

#include "platform/machine.h"

namespace speller {

// The program: runs on the machine and returns its exit status. programPath
// is the executable as DOS would give it in argv[0]: a full DOS path on the
// drive whose folder holds it ("C:\WORK\BUILD\SPEL~GPL"), so the program
// finds files beside itself through machine.dos().
using ProgramEntry = std::function<int(Machine&, const std::string& programPath)>;

// biosVideoMode: the mode the machine's BIOS is in at power-on, 3 for a
// colour machine (VGA) and 7 for a monochrome one (Hercules).
int RunHosted(int argc, char** argv, const ProgramEntry& program, uint8_t biosVideoMode = 3);

// The DOS form of a host file's path on the drives of the map: the drive
// whose folder holds it (the longest match), then each folder's DOS name (its
// 8.3 alias when the host name is not 8.3). Empty when no drive holds it.
std::string DosPathOfHostFile(const DriveMap& drives, const std::string& hostPath);

}  // namespace speller
