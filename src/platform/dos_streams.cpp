// Buffered streams over DOS handles, as the run time's fopen family gives
// them: text modes turn "\n" into CR LF on the way out and back, and a 0x1A
// ends what a text stream reads. A text stream writes each line through at
// its end; a binary stream commits at FFlush and FClose.
#include "platform/dos_impl.h"

namespace speller {

namespace {

constexpr uint8_t kCtrlZ = 0x1A;

// Parses "r", "w", "a", "a+", each optionally with 'b' (binary) or 't'.
struct Mode {
  char kind = 0;
  bool plus = false, binary = false;
};
std::optional<Mode> ParseMode(std::string_view mode) {
  if (mode.empty() || (mode[0] != 'r' && mode[0] != 'w' && mode[0] != 'a')) return std::nullopt;
  Mode m;
  m.kind = mode[0];
  bool text = false;
  for (char c : mode.substr(1)) {
    bool* flag = c == '+' ? &m.plus : c == 'b' ? &m.binary : c == 't' ? &text : nullptr;
    if (!flag || *flag) return std::nullopt;  // unknown or repeated letter
    *flag = true;
  }
  if (m.binary && text) return std::nullopt;
  if (m.plus && m.kind != 'a') return std::nullopt;  // only "a+" is read and written here
  return m;
}

}  // namespace

int Dos::FOpen(std::string_view path, std::string_view mode) {
  const auto m = ParseMode(mode);
  if (!m) return error_ = kDosInvalidAccess, 0;
  const bool text = !m->binary;
  int handle = -1;
  if (m->kind == 'r') {
    handle = OpenFile(path, Access::Read, text);
  } else if (m->kind == 'w') {
    handle = Create(path);
  } else {
    handle = OpenFile(path, Access::ReadWrite, text);
    // A missing file is made only as a new one: another writer may have
    // made it a moment ago and stored words in it, which creating over it
    // would empty. On a drive not marked for UTF-8 the new file, of no code
    // yet, is looked at before each append as a file of ASCII alone is.
    if (handle < 0 && error_ == kDosFileNotFound) {
      handle = CreateNew(path);
      if (HostFile* made = impl_->File(handle); made && text) {
        if (made->text) made->text->wordList = true;
        else made->mayTurnUtf8 = true;
      }
      if (handle < 0 && error_ == kDosFileExists) handle = OpenFile(path, Access::ReadWrite, text);
    }
  }
  if (handle < 0) return 0;
  HostFile* f = impl_->File(handle);
  if (m->kind == 'a') {
    // A text file that ends with 0x1A loses that byte before anything is
    // appended; otherwise every appended line would lie behind the end that
    // a text reader sees, and be lost to it. It is cut under the writers'
    // lock, so that no word another writer appends meanwhile goes with it.
    if (!HostSetAppend(*f) || (!m->binary && !HostDropFinalCtrlZ(*f))) {
      Close(handle);
      return error_ = kDosAccessDenied, 0;
    }
  }
  auto s = std::make_unique<Stream>();
  s->handle = handle;
  s->text = text;
  s->reading = m->kind == 'r' || m->plus;
  s->writing = m->kind != 'r';
  s->wholeLines = s->text && m->kind == 'a';
  for (size_t i = 0; i < impl_->streams.size(); ++i)
    if (!impl_->streams[i]) {
      impl_->streams[i] = std::move(s);
      return static_cast<int>(i + 1);
    }
  impl_->streams.push_back(std::move(s));
  error_ = kDosOk;
  return static_cast<int>(impl_->streams.size());
}

namespace {

// Writes out what the stream holds; false (data dropped) when the disk did
// not take it. commit: it is on the disk when this returns, with all the
// stream wrote before; otherwise it is in the host file, and goes to the
// disk at the next commit.
bool FlushPending(HostFile* f, Stream& s, bool commit) {
  int error = 0;
  if (!s.pending.empty()) {
    const bool ok = f && HostWrite(*f, s.pending, &error, commit) == static_cast<int>(s.pending.size());
    s.pending.clear();
    if (!ok) {
      s.failed = s.writeFailed = true;
      return false;
    }
    s.uncommitted = !commit;
  }
  if (commit && s.uncommitted) {
    if (!f || !HostCommit(*f)) {
      s.failed = s.writeFailed = true;
      return false;
    }
    s.uncommitted = false;
  }
  return true;
}

// The next byte as stored, or -1; peek leaves it in place.
int RawByte(HostFile& f, Stream& s, bool peek) {
  if (s.inPos == s.inLen) {
    if (!FlushPending(&f, s, true)) return -1;
    const ssize_t n = HostReadAt(f, s.readOffset, s.in);
    if (n < 0) s.failed = true;
    if (n <= 0) return -1;
    s.inPos = 0;
    s.inLen = static_cast<size_t>(n);
    s.readOffset += n;
  }
  return peek ? s.in[s.inPos] : s.in[s.inPos++];
}

}  // namespace

int Dos::FGetC(int stream) {
  Stream* s = impl_->GetStream(stream);
  if (!s) return error_ = kDosBadHandle, -1;
  if (!s->reading) {
    s->failed = true;
    return -1;
  }
  HostFile* f = impl_->File(s->handle);
  if (s->atEnd || !f) return -1;
  const int c = RawByte(*f, *s, false);
  if (c < 0 || (s->text && c == kCtrlZ)) {
    s->atEnd = true;
    return -1;
  }
  if (s->text && c == '\r' && RawByte(*f, *s, true) == '\n') {
    ++s->inPos;
    return '\n';
  }
  return c;
}

bool Dos::FGets(std::span<char> buffer, int stream) {
  if (buffer.size() < 2) return false;  // no room for a byte and the terminator
  size_t n = 0;
  while (n + 1 < buffer.size()) {
    const int c = FGetC(stream);
    if (c < 0) break;
    buffer[n++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  buffer[n] = 0;
  return n > 0;
}

int Dos::FPutC(int byte, int stream) {
  Stream* s = impl_->GetStream(stream);
  if (!s) return error_ = kDosBadHandle, -1;
  if (!s->writing) {
    s->failed = true;
    return -1;
  }
  const auto b = static_cast<uint8_t>(byte);
  if (s->text && b == '\n') s->pending.push_back('\r');
  s->pending.push_back(b);
  // A text stream writes each line at its end, on the disk as any DOS write
  // is (a word stored in PERSDICT survives a forced end). A binary stream
  // writes its buffer when full, into the host file; FFlush and FClose put
  // it on the disk, so a long copy is not held up a disk write at a time.
  const bool lineEnd = s->text && b == '\n';
  const bool full = s->pending.size() >= kStreamBufferSize && !s->wholeLines;
  if ((lineEnd || full) && !FlushPending(impl_->File(s->handle), *s, lineEnd)) return -1;
  return b;
}

int Dos::FPuts(std::string_view text, int stream) {
  for (char c : text)
    if (FPutC(static_cast<uint8_t>(c), stream) < 0) return -1;
  return static_cast<int>(text.size());
}

int Dos::FFlush(int stream) {
  Stream* s = impl_->GetStream(stream);
  if (!s) return error_ = kDosBadHandle, -1;
  return FlushPending(impl_->File(s->handle), *s, true) ? 0 : -1;
}

int Dos::FClose(int stream) {
  Stream* s = impl_->GetStream(stream);
  if (!s) return error_ = kDosBadHandle, -1;
  // Any written byte that never reached the disk makes the close fail, so a
  // caller that checks only the close still learns of it.
  bool ok = FlushPending(impl_->File(s->handle), *s, true) && !s->writeFailed;
  if (Close(s->handle) != 0) ok = false;
  impl_->streams[stream - 1].reset();
  return ok ? 0 : -1;
}

bool Dos::FError(int stream) const {
  const Stream* s = impl_->GetStream(stream);
  return !s || s->failed;
}

}  // namespace speller
