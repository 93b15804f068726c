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

namespace speller::dosnames {

bool IsNameChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  // Bytes from 0x80 up are left out: host names are UTF-8, and what the
  // program types is plain ASCII anyway.
  if (u <= 0x20 || u >= 0x7F) return false;
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  return std::strchr("!#$%&'()-@^_`{}~", c) != nullptr;
}

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

bool IsValid83(std::string_view hostName) {
  const size_t dot = hostName.find('.');
  const std::string_view name = hostName.substr(0, dot);
  const std::string_view ext = dot == std::string_view::npos ? std::string_view{} : hostName.substr(dot + 1);
  if (name.empty() || name.size() > 8 || ext.size() > 3) return false;
  if (dot != std::string_view::npos && ext.empty()) return false;  // "NAME." is not its own DOS name
  for (char c : name)
    if (!IsNameChar(c)) return false;
  for (char c : ext)
    if (!IsNameChar(c)) return false;
  return true;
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

// The alias a host name that is not its own DOS name takes: up to four
// letters it keeps, '~', three base-36 digits of a hash of the whole host
// name and up to three letters of its extension ("MARK~2QX.TXT"). It depends
// on the name alone, so a file keeps its DOS name whatever else appears in
// or leaves its folder. `attempt` above 0 salts the hash; it is used only to
// part names whose aliases collide.
std::string MakeAlias(std::string_view host, unsigned attempt) {
  std::string_view stem = host;
  // A leading dot marks a hidden host file, not an extension.
  while (!stem.empty() && stem.front() == '.') stem.remove_prefix(1);
  const size_t dot = stem.rfind('.');
  std::string base, ext;
  for (char c : stem.substr(0, dot))
    if (IsNameChar(c) && base.size() < 4) base += c;
  if (dot != std::string_view::npos)
    for (char c : stem.substr(dot + 1))
      if (IsNameChar(c) && ext.size() < 3) ext += c;
  if (base.empty()) base = "_";
  uint32_t h = Fnv1a(std::string(host) + std::string(attempt, '\x01')) % (36 * 36 * 36);
  char digits[3];
  for (int i = 2; i >= 0; --i, h /= 36) digits[i] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[h % 36];
  std::string alias = Upper(base) + "~" + std::string(digits, 3);
  if (!ext.empty()) alias += "." + Upper(ext);
  return alias;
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
    if (!IsValid83(e.host)) continue;
    const std::string dos = Upper(e.host);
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
      const auto part = NormalizeComponent(piece, allowWildcards && last);
      if (!part) return false;
      if (*part == ".") {
        if (last) out.trailing = true;
      } else if (*part == "..") {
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
