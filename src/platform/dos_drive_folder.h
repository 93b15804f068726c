// The host folders below a drive's folder, reached so that no DOS path can
// lead outside it, whatever happens to the folders meanwhile: every step is
// taken relative to the folder held open before it, and opened without the
// kernel following a link (O_NOFOLLOW). A link is followed by the model
// itself, and only when its target lies inside the drive's folder: the
// target is walked the same way, its ".." never above the drive's folder.
// A target outside the folder, or a chain of more than 40 links, leads
// nowhere (ENOENT, ELOOP).
#pragma once
#include <sys/stat.h>
#include <sys/types.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace speller {

// An open host file descriptor, closed when dropped.
class HostFd {
 public:
  HostFd() = default;
  explicit HostFd(int fd) : fd_(fd) {}
  ~HostFd() { Reset(); }
  HostFd(HostFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  HostFd& operator=(HostFd&& other) noexcept {
    if (this != &other) {
      Reset();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  HostFd(const HostFd&) = delete;
  HostFd& operator=(const HostFd&) = delete;
  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }

 private:
  void Reset();
  int fd_ = -1;
};

// A folder at or below a drive's folder, held open.
struct HostFolder {
  HostFd fd;
  std::vector<std::string> parts;  // its host names from the drive's folder down
};

class DriveFolder {
 public:
  // The drive's folder (with the links of its own path resolved) held open;
  // nullopt when it is missing or no folder.
  static std::optional<DriveFolder> Open(const std::string& folder);

  // The drive's folder as a resolved host path.
  const std::string& real() const { return real_; }
  // The drive's folder itself (an invalid fd when the host has none left).
  HostFolder Root() const;
  // The folder at these host names from the drive's folder, none of them a
  // link; nullopt (errno set) when a step is missing or no folder.
  std::optional<HostFolder> Descend(const std::vector<std::string>& parts) const;
  // The folder that the entry `name` of `in` is or leads to; nullopt with
  // errno set.
  std::optional<HostFolder> Enter(const HostFolder& in, const std::string& name) const;
  // open(2) of the entry `name` of `in`, or of the file its link leads to;
  // the fd or -1 with errno set. O_CREAT creates the name itself only, never
  // a link's target; with O_EXCL an entry that is a link counts as taken.
  int OpenFile(const HostFolder& in, const std::string& name, int flags, mode_t mode) const;
  // What the entry `name` of `in` is or leads to; false with errno set.
  bool Stat(const HostFolder& in, const std::string& name, struct stat* st) const;
  // The host path of the entry `name` of `in` ("" names the folder), for
  // tools and tests; the host's own calls never go through it.
  std::string HostPath(const HostFolder& in, const std::string& name) const;

 private:
  // Where a name leads: the folder holding the last entry, the entry's name
  // ("" when it is the folder itself) and whether a link led there.
  struct Place {
    HostFolder folder;
    std::string name;
    bool linked = false;
  };
  std::optional<Place> Locate(const HostFolder& in, const std::string& name) const;

  std::string real_;
  std::vector<std::string> realParts_;
  HostFd fd_;
};

}  // namespace speller
