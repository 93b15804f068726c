// The editor for the Hercules graphics adapter, on a monochrome machine.
#include "host/host_main.h"
#include "shell/program.h"

int main(int argc, char** argv) {
  return speller::RunHosted(
      argc, argv,
      [](speller::Machine& machine, const std::string& path) {
        return speller::RunEditor(machine, speller::Build::Hercules, path);
      },
      7);
}
