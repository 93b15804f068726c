// The inside of Dos, shared by its handle, search and stream files.
#pragma once
#include <unistd.h>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/dos_drive_folder.h"
#include "platform/dos_names.h"
#include "platform/dos_utf8.h"

namespace speller {

// A UTF-8 text file on a drive marked for them, as the program sees it
// (dos_utf8.h): the whole text in TIS-620, and what is stored of it.
struct TextImage {
  std::vector<uint8_t> bytes;  // what the program reads and writes
  off_t stored = 0;            // the host file's length
  bool heldCtrlZ = false;      // bytes ends with a 0x1A that is not stored
  bool signature = false;      // the host file opens with a byte-order mark, kept when stored anew
  bool crlf = false;           // its lines end with CR LF, as what is written to it will
  utf8text::KeptChars kept;    // the file's characters TIS-620 lacks, at their bytes
  // The host file holds only what was written through this handle (it was
  // created, truncated or empty): when the program writes what UTF-8 text
  // cannot hold, it may be stored as written instead.
  bool fresh = false;
  // Made for a text stream, whose file is a list of words: a character
  // that finds no byte reads as '?' (lossy: one did) rather than the file
  // being refused, and a lossy image is never stored whole.
  bool wordList = false;
  bool lossy = false;
};

// One open host file behind a DOS handle; closed when dropped.
class HostFile {
 public:
  HostFile(int fd, bool canRead, bool canWrite) : fd_(fd), canRead_(canRead), canWrite_(canWrite) {}
  ~HostFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  HostFile(const HostFile&) = delete;
  HostFile& operator=(const HostFile&) = delete;
  int fd() const { return fd_; }
  bool canRead() const { return canRead_; }
  bool canWrite() const { return canWrite_; }
  // Closes now and tells whether the host took it; the destructor then has
  // nothing left to do.
  bool CloseNow() {
    const int r = ::close(fd_);
    fd_ = -1;
    return r == 0;
  }

  // A presented UTF-8 text file: reads and writes go through the image and
  // its position; null for a file seen as it is.
  std::unique_ptr<TextImage> text;
  off_t pos = 0;
  // UTF-8 with more characters TIS-620 lacks than room for them: reads
  // fail, and this tells which character found no byte, on which line.
  std::optional<Dos::TextRefusal> refused;
  bool append = false;   // every write goes to the end
  // A text stream's file of ASCII alone on a drive not marked for UTF-8,
  // open for writing: before each append it looks whether another writer
  // has made it UTF-8 text since (when its length is no longer `looked`).
  bool mayTurnUtf8 = false;
  off_t looked = 0;
  // A file of CreateNew: the folder it was made in and its name there, so
  // that Discard finds it wherever that folder has gone.
  std::optional<HostFolder> madeIn;
  std::string madeName;
  // The kept characters of the file the program read last: a byte written
  // here that this file's table has no character for takes the one it has
  // there (a word of the document stored in PERSDICT).
  const utf8text::KeptChars* lastReadKept = nullptr;

 private:
  int fd_;
  bool canRead_, canWrite_;
};

// The host-file side of the handle calls, for files seen as they are and
// for presented text files alike (dos_text_files.cpp). Results as the host
// calls give them, with the DOS error in *error on failure.
// On a drive marked for UTF-8, after the open: looks at the file and makes
// it a presented text file, or a refused one, or leaves it as it is; false
// (error 5) when a refused file is opened for writing.
bool SeeAsText(HostFile& f, bool writing, bool textStream, int* error);
// On a drive not marked for UTF-8, after a text stream's open: makes a
// file that is UTF-8 text with more than ASCII a presented text file (or a
// refused one), and marks a file of ASCII alone open for writing to be
// looked at again before each append; false as SeeAsText. A text stream's
// file is seen as a list of words (TextImage::wordList).
bool SeeAsUtf8Text(HostFile& f, bool writing, int* error);
// The table of kept characters a file takes: a presented text file's own,
// none for any other.
utf8text::KeptChars KeptCharsOf(const HostFile& f);
// How a file the program makes anew is stored after the one it read last:
// with its byte-order mark and its line ends (none and LF after a file that
// is not presented text).
struct StoredForm {
  bool signature = false;
  bool crlf = false;
};
StoredForm StoredFormOf(const HostFile& f);
int HostRead(HostFile& f, std::span<uint8_t> buffer, int* error);
// Writes all or fails; the data is on the disk when it returns (a write
// into the host file only, committed later, when commit is false; text
// files of a drive marked for UTF-8 always commit).
int HostWrite(HostFile& f, std::span<const uint8_t> buffer, int* error, bool commit = true);
// Puts everything written to the file on its disk; false on failure.
bool HostCommit(HostFile& f);
// Reads at an offset without moving the handle's position; -1 on failure.
ssize_t HostReadAt(HostFile& f, off_t offset, std::span<uint8_t> buffer);
off_t HostSize(HostFile& f);  // -1 on failure
// Cuts the file's last byte off; false on failure.
bool HostDropLastByte(HostFile& f);
// Makes every later write go to the file's true end, under the writers'
// lock (platform/file_lock.h); false on failure.
bool HostSetAppend(HostFile& f);
// Under the writers' lock: cuts off a 0x1A that ends the file; false when
// it is there and cannot be cut (or the lock cannot be had).
bool HostDropFinalCtrlZ(HostFile& f);

// A DOS path resolved against the host: the host folder that holds its last
// part, held open, and that part's entry when it exists. Every host call on
// the path is made relative to that folder, so a folder swapped for a link
// after the resolving leads nowhere else.
struct ResolvedPath {
  int drive = 0;
  DriveFolder root;
  HostFolder folder;                // of the last part (or the folder named)
  bool namesFolder = false;  // the path ended in a separator, ".", ".." or "C:"
  std::string name;          // the last part as DOS reads it
  std::optional<dosnames::Entry> entry;
  std::string newHost;       // the host name a new file of the last part is made under
  // The DOS name of each part found, from the drive's root; and whether a
  // part was given by its long name.
  std::vector<std::string> dosParts;
  bool longGiven = false;
  bool lastLong = false;  // the last part was given by its long name
  // The host name of the last part: the entry's, or the one a new file
  // takes (its DOS name, created upper case, or a long name as given).
  const std::string& HostName() const { return entry ? entry->host : newHost; }
};

// A buffered stream over a DOS handle.
struct Stream {
  int handle = -1;
  bool text = true;
  bool reading = false, writing = false;
  std::vector<uint8_t> pending;  // written, not yet on disk
  std::array<uint8_t, 512> in{};
  size_t inPos = 0, inLen = 0;
  off_t readOffset = 0;  // reads use their own offset: writes of "a+" go to the end
  bool atEnd = false;
  bool failed = false;       // any read or write error (ferror)
  bool writeFailed = false;  // some written data never reached the disk
  bool uncommitted = false;  // written to the host file, not yet to its disk
  // A text stream appending to a file that others append to as well writes
  // whole lines only, each in one append: a line is never torn by another
  // writer's line.
  bool wholeLines = false;
};

inline constexpr int kFirstHandle = 5;
inline constexpr int kMaxOpenFiles = 15;  // handles 5 to 19, as with FILES=20
inline constexpr size_t kStreamBufferSize = 512;

struct Dos::Impl {
  DriveMap drives;
  CriticalErrorHandler handler;
  std::function<void()> pathHook;
  std::function<void(const std::string&)> folderSyncHook;

  std::array<std::unique_ptr<HostFile>, kMaxOpenFiles> files;
  struct Search {
    std::vector<dosnames::Entry> matches;
    size_t next = 0;
  };
  std::map<int, Search> searches;
  int nextSearchId = 1;
  std::vector<std::unique_ptr<Stream>> streams;
  // The kept characters of the file opened for reading last on a drive
  // marked for UTF-8: a file made anew there takes them (dos_utf8.h).
  utf8text::KeptChars lastReadKept;
  StoredForm lastReadForm;

  // Calls the installed handler; without one the call simply fails.
  int RaiseCriticalError(int code) { return handler ? handler(code) : 3; }
  // Resolves path; on failure nullopt with the DOS error in *error.
  // critical: raise critical errors for unknown and unready drives.
  std::optional<ResolvedPath> Resolve(std::string_view path, bool wildcards, bool critical,
                                      int* error);
  // Both paths of a rename or a replace, with the checks the two share:
  // neither names a folder's path, `from` is an existing file that is no
  // folder, and both are on one drive. nullopt with the DOS error otherwise.
  struct Move {
    ResolvedPath from, to;
  };
  std::optional<Move> ResolveMove(std::string_view from, std::string_view to, int* error);
  // Whether the path names PERSDICT in the current directory of the
  // current drive while the map gives another host file for it.
  bool NamesPersdict(const dosnames::DosPath& p) const;
  // The resolved path made to lead to that file; false when its folder is
  // not there.
  bool LeadToPersdict(ResolvedPath& out) const;
  // Puts the entries of the folder holding the path's last part on the disk.
  void SyncFolder(const ResolvedPath& in);
  HostFile* File(int handle) {
    const int i = handle - kFirstHandle;
    if (i < 0 || i >= kMaxOpenFiles) return nullptr;
    return files[i].get();
  }
  // A free handle for file, or -1 (file dropped) when the table is full.
  int AddFile(std::unique_ptr<HostFile> file) {
    for (int i = 0; i < kMaxOpenFiles; ++i)
      if (!files[i]) {
        files[i] = std::move(file);
        return kFirstHandle + i;
      }
    return -1;
  }
  Stream* GetStream(int id) {
    if (id < 1 || static_cast<size_t>(id) > streams.size()) return nullptr;
    return streams[id - 1].get();
  }
};

// Host errno to a DOS error code.
int DosErrorFromErrno(int err, int fallback);

}  // namespace speller
