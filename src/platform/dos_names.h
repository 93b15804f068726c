// DOS names and the host folders behind them: 8.3 names in their 11-byte
// directory form, wildcard matching, the DOS names of a host folder's entries
// (the name itself when it is a valid 8.3 name, otherwise an alias such as
// MARK~2QX.TXT made from the name and a hash of its base, so it stays the
// same whatever else the folder holds) and the reading of DOS path strings.
// Used by Dos and by MakeDriveMap.
//
// Host names are UTF-8; the program sees their characters in TIS-620, so a
// Thai host name whose TIS-620 bytes make a valid 8.3 name ("บันทึก.txt",
// six bytes and an extension) is its own DOS name, in Thai. A path may also
// give a host name that is no 8.3 name at all ("longname-thai-notes.txt",
// "my notes.txt") as it stands: it finds that entry, without regard to the
// case of a to z. A new file made under an alias's base with an extension
// of its own (LONG~G39.TVK beside LONG~G39.TXT) takes the long name's base
// with that extension (longname-thai-notes.TVK), and is listed under that
// very name again, as every name with that base shares the alias's base.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_drive_folder.h"

namespace speller::dosnames {

// Characters DOS allows in a name: letters, digits, the marks it accepts,
// and the TIS-620 bytes of the Thai letters, vowels, marks and digits.
bool IsNameChar(char c);
// Upper-cases a to z only, as DOS does.
std::string Upper(std::string_view s);

// A host name that is a valid 8.3 name in some case once its characters are
// read in TIS-620 ("letter.txt", "บันทึก.txt").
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

// One component of a DOS path: the name DOS reads in it (upper case, cut to
// 8.3; empty when DOS refuses its form), and, for a component that is no
// 8.3 name as it stands (longer, with spaces or a second dot), the component
// as given, which names a host entry by its long name.
struct PathPart {
  std::string dos;
  std::string given;
  bool operator==(const PathPart&) const = default;
};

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

// The entry of a listed folder that a path component names: by its long
// name when one is given (its own spelling first, then any case of a to z),
// then by its DOS name, then as the file a new name of that part was made
// as (NewHostName). nullptr when none does.
const Entry* FindPart(const std::vector<Entry>& list, const PathPart& part);
// The host name a new file named by the part is made under: a long name as
// given; a DOS name whose base is an alias's base, the aliased host name's
// base with the part's own extension; otherwise the DOS name itself (in
// UTF-8 for Thai names).
std::string NewHostName(const std::vector<Entry>& list, const PathPart& part);

// Whether path (a resolved host path) lies at or under root.
bool IsUnder(const std::string& path, const std::string& root);

// A DOS path taken apart: drive (0 = A:), whether a drive was named, and the
// components from the drive's root (".", ".." and empty parts already
// applied). The last component is the file name; `trailing` is set when the
// path ended with a separator (it then names a folder, not a file).
struct DosPath {
  int drive = 0;
  std::vector<PathPart> parts;
  bool trailing = false;
};
// kind of failure: 0 ok, 3 bad path (".." above the root, bad characters),
// 15 bad drive letter. A long name may hold any character but the controls
// and * ? " < > | : (wildcards only in an 8.3 pattern).
std::optional<DosPath> ParseDosPath(std::string_view path, int currentDrive,
                                    const std::array<std::string, 26>& currentDirs,
                                    bool allowWildcards, int* error);

}  // namespace speller::dosnames
