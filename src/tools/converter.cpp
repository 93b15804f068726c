// toku and totis: one source built twice (SPELLER_TO_KASET selects toku).
// The converter runs on the machine's DOS layer, with the drives of
// SPELLER_DRIVES. It reads and writes files as they are stored and tells
// their codes itself, so a drive marked for UTF-8 text is a plain folder to
// it: presented in TIS-620, a UTF-8 file would lose its LF line ends.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "files/code_converter.h"
#include "platform/dos.h"
#include "speller_version.h"

int main(int argc, char** argv) {
  const char* drives = std::getenv("SPELLER_DRIVES");
  std::string error;
  auto map = speller::MakeDriveMap(drives ? drives : "", &error);
  if (!map) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  map->utf8.fill(false);
  speller::Dos dos(*map);
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
#ifdef SPELLER_TO_KASET
  const char* name = "toku";
#else
  const char* name = "totis";
#endif
  // --version, among the options (before a --), answers before anything
  // is read, as --help does.
  for (const std::string& a : args) {
    if (a == "--") break;
    if (a == "--version") {
      std::printf("%s (Tarnvalesk) %s\n", name, speller::kPackageVersion);
      return 0;
    }
  }
#ifdef SPELLER_TO_KASET
  return speller::RunConverter(dos, args, speller::TokuKind());
#else
  return speller::RunConverter(dos, args, speller::TotisKind());
#endif
}
