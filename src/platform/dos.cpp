// The DOS device: drives mapped onto host folders, binary handles, find
// first/next, standard output and error, and the critical-error vector.
#include "platform/dos.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/dos_impl.h"
#include "platform/file_lock.h"

namespace speller {

using dosnames::Entry;

namespace {

std::optional<std::string> RealFolder(const std::string& path) {
  std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
  struct stat st {};
  if (!real || stat(real.get(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
  return std::string(real.get());
}

// The DOS form of the host folder `cwd` below `root`, or "" when it lies
// elsewhere or a step cannot be named.
std::string DosDirOf(const std::string& root, const std::string& cwd) {
  if (!dosnames::IsUnder(cwd, root) || cwd == root) return "";
  std::string rest = root == "/" ? cwd.substr(1) : cwd.substr(root.size() + 1);
  std::string folder = root, out;
  size_t start = 0;
  while (start < rest.size()) {
    size_t end = rest.find('/', start);
    if (end == std::string::npos) end = rest.size();
    const std::string host = rest.substr(start, end - start);
    start = end + 1;
    const Entry* found = nullptr;
    const auto list = dosnames::ListFolder(folder, root);
    for (const Entry& e : list)
      if (e.host == host && e.directory) found = &e;
    if (!found) return "";
    if (!out.empty()) out += '\\';
    out += found->dos;
    folder = folder == "/" ? "/" + host : folder + "/" + host;
  }
  return out;
}

// A file open for writing through a handle is marked in use with a shared
// lock, held as long as the handle: every writer may hold one at once, and
// Delete, which needs the file to itself, leaves a file in use alone. A host
// without locks on that disk marks nothing.
void MarkInUse(int fd) { flock(fd, LOCK_SH | LOCK_NB); }

// A file just created or truncated: on a drive marked for UTF-8, a text
// file of the program's own from its first byte, with the kept characters,
// the byte-order mark and the line ends of the file read last.
std::unique_ptr<HostFile> NewFile(int fd, bool text, const utf8text::KeptChars& lastRead, StoredForm form) {
  auto file = std::make_unique<HostFile>(fd, true, true);
  if (text) {
    file->text = std::make_unique<TextImage>();
    file->text->fresh = true;
    file->text->signature = form.signature;
    file->text->crlf = form.crlf;
    file->text->kept = lastRead;
    file->lastReadKept = &lastRead;
  }
  return file;
}

// Whether the entry `name` of the folder is the file of that device and
// inode.
bool Names(const HostFolder& folder, const std::string& name, dev_t device, ino_t inode) {
  struct stat named {};
  return fstatat(folder.fd.get(), name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == device &&
         named.st_ino == inode;
}

// Whether the entry `name` of the folder is still the file fd has open.
bool StillNamed(int fd, const HostFolder& folder, const std::string& name) {
  struct stat held {};
  return fstat(fd, &held) == 0 && Names(folder, name, held.st_dev, held.st_ino);
}

// A file being opened for writing that has other names too: what is
// written would reach every one of them, and one may lie outside the
// drives. Only a regular file has the question asked.
bool HasOtherNames(int fd) {
  struct stat st {};
  return fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink > 1;
}

// Gives a new file (fd, nothing written yet) the permissions of `like`:
// its mode bits with the owner's read and write, and its group, or, where
// the owner may not give the file that group, the others' bits for the
// group too.
void TakePermissions(int fd, const struct stat& like) {
  mode_t mode = (like.st_mode & 0777) | S_IRUSR | S_IWUSR;
  struct stat now {};
  if (fstat(fd, &now) == 0 && now.st_gid != like.st_gid && fchown(fd, uid_t(-1), like.st_gid) != 0)
    mode = (mode & ~mode_t(070)) | ((mode & 07) << 3);
  fchmod(fd, mode);
}

}  // namespace

int DosErrorFromErrno(int err, int fallback) {
  switch (err) {
    case ENOENT: return kDosFileNotFound;
    case ENOTDIR: return kDosPathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ELOOP:
    case EEXIST: return kDosAccessDenied;
    case EMFILE:
    case ENFILE: return kDosTooManyFiles;
    case EROFS: return kDosWriteProtect;
    case ENOSPC:
    case EFBIG:
    case EDQUOT: return kDosDiskFull;
    default: return fallback;
  }
}

std::optional<DriveMap> MakeDriveMap(std::string_view setting, std::string* error) {
  auto fail = [&](const std::string& message) -> std::optional<DriveMap> {
    if (error) *error = "SPELLER_DRIVES: " + message;
    return std::nullopt;
  };
  DriveMap map;
  map.folders[2] = "/";
  std::array<bool, 26> given{};
  size_t start = 0;
  while (!setting.empty() && start <= setting.size()) {
    size_t end = setting.find(',', start);
    if (end == std::string_view::npos) end = setting.size();
    const std::string_view item = setting.substr(start, end - start);
    start = end + 1;
    if (item.size() < 3 || item[1] != '=')
      return fail("\"" + std::string(item) + "\" is not LETTER=/folder");
    const char letter = dosnames::Upper(item.substr(0, 1))[0];
    if (letter < 'A' || letter > 'Z') return fail("\"" + std::string(item) + "\" does not start with a drive letter");
    std::string folder(item.substr(2));
    constexpr std::string_view kUtf8Mark = ":utf8";
    const bool utf8 = folder.size() > kUtf8Mark.size() && folder.ends_with(kUtf8Mark);
    if (utf8) folder.resize(folder.size() - kUtf8Mark.size());
    if (folder[0] != '/') return fail("the folder of drive " + std::string(1, letter) + ": is not an absolute path");
    if (given[letter - 'A']) return fail("drive " + std::string(1, letter) + ": is given twice");
    given[letter - 'A'] = true;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    map.folders[letter - 'A'] = folder;
    map.utf8[letter - 'A'] = utf8;
  }
  // C:'s current folder follows the host's, when the host's lies inside it.
  std::unique_ptr<char, decltype(&std::free)> cwd(getcwd(nullptr, 0), &std::free);
  const auto root = RealFolder(map.folders[2]);
  if (cwd && root) map.currentDirs[2] = DosDirOf(*root, cwd.get());
  return map;
}

std::optional<ResolvedPath> Dos::Impl::Resolve(std::string_view path, bool wildcards, bool critical,
                                               int* error) {
  auto fail = [&](int code) -> std::optional<ResolvedPath> {
    *error = code;
    return std::nullopt;
  };
  const auto parsed = dosnames::ParseDosPath(path, drives.currentDrive, drives.currentDirs, wildcards, error);
  if (!parsed) return std::nullopt;
  ResolvedPath out;
  out.drive = parsed->drive;
  // The handler may ask for a retry (1); a few are allowed, then the call
  // fails as it does for ignore and fail.
  std::optional<DriveFolder> root;
  for (int attempt = 0; attempt < 4; ++attempt) {
    const std::string& folder = drives.folders[out.drive];
    if (folder.empty()) {
      if (!critical || RaiseCriticalError(1) != 1) return fail(kDosInvalidDrive);
      continue;
    }
    root = DriveFolder::Open(folder);
    if (root) break;
    if (!critical || RaiseCriticalError(2) != 1) return fail(kDosNotReady);
  }
  if (!root) return fail(drives.folders[out.drive].empty() ? kDosInvalidDrive : kDosNotReady);
  out.root = std::move(*root);
  out.folder = out.root.Root();
  if (!out.folder.fd) return fail(kDosTooManyFiles);
  const auto& parts = parsed->parts;
  if (parts.empty() && !parsed->trailing) return fail(kDosPathNotFound);
  const size_t folders = parsed->trailing ? parts.size() : parts.size() - 1;
  for (size_t i = 0; i < folders; ++i) {
    const auto list = dosnames::ListFolder(out.root, out.folder);
    const Entry* e = dosnames::FindPart(list, parts[i]);
    if (!e || !e->directory) return fail(kDosPathNotFound);
    auto next = out.root.Enter(out.folder, e->host);
    if (!next) return fail(kDosPathNotFound);
    out.folder = std::move(*next);
    out.dosParts.push_back(e->dos);
    out.longGiven = out.longGiven || !parts[i].given.empty();
  }
  if (parsed->trailing) {
    out.namesFolder = true;
  } else {
    const dosnames::PathPart& last = parts.back();
    out.name = last.dos;
    out.lastLong = !last.given.empty();
    out.longGiven = out.longGiven || out.lastLong;
    if (out.name.find_first_of("*?") == std::string::npos) {
      const auto list = dosnames::ListFolder(out.root, out.folder);
      if (const Entry* e = dosnames::FindPart(list, last)) out.entry = *e;
      out.newHost = dosnames::NewHostName(list, last);
    }
    out.dosParts.push_back(out.entry ? out.entry->dos : out.name);
  }
  if (NamesPersdict(*parsed) && (drives.persdictAlways || !out.entry) && !LeadToPersdict(out)) {
    return fail(kDosPathNotFound);
  }
  if (pathHook) pathHook();
  return out;
}

bool Dos::Impl::NamesPersdict(const dosnames::DosPath& p) const {
  if (drives.persdict.empty() || p.trailing || p.drive != drives.currentDrive || p.parts.empty() ||
      p.parts.back().dos != "PERSDICT")
    return false;
  std::string dir;
  for (size_t i = 0; i + 1 < p.parts.size(); ++i) dir += (i ? "\\" : "") + p.parts[i].dos;
  return dir == dosnames::Upper(drives.currentDirs[p.drive]);
}

bool Dos::Impl::LeadToPersdict(ResolvedPath& out) const {
  const std::string& host = drives.persdict;
  const size_t slash = host.rfind('/');
  if (slash == std::string::npos || slash + 1 == host.size()) return false;
  auto root = DriveFolder::Open(slash == 0 ? "/" : host.substr(0, slash));
  if (!root) return false;
  const std::string name = host.substr(slash + 1);
  out.root = std::move(*root);
  out.folder = out.root.Root();
  out.entry.reset();
  for (const Entry& e : dosnames::ListFolder(out.root, out.folder))
    if (e.host == name) {
      out.entry = e;
      out.entry->dos = "PERSDICT";
    }
  out.newHost = name;
  return bool(out.folder.fd);
}

Dos::Dos(DriveMap drives) : impl_(std::make_unique<Impl>()) {
  impl_->drives = std::move(drives);
  // A host limit on file sizes is this machine's full disk. The kernel would
  // end the process with SIGXFSZ at the first write past it, taking unsaved
  // work and leaving temporary files behind; ignored, the write fails with
  // EFBIG instead, which reaches the program as error 39.
  std::signal(SIGXFSZ, SIG_IGN);
}
Dos::~Dos() = default;
Dos::Dos(Dos&&) noexcept = default;
Dos& Dos::operator=(Dos&&) noexcept = default;

int Dos::Open(std::string_view path, Access access) { return OpenFile(path, access, false); }

int Dos::OpenFile(std::string_view path, Access access, bool textStream) {
  const auto r = impl_->Resolve(path, false, true, &error_);
  if (!r) return -1;
  if (r->namesFolder) return error_ = kDosPathNotFound, -1;
  if (!r->entry) return error_ = kDosFileNotFound, -1;
  const bool write = access != Access::Read;
  // Folders are not opened as files; the read-only attribute holds even for
  // a host user who could write the file.
  if (r->entry->directory || (write && r->entry->readOnly)) return error_ = kDosAccessDenied, -1;
  // A text file is read whole when it opens, also for writing; so is any
  // file of a text stream, which may be UTF-8 text on every drive.
  const bool text = impl_->drives.utf8[r->drive];
  const bool look = text || textStream;
  const int flags = access == Access::Read ? O_RDONLY : access == Access::Write && !look ? O_WRONLY : O_RDWR;
  const int fd = r->root.OpenFile(r->folder, r->entry->host, flags, 0);
  if (fd < 0) {
    if (errno == EROFS) impl_->RaiseCriticalError(0);  // write-protected disk
    return error_ = DosErrorFromErrno(errno, kDosAccessDenied), -1;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || (write && HasOtherNames(fd))) {
    ::close(fd);
    return error_ = kDosAccessDenied, -1;
  }
  auto file = std::make_unique<HostFile>(fd, access != Access::Write, write);
  {
    // A text stream's file is seen under the writers' lock: a line another
    // writer is appending, seen half written, could cut a UTF-8 character
    // in two and make the whole file seem to be in another code.
    std::optional<FileLock> lock;
    if (textStream) lock.emplace(fd);
    if (lock && !lock->ok()) return error_ = kDosLockViolation, -1;
    if (text && !SeeAsText(*file, write, textStream, &error_)) return -1;
    if (!text && textStream && !SeeAsUtf8Text(*file, write, &error_)) return -1;
  }
  if (text && access == Access::Read) {
    impl_->lastReadKept = KeptCharsOf(*file);
    impl_->lastReadForm = StoredFormOf(*file);
  }
  if (text) file->lastReadKept = &impl_->lastReadKept;
  if (write) MarkInUse(fd);
  const int handle = impl_->AddFile(std::move(file));
  if (handle < 0) return error_ = kDosTooManyFiles, -1;
  error_ = kDosOk;
  return handle;
}

int Dos::Create(std::string_view path) {
  const auto r = impl_->Resolve(path, false, true, &error_);
  if (!r) return -1;
  if (r->namesFolder) return error_ = kDosPathNotFound, -1;
  if (r->entry && (r->entry->directory || r->entry->readOnly)) return error_ = kDosAccessDenied, -1;
  // Opened first and emptied only once it is known to have no other name.
  const int fd = r->root.OpenFile(r->folder, r->HostName(), O_RDWR | O_CREAT, 0666);
  if (fd < 0) {
    if (errno == EROFS) impl_->RaiseCriticalError(0);
    return error_ = DosErrorFromErrno(errno, kDosAccessDenied), -1;
  }
  if (HasOtherNames(fd)) {
    ::close(fd);
    return error_ = kDosAccessDenied, -1;
  }
  if (ftruncate(fd, 0) != 0) {
    ::close(fd);
    return error_ = DosErrorFromErrno(errno, kDosAccessDenied), -1;
  }
  MarkInUse(fd);
  const int handle = impl_->AddFile(NewFile(fd, impl_->drives.utf8[r->drive], impl_->lastReadKept, impl_->lastReadForm));
  if (handle < 0) return error_ = kDosTooManyFiles, -1;
  error_ = kDosOk;
  return handle;
}

int Dos::CreateNew(std::string_view path, std::span<const std::string> likes) {
  // The permissions to take, looked up before the file is made.
  std::optional<struct stat> like;
  for (const std::string& l : likes) {
    int err = 0;
    const auto lr = impl_->Resolve(l, false, false, &err);
    struct stat st {};
    if (lr && lr->entry && !lr->entry->directory && lr->root.Stat(lr->folder, lr->entry->host, &st)) {
      like = st;
      break;
    }
  }
  auto r = impl_->Resolve(path, false, true, &error_);
  if (!r) return -1;
  if (r->namesFolder) return error_ = kDosPathNotFound, -1;
  if (r->entry) return error_ = kDosFileExists, -1;
  // Made private, and opened to what it copies before a byte is written.
  const int fd = r->root.OpenFile(r->folder, r->HostName(), O_RDWR | O_CREAT | O_EXCL, like ? 0600 : 0666);
  if (fd < 0) {
    if (errno == EROFS) impl_->RaiseCriticalError(0);
    return error_ = errno == EEXIST ? kDosFileExists : DosErrorFromErrno(errno, kDosAccessDenied), -1;
  }
  // Between the create and the lock another program may have found the new
  // file unused and be removing it (it holds the file to itself), or have
  // removed it already: the name counts as taken, and the file is left to
  // that program.
  const bool locked = flock(fd, LOCK_SH | LOCK_NB) == 0 || errno != EWOULDBLOCK;
  if (!locked || !StillNamed(fd, r->folder, r->HostName())) {
    ::close(fd);
    return error_ = kDosFileExists, -1;
  }
  if (like) TakePermissions(fd, *like);
  auto file = NewFile(fd, impl_->drives.utf8[r->drive], impl_->lastReadKept, impl_->lastReadForm);
  file->madeIn = std::move(r->folder);
  file->madeName = r->HostName();
  const int handle = impl_->AddFile(std::move(file));
  if (handle < 0) return error_ = kDosTooManyFiles, -1;
  error_ = kDosOk;
  return handle;
}

int Dos::Discard(int handle) {
  HostFile* f = impl_->File(handle);
  if (!f || !f->madeIn) return error_ = kDosBadHandle, -1;
  struct stat held {};
  const bool known = fstat(f->fd(), &held) == 0;
  const HostFolder folder = std::move(*f->madeIn);
  const std::string name = f->madeName;
  f->CloseNow();
  impl_->files[handle - kFirstHandle].reset();
  if (known && Names(folder, name, held.st_dev, held.st_ino) && unlinkat(folder.fd.get(), name.c_str(), 0) != 0)
    return error_ = DosErrorFromErrno(errno, kDosAccessDenied), -1;
  error_ = kDosOk;
  return 0;
}

int Dos::Commit(int handle) {
  HostFile* f = impl_->File(handle);
  if (!f) return error_ = kDosBadHandle, -1;
  // A file on a host disk that has nothing to flush (EINVAL) is committed.
  if (fsync(f->fd()) != 0 && errno != EINVAL) return error_ = DosErrorFromErrno(errno, kDosWriteFault), -1;
  error_ = kDosOk;
  return 0;
}

int Dos::Read(int handle, std::span<uint8_t> buffer) {
  HostFile* f = impl_->File(handle);
  if (!f) return error_ = kDosBadHandle, -1;
  if (!f->canRead()) return error_ = kDosAccessDenied, -1;
  const int n = HostRead(*f, buffer, &error_);
  if (n >= 0) error_ = kDosOk;
  return n;
}

int Dos::Write(int handle, std::span<const uint8_t> buffer) {
  HostFile* f = impl_->File(handle);
  if (!f) return error_ = kDosBadHandle, -1;
  if (!f->canWrite()) return error_ = kDosAccessDenied, -1;
  // The bytes are in the host file when the call returns, so no end of the
  // process loses them; they are forced onto the disk at Commit and Close,
  // which a save makes before its file takes the name (a sync for every
  // load would make a large save many times slower).
  const int n = HostWrite(*f, buffer, &error_, /*commit=*/false);
  if (n >= 0) error_ = kDosOk;
  return n;
}

int Dos::Close(int handle) {
  HostFile* f = impl_->File(handle);
  if (!f) return error_ = kDosBadHandle, -1;
  const bool committed = !f->canWrite() || HostCommit(*f);
  const bool ok = f->CloseNow() && committed;
  impl_->files[handle - kFirstHandle].reset();
  if (!ok) return error_ = kDosWriteFault, -1;
  error_ = kDosOk;
  return 0;
}

int Dos::Delete(std::string_view path) {
  const auto r = impl_->Resolve(path, false, true, &error_);
  if (!r) return -1;
  if (r->namesFolder) return error_ = kDosPathNotFound, -1;
  if (!r->entry) return error_ = kDosFileNotFound, -1;
  if (r->entry->directory || r->entry->readOnly) return error_ = kDosAccessDenied, -1;
  const std::string& host = r->entry->host;
  // A file that a handle has open for writing, in this program or another,
  // is in use and stays: the file is held to itself while it is removed, and
  // only while the name still leads to it. A link is removed itself, never
  // what it points to (it does not open here, and holds no lock).
  HostFd held(openat(r->folder.fd.get(), host.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (held) {
    if (flock(held.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) return error_ = kDosSharingViolation, -1;
    if (!StillNamed(held.get(), r->folder, host)) return error_ = kDosSharingViolation, -1;
  }
  if (::unlinkat(r->folder.fd.get(), host.c_str(), 0) != 0)
    return error_ = DosErrorFromErrno(errno, kDosAccessDenied), -1;
  error_ = kDosOk;
  return 0;
}

std::optional<Dos::Impl::Move> Dos::Impl::ResolveMove(std::string_view from, std::string_view to, int* error) {
  auto a = Resolve(from, false, true, error);
  if (!a) return std::nullopt;
  auto b = Resolve(to, false, true, error);
  if (!b) return std::nullopt;
  if (a->namesFolder || b->namesFolder) return *error = kDosPathNotFound, std::nullopt;
  if (!a->entry) return *error = kDosFileNotFound, std::nullopt;
  if (a->drive != b->drive) return *error = kDosNotSameDevice, std::nullopt;
  if (a->entry->directory) return *error = kDosAccessDenied, std::nullopt;
  return Move{std::move(*a), std::move(*b)};
}

int Dos::Rename(std::string_view from, std::string_view to) {
  const auto m = impl_->ResolveMove(from, to, &error_);
  if (!m) return -1;
  const ResolvedPath *a = &m->from, *b = &m->to;
  if (b->entry) return error_ = kDosAccessDenied, -1;
  if (::renameat(a->folder.fd.get(), a->entry->host.c_str(), b->folder.fd.get(), b->HostName().c_str()) != 0)
    return error_ = DosErrorFromErrno(errno, kDosAccessDenied), -1;
  error_ = kDosOk;
  return 0;
}

int Dos::Replace(std::string_view from, std::string_view to) {
  const auto m = impl_->ResolveMove(from, to, &error_);
  if (!m) return -1;
  const ResolvedPath *a = &m->from, *b = &m->to;
  // A read-only file or a folder is not replaced, as it is not created over.
  if (b->entry && (b->entry->directory || b->entry->readOnly)) return error_ = kDosAccessDenied, -1;
  // One host rename: there is no moment at which `to` names nothing.
  if (::renameat(a->folder.fd.get(), a->entry->host.c_str(), b->folder.fd.get(), b->HostName().c_str()) != 0)
    return error_ = errno == EXDEV ? kDosNotSameDevice : DosErrorFromErrno(errno, kDosAccessDenied), -1;
  // The rename is in the folder's entries, which reach the disk when the
  // folder is synced; until then a power loss can bring the old file back.
  impl_->SyncFolder(m->to);
  if (a->folder.parts != b->folder.parts) impl_->SyncFolder(m->from);
  error_ = kDosOk;
  return 0;
}

void Dos::Impl::SyncFolder(const ResolvedPath& in) {
  // The held folder is a path handle; syncing takes one opened for reading.
  // A host that cannot sync folders leaves this undone, and nothing fails.
  HostFd folder(openat(in.folder.fd.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder) fsync(folder.get());
  if (folderSyncHook) folderSyncHook(in.root.HostPath(in.folder, ""));
}

int Dos::FindFirst(std::string_view pattern, uint8_t attrib, FindData& data) {
  if (data.searchId >= 0) impl_->searches.erase(data.searchId);
  data.searchId = -1;
  const auto r = impl_->Resolve(pattern, true, true, &error_);
  if (!r) return -1;
  if (r->namesFolder) return error_ = kDosNoMoreFiles, -1;
  const auto fcb = dosnames::ToFcb(r->name);
  std::vector<Entry> list;
  if (!r->folder.parts.empty()) {
    // Below the root a folder lists itself and its parent, as DOS does.
    for (const char* dots : {".", ".."}) {
      Entry e;
      e.host = e.dos = dots;
      e.directory = true;
      list.push_back(e);
    }
  }
  for (Entry& e : dosnames::ListFolder(r->root, r->folder)) list.push_back(std::move(e));
  Impl::Search search;
  for (Entry& e : list) {
    if (e.directory && !(attrib & kAttrDirectory)) continue;
    if (e.hidden && !(attrib & kAttrHidden)) continue;
    // A long name matches the one entry it names.
    const bool match = r->lastLong ? r->entry && e.host == r->entry->host
                                   : dosnames::FcbMatches(fcb, dosnames::ToFcb(e.dos));
    if (match) search.matches.push_back(std::move(e));
  }
  if (search.matches.empty()) return error_ = kDosNoMoreFiles, -1;
  // Searches left unfinished are dropped, oldest first.
  while (impl_->searches.size() >= 16) impl_->searches.erase(impl_->searches.begin());
  data.searchId = impl_->nextSearchId++;
  impl_->searches[data.searchId] = std::move(search);
  return FindNext(data);
}

int Dos::FindNext(FindData& data) {
  const auto it = impl_->searches.find(data.searchId);
  if (it == impl_->searches.end()) return error_ = kDosNoMoreFiles, -1;
  Impl::Search& s = it->second;
  if (s.next >= s.matches.size()) {
    impl_->searches.erase(it);
    data.searchId = -1;
    return error_ = kDosNoMoreFiles, -1;
  }
  const Entry& e = s.matches[s.next++];
  data.attrib = static_cast<uint8_t>((e.directory ? kAttrDirectory : kAttrArchive) |
                                     (e.readOnly ? kAttrReadOnly : 0) | (e.hidden ? kAttrHidden : 0));
  data.size = e.size;
  std::memset(data.name, 0, sizeof data.name);
  std::memcpy(data.name, e.dos.data(), std::min(e.dos.size(), sizeof data.name - 1));
  error_ = kDosOk;
  return 0;
}

std::optional<Dos::TextRefusal> Dos::Refusal(int handle) const {
  const HostFile* f = impl_->File(handle);
  return f ? f->refused : std::nullopt;
}

int Dos::CurrentDrive() const { return impl_->drives.currentDrive; }

std::string Dos::FullPath(std::string_view path) const {
  int err = 0;
  const auto p = dosnames::ParseDosPath(path, impl_->drives.currentDrive, impl_->drives.currentDirs, true, &err);
  if (!p) return "";
  std::string out = std::string(1, static_cast<char>('A' + p->drive)) + ":\\";
  for (size_t i = 0; i < p->parts.size(); ++i) {
    if (i) out += '\\';
    const dosnames::PathPart& part = p->parts[i];
    out += part.given.empty() ? part.dos : dosnames::Upper(part.given);
  }
  return out;
}

std::string Dos::ShortPath(std::string_view path) {
  int err = 0;
  const auto r = impl_->Resolve(path, false, false, &err);
  if (!r) return "";
  if (!r->longGiven) return std::string(path);
  std::string out = std::string(1, static_cast<char>('A' + r->drive)) + ":\\";
  for (size_t i = 0; i < r->dosParts.size(); ++i) {
    if (i) out += '\\';
    out += r->dosParts[i];
  }
  return out;
}

std::optional<std::string> Dos::HostPath(std::string_view path) {
  int err = 0;
  const auto r = impl_->Resolve(path, false, false, &err);
  if (!r) return std::nullopt;
  return r->root.HostPath(r->folder, r->namesFolder ? std::string() : r->HostName());
}

bool Dos::SameFile(std::string_view a, std::string_view b) {
  auto fileOf = [&](std::string_view path, struct stat* st) {
    int err = 0;
    const auto r = impl_->Resolve(path, false, false, &err);
    return r && !r->namesFolder && r->entry && r->root.Stat(r->folder, r->entry->host, st);
  };
  struct stat sa {}, sb {};
  return fileOf(a, &sa) && fileOf(b, &sb) && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

void Dos::StdOut(std::string_view text) {
  stdout_ += text;
  if (echo_) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
  }
}

void Dos::StdErr(std::string_view text) {
  stderr_ += text;
  if (echo_) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
  }
}

void Dos::SetCriticalErrorHandler(CriticalErrorHandler handler) { impl_->handler = std::move(handler); }

void Dos::SetPathHook(std::function<void()> hook) { impl_->pathHook = std::move(hook); }

void Dos::SetFolderSyncHook(std::function<void(const std::string&)> hook) {
  impl_->folderSyncHook = std::move(hook);
}

PathParts SplitPath(std::string_view path) {
  // Cut to the sizes of the run time's fields (drive 3, directory 130 with
  // the terminator, name 9, extension 5), so callers' buffers always hold
  // the parts.
  PathParts p;
  if (path.size() >= 2 && path[1] == ':') {
    p.drive = std::string(path.substr(0, 2));
    path.remove_prefix(2);
  }
  const size_t slash = path.find_last_of("\\/");
  const size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  p.dir = std::string(path.substr(0, nameStart).substr(0, 129));
  std::string_view file = path.substr(nameStart);
  const size_t dot = file.rfind('.');
  if (dot != std::string_view::npos) {
    p.ext = std::string(file.substr(dot, 4));
    file = file.substr(0, dot);
  }
  p.name = std::string(file.substr(0, 8));
  return p;
}

std::string MergePath(const PathParts& parts) {
  std::string out = parts.drive;
  if (!out.empty() && out.back() != ':') out += ':';
  out += parts.dir;
  if (!parts.dir.empty() && parts.dir.back() != '\\' && parts.dir.back() != '/') out += '\\';
  out += parts.name;
  if (!parts.ext.empty() && parts.ext[0] != '.') out += '.';
  out += parts.ext;
  return out;
}

}  // namespace speller
