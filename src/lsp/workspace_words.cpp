#include "lsp/workspace_words.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "check/line_source.h"
#include "platform/file_lock.h"

namespace speller::lsp {
namespace {

// Closes the file (and so drops its lock) however the call ends.
struct FileHandle {
  int fd;
  ~FileHandle() {
    if (fd >= 0) close(fd);
  }
};

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(size_t(n));
  }
  return true;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::strchr(" \t\r", s.front())) s.remove_prefix(1);
  while (!s.empty() && std::strchr(" \t\r", s.back())) s.remove_suffix(1);
  return s;
}

// Opened without waiting and taken only when it is a plain file: a FIFO
// standing under the list's name would otherwise hold the server until some
// program wrote to it (or, written, hand the words to whoever reads it).
bool PlainFile(int fd, const std::string& path, std::string* error) {
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    *error = path + ": " + std::strerror(errno);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    *error = path + ": not a plain file";
    return false;
  }
  return true;
}

}  // namespace

bool WorkspaceWords::Load(std::string* error) {
  words_.clear();
  const FileHandle f{open(path().c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
  if (f.fd < 0) {
    if (errno == ENOENT) return true;
    *error = path() + ": " + std::strerror(errno);
    return false;
  }
  if (!PlainFile(f.fd, path(), error)) return false;
  std::string text;
  char block[65536];
  for (;;) {
    const ssize_t n = read(f.fd, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *error = path() + ": " + std::strerror(errno);
      return false;
    }
    if (n == 0 || text.size() >= kMaxWorkspaceWordsBytes) break;
    text.append(block, size_t(n));
  }
  if (text.size() > kMaxWorkspaceWordsBytes) text.resize(kMaxWorkspaceWordsBytes);
  for (size_t from = 0; from < text.size();) {
    size_t nl = text.find('\n', from);
    if (nl == std::string::npos) nl = text.size();
    const std::string_view word = Trim(std::string_view(text).substr(from, nl - from));
    from = nl + 1;
    // A line that is no UTF-8 is nobody's word.
    if (!word.empty() && word[0] != '#' && IsUtf8(word)) words_.emplace_back(word);
  }
  return true;
}

bool WorkspaceWords::Add(std::string_view utf8, std::string* error) {
  words_.emplace_back(utf8);
  const FileHandle f{open(path().c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0644)};
  if (f.fd < 0) {
    *error = path() + ": " + std::strerror(errno);
    return false;
  }
  if (!PlainFile(f.fd, path(), error)) return false;
  // The writers' lock, as PERSDICT's writers take it: two servers on one
  // workspace never write at one end.
  const FileLock lock(f.fd);
  if (!lock.ok()) {
    *error = path() + ": another program keeps the file locked";
    return false;
  }
  // A file that ends inside a line gets its line end first, so the word
  // never joins the last word of the file.
  std::string line;
  struct stat st {};
  char last = '\n';
  if (fstat(f.fd, &st) == 0 && st.st_size > 0 && pread(f.fd, &last, 1, st.st_size - 1) != 1) last = '\n';
  if (last != '\n') line += '\n';
  line.append(utf8);
  line += '\n';
  if (!WriteAll(f.fd, line) || fdatasync(f.fd) != 0) {
    *error = path() + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace speller::lsp
