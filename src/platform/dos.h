// MS-DOS as the program uses it: binary handles, buffered streams, find
// first/next, the current drive, standard output and error, the exit status
// and the critical-error vector. DOS names map onto host files:
//  - each drive letter maps to a host folder (default: C: is the host root,
//    C: is the current drive and its current directory is the host's current
//    directory; others from SPELLER_DRIVES, e.g. "A=/media/floppy,D=/srv");
//  - paths are read as DOS reads them: "C:NAME" relative to drive C's current
//    directory, "\DIR\NAME" from the current drive's root, "." and ".."
//    within the drive, "/" accepted like "\";
//  - names are matched without regard to case; new files are created with
//    upper-case names; host names that are not valid 8.3 get aliases made
//    from the name and a hash of its base (MARK~2QX.TXT), so they can be
//    listed and opened and keep their DOS names when other files come and
//    go; a host name may also be given as it stands, long or with spaces,
//    and a Thai host name is seen in TIS-620 (see dos_names.h);
//  - no DOS path reaches outside the folders mapped to drives, whatever
//    happens to the host's folders meanwhile: every host call is made
//    relative to a folder held open, reached one entry at a time without the
//    host following links; a link counts only when it leads inside its
//    drive's folder (see dos_drive_folder.h).
// A drive letter with no folder raises critical error 1 (unknown unit), a
// mapped drive whose folder is missing critical error 2 (drive not ready);
// the handler is called with the code, answers ignore, and the call fails.
//
// Every write through a handle reaches the host file's disk before the call
// returns, as if DOS's commit (function 68h) followed it, and so does every
// line a text stream writes: what the program has written survives the
// process being killed. (A binary stream's buffer loads go to the host file
// as they fill and to its disk at FFlush and FClose.)
//
// A drive marked for UTF-8 (DriveMap::utf8) presents the UTF-8 text files
// of today as the TIS-620 files the program knows (dos_utf8.h):
//  - a file whose bytes are valid UTF-8 and whose characters all have a
//    TIS-620 byte is read in TIS-620 with CR LF line ends;
//  - a file that is not UTF-8 (TIS-620, the Kaset code, a data file) is seen
//    as it is;
//  - the characters TIS-620 lacks (a zero width space, curly quotes, é, an
//    emoji) are kept at bytes TIS-620 leaves free, by a table of the
//    file's own, and written back as they were (dos_utf8.h); a file made
//    anew takes the table of the file opened for reading last;
//  - a UTF-8 file with more such characters than room for them opens for
//    reading, but every read of it fails (error 30) and Refusal names the
//    character that found no byte, so nothing of it is taken half
//    converted; it does not open for writing (error 5). A text stream's
//    file is a list of words (PERSDICT), only ever added to: it is read
//    all the same, each character that found no byte as '?', and appended
//    to;
//  - what the program writes is stored as Linux text: UTF-8, LF line ends,
//    no final 0x1A. What UTF-8 text cannot hold (the bytes 0xDB-0xDE and
//    0xFC-0xFF, an LF that follows no CR, as in the Kaset code or in a file
//    seen as it is) is stored as written instead, the whole file, when the
//    file is the handle's own (created, truncated or empty before); an
//    existing text file is never half converted: such a write fails
//    (error 5) and leaves it as it was.
// Each handle holds the text of its file; sizes from find first/next are
// the stored sizes.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace speller {

// Host folder of each drive letter A..Z; empty means no such drive.
struct DriveMap {
  std::array<std::string, 26> folders;
  int currentDrive = 2;  // C:
  // Current directory of each drive, as a DOS path from its root without the
  // leading backslash ("" for the root, "DOCS\\2024" below it).
  std::array<std::string, 26> currentDirs;
  // Drives marked as holding UTF-8 text files (see Dos).
  std::array<bool, 26> utf8{};
  // The host file that the program finds as PERSDICT in the current
  // directory of the current drive (platform/persdict_place.h), as an
  // absolute path; empty: the directory's own. It is that file always
  // (persdictAlways: the user named it), or while no PERSDICT stands in the
  // directory (the user's own). It is seen as the files of its drive are.
  std::string persdict;
  bool persdictAlways = false;
};

// The default map: C: = "/", current directory from the host's current
// directory; then the entries of setting (e.g. "A=/media/floppy,D=/srv/texts")
// on top; a folder followed by ":utf8" marks its drive as holding UTF-8 text
// ("C=/home/me/texts:utf8"). nullopt with a message in *error for an unusable
// value.
std::optional<DriveMap> MakeDriveMap(std::string_view setting, std::string* error);

// DOS error codes returned by error().
enum DosError : int {
  kDosOk = 0,
  kDosFileNotFound = 2,
  kDosPathNotFound = 3,
  kDosTooManyFiles = 4,
  kDosAccessDenied = 5,
  kDosBadHandle = 6,
  kDosInvalidAccess = 12,  // an unknown stream mode
  kDosInvalidDrive = 15,
  kDosNotSameDevice = 17,
  kDosNoMoreFiles = 18,
  kDosWriteProtect = 19,
  kDosNotReady = 21,
  kDosWriteFault = 29,
  kDosReadFault = 30,
  kDosGeneralFailure = 31,
  kDosSharingViolation = 32,  // the file is in use (open for writing)
  kDosLockViolation = 33,     // another program kept the file locked too long
  kDosDiskFull = 39,
  kDosFileExists = 80,
};

// File attributes of find first/next.
enum DosAttribute : uint8_t {
  kAttrReadOnly = 0x01,
  kAttrHidden = 0x02,
  kAttrSystem = 0x04,
  kAttrVolume = 0x08,
  kAttrDirectory = 0x10,
  kAttrArchive = 0x20,
};

struct FindData {
  uint8_t attrib = 0;
  uint32_t size = 0;
  char name[13] = {};  // 8.3 name, upper case, zero-terminated
  // Search state kept between calls.
  int searchId = -1;
};

class Dos {
 public:
  explicit Dos(DriveMap drives);
  ~Dos();
  Dos(Dos&&) noexcept;
  Dos& operator=(Dos&&) noexcept;

  // --- Binary handles. Results: a handle (5 and up) or -1; byte counts or -1.
  // A write is in the host file when it returns (no end of the process loses
  // it) and on the disk itself after Commit or Close.
  // At most 15 files are open at once (handles 5 to 19, then error 4). Folders
  // do not open as files, and a file with the read-only attribute does not
  // open for writing (error 5), nor does a file with more than one host
  // link (5): another of its names may lie outside every drive, and what is
  // written would reach it there. A write the disk does not take whole fails
  // with -1 (error 39 for a full disk; the host's limit on file sizes counts
  // as one, so a Dos ignores SIGXFSZ for the whole process). A file open for
  // writing through a handle is in use until the handle is closed, for every
  // program on the host that goes through this model (a shared flock).
  enum class Access { Read, Write, ReadWrite };
  int Open(std::string_view path, Access access);
  int Create(std::string_view path);  // creates or truncates
  // Creates a file under a name no file has (DOS function 5Bh), error 80
  // when it is taken: two programs never get the same new file. It takes
  // the host permissions of the first of `likes` that names a file, before
  // a byte is in it: the read, write and execute bits, with the owner's
  // read and write always added (a copy of a read-only file must be
  // writable again), and the group where the host lets the owner set it
  // (where not, the group gets the bits the others have). With none of
  // them, the host's defaults.
  int CreateNew(std::string_view path, std::span<const std::string> likes = {});
  int Read(int handle, std::span<uint8_t> buffer);
  int Write(int handle, std::span<const uint8_t> buffer);
  // 0 or -1: the data written through the handle is on the disk itself
  // (DOS function 68h), so a failure to put it there is known now.
  int Commit(int handle);
  // Commits what was written, then closes: 0, or -1 when the data could not
  // be written out.
  int Close(int handle);
  // Closes a handle of CreateNew and removes its file from the folder it was
  // made in, wherever that folder is by now (a path to it may lead
  // elsewhere since), and only while the name there still leads to it. 0,
  // or -1 for a handle of no new file (6) or a file the host keeps.
  int Discard(int handle);
  // 0 or -1; read-only files and folders stay (5), and so does a file in use
  // (32, as DOS answers with file sharing loaded).
  int Delete(std::string_view path);
  // 0 or -1; fails when `to` exists (5) or lies on another drive (17).
  int Rename(std::string_view from, std::string_view to);
  // 0 or -1: `from` takes the name `to` in one step, whether or not `to`
  // exists, so that at every moment `to` names the old file or the new one
  // (the host's rename). A folder or read-only `to` is refused (5), as is a
  // `to` on another drive (17) or a missing `from` (2). The folder is then
  // synced, so that the new name survives a power loss; a host that cannot
  // sync a folder does not fail the call.
  int Replace(std::string_view from, std::string_view to);
  int error() const { return error_; }
  // Why a text file on a drive marked for UTF-8 cannot be read through the
  // handle: the first character TIS-620 lacks that found no free byte, and
  // the line it stands on (1 for the first). nullopt for every other file.
  struct TextRefusal {
    uint32_t character = 0;
    uint32_t line = 0;
  };
  std::optional<TextRefusal> Refusal(int handle) const;

  // --- Find first / next. attrib 0 finds normal files only; hidden, system
  // and directory bits add those kinds. Wildcards as DOS reads them: '*' fills
  // the rest of the name or extension part with '?', '?' matches one
  // character or the end of the part. Results 0 or -1 (error() 18 or 2/3).
  // Matches come sorted by name; below a drive's root a search that asks
  // for folders also gives "." and "..". Of searches left unfinished only the
  // 16 newest are kept.
  int FindFirst(std::string_view pattern, uint8_t attrib, FindData& data);
  int FindNext(FindData& data);

  // --- Drives and directories.
  int CurrentDrive() const;  // 0 = A:
  // The full DOS form of a path ("C:\DOCS\LETTER.TXT"), or "" if it cannot be
  // formed (bad drive letter, ".." above the root); a part given by its long
  // name stays as given, upper case.
  std::string FullPath(std::string_view path) const;
  // The path as DOS names it: when a part of it was given by its long name
  // ("docs\longname-thai-notes.txt"), the full path of the same place with
  // the DOS name of every part ("C:\DOCS\LONG~G39.TXT", as Windows' short
  // path names it); otherwise the path itself. "" when its folders cannot be
  // found. No critical error is raised, and error() stays as it was.
  std::string ShortPath(std::string_view path);
  // The host file a DOS path names (existing or not), if the path is valid
  // and its drive is mapped. Used by tools and tests, never by the program.
  std::optional<std::string> HostPath(std::string_view path);
  // Whether two DOS paths lead to one host file (one device and inode): one
  // file under two names, through a link or a hard link. False when either
  // names no file. A question only: error() stays as it was, and no
  // critical error is raised.
  bool SameFile(std::string_view a, std::string_view b);

  // --- Buffered streams (fopen and friends). Modes "r", "w", "a", "a+" are
  // text: "\n" is written as CR LF, CR LF reads as "\n", and 0x1A ends
  // reading. "rb", "wb", "ab" are binary. A stream is an id above 0; 0 means
  // the open failed. Appending in text mode first drops a 0x1A that ends the
  // file, which would otherwise hide what is appended from text readers.
  // "a+" reads from the start of the file and writes at its end. Appends go
  // to the file's true end whatever other programs appended meanwhile, each
  // under the writers' lock (platform/file_lock.h), and a text stream that
  // appends writes whole lines only, each in one append; a text stream
  // looks at its file as it opens under the same lock, so it never sees
  // another writer's line half written. FClose fails when any byte written
  // to the stream never reached the disk.
  // On a drive not marked for UTF-8, a text stream sees a file that is
  // UTF-8 text with more than ASCII in it as a drive marked for UTF-8 does
  // (read in TIS-620, appended to in UTF-8), and an append to a file of
  // ASCII alone first looks whether another writer has made it such a file
  // since: PERSDICT, which today's programs write in UTF-8, keeps one code
  // whichever drive the editor sees it on. Other files are seen as they
  // are. A text stream writes what it holds at each line end ("\n"), so
  // every line is on the disk once its end is written; a binary stream
  // writes its buffer (512 bytes) into the host file when it is full, and
  // both are on the disk after FFlush and FClose.
  int FOpen(std::string_view path, std::string_view mode);
  int FGetC(int stream);                         // byte, or -1 at the end
  // Reads up to n-1 bytes, through the first "\n"; false at the end.
  bool FGets(std::span<char> buffer, int stream);
  int FPutC(int byte, int stream);               // byte, or -1
  int FPuts(std::string_view text, int stream);  // >= 0, or -1
  int FFlush(int stream);                        // 0 or -1
  int FClose(int stream);                        // 0 or -1 (EOF)
  bool FError(int stream) const;

  // --- Standard output and error. Written to the host's streams and kept
  // for tests.
  void StdOut(std::string_view text);
  void StdErr(std::string_view text);
  const std::string& stdoutText() const { return stdout_; }
  const std::string& stderrText() const { return stderr_; }
  // Whether StdOut/StdErr also reach the host's own streams (default true).
  void SetEcho(bool echo) { echo_ = echo; }

  // --- Exit status, as the program's exit() would set it.
  void Exit(int status) { exitStatus_ = status; }
  std::optional<int> exitStatus() const { return exitStatus_; }

  // --- Critical-error vector (interrupt 24h). The handler gets the error
  // code (0 write-protected, 1 unknown unit, 2 drive not ready, ...) and
  // returns its answer (0 = ignore). With no handler the call simply fails.
  // The answer 1 (retry) looks at the drive again, up to three times.
  using CriticalErrorHandler = std::function<int(int code)>;
  void SetCriticalErrorHandler(CriticalErrorHandler handler);

  // --- For tests: a function called each time a path has been resolved,
  // just before the host calls that use it, so that a test can change the
  // host's folders at that moment, as another program could.
  void SetPathHook(std::function<void()> hook);
  // For tests: a function called after each sync of a host folder, with
  // its host path.
  void SetFolderSyncHook(std::function<void(const std::string&)> hook);

 private:
  // Open, for a text stream (textStream: see the streams above).
  int OpenFile(std::string_view path, Access access, bool textStream);

  struct Impl;
  std::unique_ptr<Impl> impl_;
  int error_ = 0;
  std::string stdout_, stderr_;
  bool echo_ = true;
  std::optional<int> exitStatus_;
};

// The run time's fnsplit/fnmerge: a DOS path cut into drive ("C:"),
// directory ("\DOCS\", with trailing backslash), base name and extension
// (with its '.'). The parts are cut to the run time's field sizes: drive 2,
// directory 129, name 8 and extension 4 characters.
struct PathParts {
  std::string drive, dir, name, ext;
};
PathParts SplitPath(std::string_view path);
std::string MergePath(const PathParts& parts);

}  // namespace speller
