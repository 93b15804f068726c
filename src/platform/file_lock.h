// The lock every writer of a shared text file takes while it appends to the
// file or cuts its end: PERSDICT is written so by the editor's two builds
// (through the DOS model's append streams), by speller-check and by the
// front ends behind it. It is flock on the file itself, exclusive, held for
// one append: the writer looks at the file's true end, writes and syncs,
// and lets go, so that two writers never write at one end and no word is
// cut off by another writer's cutting.
#pragma once

namespace speller {

class FileLock {
 public:
  // How long a writer waits for another one's append (which takes a few
  // milliseconds) before it gives up rather than hang.
  static constexpr int kWaitMs = 20000;

  // Takes the lock on the open file fd, waiting up to waitMs. On a host
  // whose disk has no locks the file is written without one.
  explicit FileLock(int fd, int waitMs = kWaitMs);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // false when another writer held the lock for the whole wait: the caller
  // writes nothing.
  bool ok() const { return ok_; }

 private:
  int fd_;
  bool locked_ = false;
  bool ok_ = false;
};

}  // namespace speller
