// The editor in a web page: the build the page asks for ("vga" or "herc",
// its first argument) on the web host.
#include <string_view>

#include "host/web_host.h"
#include "tools/hosted_editor.h"

int main(int argc, char** argv) {
  const bool herc = argc > 1 && std::string_view(argv[1]) == "herc";
  return speller::RunWebHosted(speller::EditorProgram(herc ? speller::Build::Hercules : speller::Build::Vga));
}
