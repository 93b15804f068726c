// The library entry of every executable: main is one line over RunHosted.
//
//   int main(int argc, char** argv) {
//     return speller::RunHosted(argc, argv, {.run = [](speller::Pc& pc, const std::string& path) {
//       return speller::RunEditor(pc, speller::Build::Vga, path);
//     }});
//   }
//
// RunHosted reads the SPELLER_* settings, builds the clock and the machine,
// opens the host SPELLER_HOST names (window by default), runs the program on
// the machine's program face and returns its exit status; it writes the tone
// log (SPELLER_TONES) at the end.
// A host ends a run early by throwing HostStop (host/host_stop.h), which is
// caught here: status 124 when a key script ends while the program still runs
// or the program hangs, 125 when the host cannot start (a bad setting, a bad
// key script, no display). The script host also runs a watchdog thread that
// ends the process with 124 when the program stops polling the keyboard for
// kHangBound of wall time (a loop that never returns to the host).
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/key_script.h"
#include "platform/dos.h"
#include "platform/pc.h"
#include "platform/resident_checker.h"

namespace speller {

// What an executable's main hands the host.
struct HostedProgram {
  // The program: runs on the PC and returns its exit status. programPath is
  // the executable as DOS would give it in argv[0]: a full DOS path on the
  // drive whose folder holds it ("C:\WORK\BUILD\SPEL~GPL"), so the program
  // finds files beside itself through DOS.
  std::function<int(Pc&, const std::string& programPath)> run;
  // The mode the machine's BIOS is in at power-on, 3 for a colour machine
  // (VGA) and 7 for a monochrome one (Hercules).
  uint8_t biosVideoMode = 3;
  // The program's Thai layout, for the key script's `thai` command; a
  // program without one leaves it empty and `thai` is refused.
  std::optional<ThaiLayoutKeys> thaiLayout;
  // The window's title: the product and the build.
  std::string title = "Tarnvalesk";
  // The data files the program looks for beside itself, and where an
  // installed copy keeps them, from the executable's folder
  // ("../share/tarnvalesk"); see ProgramDosPath.
  std::vector<std::string> dataFiles;
  std::string installedData;
  // A host file to open at the start, as given on the command line; empty
  // for none. Its folder becomes the current directory of the drive that
  // holds it (a free letter from D: on when none does), that drive the
  // current drive, and its name is typed at the Load File screen followed by
  // Enter, as a user would type it: its DOS name when the file exists (the
  // 8.3 alias for a host name that is not 8.3), else the name as given.
  // A folder is made the current folder and nothing is typed.
  std::string startFile;
  // With SPELLER_CHECKER=full: makes the resident Thai checker for the
  // executable at hostExe (which finds its word list from there), or gives
  // null with the reason in *error; empty when the program has none.
  std::function<std::unique_ptr<ResidentChecker>(const std::string& hostExe, std::string* error)> residentChecker;
};

int RunHosted(int argc, char** argv, const HostedProgram& program);

// The program's own path as DOS gives it, for the executable hostExe: the
// program looks for its data files in the current directory and then in its
// own, so its own directory is the folder that holds them. That is the
// executable's folder when it holds every one of dataFiles (or when none
// are named), else the installed data folder (installedData, from the
// executable's folder) when that holds them all, else the executable's
// folder again. The file name is the executable's DOS name. When no drive
// of the map holds the folder, it is mapped onto the first free letter from
// D: on. Empty when that cannot be done (every letter taken).
std::string ProgramDosPath(DriveMap& drives, const std::string& hostExe, const std::vector<std::string>& dataFiles,
                           const std::string& installedData);

// Makes the folder of hostFile (or hostFile itself when it is a folder) the
// current directory of the drive that holds it, mapped onto the first free
// letter from D: on when none does, and that drive the current drive; returns
// the keys that type the file's name at the Load File screen and Enter (none
// for a folder). nullopt, with the reason in *error, when the folder is not
// there or no letter is free.
std::optional<std::vector<KeyStroke>> StartInFolderOf(DriveMap& drives, const std::string& hostFile,
                                                      std::string* error);

// The DOS form of a host file's path on the drives of the map: the drive
// whose folder holds it (the longest match), then each folder's DOS name (its
// 8.3 alias when the host name is not 8.3). Empty when no drive holds it.
std::string DosPathOfHostFile(const DriveMap& drives, const std::string& hostPath);

}  // namespace speller
