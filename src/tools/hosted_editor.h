// What the mains of both editor builds do: the editor of one build on the
// host the settings name, with the Thai layout handed to the host for the
// key script's `thai` command, the window's title, and the data files the
// host finds the program's folder by.
#pragma once
#include <string>

#include "display/font.h"
#include "host/host_main.h"
#include "shell/program.h"
#include "spell/dictionary.h"
#include "tools/thai_layout_keys.h"

// Where an installed copy keeps the data files, from the folder of the
// executables (set by the build from the install folders).
#ifndef SPELLER_INSTALLED_DATA
#define SPELLER_INSTALLED_DATA ""
#endif

namespace speller {

inline int RunHostedEditor(int argc, char** argv, Build build) {
  HostedProgram program;
  program.run = [build](Pc& pc, const std::string& path) { return RunEditor(pc, build, path); };
  program.biosVideoMode = ProfileOf(build).biosVideoMode;
  program.thaiLayout = HostLayoutKeys();
  program.title = build == Build::Vga ? "Tarnvalesk - VGA editor (speller-vga)"
                                      : "Tarnvalesk - Hercules editor (speller-herc)";
  program.dataFiles = {kFontFileName, kDictionaryFileName};
  program.installedData = SPELLER_INSTALLED_DATA;
  return RunHosted(argc, argv, program);
}

}  // namespace speller
