#include "check/personal_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "check/latin_letters.h"
#include "check/text_codes.h"
#include "platform/file_lock.h"
#include "platform/persdict_place.h"

namespace speller {
namespace {

constexpr char kEndByte = 0x1A;

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// How the file writes its words: what its text (up to its first 0x1A, as a
// text stream shows it) tells of its code and its line ends, and whether
// its last word wants a line end before the next one.
struct TextForm {
  PersonalFile::Form form = PersonalFile::Form::Tis620;
  std::string lineEnd = "\r\n";
  bool lineEndOwed = false;
};

TextForm FormOf(std::string_view bytes) {
  const std::string_view text = bytes.substr(0, bytes.find(kEndByte));
  Utf8Validator v;
  v.Feed(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  TextForm f;
  f.form = v.Finish() && v.sawNonAscii() ? PersonalFile::Form::Utf8 : PersonalFile::Form::Tis620;
  const size_t firstEnd = text.find('\n');
  if (f.form == PersonalFile::Form::Utf8 && firstEnd != std::string::npos && (firstEnd == 0 || text[firstEnd - 1] != '\r'))
    f.lineEnd = "\n";
  f.lineEndOwed = !text.empty() && !IsWhiteSpace(text.back());
  return f;
}

// An open file, closed when dropped.
struct OpenFile {
  int fd;
  ~OpenFile() {
    if (fd >= 0) close(fd);
  }
};

bool ReadAll(int fd, std::string* out) {
  char buffer[65536];
  for (off_t at = 0;;) {
    const ssize_t n = pread(fd, buffer, sizeof buffer, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    out->append(buffer, size_t(n));
    at += n;
  }
}

bool ReadWhole(const std::string& path, std::string* out, int* err) {
  // Opened without waiting: a FIFO standing as PERSDICT would otherwise
  // hold the start until some program wrote to it.
  const OpenFile file{open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
  if (file.fd < 0) return *err = errno, false;
  struct stat st {};
  if (fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    *err = S_ISDIR(st.st_mode) ? EISDIR : ENODEV;  // ENODEV: no plain file
    return false;
  }
  if (!ReadAll(file.fd, out)) return *err = errno, false;
  return true;
}

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += size_t(n);
  }
  return true;
}

}  // namespace

bool PersonalFile::Load(const std::string& path, std::string* error) {
  path_ = path;
  std::string bytes;
  int err = 0;
  if (!ReadWhole(path, &bytes, &err)) {
    if (err == ENOENT) return true;
    *error = path + ": " + (err == ENODEV ? "not a plain file: no words are read from it" : std::strerror(err));
    return false;
  }
  // What a text stream shows of the file: up to the first 0x1A, CR LF as
  // one line end.
  std::string text = bytes.substr(0, bytes.find(kEndByte));
  form_ = FormOf(bytes).form;
  // A byte-order mark that opens a UTF-8 file is no part of its first word.
  size_t at = form_ == Form::Utf8 && text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  while (at < text.size()) {
    while (at < text.size() && IsWhiteSpace(text[at])) ++at;
    size_t end = at;
    while (end < text.size() && !IsWhiteSpace(text[end])) ++end;
    if (end == at) break;
    const std::string word = text.substr(at, end - at);
    if (form_ == Form::Utf8) {
      Use(word);
    } else {
      // The bytes as the editor keeps them, whatever TIS-620 assigns to them.
      words_.push_back(word);
      index_.Add(word);
      Remember(TisToCode(word, TextCode::Utf8));
    }
    ++fileWords_;
    at = end;
  }
  return true;
}

void PersonalFile::Use(std::string_view utf8) {
  // A word with a character TIS-620 lacks can never cover a stretch of the
  // pass; it may still be a whole Latin word.
  if (auto tis = Utf8ToTis(utf8)) {
    index_.Add(*tis);
    words_.push_back(std::move(*tis));
  }
  Remember(utf8);
}

void PersonalFile::Remember(std::string_view utf8) {
  whole_.emplace(utf8);
  capitals_.insert(UpperLatin(utf8));
}

bool PersonalFile::HasWord(std::string_view utf8) const {
  const std::string word(utf8);
  if (whole_.count(word) || capitals_.count(word)) return true;
  // A capital first letter stands for a small one when the rest is small.
  const std::string lower = LowerLatin(word);
  if (lower == word) return false;
  const auto* p = reinterpret_cast<const uint8_t*>(word.data());
  const Utf8Step first = DecodeUtf8(std::span<const uint8_t>(p, word.size()));
  if (first.length <= 0) return false;
  std::string stored;
  AppendUtf8(stored, LatinLower(first.codePoint));
  stored += word.substr(size_t(first.length));
  return stored == lower && whole_.count(stored) != 0;
}

void PersonalFile::Accept(std::string_view utf8) {
  if (!utf8.empty()) Use(utf8);
}

void PersonalFile::Add(std::string_view utf8) {
  if (utf8.empty()) return;
  Use(utf8);
  pending_.emplace_back(utf8);
}

bool PersonalFile::Store(std::string_view utf8, std::string* error) {
  Add(utf8);
  return Save(error);
}

bool PersonalFile::Save(std::string* error) {
  if (pending_.empty()) return true;
  auto fail = [&](const std::string& why) {
    *error = path_ + ": " + why;
    return false;
  };
  auto openFile = [&] { return open(path_.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY, 0644); };
  OpenFile file{openFile()};
  if (file.fd < 0 && errno == ENOENT && makeFolder_ && MakePersdictFolder(path_)) file.fd = openFile();
  if (file.fd < 0) return fail(std::strerror(errno));
  struct stat st {};
  if (fstat(file.fd, &st) != 0) return fail(std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return fail("not a plain file: nothing is written to it");
  // Another name of the file may lie anywhere, where the words would go too.
  if (st.st_nlink > 1) return fail("the file has more than one name (a hard link): nothing is written to it");
  // Every writer appends under this lock, so the form, the end and the
  // words of the file are the ones the words are written after.
  const FileLock lock(file.fd);
  if (!lock.ok()) return fail("another program keeps the file locked: the words wait for the next save");
  std::string now;
  if (!ReadAll(file.fd, &now)) return fail(std::strerror(errno));
  // A text file that ends with 0x1A loses that byte first, as the editor's
  // append stream drops it: a word behind it would be lost to every reader.
  if (!now.empty() && now.back() == kEndByte) {
    if (ftruncate(file.fd, off_t(now.size() - 1)) != 0) return fail(std::strerror(errno));
    now.pop_back();
  }
  const TextForm form = FormOf(now);
  std::string bytes;
  std::string leftOut;
  if (now.empty()) bytes = " ";  // as the editor creates the file
  bool owed = form.lineEndOwed;
  for (const std::string& w : pending_) {
    std::string stored = w;
    if (form.form == Form::Tis620) {
      const auto tis = Utf8ToTis(w);
      if (!tis) {
        leftOut += (leftOut.empty() ? "" : ", ") + w;
        continue;
      }
      stored = *tis;
    }
    if (owed) {
      bytes += form.lineEnd;  // parts the word from the file's last one
      owed = false;
    }
    bytes += stored + form.lineEnd;
  }
  // On the disk before another writer may look at the end.
  if (!WriteAll(file.fd, bytes) || fdatasync(file.fd) != 0) return fail(std::strerror(errno));
  form_ = form.form;
  pending_.clear();
  if (!leftOut.empty()) return fail("not stored, since the file is TIS-620 and has no bytes for them: " + leftOut);
  return true;
}

}  // namespace speller
