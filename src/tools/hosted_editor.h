// What the mains of both editor builds do: the editor of one build on the
// host the settings name, with the Thai layout handed to the host for the
// key script's `thai` command.
#pragma once
#include <string>

#include "host/host_main.h"
#include "shell/program.h"
#include "tools/thai_layout_keys.h"

namespace speller {

inline int RunHostedEditor(int argc, char** argv, Build build) {
  HostedProgram program;
  program.run = [build](Pc& pc, const std::string& path) { return RunEditor(pc, build, path); };
  program.biosVideoMode = ProfileOf(build).biosVideoMode;
  program.thaiLayout = HostLayoutKeys();
  return RunHosted(argc, argv, program);
}

}  // namespace speller
