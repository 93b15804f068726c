// DOS names and the host folders behind them: 8.3 names in their 11-byte
// directory form, wildcard matching, the DOS names of a host folder's entries
// (the name itself when it is a valid 8.3 name, otherwise an alias such as
// MARK~2QX.TXT made from the name and a hash of it, so it stays the same
// whatever else the folder holds) and the reading of DOS path strings. Used
// by Dos and by MakeDriveMap.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_drive_folder.h"

namespace speller::dosnames {

// Characters DOS allows in a name besides letters and digits.
bool IsNameChar(char c);
// Upper-cases a to z only, as DOS does.
std::string Upper(std::string_view s);

// A host name that is a valid 8.3 name in some case ("letter.txt").
bool IsValid83(std::string_view hostName);

// One path component as DOS reads it: upper case, the name part cut to 8 and
// the extension to 3 characters. "." and ".." pass unchanged. nullopt for a
// character DOS refuses; wildcards only when allowed (the last component of a
// search pattern).
std::optional<std::string> NormalizeComponent(std::string_view part, bool allowWildcards);

// The 11-byte directory form ("LETTER  TXT"); '*' fills the rest of its part
// with '?'.
using Fcb = std::array<char, 11>;
Fcb ToFcb(std::string_view name);
// '?' in the pattern matches any byte, the padding blanks included, so it
// also matches the end of a part.
bool FcbMatches(const Fcb& pattern, const Fcb& name);

// One entry of a host folder with its DOS name.
struct Entry {
  std::string host;  // the host's own name
  std::string dos;   // 8.3 name, upper case
  bool directory = false;
  bool readOnly = false;
  bool hidden = false;
  uint32_t size = 0;
};

// The regular files and folders of hostDir, each with a DOS name unique in
// the folder. A name that is not a valid 8.3 name (or loses its 8.3 name to
// a case variant) gets an alias: up to 4 letters of its name, '~', 3 base-36
// digits of a hash of the whole host name, up to 3 letters of its extension.
// It depends on that name alone, so a file keeps its DOS name when others
// come and go; only names whose aliases collide depend on each other: the
// first in host-name order keeps the alias, the others take salted hashes.
// Entries that are symbolic links are kept only when they lead to a place
// inside the drive's folder. Sorted by DOS name. Empty when the folder
// cannot be read.
std::vector<Entry> ListFolder(const DriveFolder& drive, const HostFolder& folder);
// The same for the host folder hostDir under the drive folder realRoot (both
// resolved host paths), for the hosts and tests.
std::vector<Entry> ListFolder(const std::string& hostDir, const std::string& realRoot);

// Whether path (a resolved host path) lies at or under root.
bool IsUnder(const std::string& path, const std::string& root);

// A DOS path taken apart: drive (0 = A:), whether a drive was named, and the
// components from the drive's root (".", ".." and empty parts already
// applied). The last component is the file name; `trailing` is set when the
// path ended with a separator (it then names a folder, not a file).
struct DosPath {
  int drive = 0;
  std::vector<std::string> parts;
  bool trailing = false;
};
// kind of failure: 0 ok, 3 bad path (".." above the root, bad characters),
// 15 bad drive letter.
std::optional<DosPath> ParseDosPath(std::string_view path, int currentDrive,
                                    const std::array<std::string, 26>& currentDirs,
                                    bool allowWildcards, int* error);

}  // namespace speller::dosnames
