// What the mains of both editor builds do: the editor of one build on the
// host the settings name, with the Thai layout handed to the host for the
// key script's `thai` command, the window's title, and the data files the
// host finds the program's folder by.
//
// The command line: `speller-vga [FILE]`, `--help`, `--version`. FILE is
// opened as if its name were typed at the Load File screen, with its folder
// as the current folder (host_main.h, HostedProgram::startFile).
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

#include "display/font.h"
#include "host/host_main.h"
#include "host/host_stop.h"
#include "shell/program.h"
#include "spell/dictionary.h"
#include "speller_version.h"
#include "tools/engine_service.h"
#include "tools/thai_layout_keys.h"

// Where an installed copy keeps the data files, from the folder of the
// executables (set by the build from the install folders).
#ifndef SPELLER_INSTALLED_DATA
#define SPELLER_INSTALLED_DATA ""
#endif

namespace speller {

inline void PrintEditorHelp(const char* name, Build build) {
  std::printf(
      "Usage: %s [FILE]\n"
      "The Tarnvalesk Thai spelling checker: its full-screen editor for %s, in a window.\n"
      "FILE is opened as if its name were typed at the Load File screen, with its\n"
      "folder as the current folder; without FILE the Load File screen asks for a name.\n"
      "\n"
      "  --help     print this help and exit\n"
      "  --version  print the version and exit\n"
      "\n"
      "The machine and the window are set up through SPELLER_* environment variables\n"
      "(man %s).\n",
      name, build == Build::Vga ? "VGA displays (640x480, 16 colours)" : "the Hercules card (720x348)", name);
}

// The editor of one build as a host runs it.
inline HostedProgram EditorProgram(Build build) {
  HostedProgram program;
  program.run = [build](Pc& pc, const std::string& path) { return RunEditor(pc, build, path); };
  program.biosVideoMode = ProfileOf(build).biosVideoMode;
  program.thaiLayout = HostLayoutKeys();
  program.title = build == Build::Vga ? "Tarnvalesk - VGA editor (speller-vga)"
                                      : "Tarnvalesk - Hercules editor (speller-herc)";
  program.dataFiles = {kFontFileName, kDictionaryFileName};
  program.installedData = SPELLER_INSTALLED_DATA;
  program.residentChecker = [](const std::string& hostExe, std::string* error) {
    return MakeEngineService(hostExe, SPELLER_INSTALLED_DATA, error);
  };
  return program;
}

inline int RunHostedEditor(int argc, char** argv, Build build) {
  const char* name = build == Build::Vga ? "speller-vga" : "speller-herc";
  HostedProgram program = EditorProgram(build);
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (options && a == "--") {
      options = false;
    } else if (options && (a == "--help" || a == "-h")) {
      PrintEditorHelp(name, build);
      return 0;
    } else if (options && a == "--version") {
      std::printf("%s (Tarnvalesk) %s\n", name, kPackageVersion);
      return 0;
    } else if (options && a.size() > 1 && a[0] == '-') {
      std::fprintf(stderr, "%s: unknown option '%s'\nUsage: %s [FILE] (see --help)\n", name, argv[i], name);
      return kStatusHostFailed;
    } else if (!program.startFile.empty()) {
      std::fprintf(stderr, "%s: one file at a time\nUsage: %s [FILE] (see --help)\n", name, name);
      return kStatusHostFailed;
    } else {
      program.startFile = argv[i];
    }
  }
  return RunHosted(argc, argv, program);
}

}  // namespace speller
