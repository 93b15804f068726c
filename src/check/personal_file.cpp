#include "check/personal_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "check/latin_letters.h"
#include "check/text_codes.h"

namespace speller {
namespace {

constexpr char kEndByte = 0x1A;

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

bool ReadWhole(const std::string& path, std::string* out, int* err) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return *err = errno, false;
  struct stat st {};
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    close(fd);
    return *err = EISDIR, false;
  }
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *err = errno;
      close(fd);
      return false;
    }
    if (n == 0) break;
    out->append(buffer, size_t(n));
  }
  close(fd);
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
    *error = path + ": " + std::strerror(err);
    return false;
  }
  exists_ = true;
  // What a text stream shows of the file: up to the first 0x1A, CR LF as
  // one line end.
  std::string text = bytes.substr(0, bytes.find(kEndByte));
  Utf8Validator v;
  v.Feed(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  form_ = v.Finish() && v.sawNonAscii() ? Form::Utf8 : Form::Tis620;
  const size_t firstEnd = text.find('\n');
  lineEnd_ = form_ == Form::Utf8 && firstEnd != std::string::npos && (firstEnd == 0 || text[firstEnd - 1] != '\r')
                 ? "\n"
                 : "\r\n";
  lineEndOwed_ = !text.empty() && !IsWhiteSpace(text.back());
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
  if (auto tis = Utf8ToTis(utf8)) words_.push_back(std::move(*tis));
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

bool PersonalFile::Save(std::string* error) {
  if (pending_.empty()) return true;
  std::string bytes;
  std::string leftOut;
  if (!exists_) bytes = " ";  // as the editor creates the file
  bool owed = lineEndOwed_;
  for (const std::string& w : pending_) {
    std::string stored = w;
    if (form_ == Form::Tis620) {
      const auto tis = Utf8ToTis(w);
      if (!tis) {
        leftOut += (leftOut.empty() ? "" : ", ") + w;
        continue;
      }
      stored = *tis;
    }
    if (owed) {
      bytes += lineEnd_;  // parts the word from the file's last one
      owed = false;
    }
    bytes += stored + lineEnd_;
  }
  const int fd = open(path_.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) {
    *error = path_ + ": " + std::strerror(errno);
    return false;
  }
  // A text file that ends with 0x1A loses that byte first, as the editor's
  // append stream drops it: a word behind it would be lost to every reader.
  struct stat st {};
  char last = 0;
  if (fstat(fd, &st) == 0 && st.st_size > 0 && pread(fd, &last, 1, st.st_size - 1) == 1 && last == kEndByte &&
      ftruncate(fd, st.st_size - 1) != 0) {
    *error = path_ + ": " + std::strerror(errno);
    close(fd);
    return false;
  }
  const bool ok = WriteAll(fd, bytes);
  const int writeErr = errno;
  if (close(fd) != 0 || !ok) {
    *error = path_ + ": " + std::strerror(ok ? errno : writeErr);
    return false;
  }
  exists_ = true;
  lineEndOwed_ = owed;
  pending_.clear();
  if (!leftOut.empty()) {
    *error = path_ + ": not stored, since the file is TIS-620 and has no bytes for them: " + leftOut;
    return false;
  }
  return true;
}

}  // namespace speller
