// Where the personal dictionary is, for every front end (the editor's two
// builds, speller-check and the programs behind it), so that a user has one
// set of stored words:
//  1. the host file SPELLER_PERSDICT names, when it is set;
//  2. the PERSDICT that stands in the current folder (its name in any case,
//     as DOS finds it), which the program has always used;
//  3. the user's own, $XDG_DATA_HOME/tarnvalesk/PERSDICT, or
//     ~/.local/share/tarnvalesk/PERSDICT when XDG_DATA_HOME is unset, empty
//     or not an absolute path (as the XDG base directories have it).
// With no home either, the current folder's PERSDICT is made there.
#pragma once
#include <functional>
#include <string>

namespace speller {

struct PersdictPlace {
  enum class Kind { Named, Folder, User };
  Kind kind = Kind::Folder;
  // Named: the file given, as an absolute path with its links resolved as
  // far as it exists. Folder: the entry's name in the current folder
  // ("PERSDICT" when none stands there). User: the absolute path.
  std::string path;
};

PersdictPlace FindPersdict(const std::function<const char*(const char*)>& getenv);

// Makes the folders that hold the user's own PERSDICT, private to the user,
// when they are missing; false when they cannot be made.
bool MakePersdictFolder(const std::string& path);

}  // namespace speller
