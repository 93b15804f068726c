// Reading and checking the SPELLER_* settings.
#include "host/host_settings.h"

#include <charconv>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/persdict_place.h"

namespace speller {

namespace {

// A number in decimal or, with 0x, in hexadecimal; nullopt for anything else.
std::optional<unsigned> ParseNumber(std::string_view s) {
  int base = 10;
  // More than two characters are asked for, so a lone "0x" stays decimal, stops at the x and is
  // refused. The prefix must go because from_chars does not take it in base 16: "0x1F" is read as
  // "1F", 31.
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    s.remove_prefix(2);
    base = 16;
  }
  unsigned n = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), n, base);
  // The whole text must be used up, so "12a" fails. from_chars itself refuses a sign or a leading
  // space here, and reports a number too large for unsigned through ec.
  if (s.empty() || ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return n;
}

// The error_code form makes a missing or unreachable path a plain "no" where the other form could
// throw.
bool IsFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

// Answers false for an empty path too, so callers that take a parent folder must think of bare
// file names.
bool IsFolder(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

}  // namespace

// The variables are checked in a fixed order and the first unusable one ends the reading, so
// *error names one variable even when several are wrong.
std::optional<HostSettings> ReadHostSettings(
    const std::function<const char*(const char*)>& getenv, std::string* error) {
  HostSettings s;
  auto value = [&](const char* name) -> std::string {
    const char* v = getenv(name);
    return v ? std::string(v) : std::string();
  };
  // Fills *error and gives nullopt, so a check can return its result directly. A scale of 9 reads:
  // SPELLER_SCALE='9' is not usable: give a whole number from 1 to 8.
  auto bad = [&](const char* name, const std::string& v, const char* want) {
    *error = std::string(name) + "='" + v + "' is not usable: " + want;
    return std::nullopt;
  };

  if (std::string v = value("SPELLER_HOST"); !v.empty()) {
    if (v == "window") s.host = HostSettings::Host::Window;
    else if (v == "script") s.host = HostSettings::Host::Script;
    else return bad("SPELLER_HOST", v, "give window or script");
  }
  if (std::string v = value("SPELLER_SCRIPT"); !v.empty()) {
    // Checked whichever host is chosen, so a wrong script path is refused for the window too.
    if (!IsFile(v)) return bad("SPELLER_SCRIPT", v, "no such file");
    s.script = v;
  }
  if (std::string v = value("SPELLER_SNAPSHOTS"); !v.empty()) {
    if (!IsFolder(v)) return bad("SPELLER_SNAPSHOTS", v, "no such folder");
    s.snapshots = v;
  }
  if (std::string v = value("SPELLER_TONES"); !v.empty()) {
    const std::filesystem::path parent = std::filesystem::path(v).parent_path();
    // The file itself need not exist yet. A bare "tones.csv" has an empty parent and means the
    // current folder; "logs/tones.csv" needs the folder logs.
    if (IsFolder(v) || (!parent.empty() && !IsFolder(parent.string())))
      return bad("SPELLER_TONES", v, "give a file in an existing folder");
    s.tones = v;
  }
  if (std::string v = value("SPELLER_SCALE"); !v.empty()) {
    const std::optional<unsigned> n = ParseNumber(v);
    // 0, the value that stands for the largest fit, cannot be given by hand; leaving the variable
    // unset selects it.
    if (!n || *n < 1 || *n > kMaxScale) return bad("SPELLER_SCALE", v, "give a whole number from 1 to 8");
    s.scale = static_cast<int>(*n);
  }
  if (std::string v = value("SPELLER_ASPECT"); !v.empty()) {
    if (v == "4:3") s.squarePixels = false;
    else if (v == "square") s.squarePixels = true;
    else return bad("SPELLER_ASPECT", v, "give 4:3 or square");
  }
  {
    std::string why;
    // Called for an empty value as well, so the map is always made here. This must come before the
    // personal dictionary and SPELLER_UTF8, because the assignment below replaces the whole map
    // and would wipe what they set in it.
    std::optional<DriveMap> drives = MakeDriveMap(value("SPELLER_DRIVES"), &why);
    if (!drives) return bad("SPELLER_DRIVES", value("SPELLER_DRIVES"), why.c_str());
    s.machine.drives = std::move(*drives);
  }
  // The personal dictionary: the file named, or the user's own when the
  // current folder has none (platform/persdict_place.h).
  {
    const PersdictPlace place = FindPersdict(getenv);
    if (place.kind == PersdictPlace::Kind::Named) {
      if (IsFolder(place.path)) return bad("SPELLER_PERSDICT", value("SPELLER_PERSDICT"), "give a file, not a folder");
      if (!IsFolder(std::filesystem::path(place.path).parent_path().string()))
        return bad("SPELLER_PERSDICT", value("SPELLER_PERSDICT"), "its folder does not exist");
      s.machine.drives.persdict = place.path;
      // Set only for a file the user named; the user's own dictionary below leaves the flag alone.
      s.machine.drives.persdictAlways = true;
    } else if (place.kind == PersdictPlace::Kind::User && MakePersdictFolder(place.path)) {
      // Where the user's folder cannot be made, the program makes its
      // PERSDICT in the current folder, as it always did.
      s.machine.drives.persdict = place.path;
    }
  }
  // The shorthand for the common case: C: holds UTF-8 text files.
  if (std::string v = value("SPELLER_UTF8"); !v.empty()) {
    if (v != "0" && v != "1") return bad("SPELLER_UTF8", v, "give 1 (drive C: holds UTF-8 text) or 0");
    // Index 2 is C:, counting from A: as 0. A value of 0 changes nothing, so it does not clear a
    // flag already in the map.
    if (v == "1") s.machine.drives.utf8[2] = true;
  }
  if (std::string v = value("SPELLER_DISPLAY_CODE"); !v.empty()) {
    // "none" empties the optional, which differs from leaving the variable unset: then the default
    // of MachineConfig stays. Numbers may be written either way, so 128 and 0x80 mean the same
    // code.
    if (v == "none") {
      s.machine.displayCode = std::nullopt;
    } else {
      const std::optional<unsigned> n = ParseNumber(v);
      if (!n || *n > 0xFF) return bad("SPELLER_DISPLAY_CODE", v, "give a number from 0 to 255, or none");
      s.machine.displayCode = static_cast<uint8_t>(*n);
    }
  }
  if (std::string v = value("SPELLER_KEYBOARD"); !v.empty()) {
    if (v == "enhanced") s.machine.enhancedKeyboard = true;
    else if (v == "plain") s.machine.enhancedKeyboard = false;
    else return bad("SPELLER_KEYBOARD", v, "give enhanced or plain");
  }
  if (std::string v = value("SPELLER_CHECKER"); !v.empty()) {
    if (v == "full") s.fullChecker = true;
    else if (v != "editor") return bad("SPELLER_CHECKER", v, "give full or editor");
  }
  // An unset variable looks for a default dictionary, while "off" leaves the path empty.
  if (std::string v = value("SPELLER_ENGLISH"); v.empty()) {
    s.machine.englishDictionary = DefaultEnglishDictionary();
  } else if (v == "off") {
    s.machine.englishDictionary.clear();
  } else {
    // The value is a path without extension: for /usr/share/hunspell/en_US both en_US.aff and
    // en_US.dic must be there.
    if (!IsFile(v + ".aff") || !IsFile(v + ".dic"))
      return bad("SPELLER_ENGLISH", v, "no Hunspell dictionary .aff and .dic there");
    s.machine.englishDictionary = v;
  }
  return s;
}

}  // namespace speller
