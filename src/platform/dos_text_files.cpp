// The host side of DOS handles: reads and writes of host files, with every
// write on the disk when the call returns (as after DOS's commit), and the
// UTF-8 text files of a drive marked for them presented in TIS-620.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <iterator>

#include "platform/dos_impl.h"
#include "platform/dos_utf8.h"
#include "platform/file_lock.h"

namespace speller {

namespace {

constexpr uint8_t kCR = 0x0D, kLF = 0x0A, kCtrlZ = 0x1A;

// The data written so far reaches the disk itself. A host file that has
// nothing to flush (EINVAL: not a disk file) counts as on the disk.
bool Durable(int fd) { return fdatasync(fd) == 0 || errno == EINVAL; }

// Sets (on) or clears the host's O_APPEND flag of fd; false when the host
// refuses.
bool SetAppendFlag(int fd, bool on) {
  const int fl = fcntl(fd, F_GETFL);
  return fl >= 0 && fcntl(fd, F_SETFL, on ? fl | O_APPEND : fl & ~O_APPEND) == 0;
}

bool WriteAllAt(int fd, std::span<const uint8_t> bytes, off_t at) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = pwrite(fd, bytes.data() + done, bytes.size() - done, at + off_t(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    done += size_t(n);
  }
  return true;
}

std::optional<std::vector<uint8_t>> ReadWhole(int fd) {
  std::vector<uint8_t> bytes;
  std::array<uint8_t, 65536> chunk{};
  for (;;) {
    const ssize_t n = pread(fd, chunk.data(), chunk.size(), off_t(bytes.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) return bytes;
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + n);
  }
}

int Fail(int* error, int code) {
  *error = code;
  return -1;
}

// The host file becomes exactly `bytes` (the file is the handle's own:
// fresh), seen as it is from now on.
bool StoreAsWritten(HostFile& f, const std::vector<uint8_t>& bytes, int* error, bool commit) {
  if (ftruncate(f.fd(), 0) != 0 || !WriteAllAt(f.fd(), bytes, 0) || (commit && !Durable(f.fd()))) {
    *error = DosErrorFromErrno(errno, kDosWriteFault);
    return false;
  }
  f.text.reset();
  if (lseek(f.fd(), f.pos, SEEK_SET) < 0) return *error = kDosWriteFault, false;
  if (f.append && !SetAppendFlag(f.fd(), true)) return *error = kDosWriteFault, false;
  return true;
}

// The whole text stored anew; the file is seen as written when UTF-8 text
// cannot hold it. Only for writes that do not add to the end, which the
// program never makes.
bool StoreWhole(HostFile& f, std::vector<uint8_t> next, int* error, bool commit) {
  TextImage& t = *f.text;
  if (t.lossy) return *error = kDosAccessDenied, false;  // it would lose the characters read as '?'
  if (!utf8text::Storable(next, -1, t.kept)) {
    if (!t.fresh) return *error = kDosAccessDenied, false;
    return StoreAsWritten(f, next, error, commit);
  }
  std::vector<uint8_t> out;
  if (t.signature) out.assign(std::begin(utf8text::kSignature), std::end(utf8text::kSignature));
  bool held = false;
  utf8text::AppendStored(next, out, &held, t.kept, t.crlf);
  if (ftruncate(f.fd(), 0) != 0 || !WriteAllAt(f.fd(), out, 0) || (commit && !Durable(f.fd()))) {
    *error = DosErrorFromErrno(errno, kDosWriteFault);
    return false;
  }
  t.stored = off_t(out.size());
  t.heldCtrlZ = held;
  t.bytes = std::move(next);
  return true;
}

// Bytes added to the end of a presented text file: only the end of the
// stored file changes (a held 0x1A is stored now, a stored CR gives way to
// the LF that follows it).
bool AppendText(HostFile& f, std::span<const uint8_t> data, int* error, bool commit) {
  TextImage& t = *f.text;
  const int previous = t.bytes.empty() ? -1 : t.bytes.back();
  if (!utf8text::Storable(data, previous, t.kept)) {
    // An existing text file is never half converted; a file of the
    // program's own is kept as written, so it reads back as it was.
    if (!t.fresh) return *error = kDosAccessDenied, false;
    std::vector<uint8_t> all = t.bytes;
    all.insert(all.end(), data.begin(), data.end());
    return StoreAsWritten(f, all, error, commit);
  }
  std::vector<uint8_t> out;
  off_t from = t.stored;
  // A file made anew after a document with a byte-order mark gets one.
  if (from == 0 && t.signature) out.assign(std::begin(utf8text::kSignature), std::end(utf8text::kSignature));
  if (t.heldCtrlZ) out.push_back(kCtrlZ);
  else if (previous == kCR && data.front() == kLF && !t.crlf) --from;
  bool held = false;
  utf8text::AppendStored(data, out, &held, t.kept, t.crlf);
  const off_t end = from + off_t(out.size());
  if (!WriteAllAt(f.fd(), out, from) || (end < t.stored && ftruncate(f.fd(), end) != 0) ||
      (commit && !Durable(f.fd()))) {
    *error = DosErrorFromErrno(errno, kDosWriteFault);
    return false;
  }
  t.stored = end;
  t.heldCtrlZ = held;
  t.bytes.insert(t.bytes.end(), data.begin(), data.end());
  return true;
}

// What a character that finds no byte reads as in a list of words.
std::optional<uint8_t> StandIn(bool wordList) { return wordList ? std::optional<uint8_t>('?') : std::nullopt; }

// The image of a stored file of `size` bytes that was seen as text.
void TakeSeen(TextImage& t, utf8text::Seen&& seen, size_t size) {
  t.bytes = std::move(seen.bytes);
  t.stored = off_t(size);
  t.fresh = size == 0;
  t.signature = seen.signature;
  t.crlf = seen.crlf;
  t.kept = seen.kept;
  t.lossy = seen.unkept != 0;
}

// Under the lock of an append: what other writers stored since the image
// was made (their words at the end, a final 0x1A cut off) is taken in, so
// that the append goes to the file's true end. The file's length tells: the
// writers only ever add to the end or cut one byte off it. A file that is no
// longer UTF-8 text (a writer stored another code) is seen as it is from now
// on, so what follows is written in its code and the file never holds two;
// one that now holds more characters TIS-620 lacks than room for them is
// not written at all, unless it is a list of words (they read as '?').
bool FollowStoredText(HostFile& f, int* error) {
  TextImage& t = *f.text;
  struct stat st {};
  if (fstat(f.fd(), &st) != 0) return *error = kDosWriteFault, false;
  if (st.st_size == t.stored) return true;
  const std::optional<std::vector<uint8_t>> stored = ReadWhole(f.fd());
  if (!stored) return *error = kDosReadFault, false;
  utf8text::Seen seen = utf8text::SeeStored(*stored, StandIn(t.wordList));
  switch (seen.form) {
    case utf8text::Form::Text:
      TakeSeen(t, std::move(seen), stored->size());
      t.heldCtrlZ = false;
      return true;
    case utf8text::Form::Other: {
      f.text.reset();
      if (!SetAppendFlag(f.fd(), true)) return *error = kDosWriteFault, false;
      return true;
    }
    case utf8text::Form::Refused:
      return *error = kDosAccessDenied, false;
  }
  return true;
}

bool MoreThanAscii(std::span<const uint8_t> bytes) {
  return std::any_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b >= 0x80; });
}

// Makes the file what its stored bytes are seen as: a presented text file
// (for a list of words, wordList), a refused one (false, error 5, when it
// is opened for writing), or one seen as it is.
bool See(HostFile& f, const std::vector<uint8_t>& stored, bool writing, bool wordList, int* error) {
  utf8text::Seen seen = utf8text::SeeStored(stored, StandIn(wordList));
  switch (seen.form) {
    case utf8text::Form::Other:
      return true;
    case utf8text::Form::Refused:
      if (writing) return *error = kDosAccessDenied, false;
      f.refused = Dos::TextRefusal{seen.unkept, seen.unkeptLine};
      return true;
    case utf8text::Form::Text:
      f.text = std::make_unique<TextImage>();
      TakeSeen(*f.text, std::move(seen), stored.size());
      f.text->wordList = wordList;
      return true;
  }
  return true;
}

// Under the lock of an append to a text stream's file of ASCII alone on a
// drive not marked for UTF-8: when another writer has stored more since and
// made it UTF-8 text, it is presented from now on, so that what follows is
// stored in UTF-8 as the rest of the file is.
bool FollowStoredCode(HostFile& f, int* error) {
  struct stat st {};
  if (fstat(f.fd(), &st) != 0) return *error = kDosWriteFault, false;
  if (st.st_size == f.looked) return true;
  const std::optional<std::vector<uint8_t>> stored = ReadWhole(f.fd());
  if (!stored) return *error = kDosReadFault, false;
  f.looked = off_t(stored->size());
  if (!MoreThanAscii(*stored)) return true;
  f.mayTurnUtf8 = false;
  if (!See(f, *stored, true, true, error)) return false;
  if (!f.text) return true;
  // The image says where each write goes; with O_APPEND the host would put
  // every write at the end whatever the offset.
  return SetAppendFlag(f.fd(), false) || (*error = kDosWriteFault, false);
}

// Under the lock of an append: the file as other writers have left it.
bool FollowStored(HostFile& f, int* error) {
  if (f.text) return FollowStoredText(f, error);
  return !f.mayTurnUtf8 || FollowStoredCode(f, error);
}

int WriteText(HostFile& f, std::span<const uint8_t> buffer, int* error, bool commit) {
  TextImage& t = *f.text;
  if (f.lastReadKept) t.kept.Adopt(*f.lastReadKept, buffer);
  const size_t at = f.append ? t.bytes.size() : std::min(size_t(f.pos), t.bytes.size());
  const off_t before = f.pos;
  f.pos = off_t(at + buffer.size());  // where the handle stands after the write
  bool ok;
  if (at == t.bytes.size()) {
    ok = AppendText(f, buffer, error, commit);
  } else {
    std::vector<uint8_t> next = t.bytes;
    if (next.size() < at + buffer.size()) next.resize(at + buffer.size());
    std::copy(buffer.begin(), buffer.end(), next.begin() + ptrdiff_t(at));
    ok = StoreWhole(f, std::move(next), error, commit);
  }
  if (!ok) {
    f.pos = before;
    return -1;
  }
  return int(buffer.size());
}

int WriteAsStored(HostFile& f, std::span<const uint8_t> buffer, int* error, bool commit) {
  size_t done = 0;
  while (done < buffer.size()) {
    const ssize_t n = ::write(f.fd(), buffer.data() + done, buffer.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A full disk fails the whole call: callers take a short count as
    // failure anyway, and -1 says so plainly.
    if (n <= 0) return Fail(error, DosErrorFromErrno(n < 0 ? errno : ENOSPC, kDosWriteFault));
    done += static_cast<size_t>(n);
  }
  if (commit && !Durable(f.fd())) return Fail(error, DosErrorFromErrno(errno, kDosWriteFault));
  return static_cast<int>(done);
}

}  // namespace

bool SeeAsText(HostFile& f, bool writing, bool textStream, int* error) {
  const std::optional<std::vector<uint8_t>> stored = ReadWhole(f.fd());
  if (!stored) return *error = kDosReadFault, false;
  return See(f, *stored, writing, textStream, error);
}

bool SeeAsUtf8Text(HostFile& f, bool writing, int* error) {
  const std::optional<std::vector<uint8_t>> stored = ReadWhole(f.fd());
  if (!stored) return *error = kDosReadFault, false;
  if (MoreThanAscii(*stored)) return See(f, *stored, writing, true, error);
  f.mayTurnUtf8 = writing;
  f.looked = off_t(stored->size());
  return true;
}

utf8text::KeptChars KeptCharsOf(const HostFile& f) { return f.text ? f.text->kept : utf8text::KeptChars{}; }

StoredForm StoredFormOf(const HostFile& f) {
  return f.text ? StoredForm{f.text->signature, f.text->crlf} : StoredForm{};
}

int HostRead(HostFile& f, std::span<uint8_t> buffer, int* error) {
  if (f.refused) return Fail(error, kDosReadFault);
  if (buffer.size() > INT_MAX) buffer = buffer.first(INT_MAX);  // the count must fit the result
  if (f.text) {
    const std::vector<uint8_t>& bytes = f.text->bytes;
    const size_t at = std::min(size_t(f.pos), bytes.size());
    const size_t n = std::min(buffer.size(), bytes.size() - at);
    std::copy_n(bytes.begin() + ptrdiff_t(at), n, buffer.begin());
    f.pos = off_t(at + n);
    return int(n);
  }
  size_t done = 0;
  while (done < buffer.size()) {
    const ssize_t n = ::read(f.fd(), buffer.data() + done, buffer.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Fail(error, kDosReadFault);
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return static_cast<int>(done);
}

int HostWrite(HostFile& f, std::span<const uint8_t> buffer, int* error, bool commit) {
  if (buffer.size() > INT_MAX) return Fail(error, kDosWriteFault);
  if (buffer.empty()) return 0;
  if (!f.append) return f.text ? WriteText(f, buffer, error, commit) : WriteAsStored(f, buffer, error, commit);
  // An append goes to the file's true end under the writers' lock, and is
  // on the disk before the lock is let go.
  const FileLock lock(f.fd());
  if (!lock.ok()) return Fail(error, kDosLockViolation);
  if (!FollowStored(f, error)) return -1;
  if (f.text) return WriteText(f, buffer, error, true);
  const int n = WriteAsStored(f, buffer, error, true);
  if (n > 0 && f.mayTurnUtf8) {
    // Bytes beyond ASCII give the file its code: TIS-620, as this drive writes.
    f.mayTurnUtf8 = !MoreThanAscii(buffer);
    f.looked += n;
  }
  return n;
}

bool HostCommit(HostFile& f) { return Durable(f.fd()); }

ssize_t HostReadAt(HostFile& f, off_t offset, std::span<uint8_t> buffer) {
  if (f.refused || offset < 0) return -1;
  if (f.text) {
    const std::vector<uint8_t>& bytes = f.text->bytes;
    if (size_t(offset) >= bytes.size()) return 0;
    const size_t n = std::min(buffer.size(), bytes.size() - size_t(offset));
    std::copy_n(bytes.begin() + offset, n, buffer.begin());
    return ssize_t(n);
  }
  ssize_t n;
  do n = pread(f.fd(), buffer.data(), buffer.size(), offset);
  while (n < 0 && errno == EINTR);
  return n;
}

off_t HostSize(HostFile& f) {
  if (f.text) return off_t(f.text->bytes.size());
  struct stat st {};
  return fstat(f.fd(), &st) == 0 ? st.st_size : -1;
}

bool HostDropLastByte(HostFile& f) {
  if (!f.text) {
    const off_t size = HostSize(f);
    return size > 0 && ftruncate(f.fd(), size - 1) == 0;
  }
  TextImage& t = *f.text;
  if (t.bytes.empty()) return false;
  const bool ctrlZ = t.bytes.back() == kCtrlZ;
  if (ctrlZ && t.heldCtrlZ) {
    t.heldCtrlZ = false;
  } else if (ctrlZ) {
    // A stored U+001A is the one byte 0x1A at the end of the file.
    if (t.stored < 1 || ftruncate(f.fd(), t.stored - 1) != 0) return false;
    --t.stored;
  } else {
    int error = 0;
    std::vector<uint8_t> next(t.bytes.begin(), t.bytes.end() - 1);
    return StoreWhole(f, std::move(next), &error, true);
  }
  t.bytes.pop_back();
  f.pos = std::min(f.pos, off_t(t.bytes.size()));
  return true;
}

bool HostSetAppend(HostFile& f) {
  f.append = true;
  // Writers that append take the lock for each append, and a mark of use
  // held for the whole time the file is open would keep them all waiting.
  flock(f.fd(), LOCK_UN);
  // The image's writes say where they go themselves; a host file gets the
  // flag, so its writes go to the end whatever else writes to it.
  if (f.text) return true;
  return SetAppendFlag(f.fd(), true);
}

bool HostDropFinalCtrlZ(HostFile& f) {
  const FileLock lock(f.fd());
  int error = 0;
  if (!lock.ok() || !FollowStored(f, &error)) return false;
  const off_t size = HostSize(f);
  uint8_t last = 0;
  if (size <= 0 || HostReadAt(f, size - 1, {&last, 1}) != 1 || last != kCtrlZ) return true;
  return HostDropLastByte(f) && (f.text || Durable(f.fd()));
}

}  // namespace speller
