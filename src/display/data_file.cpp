#include "display/data_file.h"

#include <string>

#include "platform/dos.h"

namespace speller {

int OpenDataFile(Dos& dos, std::string_view name, const char* programPath) {
  int handle = dos.Open(name, Dos::Access::Read);
  if (handle >= 0) return handle;
  // Beside the program: its drive and directory with the file's own base
  // name and extension (the part from the first '.').
  PathParts parts = SplitPath(programPath ? programPath : "");
  const size_t dot = name.find('.');
  parts.name = std::string(name.substr(0, dot));
  parts.ext = dot == std::string_view::npos ? "" : std::string(name.substr(dot));
  return dos.Open(MergePath(parts), Dos::Access::Read);
}

}  // namespace speller
