// Walking below a drive's folder one entry at a time, links followed by hand
// and only inside the folder.
#include "platform/dos_drive_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <deque>
#include <memory>

namespace speller {

namespace {

constexpr int kMaxLinks = 40;  // as the kernel allows in one path
// Enough tries for an entry that turns into a link between two looks at it;
// one that keeps changing ends the call rather than looping on it.
constexpr int kMaxTries = 8;
constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

HostFd Dup(const HostFd& fd) { return HostFd(fd ? fcntl(fd.get(), F_DUPFD_CLOEXEC, 0) : -1); }

HostFolder Copy(const HostFolder& f) { return HostFolder{Dup(f.fd), f.parts}; }

// The components of a host path; empty ones (from "//" or a trailing "/")
// are left out, "." and ".." kept for the walk to apply.
std::vector<std::string> Split(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// The target of the entry when it is a link.
bool ReadLink(const HostFolder& in, const std::string& name, std::string* target) {
  char buffer[PATH_MAX];
  const ssize_t n = readlinkat(in.fd.get(), name.c_str(), buffer, sizeof buffer);
  if (n < 0) return false;
  // A target too long for the buffer cannot be walked: it leads nowhere.
  *target = size_t(n) < sizeof buffer ? std::string(buffer, size_t(n)) : std::string();
  return true;
}

// Whether an entry that did not open as a folder is a link now, which the
// walk then follows; errno stays as the failed open left it otherwise.
bool BecameLink(const HostFolder& in, const std::string& name) {
  const int err = errno;
  struct stat st {};
  if ((err == ELOOP || err == ENOTDIR) && fstatat(in.fd.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
      S_ISLNK(st.st_mode))
    return true;
  errno = err;
  return false;
}

template <typename T>
std::optional<T> Fail(int err) {
  errno = err;
  return std::nullopt;
}

}  // namespace

void HostFd::Reset() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

std::optional<DriveFolder> DriveFolder::Open(const std::string& folder) {
  std::unique_ptr<char, decltype(&std::free)> real(realpath(folder.c_str(), nullptr), &std::free);
  if (!real) return std::nullopt;
  DriveFolder drive;
  // The drive's own path is the user's setting and trusted; only what lies
  // below it is walked with care.
  drive.fd_ = HostFd(::open(real.get(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!drive.fd_) return std::nullopt;
  drive.real_ = real.get();
  drive.realParts_ = Split(drive.real_);
  return drive;
}

HostFolder DriveFolder::Root() const { return HostFolder{Dup(fd_), {}}; }

std::optional<HostFolder> DriveFolder::Descend(const std::vector<std::string>& parts) const {
  HostFolder cur = Root();
  if (!cur.fd) return std::nullopt;
  for (const std::string& part : parts) {
    if (part.empty() || part == "." || part == ".." || part.find('/') != std::string::npos) return Fail<HostFolder>(ENOENT);
    HostFd next(openat(cur.fd.get(), part.c_str(), kFolderFlags));
    if (!next) return std::nullopt;
    cur.fd = std::move(next);
    cur.parts.push_back(part);
  }
  return cur;
}

std::optional<DriveFolder::Place> DriveFolder::Locate(const HostFolder& in, const std::string& name) const {
  Place at{Copy(in), {}, false};
  if (!at.folder.fd) return std::nullopt;
  // A DOS name never holds '/', but a host name could only be walked whole.
  if (name.find('/') != std::string::npos) return Fail<Place>(ENOENT);
  std::deque<std::string> todo{name};
  int links = 0;
  while (!todo.empty()) {
    std::string part = std::move(todo.front());
    todo.pop_front();
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // Back up by walking down again from the drive's folder: the held
      // folder's own ".." could lie anywhere by now.
      if (at.folder.parts.empty()) return Fail<Place>(ENOENT);
      std::vector<std::string> up = at.folder.parts;
      up.pop_back();
      auto parent = Descend(up);
      if (!parent) return std::nullopt;
      at.folder = std::move(*parent);
      continue;
    }
    std::string target;
    if (ReadLink(at.folder, part, &target)) {
      if (++links > kMaxLinks) return Fail<Place>(ELOOP);
      if (target.empty()) return Fail<Place>(ENOENT);
      std::vector<std::string> steps = Split(target);
      if (target[0] == '/') {
        // An absolute target counts only inside the drive's folder, and is
        // walked from there.
        if (steps.size() < realParts_.size() ||
            !std::equal(realParts_.begin(), realParts_.end(), steps.begin()))
          return Fail<Place>(ENOENT);
        steps.erase(steps.begin(), steps.begin() + std::ptrdiff_t(realParts_.size()));
        at.folder = Root();
        if (!at.folder.fd) return std::nullopt;
      }
      todo.insert(todo.begin(), steps.begin(), steps.end());
      at.linked = true;
      continue;
    }
    if (todo.empty()) {
      at.name = std::move(part);
      return at;
    }
    HostFd next(openat(at.folder.fd.get(), part.c_str(), kFolderFlags));
    if (!next) {
      // It became a link since it was read: look at it again.
      if (++links <= kMaxLinks && BecameLink(at.folder, part)) {
        todo.push_front(std::move(part));
        continue;
      }
      return std::nullopt;
    }
    at.folder.fd = std::move(next);
    at.folder.parts.push_back(std::move(part));
  }
  return at;  // the name led to a folder itself
}

std::optional<HostFolder> DriveFolder::Enter(const HostFolder& in, const std::string& name) const {
  for (int tries = 0; tries < kMaxTries; ++tries) {
    auto at = Locate(in, name);
    if (!at) return std::nullopt;
    if (at->name.empty()) return std::move(at->folder);
    HostFd fd(openat(at->folder.fd.get(), at->name.c_str(), kFolderFlags));
    if (fd) {
      at->folder.fd = std::move(fd);
      at->folder.parts.push_back(at->name);
      return std::move(at->folder);
    }
    if (!BecameLink(at->folder, at->name)) return std::nullopt;
  }
  return Fail<HostFolder>(ELOOP);
}

int DriveFolder::OpenFile(const HostFolder& in, const std::string& name, int flags, mode_t mode) const {
  if ((flags & O_CREAT) && (flags & O_EXCL)) {
    // Only a name that is not there at all is free; O_EXCL never follows a
    // link, whatever O_NOFOLLOW says.
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") return errno = ENOENT, -1;
    return openat(in.fd.get(), name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode);
  }
  for (int tries = 0; tries < kMaxTries; ++tries) {
    auto at = Locate(in, name);
    if (!at) return -1;
    if (at->name.empty()) return errno = EISDIR, -1;
    const int how = at->linked ? flags & ~O_CREAT : flags;
    const int fd = openat(at->folder.fd.get(), at->name.c_str(), how | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0 || errno != ELOOP) return fd;
  }
  return errno = ELOOP, -1;
}

bool DriveFolder::Stat(const HostFolder& in, const std::string& name, struct stat* st) const {
  for (int tries = 0; tries < kMaxTries; ++tries) {
    auto at = Locate(in, name);
    if (!at) return false;
    if (at->name.empty()) return fstat(at->folder.fd.get(), st) == 0;
    if (fstatat(at->folder.fd.get(), at->name.c_str(), st, AT_SYMLINK_NOFOLLOW) != 0) return false;
    if (!S_ISLNK(st->st_mode)) return true;
  }
  errno = ELOOP;
  return false;
}

std::string DriveFolder::HostPath(const HostFolder& in, const std::string& name) const {
  std::string path = real_;
  auto add = [&](const std::string& part) {
    if (path.empty() || path.back() != '/') path += '/';
    path += part;
  };
  for (const std::string& part : in.parts) add(part);
  if (!name.empty()) add(name);
  return path;
}

}  // namespace speller
