// DOS names over host folders: 8.3 forms, wildcards, aliases, path reading.
#include "platform/dos_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>

#include "platform/dos_utf8.h"

namespace speller::dosnames {

bool IsNameChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  // From 0x80 up only the Thai characters: host names are UTF-8, and those
  // are the characters of theirs that the program can show and type.
  if (u >= 0x80) return (u >= 0xA1 && u <= 0xDA) || (u >= 0xDF && u <= 0xFB);
  if (u <= 0x20 || u == 0x7F) return false;
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  return std::strchr("!#$%&'()-@^_`{}~", c) != nullptr;
}

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

namespace {

// A name in the program's bytes that DOS takes as it stands: one to eight
// name characters, and an extension of one to three after a single dot.
bool Is83Form(std::string_view name83) {
  const size_t dot = name83.find('.');
  const std::string_view name = name83.substr(0, dot);
  const std::string_view ext = dot == std::string_view::npos ? std::string_view{} : name83.substr(dot + 1);
  if (name.empty() || name.size() > 8 || ext.size() > 3) return false;
  if (dot != std::string_view::npos && ext.empty()) return false;  // "NAME." is not its own DOS name
  for (char c : name)
    if (!IsNameChar(c)) return false;
  for (char c : ext)
    if (!IsNameChar(c)) return false;
  return true;
}

// A character a long name may hold: any but the controls, the wildcards and
// what DOS and the other systems keep for paths; from 0x80 up the Thai ones.
bool IsLongNameChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u >= 0x80) return IsNameChar(c);
  return u >= 0x20 && u != 0x7F && std::strchr("*?\"<>|:", c) == nullptr;
}

}  // namespace

bool IsValid83(std::string_view hostName) {
  const std::optional<std::string> tis = utf8text::TisOfUtf8(hostName);
  return tis && Is83Form(*tis);
}

std::optional<std::string> NormalizeComponent(std::string_view part, bool allowWildcards) {
  if (part == "." || part == "..") return std::string(part);
  const size_t dot = part.find('.');
  std::string_view name = part.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? std::string_view{} : part.substr(dot + 1);
  if (name.empty() || ext.find('.') != std::string_view::npos) return std::nullopt;
  auto ok = [&](char c) { return IsNameChar(c) || (allowWildcards && (c == '*' || c == '?')); };
  if (!std::all_of(name.begin(), name.end(), ok) || !std::all_of(ext.begin(), ext.end(), ok))
    return std::nullopt;
  // DOS cuts an over-long name to 8.3 before it looks for it.
  std::string out = Upper(name.substr(0, 8));
  if (!ext.empty()) out += "." + Upper(ext.substr(0, 3));
  return out;
}

Fcb ToFcb(std::string_view name) {
  Fcb fcb;
  fcb.fill(' ');
  if (name == "." || name == "..") {
    std::copy(name.begin(), name.end(), fcb.begin());
    return fcb;
  }
  auto fill = [&](std::string_view part, size_t at, size_t width) {
    for (size_t i = 0; i < part.size() && i < width; ++i) {
      if (part[i] == '*') {
        std::fill(fcb.begin() + at + i, fcb.begin() + at + width, '?');
        return;
      }
      fcb[at + i] = part[i];
    }
  };
  const size_t dot = name.find('.');
  fill(name.substr(0, dot), 0, 8);
  if (dot != std::string_view::npos) fill(name.substr(dot + 1), 8, 3);
  return fcb;
}

bool FcbMatches(const Fcb& pattern, const Fcb& name) {
  for (size_t i = 0; i < pattern.size(); ++i)
    if (pattern[i] != '?' && pattern[i] != name[i]) return false;
  return true;
}

bool IsUnder(const std::string& path, const std::string& root) {
  if (root == "/") return !path.empty() && path[0] == '/';
  return path == root || (path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
                          path[root.size()] == '/');
}

namespace {

struct DirCloser {
  void operator()(DIR* d) const { closedir(d); }
};

// FNV-1a, 32 bits: small, fixed and the same on every build, so an alias
// never changes with the compiler or the library.
uint32_t Fnv1a(std::string_view s) {
  uint32_t h = 2166136261u;
  for (char c : s) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return h;
}

// The host name without its last extension; a leading dot marks a hidden
// host file, not an extension.
std::string_view HostBase(std::string_view host) {
  const size_t lead = host.find_first_not_of('.');
  const size_t dot = host.rfind('.');
  if (lead == std::string_view::npos || dot == std::string_view::npos || dot < lead) return host;
  return host.substr(0, dot);
}

// The characters of host text that a DOS name may hold, in TIS-620; the rest
// (and bytes that are not UTF-8) is left out.
std::string NameCharsOf(std::string_view host) {
  const std::span<const uint8_t> s(reinterpret_cast<const uint8_t*>(host.data()), host.size());
  std::string out;
  for (size_t i = 0; i < s.size();) {
    const std::optional<uint32_t> cp = utf8text::DecodeChar(s, i);
    if (!cp) {
      ++i;
      continue;
    }
    const std::optional<uint8_t> b = utf8text::ByteOfChar(*cp);
    if (b && IsNameChar(char(*b))) out.push_back(char(*b));
  }
  return out;
}

// The alias a host name that is not its own DOS name takes: up to four
// letters it keeps, '~', three base-36 digits of a hash of the host name's
// base and up to three letters of its extension ("MARK~2QX.TXT"). It
// depends on the name alone, so a file keeps its DOS name whatever else
// appears in or leaves its folder; and every name with one base shares the
// alias's base, so NAME.TVK saved beside a long NAME.TXT is found under the
// name it was saved as. `attempt` above 0 salts the hash; it is used only to
// part names whose aliases collide.
std::string MakeAlias(std::string_view host, unsigned attempt) {
  std::string_view stem = host;
  while (!stem.empty() && stem.front() == '.') stem.remove_prefix(1);
  const size_t dot = stem.rfind('.');
  std::string base = NameCharsOf(stem.substr(0, dot)).substr(0, 4);
  std::string ext = dot == std::string_view::npos ? std::string() : NameCharsOf(stem.substr(dot + 1)).substr(0, 3);
  if (base.empty()) base = "_";
  uint32_t h = Fnv1a(std::string(HostBase(host)) + std::string(attempt, '\x01')) % (36 * 36 * 36);
  char digits[3];
  for (int i = 2; i >= 0; --i, h /= 36) digits[i] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[h % 36];
  std::string alias = Upper(base) + "~" + std::string(digits, 3);
  if (!ext.empty()) alias += "." + Upper(ext);
  return alias;
}

// The DOS name of an entry that is its own host name read in TIS-620.
bool IsOwnName(const Entry& e) {
  const std::optional<std::string> tis = utf8text::TisOfUtf8(e.host);
  return tis && Is83Form(*tis) && Upper(*tis) == e.dos;
}

// A component as a path part: an 8.3 name as it stands, or a pattern, is
// read as DOS reads it; anything else is a long name, with the cut DOS form
// beside it when DOS can read one.
std::optional<PathPart> ReadPart(std::string_view piece, bool wildcards) {
  if (piece == "." || piece == "..") return PathPart{std::string(piece), {}};
  if (piece.find_first_of("*?") != std::string_view::npos) {
    if (!wildcards) return std::nullopt;
    std::optional<std::string> dos = NormalizeComponent(piece, true);
    if (!dos) return std::nullopt;
    return PathPart{std::move(*dos), {}};
  }
  // "NAME." is read as NAME, as DOS reads it.
  const bool bareDot = piece.ends_with('.') && piece.find('.') == piece.size() - 1;
  if (Is83Form(bareDot ? piece.substr(0, piece.size() - 1) : piece))
    return PathPart{*NormalizeComponent(piece, false), {}};
  if (!std::all_of(piece.begin(), piece.end(), IsLongNameChar)) return std::nullopt;
  return PathPart{NormalizeComponent(piece, false).value_or(""), std::string(piece)};
}

}  // namespace

std::vector<Entry> ListFolder(const std::string& hostDir, const std::string& realRoot) {
  const auto drive = DriveFolder::Open(realRoot);
  if (!drive || !IsUnder(hostDir, drive->real())) return {};
  std::vector<std::string> parts;
  const std::string rest = hostDir.substr(drive->real().size());
  for (size_t start = 0; start < rest.size();) {
    size_t end = rest.find('/', start);
    if (end == std::string::npos) end = rest.size();
    if (end > start) parts.push_back(rest.substr(start, end - start));
    start = end + 1;
  }
  const auto folder = drive->Descend(parts);
  if (!folder) return {};
  return ListFolder(*drive, *folder);
}

std::vector<Entry> ListFolder(const DriveFolder& drive, const HostFolder& folder) {
  std::vector<Entry> entries;
  // The folder is read through its own open descriptor, never by its path.
  const int fd = openat(folder.fd.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return entries;
  std::unique_ptr<DIR, DirCloser> dir(fdopendir(fd));
  if (!dir) {
    ::close(fd);
    return entries;
  }
  while (const dirent* d = readdir(dir.get())) {
    const std::string name = d->d_name;
    if (name == "." || name == "..") continue;
    struct stat st {};
    if (fstatat(dirfd(dir.get()), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    // A link counts only when it stays inside the drive's folder.
    if (S_ISLNK(st.st_mode) && !drive.Stat(folder, name, &st)) continue;
    if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) continue;
    Entry e;
    e.host = name;
    e.directory = S_ISDIR(st.st_mode);
    e.readOnly = !e.directory && (st.st_mode & S_IWUSR) == 0;
    e.hidden = name[0] == '.';
    e.size = e.directory ? 0 : static_cast<uint32_t>(std::min<off_t>(st.st_size, UINT32_MAX));
    entries.push_back(std::move(e));
  }
  // Names are given in host-name order so that every listing gives the same
  // names: valid 8.3 names keep themselves first (the upper-case spelling
  // wins among case variants), then every other name takes its own alias.
  // Only names whose aliases collide (with each other or with a real name)
  // move on, the first in host-name order keeping the plain alias.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.host < b.host; });
  std::set<std::string> taken;
  for (Entry& e : entries) {
    const std::optional<std::string> tis = utf8text::TisOfUtf8(e.host);
    if (!tis || !Is83Form(*tis)) continue;
    const std::string dos = Upper(*tis);
    if (taken.insert(dos).second) e.dos = dos;
  }
  std::vector<Entry*> moved;
  // Plain aliases are all handed out before any collision is settled, so a
  // salted alias can never push a name off its plain one.
  std::set<std::string> plain;
  for (Entry& e : entries) {
    if (!e.dos.empty()) continue;
    std::string alias = MakeAlias(e.host, 0);
    if (!taken.count(alias) && plain.insert(alias).second)
      e.dos = std::move(alias);
    else
      moved.push_back(&e);
  }
  taken.insert(plain.begin(), plain.end());
  // 36^3 hashes per prefix and extension; a name still without one after
  // that many tries is left out rather than looped on forever.
  constexpr unsigned kMaxAttempts = 36 * 36 * 36;
  for (Entry* e : moved)
    for (unsigned attempt = 1; attempt <= kMaxAttempts; ++attempt) {
      std::string alias = MakeAlias(e->host, attempt);
      if (taken.insert(alias).second) {
        e->dos = std::move(alias);
        break;
      }
    }
  std::erase_if(entries, [](const Entry& e) { return e.dos.empty(); });
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.dos < b.dos; });
  return entries;
}

const Entry* FindPart(const std::vector<Entry>& list, const PathPart& part) {
  if (!part.given.empty()) {
    const std::string key = Upper(part.given);
    const Entry* anyCase = nullptr;
    for (const Entry& e : list) {
      const std::optional<std::string> tis = utf8text::TisOfUtf8(e.host);
      if (!tis) continue;
      if (*tis == part.given) return &e;
      if (!anyCase && Upper(*tis) == key) anyCase = &e;
    }
    if (anyCase) return anyCase;
  }
  if (part.dos.empty() || part.dos == "." || part.dos == "..") return nullptr;
  for (const Entry& e : list)
    if (e.dos == part.dos) return &e;
  // A file made under this name may be listed under another (a case
  // variant, or an alias settled by a collision): it is still the one.
  const std::string host = NewHostName(list, part);
  for (const Entry& e : list)
    if (e.host == host) return &e;
  return nullptr;
}

std::string NewHostName(const std::vector<Entry>& list, const PathPart& part) {
  if (!part.given.empty()) return utf8text::Utf8OfTis(part.given);
  const size_t dot = part.dos.find('.');
  const std::string_view base = std::string_view(part.dos).substr(0, dot);
  const std::string_view ext = dot == std::string::npos ? std::string_view{} : std::string_view(part.dos).substr(dot);
  if (base.find('~') != std::string_view::npos) {
    // The aliased name with that base that comes first in host order.
    const Entry* owner = nullptr;
    for (const Entry& e : list)
      if (std::string_view(e.dos).substr(0, e.dos.find('.')) == base && !IsOwnName(e) &&
          (!owner || e.host < owner->host))
        owner = &e;
    if (owner) return std::string(HostBase(owner->host)) + std::string(ext);
  }
  return utf8text::Utf8OfTis(part.dos);
}

std::optional<DosPath> ParseDosPath(std::string_view path, int currentDrive,
                                    const std::array<std::string, 26>& currentDirs,
                                    bool allowWildcards, int* error) {
  auto fail = [&](int code) {
    if (error) *error = code;
    return std::nullopt;
  };
  DosPath out;
  out.drive = currentDrive;
  if (path.size() >= 2 && path[1] == ':') {
    const char letter = Upper(path.substr(0, 1))[0];
    if (letter < 'A' || letter > 'Z') return fail(15);
    out.drive = letter - 'A';
    path.remove_prefix(2);
  }
  if (out.drive < 0 || out.drive >= 26) return fail(15);
  const bool fromRoot = !path.empty() && (path[0] == '\\' || path[0] == '/');
  // Splits on either separator; applies "." and "..".
  auto walk = [&](std::string_view text, bool isGiven) -> bool {
    size_t start = 0;
    while (start <= text.size()) {
      size_t end = text.find_first_of("\\/", start);
      if (end == std::string_view::npos) end = text.size();
      const std::string_view piece = text.substr(start, end - start);
      const bool last = isGiven && end == text.size();
      start = end + 1;
      if (piece.empty()) {
        if (last) out.trailing = true;
        continue;
      }
      const std::optional<PathPart> part = ReadPart(piece, allowWildcards && last);
      if (!part) return false;
      if (part->dos == ".") {
        if (last) out.trailing = true;
      } else if (part->dos == "..") {
        if (out.parts.empty()) return false;  // the root has no parent
        out.parts.pop_back();
        if (last) out.trailing = true;
      } else {
        out.parts.push_back(*part);
      }
    }
    return true;
  };
  if (!fromRoot && !walk(currentDirs[out.drive], false)) return fail(3);
  if (path.empty()) {
    out.trailing = true;  // "C:" names the drive's current folder
    return out;
  }
  if (!walk(path, true)) return fail(3);
  return out;
}

}  // namespace speller::dosnames
