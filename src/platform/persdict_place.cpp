/*
 * Chooses which PERSDICT file to use and creates the folders above it on request. FindPersdict
 * tries the sources in order and returns at the first that gives a path, creating nothing itself.
 */
#include "platform/persdict_place.h"

#include <strings.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace speller {
namespace {

namespace fs = std::filesystem;

// The name of the current folder's PERSDICT, in whatever case it stands.
std::string FolderPersdict() {
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link still counts as present. The exact
  // name is tried first because directory order is unspecified.
  if (fs::exists(fs::symlink_status("PERSDICT", ec))) return "PERSDICT";
  for (fs::directory_iterator it(".", ec), end; !ec && it != end; it.increment(ec))
    if (strcasecmp(it->path().filename().c_str(), "PERSDICT") == 0) return it->path().filename().string();
  return {};
}

std::string Absolute(const std::string& path) {
  std::error_code ec;
  // weakly_canonical accepts a path whose last parts do not exist yet; on an error the links stay
  // unresolved.
  const fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
  return ec ? fs::absolute(path).string() : p.string();
}

}  // namespace

PersdictPlace FindPersdict(const std::function<const char*(const char*)>& getenv) {
  auto value = [&](const char* name) -> std::string {
    const char* v = getenv(name);
    return v ? std::string(v) : std::string();
  };
  if (const std::string named = value("SPELLER_PERSDICT"); !named.empty())
    return {PersdictPlace::Kind::Named, Absolute(named)};
  if (std::string here = FolderPersdict(); !here.empty()) return {PersdictPlace::Kind::Folder, std::move(here)};
  std::string data = value("XDG_DATA_HOME");
  if (data.empty() || data[0] != '/') {
    const std::string home = value("HOME");
    if (home.empty() || home[0] != '/') return {PersdictPlace::Kind::Folder, "PERSDICT"};
    data = home + "/.local/share";
  }
  return {PersdictPlace::Kind::User, data + "/tarnvalesk/PERSDICT"};
}

bool MakePersdictFolder(const std::string& path) {
  // Each folder made is the user's alone (0700), as the XDG base
  // directories ask of the folders a program makes there.
  fs::path folder;
  // Goes from the root down, since mkdir makes one level at a time; EEXIST just means that level
  // is already there.
  for (const fs::path& part : fs::path(path).parent_path()) {
    folder /= part;
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  std::error_code ec;
  // EEXIST also comes back for a plain file, so the last level is checked to be a folder. A bare
  // file name has no parent and gives false.
  return fs::is_directory(folder, ec);
}

}  // namespace speller
