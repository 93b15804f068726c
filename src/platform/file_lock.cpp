/*
 * Holds an exclusive flock on a descriptor for the object's lifetime, polling without blocking
 * until the deadline passes.
 */
#include "platform/file_lock.h"

#include <sys/file.h>

#include <algorithm>

#include <cerrno>
#include <chrono>
#include <thread>

namespace speller {

FileLock::FileLock(int fd, int waitMs) : fd_(fd) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  auto pause = std::chrono::microseconds(200);
  for (;;) {
    if (flock(fd_, LOCK_EX | LOCK_NB) == 0) {
      locked_ = ok_ = true;
      return;
    }
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) {
      ok_ = true;  // no locks on this disk: nothing to wait for
      return;
    }
    if (std::chrono::steady_clock::now() >= deadline) return;
    std::this_thread::sleep_for(pause);
    // The pause doubles from 200 microseconds up to 20 milliseconds.
    pause = std::min(pause * 2, std::chrono::microseconds(20000));
  }
}

FileLock::~FileLock() {
  // ok_ can be true with no lock taken, so locked_ decides.
  if (locked_) flock(fd_, LOCK_UN);
}

}  // namespace speller
